/*
 * Cuts the text of an expression into tokens and gives each a letter, the alphabet in which the
 * reduction rules write their patterns. One pass classes each character through a table built at
 * compile time and either extends the token in progress or closes it and starts another. With A
 * and B as variables, "A(2)+-3>=B" becomes V(N)+NCV. Decoupe fills an Expression, and
 * Decoupe_Expression copies the result to the published lists.
 */
#include "evaluator/Tokenizer.h"
#include "core/Form1.h"
#include "evaluator/Evaluation.h"
#include "evaluator/Expression.h"
#include "evaluator/FunctionNames.h"

namespace {

// Aucune must stay first: its value 0 is what the zeroed table gives to characters not listed, and
// Decoupe refuses those.
enum Classe : uint8_t { Aucune, Blanc, Operateur, Parenthese, Virgule, Nom, Chiffre, Guillemet, Comparaison };

struct TableClasses {
    Classe c[256];
    // Indexed by the last character read that is not a blank, to tell a sign from a subtraction.
    bool unaire[256];
    constexpr TableClasses() : c{}, unaire{}
    {
        c[' '] = Blanc;
        for (char o : {'*', '+', '-', '/'})
            c[uint8_t(o)] = Operateur;
        c['('] = c[')'] = Parenthese;
        c[','] = Virgule;
        for (int x = 'A'; x <= 'Z'; ++x)
            c[x] = c[x + 32] = Nom;
        c['_'] = c['$'] = c['%'] = c[167] = Nom;
        for (int x = '0'; x <= '9'; ++x)
            c[x] = Chiffre;
        c['.'] = Chiffre;
        c['"'] = Guillemet;
        c['<'] = c['='] = c['>'] = Comparaison;
        // After these a "-" starts a number instead of subtracting.
        for (char u : {'(', '*', '+', '-', '/', '<', '=', '>'})
            unaire[uint8_t(u)] = true;
    }
};
constexpr TableClasses kClasses;

inline Classe classe(char16_t c)
{
    // The table covers 256 codes; the test keeps higher UTF-16 units from reading past it.
    return c < 256 ? kClasses.c[c] : Aucune;
}

enum Sorte { Rien, Texte, Nombre, NomEnCours, Comp };

// Function names take precedence; a name in neither list is taken for a variable, without checking
// that it exists.
char lettreDuNom(const QString& nom)
{
    if (Is_Fonction_F(nom))
        return 'F';
    if (Is_Fonction_W(nom))
        return 'W';
    return 'V';
}

} // namespace

bool Decoupe(const QString& text, Expression& e)
{
    const char16_t* s = reinterpret_cast<const char16_t*>(text.constData());
    const qsizetype n = text.size();
    Sorte sorte = Rien;
    qsizetype debut = 0;       // start of the token in progress
    // True between the E of a number and the character after it, so that "1E+5" stays one token
    // while the "+" in "1E5+2" is an operator.
    bool exposant = false;
    char16_t dernier = 0;      // last character read that was not a blank
    // Needed apart from dernier, whose initial 0 is not marked in unaire: a "-" that opens the
    // text must still start a number.
    bool aucunDernier = true;

    // Closes the token in progress; fin is the position just after its last character. With
    // nothing in progress it does nothing, so callers need not test first.
    auto ferme = [&](qsizetype fin) {
        if (sorte == Rien)
            return;
        QString t = QString(reinterpret_cast<const QChar*>(s + debut), fin - debut);
        char lettre = 'N';
        switch (sorte) {
        case Texte: lettre = 'T'; break;
        case Nombre: lettre = 'N'; break;
        case Comp: lettre = 'C'; break;
        case NomEnCours: lettre = lettreDuNom(t); break;
        case Rien: break;
        }
        e.Ajoute(lettre, Jeton(std::move(t)));
        sorte = Rien;
    };
    auto emet = [&](qsizetype i) {
        // Operators, parentheses and commas are their own letter, which lets patterns such as
        // "(N)" or "N+N" be matched directly.
        e.Ajoute(char(s[i]), Jeton(QString(QChar(s[i]))));
    };
    auto commence = [&](Sorte k, qsizetype i) {
        sorte = k;
        debut = i;
    };

    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = s[i];
        const Classe k = classe(c);
        if (sorte == Texte) {
            // Inside a text everything is appended; a quote ends it.
            if (k == Guillemet)
                ferme(i + 1);
            if (k != Blanc) {
                dernier = c;
                aucunDernier = false;
            }
            continue;
        }
        switch (k) {
        case Blanc:
            // A blank ends the number, so a sign after it can no longer belong to an exponent.
            if (sorte == Nombre)
                exposant = false;
            ferme(i);
            continue; // a blank is never the last character read
        case Operateur:
        case Parenthese:
        case Virgule:
            // In "2 -3" the last character is "2", so the "-" subtracts; in "2*-3" it is "*", so
            // "-3" becomes one number.
            if (c == u'-' && sorte != Nombre && sorte != NomEnCours
                && (aucunDernier || (dernier < 256 && kClasses.unaire[dernier]))) {
                // A comparison can still be open here: in "A=-3" the "=" is closed before the
                // number starts.
                ferme(i);
                commence(Nombre, i);
            } else if (sorte == Nombre) {
                if ((c == u'+' || c == u'-') && exposant) {
                    exposant = false;
                } else {
                    ferme(i);
                    emet(i);
                }
            } else {
                ferme(i);
                emet(i);
            }
            break;
        case Nom:
            if (sorte == Nombre) {
                // Only an upper-case E followed by a digit or a sign continues the number; any
                // other letter closes it and begins a name.
                if (c == u'E' && i + 1 < n
                    && ((s[i + 1] >= u'0' && s[i + 1] <= u'9') || s[i + 1] == u'+' || s[i + 1] == u'-')) {
                    exposant = true;
                } else {
                    ferme(i);
                    commence(NomEnCours, i);
                }
            } else if (sorte == NomEnCours) {
                // appended
            } else {
                ferme(i);
                commence(NomEnCours, i);
            }
            break;
        case Chiffre:
            if (sorte == NomEnCours) {
                // names carry digits and points after their first character
            } else if (sorte == Nombre) {
                exposant = false;
            } else {
                ferme(i);
                commence(Nombre, i);
            }
            break;
        case Guillemet:
            ferme(i);
            commence(Texte, i);
            break;
        case Comparaison:
            // Adjacent comparison signs join into one token, so "<=" is a single C, while "< ="
            // gives two.
            if (sorte != Comp) {
                ferme(i);
                commence(Comp, i);
            }
            break;
        case Aucune:
            // The tokens already added stay in e, but the one in progress is not added.
            return false;
        }
        dernier = c;
        aucunDernier = false;
    }
    // An unterminated text keeps its opening quote.
    ferme(n);
    return true;
}

bool Decoupe_Expression(const QString& text)
{
    // This must come before the new tokens are appended, or they would land in a list that is not
    // yet up to date.
    Publie_Express();  // the list appended to is the last evaluation's
    Expression e;
    const bool ok = Decoupe(text, e);
    // The two lists grow together, one text and one letter per token, so that the same position in
    // both describes the same token. This also happens when the cutting stopped early, with the
    // tokens found so far.
    for (int i = 0; i < e.Taille(); ++i) {
        Form1->SL_Express.Add(e.Texte(i));
        Types_Express.append(QLatin1Char(e.Lettre(i)));
    }
    return ok;
}
