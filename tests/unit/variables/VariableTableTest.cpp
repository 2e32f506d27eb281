// The variable table: names, declarations, scoped lookup, growth.
#include "StoreFixture.h"

#include "core/DNoyau.h"

#include <random>
#include <vector>

namespace {

using VariableTable = StoreTest;

// A valid name is a letter followed by letters, digits or underscores, with at most one final $ or
// %. Accented letters are refused, and so are the ! and § of scoped names, which reach the table
// only through the declaring functions.
TEST_F(VariableTable, NameSyntax) {
    struct Case { QString name; bool valid; };
    const Case cases[] = {
        {"A", true}, {"A1", true}, {"A_", true}, {"A$", true}, {"A%", true}, {"ABC_2$", true},
        {"abc", true}, {"x%", true}, {"Z9_Q", true},
        {"", false}, {"1A", false}, {"_A", false}, {"$", false}, {"%", false}, {"A$B", false},
        {"A-B", false}, {"A B", false}, {QString::fromUtf8("AÉ"), false}, {QString::fromUtf8("é"), false},
        {"A%$", false}, {"A!B", false}, {"S!X", false}, {QString::fromUtf8("F§1"), false},
    };
    for (const Case& c : cases) EXPECT_EQ(Syntaxe_Variable(c.name), c.valid) << c.name.toStdString();

    // The limit comes from NB_CAR of the form and is inclusive: 200 characters pass and 201 do
    // not.
    EXPECT_TRUE(Syntaxe_Variable(QString(200, QChar('A'))));
    EXPECT_FALSE(Syntaxe_Variable(QString(201, QChar('A'))));
    EXPECT_FALSE(Syntaxe_Variable(QString(100000, QChar('A'))));
    Form1->NB_CAR = 3;
    // The suffix counts towards the length: "AB%" has exactly the 3 characters allowed.
    EXPECT_TRUE(Syntaxe_Variable("AB%"));
    EXPECT_FALSE(Syntaxe_Variable("ABC%"));
}

TEST_F(VariableTable, DeclarationsAppendUpperCasedEntries) {
    Reset();
    ASSERT_EQ(Nbre_Variables, 56);
    EXPECT_TRUE(Declare_Variable_Int("count%"));
    EXPECT_TRUE(Declare_Variable_String("name$"));
    EXPECT_TRUE(Declare_Variable_Real("x"));
    EXPECT_EQ(Nbre_Variables, 59);
    // Nbre_Variables is the next free index. It was 56, so the first new entry lands at 56 and the
    // count moves on to 57.
    EXPECT_EQ(Table_Variables[56].Var_Nom.ToQString(), "COUNT%");
    EXPECT_EQ(Table_Variables[56].Var_Typ, 1);
    EXPECT_EQ(Table_Variables[57].Var_Typ, 2);
    EXPECT_EQ(Table_Variables[58].Var_Typ, 3);
    EXPECT_EQ(Index("COUNT%"), 56);
    EXPECT_EQ(Index("Count%"), 56);
    EXPECT_EQ(Index("X"), 58);
    EXPECT_EQ(Type_Variable("name$"), 2);
    EXPECT_EQ(Type_Variable("nothing"), 0);
    // The suffix is part of the name, so X and X$ are different variables and neither finds the
    // other.
    EXPECT_FALSE(Is_Variable("X$"));
    EXPECT_FALSE(Is_Variable("NAME"));
    EXPECT_TRUE(Is_Variable("Name$"));
}

TEST_F(VariableTable, LookupFailureLeavesTheIndexAlone) {
    int32_t i = 1234;
    EXPECT_FALSE(Cherche_Variable("NOPE", i));
    // Callers may rely on the index only after a true result. The fixture's Index presets -1 and
    // turns a failure into 0.
    EXPECT_EQ(i, 1234);
}

// The search tries the SUB's own name, then the FNC's, then the bare name. With both routines
// active, "m" skips the absent S!M and finds F!M at 4 before the global M at 6. No Reset runs
// here, so entries start at 1.
TEST_F(VariableTable, ScopedLookupUnderSubAndFnc) {
    Declare_Variable_Real("N");     // 1
    Declare_Variable_Real("S!N");   // 2
    Declare_Variable_Real("F!N");   // 3
    Declare_Variable_Real("F!M");   // 4
    Declare_Variable_Real("G");     // 5
    Declare_Variable_Real("M");     // 6
    struct Case { bool sub, fnc; const char* name; int32_t expected; };
    const Case cases[] = {
        {false, false, "n", 1}, {true, false, "n", 2}, {false, true, "n", 3}, {true, true, "n", 2},
        {true, true, "m", 4},   {true, false, "m", 6}, {true, true, "g", 5},  {false, false, "S!N", 2},
        {true, true, "nope", 0},
    };
    for (const Case& c : cases) {
        // EnterSub and EnterFnc only switch flags on, so those of the previous case are cleared
        // first.
        Leave();
        if (c.sub) EnterSub("S");
        if (c.fnc) EnterFnc("F");
        EXPECT_EQ(Index(c.name), c.expected) << c.name << " sub " << c.sub << " fnc " << c.fnc;
    }
    Leave();
}

TEST_F(VariableTable, KeptLookupFollowsEveryChangeOfTheTableAndScope) {
    Declare_Variable_Real("A");     // 1
    Declare_Variable_Real("N");     // 2
    // One memo serves every step below, so an answer remembered from an earlier table or scope
    // would show as a wrong index.
    Recherche_Variable memo;
    int32_t i = 0;
    // A failed lookup leaves i alone, so it is cleared each time; otherwise the previous index
    // would look like a hit.
    const auto kept = [&] { i = 0; return Cherche_Variable("n", i, memo) ? i : 0; };
    EXPECT_EQ(kept(), 2);
    EXPECT_EQ(kept(), 2);
    Declare_Variable_Real("S!N");   // 3
    EnterSub("S");
    EXPECT_EQ(kept(), 3);
    EnterSub("T");
    // T has no N of its own, so the search falls back to the global at 2 rather than keeping S!N
    // at 3.
    EXPECT_EQ(kept(), 2);
    Leave();
    EXPECT_EQ(kept(), 2);
    Libere_Variable(1);             // N moves down
    EXPECT_EQ(kept(), 1);
    Libere_Variable(1);
    // Only S!N is left, now at 1, and it cannot be seen outside S.
    EXPECT_EQ(kept(), 0);
    Declare_Variable_Int("N");      // a new entry of the name
    // The new N is appended behind S!N, hence 2. The remembered "not found" must give way as well.
    EXPECT_EQ(kept(), 2);
    Init_Table_Variables();
    EXPECT_EQ(kept(), 0);
}

TEST_F(VariableTable, OwnScopeLookupTakesTheNameAsGiven) {
    Declare_Variable_Real("S!N");
    EnterSub("S");
    int32_t i = 0;
    EXPECT_TRUE(Cherche_Variable_SUB("N", i));
    EXPECT_EQ(i, 1);
    // Unlike Cherche_Variable, this lookup does not upper-case the name; the caller must.
    EXPECT_FALSE(Cherche_Variable_SUB("n", i));
    EXPECT_FALSE(Cherche_Variable_FNC("N", i));
    // Leave clears the flags but keeps SUB_Name, which is all this lookup needs.
    Leave();
    // Whatever SUB_Execution says.
    EXPECT_TRUE(Cherche_Variable_SUB("N", i));
}

TEST_F(VariableTable, RoutineNameIsNotUpperCased) {
    // The prefix is taken as the executor stores it; the name is upper-cased.
    Declare_Variable_Real("S!N");
    EnterSub("s");
    // The search looks for "s!N", which differs from the stored "S!N", and there is no global N to
    // fall back on.
    EXPECT_EQ(Index("n"), 0);
    EnterSub("S");
    EXPECT_EQ(Index("n"), 1);
    Leave();
}

TEST_F(VariableTable, DuplicateNamesFindTheFirstUntilItIsFreed) {
    Declare_Variable_Int("A%");
    Declare_Variable_Int("B%");
    Declare_Variable_Int("A%");
    // Written by index, since the name alone would reach only the first A%.
    Affecte_Variable_Int(1, 11);
    Affecte_Variable_Int(3, 33);
    EXPECT_EQ(Index("A%"), 1);
    EXPECT_EQ(Valeur_Variable_Int("A%"), 11);
    // The entries behind the freed one close up: B% moves from 2 to 1 and the second A% from 3 to
    // 2, where its name now finds it. The value 33 moves with it.
    Libere_Variable(1);
    EXPECT_EQ(Nbre_Variables, 3);
    EXPECT_EQ(Index("B%"), 1);
    EXPECT_EQ(Index("A%"), 2);
    EXPECT_EQ(Valeur_Variable_Int("A%"), 33);
}

TEST_F(VariableTable, FreeingAScalarGivesItsIndexToTheNextDeclaration) {
    Declare_Variable_Real("A");
    Declare_Variable_Real("B");
    Libere_Variable(1);
    EXPECT_EQ(Index("B"), 1);
    EXPECT_FALSE(Is_Variable("A"));
    Declare_Variable_Real("C");
    // B took index 1 when A was freed, so the next free index is 2. Indices held across a free may
    // name another variable.
    EXPECT_EQ(Index("C"), 2);
}

TEST_F(VariableTable, GrowthByCount) {
    ASSERT_EQ(Form1->NB_VAR, 68);
    // 68 usable entries plus the unused entry 0.
    ASSERT_EQ(Table_Variables.Length(), 69);
    for (int i = 1; i <= 67; ++i) Declare_Variable_Real(QStringLiteral("V%1").arg(i));
    EXPECT_EQ(Table_Variables.Length(), 69);
    // V68 fills entry 68, the last of the 69 slots, and the table grows at once, so a free slot is
    // ready for the next declaration.
    Declare_Variable_Real("V68");
    EXPECT_EQ(Form1->NB_VAR, 68);
    EXPECT_EQ(Table_Variables.Length(), 70);
    Declare_Variable_Real("V69");
    // NB_VAR trails the growth by one step: it stayed at 68 when the length became 70 and reaches
    // 69 when it becomes 71.
    EXPECT_EQ(Form1->NB_VAR, 69);
    EXPECT_EQ(Table_Variables.Length(), 71);
    EXPECT_EQ(Index("V1"), 1);
    EXPECT_EQ(Index("V69"), 69);
}

TEST_F(VariableTable, ResetSizesBackAndClearsValuesButNotArrayFields) {
    Declare_Variable_Real("X");
    Table_Variables[1].Tab_Max_Int = 7;
    Table_Variables[1].Tab_Var_Rel = 9;
    Affecte_Variable_Real(1, 2.5);
    // Only %1 is replaced; the second percent sign stays as the integer suffix, giving I0% to
    // I99%. A hundred entries push the table past its starting size.
    for (int i = 0; i < 100; ++i) Declare_Variable_Int(QStringLiteral("I%1%").arg(i));
    // Growth has raised NB_VAR, so it is set back by hand; Dimensionne_Table_Variables sizes the
    // table from it, 68 + 1 = 69.
    Form1->NB_VAR = 68;
    Dimensionne_Table_Variables();
    EXPECT_EQ(Table_Variables.Length(), 69);
    Init_Table_Variables();
    EXPECT_EQ(Nbre_Variables, 1);
    EXPECT_TRUE(Table_Variables[1].Var_Nom.IsEmpty());
    EXPECT_EQ(Table_Variables[1].Var_Typ, 0);
    EXPECT_EQ(Table_Variables[1].Var_Rel, 0.0);
    // Names, types and values are cleared but array fields survive. Code that reads those fields
    // of a fresh entry cannot assume zero.
    EXPECT_EQ(Table_Variables[1].Tab_Max_Int, 7);
    EXPECT_EQ(Table_Variables[1].Tab_Var_Rel, 9);
    EXPECT_FALSE(Is_Variable("X"));
    EXPECT_FALSE(Is_Variable("I5%"));
}

TEST_F(VariableTable, ScalarReadersAndWriters) {
    Declare_Variable_Int("I%");
    Declare_Variable_String("S$");
    Declare_Variable_Real("R");
    Affecte_Variable_Int(Index("I%"), -5);
    Affecte_Variable_String(Index("S$"), QString::fromUtf8("héllo"));
    Affecte_Variable_Real(Index("R"), 1.25);
    EXPECT_EQ(Valeur_Variable_Int("i%"), -5);
    EXPECT_EQ(Valeur_Variable_String("s$"), QString::fromUtf8("héllo"));
    EXPECT_EQ(Valeur_Variable_Real("r"), 1.25);
    // A longer, then a shorter, then an empty text.
    Affecte_Variable_String(Index("S$"), QString(1000, QChar('x')));
    EXPECT_EQ(Valeur_Variable_String("S$").size(), 1000);
    // A shorter text after a longer one must not keep any of the old tail.
    Affecte_Variable_String(Index("S$"), "ab");
    EXPECT_EQ(Valeur_Variable_String("S$"), "ab");
    Affecte_Variable_String(Index("S$"), QString());
    EXPECT_EQ(Valeur_Variable_String("S$"), QString());
    // An empty text is stored as reference 0, not as a block of length 0.
    EXPECT_EQ(Table_Variables[Index("S$")].Var_Str.Reference(), 0u);
    // Unknown names give the empty values.
    EXPECT_EQ(Valeur_Variable_Int("Q%"), 0);
    EXPECT_EQ(Valeur_Variable_String("Q$"), QString());
    EXPECT_EQ(Valeur_Variable_Real("Q"), 0.0);
    // The readers take the field of the entry whatever its type.
    EXPECT_EQ(Valeur_Variable_Int("R"), 0);
}

TEST_F(VariableTable, RoutineParameters) {
    // Routines and their parameters are both numbered from 1, so three elements leave room for
    // SUBs 1 and 2.
    Table_Sub.assign(3, Tableau_Sub{});
    Table_Sub[1].Var_Nbr = 2;
    Table_Sub[1].Var_Nam[1] = "S!A";
    Table_Sub[1].Var_Nam[2] = "S!B$";
    Table_Fnc.assign(2, Tableau_Fnc{});
    Table_Fnc[1].Var_Nbr = 1;
    Table_Fnc[1].Var_Nam[1] = "F!X%";
    Table_Fnc[1].Var_Nam[2] = "F!RESULT"; // the call's result slot is no parameter
    // Parameter names are compared without regard to case.
    EXPECT_TRUE(Is_Parametre_SUB("s!a", 1));
    EXPECT_TRUE(Is_Parametre_SUB("S!B$", 1));
    EXPECT_FALSE(Is_Parametre_SUB("S!C", 1));
    EXPECT_FALSE(Is_Parametre_SUB("S!A", 2));
    // A routine number beyond the table answers false instead of reading past its end.
    EXPECT_FALSE(Is_Parametre_SUB("S!A", 99));
    EXPECT_TRUE(Is_Parametre_FNC("F!X%", 1));
    EXPECT_FALSE(Is_Parametre_FNC("F!RESULT", 1));
    // The routine tables are globals that the fixture leaves alone, so they are emptied here.
    Table_Sub.clear();
    Table_Fnc.clear();
}

// Every lookup answers as a first-match scan of the table would, through any
// mix of declarations and frees under any scope.
TEST_F(VariableTable, IndexAgreesWithALinearScan) {
    const QStringList names = {"A", "B%", "C$", "S!A", "S!B%", "F!A", "F!C$", "T!A"};
    // A fixed seed repeats the same sequence, so a failure at a given step can be reproduced.
    std::mt19937 rng(12345);
    // The reference answer: a plain scan for each candidate name in the order SUB, FNC, global.
    // Routine names are not upper-cased, just as in the real lookup.
    auto scan = [&](const QString& name) -> int32_t {
        QStringList tries;
        const QString up = name.toUpper();
        if (Form1->SUB_Execution) tries << Form1->SUB_Name + "!" + up;
        if (Form1->FNC_Execution) tries << Form1->FNC_Name + "!" + up;
        tries << up;
        for (const QString& t : tries)
            for (int32_t e = 1; e < Nbre_Variables; ++e)
                if (Table_Variables[e].Var_Nom.ToQString() == t) return e;
        return 0;
    };
    for (int step = 0; step < 3000; ++step) {
        const int op = int(rng() % 10);
        // Half the steps declare, a fifth free and the rest change scope. Below 3 a declaration is
        // forced, so the free branch always has at least two entries to choose from.
        if (op < 5 || Nbre_Variables < 3) {
            // With only eight names, duplicates soon pile up, which exercises the first-match
            // rule. All are declared as reals whatever their suffix, since lookup goes by name
            // alone.
            Declare_Variable_Real(names[int(rng() % names.size())]);
        } else if (op < 7) {
            // Gives an index from 1 to Nbre_Variables - 1, so entry 0 is never freed.
            Libere_Variable(1 + int32_t(rng() % uint32_t(Nbre_Variables - 1)));
        } else {
            Form1->SUB_Execution = rng() % 2;
            Form1->SUB_Name = rng() % 2 ? "S" : "T";
            Form1->FNC_Execution = rng() % 2;
            Form1->FNC_Name = "F";
        }
        // Checked after every step, so the first wrong answer points at the operation behind it.
        // "D" is never declared and tests the miss.
        for (const char* probe : {"a", "B%", "c$", "D"})
            ASSERT_EQ(Index(probe), scan(probe)) << "step " << step << " probe " << probe;
    }
    Leave();
}

} // namespace
