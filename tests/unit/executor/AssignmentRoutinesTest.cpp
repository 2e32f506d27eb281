// Assignments, SUB and FNC calls, their returns and RESULT.
#include "ProgramFixture.h"

namespace {

using Assignment = ProgramTest;
using Routines = ProgramTest;

TEST_F(Assignment, PlainVariables)
{
    // Run returns an empty string for a program that ends without error, otherwise the line, the
    // code and a message. A real stored in an integer variable rounds halves to the even
    // neighbour: 2.5 gives 2 and 3.5 gives 4. The equals sign inside the quotes is not taken for
    // the assignment.
    EXPECT_EQ(Run(QStringLiteral("DIM A%, B%, S$, X\nA% = 2.5\nB%=3.5\nS$ = \"x=y\"\nX = 1/4")), QString());
    EXPECT_EQ(Int("A%"), 2);
    EXPECT_EQ(Int("B%"), 4);
    EXPECT_EQ(Str("S$"), QStringLiteral("x=y"));
    EXPECT_DOUBLE_EQ(Real("X"), 0.25);
}

// The same statements run in each pass while the variable table shifts beneath them. A position
// remembered from an earlier pass would read or write a neighbouring variable, so the lookup has
// to follow the table.
TEST_F(Assignment, StatementsRunAgainFollowFreeAndDim)
{
    // FREE A moves every later entry down; DIM A adds one at the end.
    EXPECT_EQ(Run(QStringLiteral("DIM A, N%, K%, S\n"
                                 "FOR K% = 1 TO 4\n"
                                 "  N% = N% + K%\n"
                                 "  S = S + N%\n"
                                 "  IF K% = 2\n"
                                 "    FREE A\n"
                                 "  END_IF\n"
                                 "  IF K% = 3\n"
                                 "    DIM A\n"
                                 "  END_IF\n"
                                 "NEXT K%")),
              QString());
    // N% takes the values 1, 3, 6 and 10, and S adds them up to 20.
    EXPECT_EQ(Int("N%"), 10);
    EXPECT_DOUBLE_EQ(Real("S"), 20);
    EXPECT_EQ(Head(Run(QStringLiteral("DIM N%, K%\n"
                                      "FOR K% = 1 TO 3\n"
                                      "  N% = K%\n"
                                      "  IF K% = 2\n"
                                      "    FREE N%\n"
                                      "  END_IF\n"
                                      "NEXT K%"))),
              QStringLiteral("3/(28)"));
}

TEST_F(Assignment, Errors)
{
    EXPECT_EQ(Head(Run(QStringLiteral("A = 5"))), QStringLiteral("1/(28)"));
    // Error 32 covers both mismatches: an index on a plain variable and an array assigned without
    // one. A broken right-hand side gives 29 for a numeric target and 52 for a string target.
    EXPECT_EQ(Head(Run(QStringLiteral("DIM X\nX(1) = 3"))), QStringLiteral("2/(32)"));
    EXPECT_EQ(Head(Run(QStringLiteral("DIM T(3)\nT = 3"))), QStringLiteral("2/(32)"));
    EXPECT_EQ(Head(Run(QStringLiteral("DIM X\nX = 1 +"))), QStringLiteral("2/(29)"));
    EXPECT_EQ(Head(Run(QStringLiteral("DIM S$\nS$ = \"a\" +"))), QStringLiteral("2/(52)"));
    EXPECT_EQ(Head(Run(QStringLiteral("1X = 3"))), QStringLiteral("1/(32)"));
    // With a parenthesis on the left-hand side the same malformed name gives 27 instead of 32. A
    // well-formed array name that was not declared gives 28, as a plain variable does.
    EXPECT_EQ(Head(Run(QStringLiteral("1X) = 3"))), QStringLiteral("1/(27)"));
    EXPECT_EQ(Head(Run(QStringLiteral("1X(2) = 3"))), QStringLiteral("1/(27)"));
    EXPECT_EQ(Head(Run(QStringLiteral("T(2) = 3"))), QStringLiteral("1/(28)"));
}

TEST_F(Assignment, ArrayElements)
{
    // The index is an expression of its own: I%+1 gives 3, the last element, and 7.5 is rounded to
    // 8 on the way in. C(1,0,1) shows that index 0 is valid.
    EXPECT_EQ(Run(QStringLiteral("DIM T%(3), M$(2,2), C(1,1,1), I%\n"
                                 "I% = 2\nT%(I%+1) = 7.5\nM$(1, 2) = \"ab\"\nC(1,0,1) = -0.5")),
              QString());
    EXPECT_EQ(Valeur_Tableau_Int1(QStringLiteral("T%"), 3), 8);
    EXPECT_EQ(Valeur_Tableau_String2(QStringLiteral("M$"), 1, 2), QStringLiteral("ab"));
    EXPECT_DOUBLE_EQ(Valeur_Tableau_Real3(QStringLiteral("C"), 1, 0, 1), -0.5);
    // Indices run from 0 to the declared size inclusive, so 3 is the last one for DIM T%(3), and
    // both 4 and -1 give error 30.
    EXPECT_EQ(Head(Run(QStringLiteral("DIM T%(3)\nT%(4) = 1"))), QStringLiteral("2/(30)"));
    EXPECT_EQ(Head(Run(QStringLiteral("DIM T%(3)\nT%(-1) = 1"))), QStringLiteral("2/(30)"));
    // Too few indices give 31 whatever their values are, and an index that cannot be evaluated
    // gives 29.
    EXPECT_EQ(Head(Run(QStringLiteral("DIM M(2,2)\nM(1) = 1"))), QStringLiteral("2/(31)"));
    EXPECT_EQ(Head(Run(QStringLiteral("DIM C(2,2,2)\nC(1,1) = 1"))), QStringLiteral("2/(31)"));
    EXPECT_EQ(Head(Run(QStringLiteral("DIM T(2)\nT(1+) = 1"))), QStringLiteral("2/(29)"));
    // The indices are checked before the value is evaluated.
    EXPECT_EQ(Head(Run(QStringLiteral("DIM T(2)\nT(5) = 1 +"))), QStringLiteral("2/(30)"));
}

// END must stand before the routines: a program that runs into a SUB header stops with error 32.
// The comma inside the quotes of the SAY call belongs to the text and does not split the argument.
const char* const kSubProgram =
    "DIM R, S$\n"
    "ADD(2, 3)\n"
    "SAY(\"a,b\")\n"
    "END\n"
    "SUB ADD(A, B)\n"
    "  R = A + B\n"
    "END_SUB\n"
    "SUB SAY(T$)\n"
    "  S$ = T$\n"
    "END_SUB\n";

TEST_F(Routines, SubCallsPassArguments)
{
    EXPECT_EQ(Run(QString::fromLatin1(kSubProgram)), QString());
    EXPECT_DOUBLE_EQ(Real("R"), 5);
    EXPECT_EQ(Str("S$"), QStringLiteral("a,b"));
    // Both returns have to undo their call. A depth left above zero would count towards the
    // nesting limit, and a flag left set would show the main part as running inside a SUB.
    EXPECT_EQ(Profondeur_SUB, 0);
    EXPECT_FALSE(Form1->SUB_Execution);
}

TEST_F(Routines, SubCallErrors)
{
    const QString subs = QStringLiteral("END\nSUB S(A)\nEND_SUB\nSUB E()\nEND_SUB\n");
    // One argument too many for S gives 32, the code an unknown routine also gets, while a missing
    // argument or one passed to the parameterless E gives 156.
    EXPECT_EQ(Head(Run(QStringLiteral("S(1, 2)\n") + subs)), QStringLiteral("1/(32)"));
    EXPECT_EQ(Head(Run(QStringLiteral("S()\n") + subs)), QStringLiteral("1/(156)"));
    EXPECT_EQ(Head(Run(QStringLiteral("E(5)\n") + subs)), QStringLiteral("1/(156)"));
    EXPECT_EQ(Run(QStringLiteral("E()\n") + subs), QString());
    EXPECT_EQ(Head(Run(QStringLiteral("S(1 +)\n") + subs)), QStringLiteral("1/(29)"));
    // Outside a running SUB there is nothing to return to, so END_SUB and EXIT_SUB give the same
    // error.
    EXPECT_EQ(Head(Run(QStringLiteral("END_SUB"))), QStringLiteral("1/(152)"));
    EXPECT_EQ(Head(Run(QStringLiteral("EXIT_SUB"))), QStringLiteral("1/(152)"));
    // Running into a routine's header line.
    EXPECT_EQ(Head(Run(QStringLiteral("SUB S(A)\nEND_SUB"))), QStringLiteral("1/(32)"));
}

TEST_F(Routines, RecursionSharesParametersAndFreesLocals)
{
    // Parameters and locals live in the common table under the routine's name, as in DOWN!X, with
    // one entry for all nested calls. X must therefore be freed before the recursive call, or the
    // inner DIM_LOCAL would find it declared and raise error 35.
    const QString program = QStringLiteral(
        "DIM N%, X\n"
        "X = 7\n"
        "DOWN(3)\n"
        "END\n"
        "SUB DOWN(K%)\n"
        "  DIM_LOCAL X\n"
        "  X = K%\n"
        "  N% = N% + K%\n"
        "  IF K% > 1\n"
        "    FREE X\n"
        "    DOWN(K% - 1)\n"
        "  END_IF\n"
        "END_SUB\n");
    EXPECT_EQ(Run(program), QString());
    // The calls add 3, 2 and 1. Each adds its K% before it recurses, because the inner call
    // overwrites the shared parameter.
    EXPECT_EQ(Int("N%"), 6);
    EXPECT_DOUBLE_EQ(Real("X"), 7);   // the global is untouched
    EXPECT_FALSE(Exists("DOWN!X"));
    EXPECT_EQ(Int("DOWN!K%"), 1);    // the inner call left its value
}

TEST_F(Routines, LocalDeclaredTwiceByRecursion)
{
    const QString program = QStringLiteral(
        "R(2)\nEND\nSUB R(K%)\n  DIM_LOCAL L\n  IF K% > 1\n    R(K% - 1)\n  END_IF\nEND_SUB\n");
    EXPECT_EQ(Head(Run(program)), QStringLiteral("4/(35)"));
}

TEST_F(Routines, FunctionsReturnThroughResult)
{
    // RESULT stores a value without leaving the function, so the second RESULT in TWICE$ replaces
    // "no". In SQ(SQ(2)) the inner call yields 4 before the outer one starts, which makes Y = 9 +
    // 16.
    const QString program = QStringLiteral(
        "DIM Y, S$\n"
        "Y = SQ(3) + SQ(SQ(2))\n"
        "S$ = TWICE$(\"ab\")\n"
        "END\n"
        "FNC SQ(X)\n"
        "  RESULT X * X\n"
        "END_FNC\n"
        "FNC TWICE$(T$)\n"
        "  RESULT \"no\"\n"
        "  RESULT T$ + T$\n"
        "END_FNC\n");
    EXPECT_EQ(Run(program), QString());
    EXPECT_DOUBLE_EQ(Real("Y"), 25);
    EXPECT_EQ(Str("S$"), QStringLiteral("abab"));
    EXPECT_EQ(Profondeur_FNC, 0);
}

TEST_F(Routines, FunctionRecursionRuns)
{
    // EXIT_FNC is what ends the recursion. RESULT alone does not return, so without it a call with
    // N% at 1 would go on to the recursive line.
    const QString program = QStringLiteral(
        "DIM F%\n"
        "F% = FACT%(5)\n"
        "END\n"
        "FNC FACT%(N%)\n"
        "  IF N% <= 1\n"
        "    RESULT 1\n"
        "    EXIT_FNC\n"
        "  END_IF\n"
        "  RESULT N% * FACT%(N% - 1)\n"
        "END_FNC\n");
    // Parameters and the result slot are shared by all active calls, so the
    // value is not the factorial; the calls nest and unwind without error.
    EXPECT_EQ(Run(program), QString());
    EXPECT_EQ(Profondeur_FNC, 0);
    EXPECT_FALSE(Form1->FNC_Execution);
}

TEST_F(Routines, ResultAndEndFncErrors)
{
    // RESULT has its own code outside a function, and the two ways of leaving one share another.
    EXPECT_EQ(Head(Run(QStringLiteral("RESULT 1"))), QStringLiteral("1/(219)"));
    EXPECT_EQ(Head(Run(QStringLiteral("END_FNC"))), QStringLiteral("1/(217)"));
    EXPECT_EQ(Head(Run(QStringLiteral("EXIT_FNC"))), QStringLiteral("1/(217)"));
}

TEST_F(Routines, CallsNestAtMostAThousandDeep)
{
    const QString program = QStringLiteral(
        "DIM D%\nDEEP()\nEND\nSUB DEEP()\n  D% = D% + 1\n  DEEP()\nEND_SUB\n");
    // D% is raised once in each call, so 1000 calls were entered and the next was refused. The
    // report has -1 in place of a line, and the depth stays at 1000 because the stop does not
    // unwind the calls.
    EXPECT_EQ(Run(program), QStringLiteral("-1/(27) Too much nested GOSUB or EVENTS (more than 1000)"));
    EXPECT_EQ(Int("D%"), 1000);
    EXPECT_EQ(Profondeur_SUB, 1000);
}

// A call statement run again and again keeps what its text decides; what the
// program changes between the runs still counts.
TEST_F(Routines, CallsRunAgainFollowTheTableAndTheProgram)
{
    // FREE of a parameter moves every later entry down: the next call drops
    // its value instead of writing where the parameter stood.
    EXPECT_EQ(Run(QStringLiteral("DIM G%, H%\n"
                                 "P(1)\n"
                                 "P(5)\n"
                                 "END\n"
                                 "SUB P(A%)\n"
                                 "  G% = G% + 1\n"
                                 "  IF G% = 1\n"
                                 "    FREE A%\n"
                                 "  END_IF\n"
                                 "END_SUB\n")),
              QString());
    // The program does not assign H%, so any other value there would mean that the argument of
    // P(5) was written into the wrong entry. The second call runs its body although its parameter
    // no longer exists.
    EXPECT_EQ(Int("G%"), 2);
    EXPECT_EQ(Int("H%"), 0);
    EXPECT_FALSE(Exists("P!A%"));
    // A local declared only from the second call on is freed by every return
    // (a third declaration would raise error 35); the global it shadows is
    // left alone.
    EXPECT_EQ(Run(QStringLiteral("DIM L, N%, K%\n"
                                 "L = 9\n"
                                 "FOR K% = 1 TO 4\n"
                                 "  S(K%)\n"
                                 "NEXT K%\n"
                                 "END\n"
                                 "SUB S(I%)\n"
                                 "  IF I% >= 2\n"
                                 "    DIM_LOCAL L\n"
                                 "    L = I%\n"
                                 "    N% = N% + L\n"
                                 "  END_IF\n"
                                 "END_SUB\n")),
              QString());
    // The calls with 2, 3 and 4 add their local L, giving 9. The global L is also 9, but from its
    // own assignment.
    EXPECT_EQ(Int("N%"), 9);
    EXPECT_DOUBLE_EQ(Real("L"), 9);
    EXPECT_FALSE(Exists("S!L"));
    // A global declared between two calls of a SUB that reads it.
    EXPECT_EQ(Run(QStringLiteral("DIM K%, T\n"
                                 "FOR K% = 1 TO 3\n"
                                 "  IF K% = 2\n"
                                 "    DIM W\n"
                                 "    W = 100\n"
                                 "  END_IF\n"
                                 "  ADD(K%)\n"
                                 "NEXT K%\n"
                                 "END\n"
                                 "SUB ADD(X)\n"
                                 "  T = T + X\n"
                                 "  IF X >= 2\n"
                                 "    T = T + W\n"
                                 "  END_IF\n"
                                 "END_SUB\n")),
              QString());
    // The first call adds 1 and skips the line with W, which is not declared yet. The next two add
    // 2 + 100 and 3 + 100.
    EXPECT_DOUBLE_EQ(Real("T"), 206);
}

TEST_F(Routines, TheSameCallTextUnderAnotherProgram)
{
    // The statement text and its index are the same, the routine tables not.
    EXPECT_EQ(Run(QStringLiteral("DIM R\nP(2)\nEND\nSUB P(X)\n  R = X\nEND_SUB\n")), QString());
    EXPECT_DOUBLE_EQ(Real("R"), 2);
    // P now takes two parameters, so the single argument is refused with 156. A parameter count
    // kept from the program before would have let the call through.
    EXPECT_EQ(Head(Run(QStringLiteral("DIM R\nP(2)\nEND\nSUB Q(X)\nEND_SUB\nSUB P(X, Y)\nEND_SUB\n"))),
              QStringLiteral("2/(156)"));
    EXPECT_EQ(Head(Run(QStringLiteral("DIM R\nP(2)\nEND\n"))), QStringLiteral("2/(32)"));
    // P has one parameter again but is now the second routine. A routine index kept from the first
    // program would run Q and leave R at 0 instead of 3 * 2.
    EXPECT_EQ(Run(QStringLiteral("DIM R\nP(2)\nEND\nSUB Q(X)\nEND_SUB\nSUB P(X)\n  R = 3 * X\nEND_SUB\n")),
              QString());
    EXPECT_DOUBLE_EQ(Real("R"), 6);
}

TEST_F(Routines, CallsInALoopNestAndReturnToTheirCallers)
{
    // Two call sites of one FNC in one expression, an FNC whose RESULT reads
    // another FNC, a SUB that calls an FNC: each result reaches its caller
    // and each routine's RESULT writes its own call's variable.
    EXPECT_EQ(Run(QStringLiteral("DIM K%, Y, Z, S%\n"
                                 "FOR K% = 1 TO 3\n"
                                 "  Y = Y + SQ(K%) - SQ(K% + 1)\n"
                                 "  Z = Z + OUTER(K%)\n"
                                 "  ADD(K%, 2)\n"
                                 "NEXT K%\n"
                                 "END\n"
                                 "FNC SQ(X)\n"
                                 "  RESULT X * X\n"
                                 "END_FNC\n"
                                 "FNC OUTER(X)\n"
                                 "  RESULT SQ(X) * 10 + INNER%(X)\n"
                                 "END_FNC\n"
                                 "FNC INNER%(N%)\n"
                                 "  RESULT N% + 1\n"
                                 "END_FNC\n"
                                 "SUB ADD(A%, B%)\n"
                                 "  S% = S% + INNER%(A%) * B%\n"
                                 "END_SUB\n")),
              QString());
    // Both calls of SQ write the same result slot, so the first value must be taken before the
    // second call runs. Otherwise the passes would add 0 instead of -3, -5 and -7.
    EXPECT_DOUBLE_EQ(Real("Y"), -15);        // 1-4 + 4-9 + 9-16
    // For K% = 2, OUTER gives SQ(2) * 10 + INNER%(2) = 40 + 3. Its own RESULT is still being
    // evaluated while the two inner functions store theirs.
    EXPECT_DOUBLE_EQ(Real("Z"), 149);        // 12 + 43 + 94
    EXPECT_EQ(Int("S%"), 18);                // (2 + 3 + 4) * 2
    EXPECT_EQ(Profondeur_FNC, 0);
    EXPECT_EQ(Profondeur_SUB, 0);
}

TEST_F(Routines, ErrorsOfCallsRunAgain)
{
    // An argument that fails on the third pass only; an error inside an FNC
    // called from an expression is reported at the routine's line.
    EXPECT_EQ(Head(Run(QStringLiteral("DIM T%(2), K%\n"
                                      "FOR K% = 0 TO 5\n"
                                      "  P(T%(K%))\n"
                                      "NEXT K%\n"
                                      "END\n"
                                      "SUB P(A%)\n"
                                      "END_SUB\n"))),
              QStringLiteral("3/(29)"));
    // T%(2) has the indices 0 to 2, so the pass with 3 fails. A bad index read inside an
    // expression gives 29, not the 30 of an assignment, and the depth is 0 because the argument
    // fails before the SUB is entered.
    EXPECT_EQ(Int("K%"), 3);
    EXPECT_EQ(Profondeur_SUB, 0);
    EXPECT_EQ(Head(Run(QStringLiteral("DIM K%, Y, S$\n"
                                      "FOR K% = 1 TO 3\n"
                                      "  Y = Y + F(K%)\n"
                                      "NEXT K%\n"
                                      "END\n"
                                      "FNC F(X)\n"
                                      "  IF X = 3\n"
                                      "    RESULT S$ + 1\n"
                                      "  END_IF\n"
                                      "  RESULT X\n"
                                      "END_FNC\n"))),
              QStringLiteral("8/(29)"));
    // The first two passes added 1 and 2. The failing third pass leaves Y as it was, and the
    // function depth stays at 1 because the error stops the program inside F.
    EXPECT_DOUBLE_EQ(Real("Y"), 3);
    EXPECT_EQ(Profondeur_FNC, 1);
}

TEST_F(Routines, LocalsComeAndGoAroundKeptLookups)
{
    // A SUB reads the global X, then declares its own X, which the same
    // name finds from then on; FREE of a local moves the later one down.
    EXPECT_EQ(Run(QStringLiteral("DIM X, R, K%\n"
                                 "X = 7\n"
                                 "FOR K% = 1 TO 3\n"
                                 "  S(K%)\n"
                                 "  R = R + X\n"
                                 "NEXT K%\n"
                                 "END\n"
                                 "SUB S(I%)\n"
                                 "  R = R + X\n"
                                 "  DIM_LOCAL X, A, B\n"
                                 "  X = I% * 100\n"
                                 "  B = I%\n"
                                 "  FREE A\n"
                                 "  B = B + 1\n"
                                 "  R = R + X + B\n"
                                 "END_SUB\n")),
              QString());
    // Each call reads the global 7 once inside and once after the return, 14 a pass. The local X
    // adds 100, 200 and 300, and B adds 2, 3 and 4, which also shows that B is still found after
    // FREE A has moved it.
    EXPECT_DOUBLE_EQ(Real("R"), 3 * 14 + 600 + 9);
    EXPECT_DOUBLE_EQ(Real("X"), 7);
    EXPECT_FALSE(Exists("S!X"));
    EXPECT_FALSE(Exists("S!B"));
    // One statement reads X before and after the local is declared.
    EXPECT_EQ(Run(QStringLiteral("DIM X, R, J%, K%\n"
                                 "X = 7\n"
                                 "FOR K% = 1 TO 2\n"
                                 "  S()\n"
                                 "NEXT K%\n"
                                 "END\n"
                                 "SUB S()\n"
                                 "  FOR J% = 1 TO 2\n"
                                 "    R = R + X\n"
                                 "    IF J% = 1\n"
                                 "      DIM_LOCAL X\n"
                                 "      X = 100\n"
                                 "    END_IF\n"
                                 "  NEXT J%\n"
                                 "END_SUB\n")),
              QString());
    // In one call the first turn of the loop adds the global 7 and the second adds the local 100,
    // so two calls make 2 * 107. The second call must start from the global again.
    EXPECT_DOUBLE_EQ(Real("R"), 214);
    // More locals than the table's record of its last changes holds: every
    // return still frees them all.
    QString noms;
    // Builds the list L1 to L50 for a single DIM_LOCAL statement.
    for (int i = 1; i <= 50; ++i)
        noms += (i > 1 ? QStringLiteral(", L") : QStringLiteral("L")) + QString::number(i);
    EXPECT_EQ(Run(QStringLiteral("DIM K%, N%\n"
                                 "FOR K% = 1 TO 3\n"
                                 "  S()\n"
                                 "NEXT K%\n"
                                 "END\n"
                                 "SUB S()\n"
                                 "  DIM_LOCAL ") + noms + QStringLiteral("\n"
                                 "  L50 = K%\n"
                                 "  N% = N% + L50\n"
                                 "END_SUB\n")),
              QString());
    // The sum 1 + 2 + 3 is reached only if the three declarations succeed. Any local left behind
    // by a return would make the next DIM_LOCAL fail with error 35.
    EXPECT_EQ(Int("N%"), 6);
    EXPECT_FALSE(Exists("S!L1"));
}

} // namespace
