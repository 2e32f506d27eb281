// The logical round: comparisons to logical values, AND, OR, NOT and the
// parentheses around logical values.
#include "core/Error.h"
#include "evaluator/Expression.h"
#include "evaluator/NameText.h"
#include "evaluator/ReductionRules.h"

namespace {

// Reduces comparisons, AND, OR, NOT and their parentheses until one logical token is left or no
// rule applies. A logical value is a token of letter L whose text is "T" or "F". Boucle_Logique
// finishes the arithmetic, then repeats the rules in a fixed order; each looks for its letter
// pattern, checks the texts and rewrites the tokens in place. A rewrite sets e.modifiee, which
// asks for another round. The comparison and logical-token helpers are also used by the direct
// computation, so both roads agree.
const QString kVrai = QStringLiteral("T");
const QString kFaux = QStringLiteral("F");

Jeton logique(bool v)
{
    return Jeton(v ? kVrai : kFaux);
}

bool estLogique(const QString& t)
{
    return t == kVrai || t == kFaux;
}


// mot must be upper case: only the token's text is converted, so "and" matches "AND".
bool nomEst(const Expression& e, int pos, const char* mot)
{
    return Majuscules_Ascii(e.Texte(pos)) == QLatin1String(mot);
}

// The "(" and ")" around the token at pos + 1 are removed.
void ouvre(Expression& e, int pos)
{
    // Copied before Remplace, which rewrites the very tokens that At refers to.
    Jeton j = e.At(pos + 1);
    e.Remplace(pos, 3, std::move(j), e.Lettre(pos + 1), Operation::Ouvre);
}

bool appelNon(const Expression& e, int pos)
{
    return nomEst(e, pos, "NOT");
}
bool appelAutre(const Expression& e, int pos)
{
    return !nomEst(e, pos, "NOT");
}

// First "V(L)" whose name is (or is not) NOT.
int chercheAppel(Expression& e, bool non)
{
    // Each filter has its own site, because the remembered search position holds only for the
    // matches that filter accepts.
    return e.Premier(non ? S_Non : S_NonAutre, "V(L)", non ? appelNon : appelAutre);
}

void combine(Expression& e, const char* mot, bool et)
{
    if (!e.Contient(BitsMotif("LV")))
        return;
    // Only the leftmost "LVL" is considered, whatever its name, so operators go from left to
    // right: in T OR F AND F, the AND rule waits, OR gives T AND F, and the next round gives F.
    const int p = e.Premier(S_Logique, "LVL");
    if (p < 0 || !nomEst(e, p + 1, mot))
        return;
    const QString& a = e.Texte(p);
    const QString& b = e.Texte(p + 2);
    if (!estLogique(a) || !estLogique(b))
        return;
    const bool va = a == kVrai, vb = b == kVrai;
    e.Remplace(p, 3, logique(et ? (va && vb) : (va || vb)), 'L', et ? Operation::Et : Operation::Ou);
}

} // namespace

int Code_Comparaison(const QString& c)
{
    if (c == QLatin1String("="))
        return C_Egal;
    if (c == QLatin1String("<"))
        return C_Inferieur;
    if (c == QLatin1String(">"))
        return C_Superieur;
    if (c == QLatin1String("<=") || c == QLatin1String("=<"))
        return C_InferieurEgal;
    if (c == QLatin1String(">=") || c == QLatin1String("=>"))
        return C_SuperieurEgal;
    if (c == QLatin1String("<>") || c == QLatin1String("><"))
        return C_Different;
    // The callers take a negative code as "leave the tokens alone".
    return -1;
}

bool Compare_Nombres(int code, double a, double b)
{
    return Compare_Valeurs(code, a, b);
}

int Code_Comparaison_Texte(const QString& c)
{
    // Texts have no ordering here: "<" gives -1 and the comparison stays unreduced.
    return c == QLatin1String("=") ? 0 : c == QLatin1String("<>") ? 1 : -1;
}

