// The compiled form of an expression gives exactly what the rules give:
// random expressions of the common shapes (and broken ones), evaluated by
// the three entry points through the compiled form and by the rules alone,
// with the variables changed between evaluations, must leave the same value
// (to the bit), the same tokens, the same failure flag and reason.
//
// TOLVANE_COMPARISONS=N sets the number of expressions (the run by hand
// uses 1,000,000; see bench/README.md).
#include "EvaluatorFixture.h"
#include "evaluator/CompiledForm.h"
#include "evaluator/NativeForm.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>

namespace {

// Numbers written at the edges of the 15-digit rounding: halves of the last
// digit, the 1E15 boundary, values whose sums and products land on a half.
const char* const kLitteraux[] = {
    "0", "1", "2", "3", "7", "10", "0.5", "1.5", "2.5", "0.1", "0.2", "0.3", "1.000001", "3.14159265358979",
    "0.05", "0.15", "0.25", "1E15", "1E-5", "2E5", "999999999999999", "999999999999999.5",
    "99999999999999.95", "1.0000000000000005", "1.00000000000000049", "9.999999999999995",
    "0.00009999999999999995", "123456789012345.5", "1.2345678901234549", "1.2345678901234551",
    "1E300", "1.5E-300", "2147483647", "2147483648", "0.333333333333333", "0.666666666666667", "007", "2.50",
    // Whole numbers about 1E15, 2^53 and 2^63, and the square root of 1E15
    // (products of whole numbers that land on either side of 1E15).
    "999999999999998", "1000000000000001", "9007199254740992", "9007199254740993", "9223372036854775808",
    "31622776", "31622777", "500000000000000", "1E16", "4503599627370496.5", "0.1E1", "3E-320",
};

// Values given to the variables: the same kinds of edges, and random reals.
const double kReels[] = {
    0.5, 1.5, 2.5, -2.5, 0.1, 0.2, 1.0 / 3.0, 2.0 / 3.0, 999999999999999.5, 99999999999999.95, 1e15, -1e15,
    1.0000000000000005, 9.999999999999995, 0.0, -0.0, 1e-310, 1e308, 3.0, 7.0, 0.30000000000000004, 1e-5,
    // Whole reals at the integer boundaries, denormals, INF and NAN (what a
    // division by zero or MOD by zero leaves in a variable).
    999999999999999.0, -999999999999999.0, 1e15 + 2, 9007199254740992.0, 9007199254740993.0 + 1, -9.2233720368547758e18,
    2147483647.0, 2147483648.0, -2147483648.0, 4.9e-324, -2.2250738585072014e-308, 2.9999999999999996,
    HUGE_VAL, -HUGE_VAL, NAN,
};

class Generateur {
public:
    explicit Generateur(uint64_t graine) : g(graine) {}

    QString Expression()
    {
        switch (g() % 10) {
        case 0: case 1: case 2: case 3: return Nombre(3);
        case 4: case 5: return Texte(3);
        case 6: case 7: case 8: return Logique(3);
        default: return Vrac(); // tokens in any order: failures of every kind
        }
    }

    std::mt19937_64 g;

private:
    bool tire(int sur) { return g() % uint64_t(sur) == 0; }
    template <size_t N> const char* un(const char* const (&t)[N]) { return t[g() % N]; }

    QString feuilleNombre()
    {
        static const char* const noms[] = {"X", "Y", "Z", "I%", "J%", "K%", "x", "NUMBER_CLICK"};
        switch (g() % 6) {
        case 0: case 1: return QString::fromLatin1(un(kLitteraux));
        case 2: case 3: case 4: return QString::fromLatin1(un(noms));
        default: {
            // An array element; the index sometimes out of range or not whole.
            static const char* const tableaux[] = {"T", "N%", "M"};
            const char* t = un(tableaux);
            const QString i = tire(4) ? Nombre(1) : QStringLiteral("I%");
            if (std::strcmp(t, "M") == 0)
                return QStringLiteral("M(%1,%2)").arg(i, tire(2) ? QStringLiteral("J%") : Nombre(1));
            return QStringLiteral("%1(%2)").arg(QLatin1String(t), i);
        }
        }
    }

