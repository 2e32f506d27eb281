// The rules of the built-in functions: one rule per argument shape, in the
// order the arithmetic round runs them, each knowing its names. A rule looks
// at the first call of its shape, upper-cases the name and computes the
// function of that name; a name the rule does not know, or whose function is
// not built into this interpreter, leaves the expression unchanged.
//
// The names of every rule are in FunctionTable.def; the functions are
// registered by family (FunctionRegistry.cpp); INDEX.md lists which are
// built.
#pragma once
#include "evaluator/EvaluationErrors.h"
#include <QString>
#include <cstdint>

class Expression;
class Jeton;

enum class Regle : uint8_t {
#define TOLVANE_RULE(id, shape, letter) id,
#include "evaluator/functions/FunctionRules.def"
#undef TOLVANE_RULE
};

// One call being computed: the tokens of the call from its name to its
// closing parenthesis. Arguments are numbered from 1.
class Appel;
using Fonction = void (*)(Appel&);

class Appel {
public:
    Appel(Expression& e, int pos, int longueur, char lettre, QString nom, Fonction calcul = nullptr)
        : e(&e), pos(pos), longueur(longueur), lettre(lettre), nom(std::move(nom)), calcul(calcul) {}
    // A call whose arguments are tokens of their own (the compiled form):
    // the result token goes to sortie.
    Appel(const Jeton* const* arguments, char lettre, QString nom, Fonction calcul, Jeton& sortie)
        : lettre(lettre), nom(std::move(nom)), calcul(calcul), arguments(arguments), sortie(&sortie) {}

    const QString& Nom() const { return nom; }
    Fonction Calcul() const { return calcul; }

    // Readings of a number argument (they raise rtl::EConvertError as the
    // platform's conversions do).
    long double Reel(int k);
    int32_t Arrondi(int k);
    int32_t Entier(int k);
    bool EssaieReel(int k, long double& v);
    // A text argument as it stands.
    const QString& Texte(int k) const;

    // Results: the call is replaced by one token of the rule's letter.
    void Double(double v);          // a real, stored as a 64-bit real
    void Nombre(int64_t v);         // a whole number, decimal digits
    void Chaine(QString s);         // a text

    // Failure: the reason in the language in force, the flag set, the
    // tokens left as they are.
    void Echec(ErreurEval r);
    void Echec(const char* anglais, const char* francais);

    bool Remplace() const { return fait; }

private:
    void resultat(Jeton j);
    Expression* e = nullptr;
    int pos = 0;
    int longueur = 0;
    char lettre;
    QString nom;
    Fonction calcul;
    const Jeton* const* arguments = nullptr;
    Jeton* sortie = nullptr;
    bool fait = false;
};

// A function a family provides for a rule.
struct Enregistrement {
    Regle regle;
    const char* nom;
    Fonction calcul;
};

// The rules of class F (round steps 5 to 18) and of class W (19 to 28).
void Regles_Fonctions_F(Expression& e);
void Regles_Fonctions_W(Expression& e);
// Calls of functions declared with FUNCTION (round step 29).
void Reduit_Fonction_DLL(Expression& e);

// The table of names, for the index and its test.
struct Nom_De_Regle {
    Regle regle;
    const char* nom;
};
const Nom_De_Regle* Noms_Des_Regles(int& nombre);
const char* Motif_De_Regle(Regle r);
// The function of a name in a rule, nullptr when not built.
Fonction Fonction_De(Regle r, const QString& nomMajuscule);
// Whether a function only computes its result from its arguments (no
// state read or changed, nothing shown), so that computing it once more
// changes nothing.
bool Fonction_Sans_Effet(Fonction f);
