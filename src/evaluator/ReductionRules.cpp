// The arithmetic round: operators, function calls, array elements,
// parentheses, concatenation. Precedence follows from the order of the rules
// and from the contexts in which the additive rules act.
#include "evaluator/ReductionRules.h"
#include "core/DNoyau.h"
#include "core/Error.h"
#include "evaluator/EvaluationErrors.h"
#include "evaluator/Expression.h"
#include "evaluator/NameText.h"
#include "evaluator/Variables.h"
#include "evaluator/functions/FunctionRules.h"
#include "platform/NumberText.h"
#include "platform/Text.h"

namespace {

Jeton nombre(long double v)
{
    return Jeton::Nombre(v);
}

// The three tokens N op N at pos become their sum or difference.
void calcule(Expression& e, int pos, bool ajoute)
{
    const long double a = e.Reel(pos);
    const long double b = e.Reel(pos + 2);
    e.Remplace(pos, 3, nombre(ajoute ? a + b : a - b), 'N', ajoute ? Operation::Addition : Operation::Soustraction);
}

// Rank of the character before the pair among "+", "(", "," and "-", and of
// the character after it among "+", "-", ")" and ",".
int rangOuvrant(char c)
{
    switch (c) {
    case '+': return 0;
    case '(': return 1;
    case ',': return 2;
    case '-': return 3;
    default: return -1;
    }
}
int rangFermant(char c)
{
    switch (c) {
    case '+': return 0;
    case '-': return 1;
    case ')': return 2;
    case ',': return 3;
    default: return -1;
    }
}

// From this length on, searching each context by itself costs less than
// walking every pair.
constexpr int kMotifLong = 64;

// Reduit_Addition (op '+') and Reduit_Soustraction (op '-'): "direct" is
// what the rule does to its own pair, the opposite after a "-".
void additif(Expression& e, char op)
{
    if (!e.Contient(BitLettre('N') | BitLettre(op)))
        return;
    const bool direct = op == '+';
    const char m[] = {'N', op, 'N', 0};
    const int L = e.Taille();
    if (L < 3)
        return;
    if (L == 3) {
        if (e.CommencePar(m, 3))
            calcule(e, 0, direct);
        return;
    }
    if (e.CommencePar(m, 3) && e.Lettre(3) != '*' && e.Lettre(3) != '/') {
        calcule(e, 0, direct);
        return;
    }
    if (e.FinitPar(m, 3)) {
        const char avant = e.Lettre(L - 4);
        if (avant == '-') {
            calcule(e, L - 3, !direct);
            return;
        }
        if (avant != '*' && avant != '/') {
            calcule(e, L - 3, direct);
            return;
        }
    }
    if (L < 5)
        return;
    // The contexts "+N?N+", "+N?N-" ... ",N?N," (12, acting directly), then
    // "-N?N+" ... "-N?N," (4, acting the opposite way), tried in this order:
    // the first context that occurs anywhere wins, at its first place.
    if (L >= kMotifLong) {
        // On a long pattern each context is searched by a hinted search of
        // its own, so that a round does not walk every pair again.
        static const char ouvrants[] = {'+', '(', ',', '-'};
        static const char fermants[] = {'+', '-', ')', ','};
        const int base = op == '+' ? S_ContextesAddition : S_ContextesSoustraction;
        for (int rang = 0; rang < 16; ++rang) {
            const char c[] = {ouvrants[rang / 4], 'N', op, 'N', fermants[rang % 4]};
            const int q = e.Premier(base + rang, std::string_view(c, 5));
            if (q >= 0) {
                calcule(e, q + 1, rang < 12 ? direct : !direct);
                return;
            }
        }
        return;
    }
    // On a short one, one pass over the pairs finds it.
    const std::string_view motif = e.Motif();
    int meilleur = 16, place = -1;
    for (int q = e.Premier(op == '+' ? S_Addition : S_Soustraction, std::string_view(m, 3)); q >= 0 && q + 3 < L; q = e.Cherche(std::string_view(m, 3), q + 1)) {
        if (q == 0)
            continue;
        const int o = rangOuvrant(motif[size_t(q - 1)]);
        const int f = rangFermant(motif[size_t(q + 3)]);
        if (o < 0 || f < 0)
            continue;
        const int rang = o * 4 + f;
        if (rang < meilleur) {
            meilleur = rang;
            place = q;
            if (rang == 0)
                break;
        }
    }
    if (place >= 0)
        calcule(e, place, meilleur < 12 ? direct : !direct);
}

// The N between the parentheses at pos .. pos + 2 replaces the three.
void ouvre(Expression& e, int pos)
{
    Jeton j = e.At(pos + 1);
    e.Remplace(pos, 3, std::move(j), 'N', Operation::Ouvre);
}

void element(Expression& e, int rang)
{
    static const char* const motifs[] = {"V(N)", "V(N,N)", "V(N,N,N)"};
    static constexpr uint32_t bits[] = {BitsMotif("V(N)"), BitsMotif("V(N,N)"), BitsMotif("V(N,N,N)")};
    if (!e.Contient(bits[rang - 1]))
        return;
    const char* m = motifs[rang - 1];
    const int len = 2 * rang + 2;
    const int p = e.Premier(S_Element1 + rang - 1, std::string_view(m, size_t(len)));
    if (p < 0)
        return;
    const QString nom = Majuscules_Ascii(e.Texte(p));
    int32_t ix[3] = {0, 0, 0};
    for (int k = 0; k < rang; ++k)
        ix[k] = e.Entier(p + 2 + 2 * k);
    Jeton j;
    char lettre = 'N';
    int32_t index = 0;
    switch (Lit_Element(nom, rang, ix, index, j, lettre)) {
    case Element_Lu::Inconnu:
        return;
    case Element_Lu::HorsLimites:
        Echec_Evaluation(ErreurEval::DepassementIndice);
        return;
    case Element_Lu::Lu:
        e.Remplace(p, len, std::move(j), lettre, Operation::Element);
        return;
    }
}

// One round of the arithmetic loop, every rule once in its fixed order.
void tour(Expression& e)
{
    Reduit_Division(e);
    Reduit_Multiplication(e);
    Reduit_Addition(e);
    Reduit_Soustraction(e);
    Regles_Fonctions_F(e);
    Regles_Fonctions_W(e);
    if (Nbre_Fonctions_DLL > 0)
        Reduit_Fonction_DLL(e);
    Reduit_Element_Tableau1(e);
    Reduit_Element_Tableau2(e);
    Reduit_Element_Tableau3(e);
    Reduit_Parentheses(e);
    Reduit_Concatenation(e);
}

} // namespace