    QString Nombre(int profondeur)
    {
        if (profondeur <= 0 || tire(3))
            return feuilleNombre();
        static const char* const ops[] = {"+", "-", "*", "/", " + ", " - ", "*-"};
        static const char* const f1[] = {"ABS", "INT", "SQR", "SIN", "FRAC", "SGN", "EXP", "LOG", "COS"};
        static const char* const f2[] = {"MAX", "MIN", "MOD", "POWER"};
        switch (g() % 8) {
        case 0: return QLatin1Char('(') + Nombre(profondeur - 1) + QLatin1Char(')');
        case 1: return QStringLiteral("%1(%2)").arg(QLatin1String(un(f1)), Nombre(profondeur - 1));
        case 2: return QStringLiteral("%1(%2,%3)").arg(QLatin1String(un(f2)), Nombre(profondeur - 1), Nombre(profondeur - 1));
        case 3: return QStringLiteral("LEN(%1)").arg(Texte(profondeur - 1));
        case 4: return QStringLiteral("-") + feuilleNombre();
        default: return Nombre(profondeur - 1) + QLatin1String(un(ops)) + Nombre(profondeur - 1);
        }
    }

    QString Texte(int profondeur)
    {
        static const char* const feuilles[] = {"A$", "B$", "\"ab\"", "\"\"", "\"x y\"", "S$(I%)", "\"T\""};
        if (profondeur <= 0 || tire(3))
            return QString::fromLatin1(un(feuilles));
        switch (g() % 6) {
        case 0: return QStringLiteral("STR$(%1)").arg(Nombre(profondeur - 1));
        case 1: return QStringLiteral("LEFT$(%1,%2)").arg(Texte(profondeur - 1), Nombre(profondeur - 1));
        case 2: return QStringLiteral("MID$(%1,%2,%3)").arg(Texte(profondeur - 1), Nombre(1), Nombre(1));
        case 3: return QStringLiteral("UPPER$(%1)").arg(Texte(profondeur - 1));
        default: return Texte(profondeur - 1) + QLatin1Char('+') + Texte(profondeur - 1);
        }
    }

    QString Logique(int profondeur)
    {
        static const char* const comparaisons[] = {"=", "<", ">", "<=", ">=", "<>", "=<", "=>", "><", "=="};
        if (profondeur <= 0 || tire(3)) {
            if (tire(4))
                return Texte(1) + QLatin1String(tire(2) ? "=" : "<>") + Texte(1);
            return Nombre(2) + QLatin1String(un(comparaisons)) + Nombre(2);
        }
        switch (g() % 5) {
        case 0: return QStringLiteral("NOT(%1)").arg(Logique(profondeur - 1));
        case 1: return QLatin1Char('(') + Logique(profondeur - 1) + QLatin1Char(')');
        case 2: return Logique(profondeur - 1) + QLatin1String(" AND ") + Logique(profondeur - 1);
        case 3: return Logique(profondeur - 1) + QLatin1String(" OR ") + Logique(profondeur - 1);
        default: return QLatin1Char('(') + Logique(profondeur - 1) + QLatin1String(tire(2) ? ") AND (" : ") OR (")
                      + Logique(profondeur - 1) + QLatin1Char(')');
        }
    }