Jeton Jeton_Logique(bool v)
{
    return logique(v);
}

bool Est_Logique(const QString& t)
{
    return estLogique(t);
}

bool Est_Vrai(const QString& t)
{
    // False for any text other than "T", logical or not; Est_Logique tells the two cases apart.
    return t == kVrai;
}

void Reduit_Comparaison(Expression& e)
{
    if (!e.Contient(BitsMotif("NC")))
        return;
    const int p = e.Premier(S_Comparaison, "NCN");
    if (p < 0)
        return;
    // Compared as 64-bit reals: 9007199254740993 and 9007199254740992 become equal. Both are read
    // before the operator is checked, so an unreadable number raises first.
    const double a = double(e.Reel(p));
    const double b = double(e.Reel(p + 2));
    const int code = Code_Comparaison(e.Texte(p + 1));
    if (code < 0)
        return;
    e.Remplace(p, 3, logique(Compare_Nombres(code, a, b)), 'L', Operation::Comparaison);
}

void Reduit_Comparaison_Texte(Expression& e)
{
    if (!e.Contient(BitsMotif("TC")))
        return;
    const int p = e.Premier(S_ComparaisonTexte, "TCT");
    if (p < 0)
        return;
    const int code = Code_Comparaison_Texte(e.Texte(p + 1));
    if (code < 0)
        return;
    const bool egaux = e.Texte(p) == e.Texte(p + 2);
    e.Remplace(p, 3, logique(code == 0 ? egaux : !egaux), 'L', Operation::ComparaisonTexte);
}

void Reduit_ET(Expression& e)
{
    combine(e, "AND", true);
}

void Reduit_OU(Expression& e)
{
    combine(e, "OR", false);
}

void Reduit_NON(Expression& e)
{
    if (!e.Contient(BitsMotif("V(L)")))
        return;
    const int p = chercheAppel(e, true);
    if (p < 0)
        return;
    const QString& v = e.Texte(p + 2);
    if (!estLogique(v))
        return;
    // v is known to be "T" or "F" here, so being "F" is its negation; four tokens become one.
    e.Remplace(p, 4, logique(v == kFaux), 'L', Operation::Non);
}

void Reduit_Parentheses_Logiques(Expression& e)
{
    if (!e.Contient(BitsMotif("(L)")))
        return;
    const int L = e.Taille();
    if (L > 2 && e.CommencePar("(L)", 3)) {
        ouvre(e, 0);
        return;
    }
    if (L < 4)
        return;
    // The operand of AND or OR written in parentheses joins "LVL".
    const int q = chercheAppel(e, false);
    // In T AND (F), q is the position of AND and q + 1 that of "(". NOT is excluded because
    // Reduit_NON needs its parentheses.
    if (q >= 0)
        ouvre(e, q + 1);
    int r = e.Premier(S_DoubleParenthese, "((L)");
    if (r >= 0) {
        // r is the outer "(", so the inner pair opens: "((T)" becomes "(T".
        ouvre(e, r + 1);
        return;
    }
    r = e.Premier(S_ParentheseDouble, "(L))");
    if (r >= 0)
        ouvre(e, r);
}

void Boucle_Logique(Expression& e)
{
    Boucle_Arithmetique(e);
    if (Erreur_Evaluation)
        return;
    // Forces a first round, whatever the arithmetic left in the flag.
    e.modifiee = true;
    // Each rewrite removes at least two tokens, so this bound exceeds the rounds needed. For 3 > 2
    // AND (1 = 2), 8 tokens allow 10 rounds: two comparisons, the second also opening the
    // parentheses, then AND, then an idle round that ends the loop.
    int reste = e.Taille() + 2;
    while (e.modifiee && !Erreur_Evaluation && reste-- > 0) {
        e.modifiee = false;
        Reduit_Comparaison(e);
        Reduit_Comparaison_Texte(e);
        Reduit_ET(e);
        Reduit_OU(e);
        Reduit_NON(e);
        Reduit_Parentheses_Logiques(e);
    }
}