// An element read by the reader of the array's kind; arrays of another
// number of dimensions pass the index check only with all indices 0 and
// read as the number 0.
Element_Lu Lit_Element(const QString& nom, int rang, const int32_t ix[3], int32_t& index, Jeton& j, char& lettre,
                       Recherche_Variable* memo)
{
    if (!(memo ? Cherche_Variable(nom, index, *memo) : Cherche_Variable(nom, index)))
        return Element_Lu::Inconnu;
    // The index found is the entry the checks and readers by name find.
    if (!Controle_Indices(index, rang, ix))
        return Element_Lu::HorsLimites;
    const int32_t type = Table_Variables[index].Var_Typ;
    const int32_t premier = 1 + 3 * rang; // 4, 7 or 10: the integer kind of this rank
    lettre = 'N';
    if (type == premier) {
        const int32_t v = Valeur_Element_Int(index, rang, ix);
        j = Jeton::Entier(v);
    } else if (type == premier + 1) {
        j = Jeton(Valeur_Element_String(index, rang, ix));
        lettre = 'T';
    } else if (type == premier + 2) {
        const double v = Valeur_Element_Real(index, rang, ix);
        j = nombre(v);
    } else {
        j = Jeton(QStringLiteral("0"));
    }
    return Element_Lu::Lu;
}

void Reduit_Division(Expression& e)
{
    if (!e.Contient(BitsMotif("N/")))
        return;
    const int p = e.Premier(S_Division, "N/N");
    if (p < 0)
        return;
    long double a, b;
    if (!e.EssaieReel(p, a) || !e.EssaieReel(p + 2, b)) {
        Echec_Evaluation(ErreurEval::Division);
        return;
    }
    e.Remplace(p, 3, nombre(a / b), 'N', Operation::Division);
}

void Reduit_Multiplication(Expression& e)
{
    if (!e.Contient(BitsMotif("N*")))
        return;
    const int p = e.Premier(S_Multiplication, "N*N");
    if (p < 0)
        return;
    const long double a = e.Reel(p);
    const long double b = e.Reel(p + 2);
    e.Remplace(p, 3, nombre(a * b), 'N', Operation::Multiplication);
}

void Reduit_Addition(Expression& e)
{
    additif(e, '+');
}

void Reduit_Soustraction(Expression& e)
{
    additif(e, '-');
}

void Reduit_Parentheses(Expression& e)
{
    if (!e.Contient(BitsMotif("(N)")))
        return;
    const int L = e.Taille();
    if (L > 2 && e.CommencePar("(N)", 3)) {
        ouvre(e, 0);
        return;
    }
    if (L < 4)
        return;
    static const char* const contextes[] = {"((N)", "+(N)", "-(N)", "*(N)", "/(N)", ",(N)", "C(N)"};
    for (int i = 0; i < 7; ++i) {
        const int q = e.Premier(S_Parentheses + i, contextes[i]);
        if (q >= 0) {
            ouvre(e, q + 1);
            return;
        }
    }
}

void Reduit_Concatenation(Expression& e)
{
    if (!e.Contient(BitsMotif("T+")))
        return;
    const int p = e.Premier(S_Concatenation, "T+T");
    if (p < 0)
        return;
    // A join longer than any text the evaluator builds fails, with no
    // reason (the statement's error says "string expression").
    if (int64_t(e.Texte(p).size()) + e.Texte(p + 2).size() > TEXTE_MAX_EVALUATION) {
        Erreur_Evaluation = 1;
        return;
    }
    // The left text grows in place: a chain of joins appends, it does not
    // copy the growing text at every step.
    Jeton gauche = std::move(e.Modifie(p));
    gauche.TexteModifiable() += e.Texte(p + 2);
    e.Remplace(p, 3, std::move(gauche), 'T', Operation::Concatenation);
}

void Reduit_Element_Tableau1(Expression& e) { element(e, 1); }
void Reduit_Element_Tableau2(Expression& e) { element(e, 2); }
void Reduit_Element_Tableau3(Expression& e) { element(e, 3); }

void Boucle_Arithmetique(Expression& e)
{
    Erreur_Evaluation = 0;
    e.modifiee = true;
    // Every rewrite removes at least one token, so the loop ends after at
    // most as many rounds as there are tokens; the bound only guards that.
    int reste = e.Taille() + 2;
    while (e.modifiee && !Erreur_Evaluation && reste-- > 0) {
        e.modifiee = false;
        tour(e);
    }
}