    QString Vrac()
    {
        static const char* const jetons[] = {"1", "X", "A$", "+", "-", "*", "/", "(", ")", ",", "=", "<", "AND",
                                             "NOT", "MAX", "T", "\"a\"", " ", "I%", "2.5"};
        QString r;
        const int n = 1 + int(g() % 8);
        for (int i = 0; i < n; ++i)
            r += QLatin1String(un(jetons));
        return r;
    }
};

class CompiledForm : public EvaluatorTest {
protected:
    void SetUp() override
    {
        EvaluatorTest::SetUp();
        Form1->Create_Dyn_Tab_Real1();
        Form1->Create_Dyn_Tab_Int1();
        Form1->Create_Dyn_Tab_String1();
        Form1->Create_Dyn_Tab_Real2();
        Declare_Tableau_Real1(QStringLiteral("T"), 5);
        Declare_Tableau_Int1(QStringLiteral("N%"), 5);
        Declare_Tableau_String1(QStringLiteral("S$"), 5);
        Declare_Tableau_Real2(QStringLiteral("M"), 3, 3);
        Oublie_Expressions_Preparees();
    }
    void TearDown() override
    {
        Active_Forme_Compilee(true);
        EvaluatorTest::TearDown();
    }

    // New values for every variable and element, drawn from g.
    static void Valeurs(std::mt19937_64& g)
    {
        auto reel = [&]() -> double {
            if (g() % 3 == 0)
                return std::ldexp(double(g() % (1ull << 53)), int(g() % 80) - 60) * (g() % 2 ? 1 : -1);
            return kReels[g() % (sizeof kReels / sizeof kReels[0])];
        };
        auto entier = [&]() -> int32_t {
            static const int32_t e[] = {0, 1, 2, 3, 4, 5, -1, 7, 2147483647, -2147483647, INT32_MIN, 31622776, 65536,
                                        -46341, 1000000000};
            return g() % 2 ? e[g() % 15] : int32_t(g() % 7);
        };
        static const char* const textes[] = {"", "abc", "T", "F", "\"q\"", "12", "hello world", "x"};
        Real("X", reel());
        Real("Y", reel());
        Real("Z", reel());
        Int("I%", entier());
        Int("J%", entier());
        Int("K%", entier());
        Str("A$", QString::fromLatin1(textes[g() % 8]));
        Str("B$", QString::fromLatin1(textes[g() % 8]));
        int32_t t;
        for (int i = 0; i <= 5; ++i) {
            Cherche_Variable(QStringLiteral("T"), t);
            Affecte_Tableau_Real1(t, i, reel());
            Cherche_Variable(QStringLiteral("N%"), t);
            Affecte_Tableau_Int1(t, i, entier());
            Cherche_Variable(QStringLiteral("S$"), t);
            Affecte_Tableau_String1(t, i, QString::fromLatin1(textes[g() % 8]));
        }
        Cherche_Variable(QStringLiteral("M"), t);
        for (int i = 0; i <= 3; ++i)
            for (int j = 0; j <= 3; ++j)
                Affecte_Tableau_Real2(t, i, j, reel());
    }

