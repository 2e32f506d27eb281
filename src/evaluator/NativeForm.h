// The direct computation of a compiled form: the operations of the form
// (evaluator/CompiledForm.h) done on native values, the literals of the
// prepared text converted once and its variables read straight from their
// table entries, without building a token or a text that nobody reads.
//
// Every value is the one the rules' token would hold: a number is the real
// its 15-digit text converts to, rounded at the same steps (a sum, product
// or difference of whole numbers below 1E15 whose result stays below 1E15
// is exact in the extended format, so its rounding is the identity and the
// sum is done in integers); a text is the token's text; a logical value its
// truth. Whatever the direct computation is not sure to compute as the
// rules do (a value that is not a plain number, an index out of range or
// not whole, a system variable, a function's failure, a result beyond the
// exact powers of ten) makes it give up, having changed nothing: the
// compiled form's replay or the rules then compute the same tokens.
#pragma once
#include "evaluator/Expression.h"
#include "evaluator/Variables.h"
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class Programme;

// A number of the direct computation: n is the real the rules' token would
// hold; when entier, n is whole and below 1E15 in magnitude and i holds it.
// With chiffres (not 0) the 15 digits and exponent of |n| are known (as
// rtl::Digits15 gives them).
struct Nombre_Natif {
    long double n = 0;
    int64_t i = 0;
    uint64_t chiffres = 0;
    int32_t exposant = 0;
    bool entier = false;
    bool negatif = false;
    // The token the rules would have built for this number.
    Jeton Jeton_De() const;
};

// A value of the direct computation.
struct Valeur_Native : Nombre_Natif {
    char lettre = 'N';  // 'N' number, 'T' text, 'L' logical value
    bool vrai = false;  // a logical value
    // A text: t points to it (texte, or a text kept by the form).
    const QString* t = nullptr;
    QString texte;
    // The value's own token: a literal's (its text as written), or the one
    // a function gave (jeton).
    const Jeton* propre = nullptr;
    Jeton jeton;

    // The token the rules would have built for this value.
    Jeton Jeton_De() const;
};

class Forme_Native {
public:
    ~Forme_Native();
    // The direct form of the compiled form p, recorded on the prepared
    // tokens modele whose names stand at positions noms; nullptr when some
    // operation or leaf has no direct form.
    static std::unique_ptr<Forme_Native> Construit(const Programme& p, const Expression& modele,
                                                   const std::vector<int32_t>& noms);
    // Computes the value, with no failure reported before: the result
    // (valid until the next computation) when its letter is in the letter
    // set lettres (BitLettre), or nullptr when the rules must decide (nothing changed: no
    // failure flag, no text, no token).
    Valeur_Native* Calcule(uint32_t lettres);

private:
    // The running SUB and FNC, on which a lookup's answer depends besides
    // the table's names (Generation_Variables).
    struct Portee {
        bool sub = false, fnc = false;
        QString subName, fncName;
        static Portee Courante();
        bool EstCourante() const;
        // EstCourante while no SUB or FNC runs, without a call.
        bool EstCouranteHorsRoutine(bool subEnCours, bool fncEnCours) const
        {
            return !subEnCours && !fncEnCours ? !sub && !fnc : EstCourante();
        }
    };
    struct Feuille;
    struct Pas;
    Forme_Native();
    // With sur, the entries found by the last computation are the answers.
    bool lit(Feuille& f, bool sur);
    bool fait(Pas& p, bool sur);
    bool litVite(Feuille& f, bool sur);
    bool faitVite(Pas& p, bool sur);
    bool calculeSimple();
    [[gnu::noinline]] bool elementSimple(const Pas& p, int64_t* w);
    bool estSimple();
    [[gnu::noinline]] Valeur_Native* calculeGeneral(uint32_t lettres);
    bool fonction(Pas& p);

    std::vector<Valeur_Native> valeurs;  // the leaves, then one per operation
    std::vector<Feuille> feuilles;       // the names of the text
    std::vector<Pas> pas;
    int32_t resultat = 0;
    uint32_t bitResultat = 0;  // BitLettre of the result's letter
    bool occupe = false;
    // The table generation and scope of the last computation, when its
    // lookups all succeeded (0: none).
    uint64_t validee = 0;
    Portee porteeValidee;
    // Its leaves and steps are those calculeSimple computes, on these
    // integers (one per value).
    bool simple = false;
    std::vector<int64_t> travailEntiers;
};

// The number the rules' token of the computed real x holds (its 15-digit
// rounding, as Jeton::Nombre(x) holds it); false when that token's real is
// left to its text (x not finite, or beyond the exact powers of ten).
bool Arrondi_Natif(long double x, Nombre_Natif& v);
// What the 64-bit real of the number v reads back as (Arrondi_Natif of it),
// without its digits: true with it in relu when v's 15 digits decide it
// (v not a whole number below 1E15, its real a normal one).
bool Nombre_Relu(const Nombre_Natif& v, Nombre_Natif& relu);
// Keeps what the 64-bit real of v reads back as, for the next readings of
// a variable that stores it (the last few numbers kept).
void Retient_Relu(const Nombre_Natif& v);

// How many evaluations the direct computation gave (for the tests and benches).
uint64_t Calculs_Directs();
