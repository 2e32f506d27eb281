/*
 * Turns the reduction of an expression into a list of steps that can be replayed on other leaf
 * values. A Releve starts from the unreduced expression, takes one Note per reduction in the order
 * they happen, and Termine hands over the Programme, or null when something could not be recorded.
 * Execute then runs the steps in that order, each writing its own register. Leaves and step
 * results share one numbering, leaves first, which lets a step name its operands without knowing
 * which kind they are.
 */
#include "evaluator/CompiledForm.h"
#include "core/Error.h"
#include "evaluator/Expression.h"
#include "evaluator/NativeForm.h"
#include "evaluator/NameText.h"
#include "evaluator/ReductionRules.h"
#include <cstdlib>
#include <cstring>

// Read once, when the program starts.
bool detail::formeCompileeActive = [] {
    // Only the exact value "rules" turns the form off; unset or anything else leaves it on.
    const char* v = std::getenv("TOLVANE_EXPRESSIONS");
    return !(v && std::strcmp(v, "rules") == 0);
}();

namespace {

bool& active()
{
    return detail::formeCompileeActive;
}

// Counts completed replays only; a replay that gives up does not add to it.
uint64_t rejeux = 0;

// The longest call a function rule reduces: "F(T,N,N,N,N,N,N)".
constexpr int kArgumentsMax = 7;

} // namespace

void Active_Forme_Compilee(bool oui)
{
    active() = oui;
}

uint64_t Rejeux_Forme_Compilee()
{
    return rejeux + Calculs_Directs();
}

// ---- Recording ---------------------------------------------------------------

Releve::Releve(const Expression& e) : p(std::make_unique<Programme>())
{
    p->motif.assign(e.Motif());
    p->feuilles = e.Taille();
    ids.resize(size_t(e.Taille()));
    for (int i = 0; i < e.Taille(); ++i)
        ids[size_t(i)] = i;
}

// Must be called while e still holds the tokens being reduced, since operator and array texts are
// read from it. ids mirrors the tokens of e. For A+B*C, ids is 0 1 2 3 4; the product at pos 2
// records operands 2 and 4 and becomes 5, leaving 0 1 5; the sum records 0 and 5 and becomes 6.
// One refused reduction makes the whole recording invalid.
void Releve::Note(const Expression& e, int pos, int count, char lettre, Operation op, const void* detail)
{
    if (!valide)
        return;
    if (pos < 0 || count < 1 || size_t(pos + count) > ids.size()) {
        valide = false;
        return;
    }
    auto id = [&](int k) { return ids[size_t(pos + k)]; };
    auto feuille = [&](int k) { return id(k) < p->feuilles; };
    int32_t nouveau;
    if (op == Operation::Ouvre) {
        if (count != 3) {
            valide = false;
            return;
        }
        // Parentheses add no step: the inner value's id simply takes the place of the three
        // tokens.
        nouveau = id(1);
    } else {
        Programme::Etape s;
        s.op = op;
        s.lettre = lettre;
        bool bon = true;
        switch (op) {
        case Operation::Addition:
        case Operation::Soustraction:
        case Operation::Multiplication:
        case Operation::Division:
        case Operation::Concatenation:
        case Operation::Et:
        case Operation::Ou:
            bon = count == 3;
            s.a[0] = id(0);
            s.a[1] = id(2);
            break;
        case Operation::Comparaison:
        case Operation::ComparaisonTexte:
            // The operator must be an original leaf, because its code is fixed here and not read
            // again at replay.
            bon = count == 3 && feuille(1);
            if (bon) {
                const QString& c = e.Texte(pos + 1);
                s.code = int8_t(op == Operation::Comparaison ? Code_Comparaison(c) : Code_Comparaison_Texte(c));
                bon = s.code >= 0;
            }
            s.a[0] = id(0);
            s.a[1] = id(2);
            break;
        case Operation::Non:
            bon = count == 4;
            s.a[0] = id(2);
            break;
        case Operation::Element:
        case Operation::Fonction: {
            // A call of n arguments spans 2n + 2 tokens, with arguments at every second place from
            // 2: T(I,J) has 6 tokens, so n is 2 and the arguments are at 2 and 4.
            const int n = (count - 2) / 2;
            bon = count >= 4 && count % 2 == 0 && n <= kArgumentsMax && feuille(0);
            if (op == Operation::Element) {
                bon = bon && n <= 3;
                if (bon) {
                    s.nom = Majuscules_Ascii(e.Texte(pos));
                    s.tableau = id(0);
                }
            } else {
                const Appel* a = static_cast<const Appel*>(detail);
                // Each replay calls the function again, so only one accepted by
                // Fonction_Sans_Effet may be recorded.
                bon = bon && a && Fonction_Sans_Effet(a->Calcul());
                if (bon) {
                    s.nom = a->Nom();
                    s.calcul = a->Calcul();
                }
            }
            s.code = int8_t(n);
            for (int k = 0; bon && k < n; ++k)
                s.a[size_t(k)] = id(2 + 2 * k);
            break;
        }
        default:
            bon = false;
            break;
        }
        if (!bon) {
            valide = false;
            return;
        }
        nouveau = p->feuilles + int32_t(p->etapes.size());
        p->etapes.push_back(std::move(s));
    }
    // Shrinks ids exactly as the reduction shrinks the expression, so later positions still match.
    ids.erase(ids.begin() + pos + 1, ids.begin() + pos + count);
    ids[size_t(pos)] = nouveau;
}