    // Every entry point on the text: value (the real to the bit), flag,
    // reason and the tokens left.
    static QString Issue(const QString& texte)
    {
        QString r;
        auto fin = [&](const char* entree) {
            r += QLatin1String(entree) + QString::number(Erreur_Evaluation) + QLatin1Char('|') + Texte_Erreur_Evaluation
               + QLatin1Char('|') + Tokens() + QLatin1Char('\n');
        };
        try {
            QString s;
            Evalue_Chaine(texte, s);
            r += s + QLatin1Char('|');
        } catch (const rtl::EConvertError&) {
            r += QLatin1String("#conversion|");
        }
        fin("chaine ");
        for (int differe = 0; differe < 2; ++differe) {
            try {
                const double v = differe ? Evalue_Numerique_A_Stocker(texte) : Evalue_Numerique(texte);
                uint64_t bits;
                std::memcpy(&bits, &v, sizeof bits);
                r += QString::number(bits, 16) + QLatin1Char('|');
                Publie_Express();
            } catch (const rtl::EConvertError&) {
                r += QLatin1String("#conversion|");
            }
            fin(differe ? "stocke " : "numerique ");
        }
        try {
            r += QLatin1String(Evalue_Logique(texte) ? "vrai|" : "faux|");
        } catch (const rtl::EConvertError&) {
            r += QLatin1String("#conversion|");
        }
        fin("logique ");
        return r;
    }
};

TEST_F(CompiledForm, GivesWhatTheRulesGive)
{
    int nombre = 10000;
    if (const char* n = std::getenv("TOLVANE_COMPARISONS"))
        nombre = std::atoi(n);
    Generateur gen(20261227);
    std::mt19937_64 valeurs(99);
    int fautes = 0;
    uint64_t rejeux = 0, directs = 0;
    for (int i = 0; i < nombre && fautes < 10; ++i) {
        const QString texte = gen.Expression();
        // One expression in four with the comma as the decimal separator.
        if (i % 4 == 3)
            Virgule();
        else {
            Separateur_Decimal_Point = 1;
            rtl::FormatSettings.DecimalSeparator = QLatin1Char('.');
        }
        // Evaluated four times with new values: the first reduction records
        // the form, the later ones replay it.
        for (int tour = 0; tour < 4; ++tour) {
            Valeurs(valeurs);
            Active_Forme_Compilee(false);
            const QString regles = Issue(texte);
            Active_Forme_Compilee(true);
            const uint64_t avant = Rejeux_Forme_Compilee(), directsAvant = Calculs_Directs();
            const QString compilee = Issue(texte);
            rejeux += Rejeux_Forme_Compilee() - avant;
            directs += Calculs_Directs() - directsAvant;
            if (compilee != regles) {
                ++fautes;
                ADD_FAILURE() << texte.toStdString() << "\nrules:\n" << regles.toStdString() << "compiled:\n"
                              << compilee.toStdString();
                break;
            }
        }
        // The table of prepared texts is bounded: start afresh now and then.
        if (i % 3000 == 2999)
            Oublie_Expressions_Preparees();
    }
    EXPECT_EQ(fautes, 0);
    // The compiled form was used, on most of the expressions that reduce.
    EXPECT_GT(rejeux, uint64_t(nombre));
    EXPECT_GT(directs, uint64_t(nombre) / 2);
    std::printf("%d expressions, %llu evaluations by a compiled form, %llu of them computed directly\n", nombre,
                (unsigned long long)rejeux, (unsigned long long)directs);
}

// The common shapes are compiled, and computed directly on the values of
// their variables; others (and effects) are left to the rules, system
// variables to the replay.
TEST_F(CompiledForm, CoversTheCommonShapes)
{
    Real("X", 2.5);
    Int("I%", 2);
    Str("A$", QStringLiteral("abc"));
    struct Forme {
        const char* texte;
        bool compilee;
        bool directe;
    };
    const Forme formes[] = {
        {"X*1.000001+0.5", true, true}, {"I%+1", true, true}, {"42", true, true}, {"(X+1)*(X-2)/4", true, true},
        {"T(I%+1)*2", true, true}, {"M(I%,3)+1", true, true}, {"SIN(X)+COS(X)", true, true},
        {"MAX(X,I%)+MOD(I%,5)", true, true}, {"A$+\" \"+A$", true, true}, {"LEFT$(A$,2)+UPPER$(A$)", true, true},
        {"STR$(I%*2)", true, true}, {"I%+1>2", true, true}, {"X<1 AND X>2 OR I%=4", true, true},
        {"NOT(X<1)", true, true}, {"(X<1) AND (A$=\"hello\")", true, true}, {"LEN(A$)", true, true},
        {"RND(10)", false, false}, {"NUMBER_CLICK+1", true, false}, {"ADR(X)", false, false},
    };
    for (const Forme& f : formes) {
        const QString t = QString::fromLatin1(f.texte);
        Evalue_Logique(t);
        QString s;
        Evalue_Chaine(t, s);
        const uint64_t avant = Rejeux_Forme_Compilee(), directs = Calculs_Directs();
        Evalue_Logique(t);
        Evalue_Chaine(t, s);
        Evalue_Numerique(t);
        EXPECT_EQ(Rejeux_Forme_Compilee() > avant, f.compilee) << f.texte;
        EXPECT_EQ(Calculs_Directs() > directs, f.directe) << f.texte;
    }
}

} // namespace
