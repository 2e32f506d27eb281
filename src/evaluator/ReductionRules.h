// The rewrite rules of the evaluator and the two reduction loops. Each rule
// looks at the first occurrence of its pattern, rewrites at most one place
// and marks the expression changed.
#pragma once
#include <QString>
#include <cstdint>

class Expression;
class Jeton;
struct Recherche_Variable;

// Operator, parenthesis, concatenation and array-element rules.
void Reduit_Division(Expression& e);
void Reduit_Multiplication(Expression& e);
void Reduit_Addition(Expression& e);
void Reduit_Soustraction(Expression& e);
void Reduit_Parentheses(Expression& e);
void Reduit_Concatenation(Expression& e);
void Reduit_Element_Tableau1(Expression& e);
void Reduit_Element_Tableau2(Expression& e);
void Reduit_Element_Tableau3(Expression& e);

// Logical rules.
void Reduit_Comparaison(Expression& e);
void Reduit_Comparaison_Texte(Expression& e);
void Reduit_ET(Expression& e);
void Reduit_OU(Expression& e);
void Reduit_NON(Expression& e);
void Reduit_Parentheses_Logiques(Expression& e);

// The arithmetic and text loop: rounds of every rule in their fixed order
// until a round changes nothing or a rule failed.
void Boucle_Arithmetique(Expression& e);
// The arithmetic loop, then (without a failure) the logical loop.
void Boucle_Logique(Expression& e);

// An array element as the element rules read it: the array looked up by
// its upper-cased name (through memo when given), the indices checked, the
// element read by the reader of its kind into j with its letter.
enum class Element_Lu { Inconnu, HorsLimites, Lu };
Element_Lu Lit_Element(const QString& nom, int rang, const int32_t ix[3], int32_t& index, Jeton& j, char& lettre,
                       Recherche_Variable* memo = nullptr);

// The comparisons of numbers: the code of a comparison token ("=", "<",
// ">", "<=" or "=<", ">=" or "=>", "<>" or "><"; -1 for any other) and its
// truth on two reals.
int Code_Comparaison(const QString& c);
// Comparison codes: =, <, >, <=, >=, <>.
enum { C_Egal, C_Inferieur, C_Superieur, C_InferieurEgal, C_SuperieurEgal, C_Different };
template <class T>
inline bool Compare_Valeurs(int code, T a, T b)
{
    switch (code) {
    case C_Egal: return a == b;
    case C_Inferieur: return a < b;
    case C_Superieur: return a > b;
    case C_InferieurEgal: return a <= b;
    case C_SuperieurEgal: return a >= b;
    default: return a != b;
    }
}
bool Compare_Nombres(int code, double a, double b);
// The comparisons of texts: 0 for "=", 1 for "<>", -1 for any other.
int Code_Comparaison_Texte(const QString& c);
// The token of a logical value ("T" or "F"), and whether a text is one.
Jeton Jeton_Logique(bool v);
bool Est_Logique(const QString& t);
bool Est_Vrai(const QString& t);