// Succeeds only when both ids and e are down to one token. It gives p away, so the Releve cannot
// be used afterwards.
std::unique_ptr<Programme> Releve::Termine(const Expression& e)
{
    if (!valide || ids.size() != 1 || e.Taille() != 1)
        return nullptr;
    p->resultat = ids[0];
    p->lettreResultat = e.Lettre(0);
    // Sized once, one register per step, so references from operande stay valid during a replay.
    p->registres.resize(p->etapes.size());
    return std::move(p);
}

// ---- Replay ------------------------------------------------------------------

const Jeton& Programme::operande(const Jeton* const* f, int32_t id) const
{
    // With 3 leaves, id 2 is the caller's third leaf and id 4 is registres[1].
    return id < feuilles ? *f[id] : registres[size_t(id - feuilles)];
}

bool Programme::calcule(Etape& s, const Jeton* const* f, Jeton& r)
{
    switch (s.op) {
    case Operation::Addition:
    case Operation::Soustraction:
    case Operation::Multiplication:
    case Operation::Division: {
        long double a, b;
        if (!Expression::EssaieReelDe(operande(f, s.a[0]), a) || !Expression::EssaieReelDe(operande(f, s.a[1]), b))
            return false;
        r = Jeton::Nombre(s.op == Operation::Addition       ? a + b
                          : s.op == Operation::Soustraction ? a - b
                          : s.op == Operation::Multiplication ? a * b
                                                              : a / b);
        return true;
    }
    case Operation::Concatenation: {
        const QString& a = operande(f, s.a[0]).Texte();
        const QString& b = operande(f, s.a[1]).Texte();
        // Added in 64 bits, so the sum cannot overflow before it is compared.
        if (int64_t(a.size()) + b.size() > TEXTE_MAX_EVALUATION)
            return false;
        // The joined text written once, in a block of its size.
        QString t(a.size() + b.size(), Qt::Uninitialized);
        std::memcpy(t.data(), a.constData(), size_t(a.size()) * sizeof(QChar));
        std::memcpy(t.data() + a.size(), b.constData(), size_t(b.size()) * sizeof(QChar));
        r = Jeton(std::move(t));
        return true;
    }
    case Operation::Element: {
        int32_t ix[3] = {0, 0, 0};
        for (int k = 0; k < s.code; ++k)
            ix[k] = Expression::EntierDe(operande(f, s.a[size_t(k)]));
        int32_t index = 0;
        char lettre = 'N';
        if (Lit_Element(s.nom, s.code, ix, index, r, lettre, &s.recherche) != Element_Lu::Lu)
            return false;
        // The later steps were recorded for this letter, so an element that now yields another
        // kind ends the replay.
        return lettre == s.lettre && !Erreur_Evaluation;
    }
    case Operation::Fonction: {
        const Jeton* arguments[kArgumentsMax];
        for (int k = 0; k < s.code; ++k)
            arguments[k] = &operande(f, s.a[size_t(k)]);
        Appel appel(arguments, s.lettre, s.nom, s.calcul, r);
        s.calcul(appel);
        return appel.Remplace() && !Erreur_Evaluation;
    }
    case Operation::Comparaison: {
        // Both sides are narrowed to double before comparing, so long double differences below
        // that precision vanish.
        const double a = double(Expression::ReelDe(operande(f, s.a[0])));
        const double b = double(Expression::ReelDe(operande(f, s.a[1])));
        r = Jeton_Logique(Compare_Nombres(s.code, a, b));
        return true;
    }
    case Operation::ComparaisonTexte: {
        const bool egaux = operande(f, s.a[0]).Texte() == operande(f, s.a[1]).Texte();
        r = Jeton_Logique(s.code == 0 ? egaux : !egaux);
        return true;
    }
    case Operation::Et:
    case Operation::Ou: {
        const QString& a = operande(f, s.a[0]).Texte();
        const QString& b = operande(f, s.a[1]).Texte();
        // Both operands must be logical texts, even when one alone would decide the result.
        if (!Est_Logique(a) || !Est_Logique(b))
            return false;
        const bool va = Est_Vrai(a), vb = Est_Vrai(b);
        r = Jeton_Logique(s.op == Operation::Et ? (va && vb) : (va || vb));
        return true;
    }
    case Operation::Non: {
        const QString& v = operande(f, s.a[0]).Texte();
        if (!Est_Logique(v))
            return false;
        r = Jeton_Logique(!Est_Vrai(v));
        return true;
    }
    default:
        return false;
    }
}

// On false, sortie and lettre are untouched and the evaluation error is as it was before the call.
bool Programme::Execute(const Jeton* const* f, Jeton& sortie, char& lettre)
{
    // A replay inside a replay of the same form (not expected: its
    // operations evaluate nothing) leaves it to the rules.
    if (occupe)
        return false;
    occupe = true;
    const uint8_t drapeau = Erreur_Evaluation;
    const QString texte = Texte_Erreur_Evaluation;
    // Cleared so that the steps' checks see only errors raised by this replay, not an earlier one.
    Erreur_Evaluation = 0;
    bool bon = true;
    try {
        for (size_t i = 0; bon && i < etapes.size(); ++i)
            bon = calcule(etapes[i], f, registres[i]);
    } catch (...) {
        // An exception counts as a failed replay, so occupe is still released below.
        bon = false;
    }
    occupe = false;
    if (!bon) {
        Erreur_Evaluation = drapeau;
        Texte_Erreur_Evaluation = texte;
        return false;
    }
    Erreur_Evaluation = drapeau;
    ++rejeux;
    // With no steps, as for a leaf in parentheses, resultat is a leaf id and that leaf is copied
    // out.
    sortie = operande(f, resultat);
    lettre = lettreResultat;
    return true;
}
