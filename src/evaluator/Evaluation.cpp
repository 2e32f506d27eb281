// The entry points and the preparation of an expression's tokens.
//
// Preparing a text is cut in two: what depends on the text alone (its tokens,
// the letters of its names, its literals with their separator corrected,
// their quotes removed and their numbers converted) is kept per text in a
// table of prepared expressions; what depends on the program's state (which
// names are variables, their values) is done at every evaluation. A prepared
// text is rebuilt when the separator or the declared function names change,
// the only state its letters depend on.
#include "evaluator/Evaluation.h"
#include "core/DNoyau.h"
#include "core/Error.h"
#include "core/Form1.h"
#include "evaluator/CompiledForm.h"
#include "evaluator/EvaluationErrors.h"
#include "evaluator/Expression.h"
#include "evaluator/NativeForm.h"
#include "evaluator/NameText.h"
#include "evaluator/ReductionRules.h"
#include "evaluator/SystemVariables.h"
#include "evaluator/Tokenizer.h"
#include "evaluator/Variables.h"
#include "platform/NumberText.h"
#include "platform/Text.h"
#include <cstring>
#include <memory>
#include <unordered_map>
#include <vector>

QString Types_Express;

namespace {

// ---- Passes on one token ---------------------------------------------------

bool entreGuillemets(const QString& t, qsizetype plusLongQue)
{
    return t.size() > plusLongQue && t.front() == u'"' && t.back() == u'"';
}

void enleveGuillemets(QString& t)
{
    Enleve_Guillemets_Texte(t);
}

// The first "," becomes "." (point in force) or the first "." becomes ",".
void corrigeSeparateur(QString& t)
{
    const char16_t de = Separateur_Decimal_Point ? u',' : u'.';
    const qsizetype i = t.indexOf(QChar(de));
    if (i >= 0)
        t[i] = QChar(Separateur_Decimal_Point ? u'.' : u',');
}

bool estNomADR(const QString& t)
{
    const QString n = Majuscules_Ascii(t);
    return n == QLatin1String("ADR") || n == QLatin1String("ADR1") || n == QLatin1String("ADR2")
        || n == QLatin1String("ADR3");
}

// The name at pos follows "ADR(" (or ADR1 .. ADR3).
bool apresADR(const Expression& e, int pos)
{
    return pos >= 2 && e.Lettre(pos - 2) == 'F' && e.Lettre(pos - 1) == '(' && estNomADR(e.Texte(pos - 2));
}

void testeADR(Expression& e, int pos)
{
    int32_t index = 0;
    if (apresADR(e, pos) && Cherche_Variable(e.Texte(pos), index))
        e.ChangeLettre(pos, 'T');
}

// The number token of a numeric value: its number text, separator corrected.
Jeton jetonNombre(QString texte)
{
    Jeton j(std::move(texte));
    corrigeSeparateur(j.TexteModifiable());
    return j;
}

// The last value a name gave in one place of a prepared text, with its
// token: a value read again gives the same text and the same real, so the
// conversions are not redone.
struct Memo {
    int32_t type = 0;
    uint64_t bits = 0;
    QString texte;  // a string variable's text, before its quotes are removed
    Jeton jeton;
    // The name's system-variable code (0: an ordinary name), a function of
    // the name alone.
    int32_t systeme = -1;
    // The name's lookup.
    Recherche_Variable variable;
};

// What a name stands for in an expression.
enum class Lecture {
    Nom,      // no simple variable: the name stays
    Valeur,   // a simple variable: its token
    Systeme,  // a system variable, not read (asked with sansSysteme)
};

// The token that the substitution puts for a simple variable: memo's own
// token when the value is the one it kept, else one written into tampon.
// With sansSysteme a system variable (whose reading may do more than read)
// is left unread.
Lecture valeurVariable(const QString& nom, Memo* memo, Jeton& tampon, const Jeton*& jeton, char& lettre,
                       bool sansSysteme = false)
{
    int32_t index = 0;
    if (!(memo ? Cherche_Variable(nom, index, memo->variable) : Cherche_Variable(nom, index)))
        return Lecture::Nom;
    const Tableau_Variables& entree = Table_Variables[index];
    const int32_t type = entree.Var_Typ;
    if (type != VT_Int && type != VT_String && type != VT_Real)
        return Lecture::Nom; // arrays stay names
    // The readers answer system variables first; any other name reads the
    // entry found, which is the one the lookup gave.
    if (memo && memo->systeme < 0)
        memo->systeme = Code_Variable_Systeme(nom);
    const bool ordinaire = memo && memo->systeme == 0;
    if (sansSysteme && !ordinaire)
        return Lecture::Systeme;
    jeton = &tampon;
    switch (type) {
    case VT_Int: {
        lettre = 'N';
        const int32_t v = ordinaire ? entree.Var_Int : Valeur_Variable_Int(nom);
        if (memo && memo->type == type && memo->bits == uint64_t(uint32_t(v))) {
            jeton = &memo->jeton;
            break;
        }
        tampon = Jeton::Entier(v); // no separator to correct
        if (memo) {
            memo->type = type;
            memo->bits = uint64_t(uint32_t(v));
            memo->jeton = tampon;
            jeton = &memo->jeton;
        }
        break;
    }
    case VT_String:
        lettre = 'T';
        // The same text as last time (compared in place) gives the same
        // token, without a copy of the text.
        if (ordinaire && memo->type == type && entree.Var_Str.Equals(memo->texte)) {
            jeton = &memo->jeton;
            break;
        }
        tampon = Jeton(ordinaire ? entree.Var_Str.ToQString() : Valeur_Variable_String(nom));
        if (ordinaire)
            memo->texte = tampon.Texte();
        enleveGuillemets(tampon.TexteModifiable());
        if (ordinaire) {
            memo->type = type;
            memo->jeton = tampon;
            jeton = &memo->jeton;
        }
        break;
    default: {
        lettre = 'N';
        const double v = ordinaire ? entree.Var_Rel : Valeur_Variable_Real(nom);
        uint64_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        if (memo && memo->type == type && memo->bits == bits) {
            jeton = &memo->jeton;
            break;
        }
        // The separator correction cannot change a text written with the
        // separator in force unless the two settings disagree.
        tampon = rtl::FormatSettings.DecimalSeparator != QChar(Separateur_Decimal_Point ? u',' : u'.')
                   ? Jeton::Nombre(static_cast<long double>(v))
                   : jetonNombre(rtl::FloatToStr(static_cast<long double>(v)));
        if (memo) {
            long double r;
            Expression::Lit(tampon, r);
            memo->type = type;
            memo->bits = bits;
            memo->jeton = tampon;
            jeton = &memo->jeton;
        }
        break;
    }
    }
    return Lecture::Valeur;
}

// A simple variable replaced by its value.
void substitue(Expression& e, int pos, Memo* memo = nullptr)
{
    // The name's token stays where it is until the rewrite at the end.
    Jeton tampon;
    const Jeton* jeton = nullptr;
    char lettre = 'V';
    if (valeurVariable(e.Texte(pos), memo, tampon, jeton, lettre) != Lecture::Valeur)
        return;
    e.Remplace(pos, 1, jeton == &tampon ? std::move(tampon) : *jeton, lettre);
}

// ---- Prepared texts ----------------------------------------------------------

struct Modele {
    Expression e;                 // tokens, literals prepared
    std::vector<int32_t> adr;     // names that may follow "ADR("
    std::vector<int32_t> noms;    // the "V" names
    std::vector<Memo> memos;      // one per name
    // The compiled forms, for the arithmetic loop and the logical one,
    // and how many reductions were recorded to find them.
    std::unique_ptr<Programme> formes[2];
    int releves[2] = {0, 0};
    // The direct computation of each form, built at its first use.
    std::unique_ptr<Forme_Native> natifs[2];
    bool natifsConstruits[2] = {false, false};
    // The direct form once built and in use (no address arguments), else
    // nullptr: what a kept text's evaluation looks at first.
    Forme_Native* rapide[2] = {nullptr, nullptr};
};

struct Signature {
    uint8_t point = 1;
    char16_t separateur = u'.';
    uint64_t fonctions = 0;
    bool operator==(const Signature&) const = default;
};

Signature signatureCourante()
{
    Signature s;
    s.point = Separateur_Decimal_Point;
    s.separateur = rtl::FormatSettings.DecimalSeparator.unicode();
    if (Nbre_Fonctions_DLL > 0) {
        uint64_t h = 1469598103934665603ull ^ uint64_t(Nbre_Fonctions_DLL);
        for (int32_t i = 1; i <= Nbre_Fonctions_DLL && size_t(i) < Fct_Nom.size(); ++i) {
            for (QChar c : Fct_Nom[size_t(i)])
                h = (h ^ c.unicode()) * 1099511628211ull;
            h = (h ^ 0x21) * 1099511628211ull;
        }
        s.fonctions = h | 1;
    }
    return s;
}

// s is the current signature: without library functions only the decimal
// separators can have changed, read at once.
inline bool signatureEnCours(const Signature& s)
{
    if (Nbre_Fonctions_DLL <= 0 && s.fonctions == 0)
        return s.point == Separateur_Decimal_Point && s.separateur == rtl::FormatSettings.DecimalSeparator.unicode();
    return s == signatureCourante();
}

// Bounds of the table: texts, their characters in all, and the longest text
// kept (a longer one is prepared for its evaluation only).
constexpr size_t kModelesMax = 4096;
constexpr qsizetype kCaracteresMax = qsizetype(1) << 21;
constexpr qsizetype kTexteMax = 2048;

struct Modeles {
    Signature signature;
    std::unordered_map<QString, std::shared_ptr<Modele>> table;
    qsizetype caracteres = 0;
    // The texts met last, looked at before the table (a loop evaluates the
    // same few texts again and again).
    static constexpr int kRecents = 8;
    std::pair<QString, std::shared_ptr<Modele>> recents[kRecents];
    int prochain = 0;
    // A text too long to keep, for its own evaluation.
    std::shared_ptr<Modele> horsTable;
    // The texts found, by the address of their characters: a statement's
    // kept text is found with a look or two. Each slot keeps its string, so
    // the characters it points to stay that text's while it is there. A
    // text goes to one of kEssais slots from the place of its address.
    static constexpr size_t kParAdresse = 1024, kEssais = 4;
    std::pair<QString, std::shared_ptr<Modele>> parAdresse[kParAdresse];
    // The same for texts with blanks at an end that a numeric evaluation
    // trims: the untrimmed text's address gives the trimmed text's model.
    // A text gets a slot when its address comes again (one made anew for
    // each evaluation would only push others out).
    static constexpr int kAvecBlancs = 16;
    std::pair<QString, std::shared_ptr<Modele>> avecBlancs[kAvecBlancs];
    const QChar* blancsVus[kAvecBlancs] = {};
    int prochainBlancs = 0;
    size_t remplace = 0;
    static size_t place(const QString& texte) { return (uintptr_t(texte.constData()) >> 3) * 0x9E3779B1u >> 8; }
    const std::shared_ptr<Modele>* trouveParAdresse(const QString& texte) const
    {
        const size_t p = place(texte);
        const char16_t* const c = texte.data_ptr().data();
        const qsizetype n = texte.size();
        for (size_t k = 0; k < kEssais; ++k) {
            const auto& r = parAdresse[(p + k) % kParAdresse];
            if (r.first.data_ptr().data() == c && r.first.size() == n && r.second) [[likely]]
                return &r.second;
        }
        return nullptr;
    }
    void vide()
    {
        table.clear();
        caracteres = 0;
        for (auto& r : recents)
            r = {};
        for (auto& r : avecBlancs)
            r = {};
        for (auto& r : parAdresse)
            r = {};
    }
    const std::shared_ptr<Modele>& parSonAdresse(const QString& texte, const std::shared_ptr<Modele>& m)
    {
        // A free slot among the text's, else each of them in turn.
        const size_t p = place(texte);
        size_t k = 0;
        while (k < kEssais && parAdresse[(p + k) % kParAdresse].second)
            ++k;
        if (k == kEssais)
            k = remplace++ % kEssais;
        auto& r = parAdresse[(p + k) % kParAdresse];
        r = {texte, m};
        return r.second;
    }
    const std::shared_ptr<Modele>& retient(const QString& texte, const std::shared_ptr<Modele>& m)
    {
        auto& r = recents[prochain];
        prochain = (prochain + 1) % kRecents;
        r = {texte, m};
        return r.second;
    }
};

// Made when the program starts: no evaluation runs before.
Modeles lesModeles;

inline Modeles& modeles()
{
    return lesModeles;
}

std::shared_ptr<Modele> construit(const QString& texte)
{
    auto m = std::make_shared<Modele>();
    Expression& e = m->e;
    if (!Decoupe(texte, e))
        return nullptr;
    for (int pos = 0; pos < e.Taille(); ++pos) {
        switch (e.Lettre(pos)) {
        case 'N': {
            corrigeSeparateur(e.Modifie(pos).TexteModifiable());
            long double v;
            e.EssaieReel(pos, v);
            break;
        }
        case 'T':
            enleveGuillemets(e.Modifie(pos).TexteModifiable());
            break;
        case 'V':
            m->noms.push_back(pos);
            [[fallthrough]];
        case 'F':
        case 'W':
            if (apresADR(e, pos))
                m->adr.push_back(pos);
            break;
        default:
            break;
        }
    }
    m->memos.resize(m->noms.size());
    return m;
}

// The prepared form of texte, or nullptr when the tokenizer refuses it.
[[gnu::noinline]] const std::shared_ptr<Modele>& modeleCherche(const QString& texte)
{
    Modeles& ms = modeles();
    if (!signatureEnCours(ms.signature)) {
        ms.vide();
        ms.signature = signatureCourante();
    }
    // The same string as before (a statement's kept text) is found
    // without comparing its characters.
    if (const std::shared_ptr<Modele>* m = ms.trouveParAdresse(texte))
        return *m;
    // The same string as one met last (a statement's text, shared) is kept
    // by the address of its characters; a text made anew each time takes no
    // slot. Another string of equal characters (the same expression written
    // twice in a program) becomes a recent text of its own, so that it gets
    // its slot when it comes again.
    for (auto& r : ms.recents)
        if (r.second && r.first.constData() == texte.constData() && r.first.size() == texte.size())
            return ms.parSonAdresse(texte, r.second);
    for (auto& r : ms.recents)
        if (r.second && r.first.size() == texte.size() && r.first == texte)
            return ms.retient(texte, std::shared_ptr<Modele>(r.second));
    auto it = ms.table.find(texte);
    if (it != ms.table.end())
        return ms.retient(texte, it->second);
    std::shared_ptr<Modele> m = construit(texte);
    if (!m || texte.size() > kTexteMax) {
        ms.horsTable = std::move(m);
        return ms.horsTable;
    }
    if (ms.table.size() >= kModelesMax || ms.caracteres + texte.size() > kCaracteresMax)
        ms.vide();
    ms.caracteres += texte.size();
    ms.table.emplace(texte, m);
    return ms.retient(texte, m);
}

// The table's signature is the current one, told without a call: no
// library functions, the decimal separators as they were.
inline bool signatureSimpleEnCours(const Modeles& ms)
{
    return Nbre_Fonctions_DLL <= 0 && ms.signature.fonctions == 0 && ms.signature.point == Separateur_Decimal_Point
        && ms.signature.separateur == rtl::FormatSettings.DecimalSeparator.unicode();
}

// The same, the common case first: a statement's kept text found by its
// address, without a call.
inline const std::shared_ptr<Modele>& modele(const QString& texte)
{
    const Modeles& ms = modeles();
    if (signatureSimpleEnCours(ms))
        if (const std::shared_ptr<Modele>* m = ms.trouveParAdresse(texte))
            return *m;
    return modeleCherche(texte);
}

// ---- The workspaces ------------------------------------------------------------

// What one evaluation works on: the expression, and the tokens that the
// compiled form reads.
struct Travail {
    Expression e;
    std::vector<const Jeton*> feuilles;
    std::vector<Jeton> tampons;
};

// Evaluations do not nest; should one start inside another all the same
// (an event handler run by a dialog's message loop), it gets a workspace of
// its own.
struct Espace {
    Espace()
    {
        static std::vector<std::unique_ptr<Travail>> pile;
        static size_t profondeur = 0;
        if (pile.size() <= profondeur)
            pile.push_back(std::make_unique<Travail>());
        t = pile[profondeur].get();
        e = &t->e;
        niveau = &profondeur;
        ++profondeur;
    }
    ~Espace() { --*niveau; }
    Travail* t;
    Expression* e;
    size_t* niveau;
};

// ---- Preparation and reduction -------------------------------------------------

// Tokens, address arguments, variables, quotes and separators, as
// Prepare_Expression does them, from the prepared text (kept alive by e).
void prepare(const std::shared_ptr<Modele>& trouve, Expression& e)
{
    // The expression keeps the model alive; the reference may be reused by
    // an evaluation that a system variable's reading lets run.
    Modele* m = trouve.get();
    e.Depuis(m->e, trouve);
    for (int32_t pos : m->adr)
        testeADR(e, pos);
    for (size_t n = 0; n < m->noms.size(); ++n)
        if (e.Lettre(m->noms[n]) == 'V')
            substitue(e, m->noms[n], &m->memos[n]);
}

// How many reductions of one text (per loop) are recorded in search of its
// compiled form: the letters of its names may change at first (a variable
// declared after the first evaluation), then it is left to the rules.
constexpr int kRelevesMax = 4;

// Clears the recording however the reduction ends.
struct Enregistrement_Releve {
    Enregistrement_Releve(Expression& e, Releve& r) : e(e) { e.releve = &r; }
    ~Enregistrement_Releve() { e.releve = nullptr; }
    Expression& e;
};

// The result of a compiled form on t.feuilles becomes the one token of t.e.
bool rejoue(Programme& forme, Travail& t)
{
    Jeton r;
    char lettre;
    if (!forme.Execute(t.feuilles.data(), r, lettre))
        return false;
    t.e.Seul(lettre, std::move(r));
    return true;
}

// The compiled form of m (loop 0 arithmetic, 1 logical) replayed on the
// literals of m and the values of its variables read straight from the
// table, without preparing the expression: true with the result in t.e.
// False when the form does not apply (no form, other letters, a system
// variable, a failure): only ordinary variables were read, which the
// preparation reads again without effect.
bool direct(Modele* m, int boucle, Travail& t)
{
    Programme* forme = m->formes[boucle].get();
    if (!forme || !m->adr.empty())
        return false;
    const Expression& modele = m->e;
    const int n = modele.Taille();
    const std::string& motif = forme->Motif();
    if (int(motif.size()) != n)
        return false;
    t.feuilles.resize(size_t(n));
    for (int i = 0; i < n; ++i)
        t.feuilles[size_t(i)] = &modele.At(i);
    if (t.tampons.size() < m->noms.size())
        t.tampons.resize(m->noms.size());
    for (size_t k = 0; k < m->noms.size(); ++k) {
        const int32_t pos = m->noms[k];
        const Jeton* jeton = nullptr;
        char lettre = 'V';
        if (valeurVariable(modele.Texte(pos), &m->memos[k], t.tampons[k], jeton, lettre, true) == Lecture::Systeme)
            return false;
        if (lettre != motif[size_t(pos)])
            return false;
        if (jeton)
            t.feuilles[size_t(pos)] = jeton;
    }
    return rejoue(*forme, t);
}

// Reduces the prepared tokens of m: by m's compiled form when it was
// recorded on these letters and replays them, else by the rules of the loop,
// recording the form on the first reductions.
void reduitPrepare(Modele* m, Travail& t, int boucle)
{
    Expression& e = t.e;
    void (*const regles)(Expression&) = boucle == 0 ? Boucle_Arithmetique : Boucle_Logique;
    if (!Forme_Compilee_Active()) {
        regles(e);
        return;
    }
    std::unique_ptr<Programme>& forme = m->formes[boucle];
    if (forme && forme->Motif() == e.Motif()) {
        t.feuilles.resize(size_t(e.Taille()));
        for (int i = 0; i < e.Taille(); ++i)
            t.feuilles[size_t(i)] = &e.At(i);
        if (!rejoue(*forme, t))
            regles(e);
        return;
    }
    if (m->releves[boucle] >= kRelevesMax || !m->adr.empty()) {
        regles(e);
        return;
    }
    ++m->releves[boucle];
    Releve releve(e);
    {
        Enregistrement_Releve pendant(e, releve);
        regles(e);
    }
    if (!Erreur_Evaluation)
        if (std::unique_ptr<Programme> p = releve.Termine(e)) {
            forme = std::move(p);
            m->natifs[boucle].reset();
            m->natifsConstruits[boucle] = false;
            m->rapide[boucle] = nullptr;
        }
}

// The direct computation of m's compiled form (loop 0 arithmetic, 1
// logical) on the values of its variables: the value when its letter is one
// of lettres, or nullptr when the form does not apply or cannot be sure
// (nothing changed then). natifConstruit builds the direct form at its
// first use.
[[gnu::noinline]] Valeur_Native* natifConstruit(Modele* m, int boucle, uint32_t lettres)
{
    Programme* forme = m->formes[boucle].get();
    if (!forme || !m->adr.empty())
        return nullptr;
    m->natifsConstruits[boucle] = true;
    m->natifs[boucle] = Forme_Native::Construit(*forme, m->e, m->noms);
    m->rapide[boucle] = m->natifs[boucle].get();
    Forme_Native* f = m->rapide[boucle];
    return f ? f->Calcule(lettres) : nullptr;
}

inline Valeur_Native* natif(Modele* m, int boucle, uint32_t lettres)
{
    // Built already: the direct form in use, or none.
    if (m->natifsConstruits[boucle]) {
        Forme_Native* f = m->rapide[boucle];
        return f ? f->Calcule(lettres) : nullptr;
    }
    return natifConstruit(m, boucle, lettres);
}

// The prepared form of rtl::Trim(texte) (trimmed in place when found anew),
// found by the address of texte when it came before.
const std::shared_ptr<Modele>& modeleTrimme(const QString& texte, QString& trimme)
{
    Modeles& ms = modeles();
    for (const auto& r : ms.avecBlancs)
        if (r.first.constData() == texte.constData() && r.first.size() == texte.size() && r.second) {
            // The table may have been emptied since (a new separator).
            if (signatureEnCours(ms.signature))
                return r.second;
            break;
        }
    trimme = rtl::Trim(texte);
    const std::shared_ptr<Modele>& m = modele(trimme);
    if (!m || m == ms.horsTable)
        return m;
    for (const QChar* v : ms.blancsVus)
        if (v == texte.constData()) {
            auto& r = ms.avecBlancs[ms.prochainBlancs];
            ms.prochainBlancs = (ms.prochainBlancs + 1) % Modeles::kAvecBlancs;
            r = {texte, m};
            return r.second;
        }
    ms.blancsVus[ms.prochainBlancs] = texte.constData();
    return m;
}

// The direct computation of texte's compiled form, when the compiled form
// is in use and the text prepared.
Valeur_Native* natif(const QString& texte, int boucle, uint32_t lettres)
{
    if (!Forme_Compilee_Active())
        return nullptr;
    const std::shared_ptr<Modele>& m = modele(texte);
    return m ? natif(m.get(), boucle, lettres) : nullptr;
}

// The direct form of texte for loop boucle when the text is a statement's
// kept text whose form was built: found with no call; nullptr otherwise
// (then the longer road decides).
inline Forme_Native* formeVite(const QString& texte, int boucle)
{
    if (!Forme_Compilee_Active())
        return nullptr;
    const Modeles& ms = modeles();
    if (!signatureSimpleEnCours(ms))
        return nullptr;
    const std::shared_ptr<Modele>* trouve = ms.trouveParAdresse(texte);
    if (!trouve)
        return nullptr;
    return trouve->get()->rapide[boucle];
}

// Prepares texte in t.e and reduces it (loop 0 arithmetic, 1 logical);
// false (with the failure reported) when the text holds a bad character.
bool evalue(const QString& texte, Travail& t, int boucle)
{
    const std::shared_ptr<Modele>& trouve = modele(texte);
    if (!trouve) {
        t.e.Vide();
        Decoupe(texte, t.e);
        Echec_Evaluation(ErreurEval::MauvaisCaractere);
        return false;
    }
    Modele* m = trouve.get();
    if (Forme_Compilee_Active() && direct(m, boucle, t))
        return true;
    prepare(trouve, t.e);
    reduitPrepare(m, t, boucle);
    return true;
}

// ---- SL_Express -------------------------------------------------------------------

const QString& lettreSeule(char c)
{
    static const QString n = QStringLiteral("N"), t = QStringLiteral("T"), l = QStringLiteral("L");
    static const QString autre;
    return c == 'N' ? n : c == 'T' ? t : c == 'L' ? l : autre;
}

// A numeric result kept unpublished: SL_Express gets its text when an
// evaluator step reads the list (Publie_Express). Types_Express holds the
// letter "N" already, as this very string: whoever writes Types_Express
// (another evaluation, the reset) drops the kept result.
struct Resultat_Differe {
    bool present = false;
    // The value: a token (parJeton), a number or a logical value that the
    // direct computation gave.
    bool parJeton = false;
    Jeton jeton;
    Nombre_Natif nombre;
    bool vrai = false;
    QString texte;
    char sorte = 'N';
    QChar separateur;  // the separator its text is written with
    // Types_Express while it is kept: one of these strings, used for nothing
    // else.
    const QString* lettre = nullptr;
    // Static texts: copying them counts no references.
    const QString lettreN = QStringLiteral("N");
    const QString lettreL = QStringLiteral("L");
    const QString lettreT = QStringLiteral("T");
};
Resultat_Differe leDiffere;

inline Resultat_Differe& differe()
{
    return leDiffere;
}

// A value, the common case: its text in place of the list's one item.
void publieSeul(rtl::TStringList& sl, const QString& lettre, const QString& texte)
{
    if (sl.Count() == 1) {
        sl.Put(0, texte);
    } else {
        sl.Clear();
        sl.Add(texte);
    }
    if (Types_Express.constData() != lettre.constData() || Types_Express.size() != 1)
        Types_Express = lettre;
}

// The same for a value the direct computation gave (letter N, T or L).
void publieValeur(char lettre, const QString& texte)
{
    differe().present = false;
    if (Form1)
        publieSeul(Form1->SL_Express, lettreSeule(lettre), texte);
}

// Copies the tokens to Form1->SL_Express and Types_Express.
void publie(const Expression& e)
{
    differe().present = false;
    if (!Form1)
        return;
    rtl::TStringList& sl = Form1->SL_Express;
    if (e.Taille() == 1) {
        const QString& lettre = lettreSeule(e.Lettre(0));
        if (!lettre.isEmpty()) {
            publieSeul(sl, lettre, e.Texte(0));
            return;
        }
    }
    sl.Clear();
    for (int i = 0; i < e.Taille(); ++i)
        sl.Add(e.Texte(i));
    Types_Express = QString::fromLatin1(e.Motif().data(), qsizetype(e.Motif().size()));
}

// Publishes the workspace however the evaluation ends (conversion errors
// leave it as exceptions).
struct Publication {
    explicit Publication(const Expression& e) : e(e) {}
    ~Publication() { publie(e); }
    const Expression& e;
};

// The same for a value that is only stored: a single number left by a
// successful evaluation is kept unpublished (its text is then written only
// if a step reads SL_Express); anything else is published at once.
struct Publication_Differee {
    explicit Publication_Differee(const Expression& e) : e(e) {}
    ~Publication_Differee()
    {
        if (!reussie || !Form1 || e.Taille() != 1 || e.Lettre(0) != 'N') {
            publie(e);
            return;
        }
        Resultat_Differe& d = garde('N');
        d.parJeton = true;
        d.jeton = e.At(0);
    }
    // A number the direct computation gave, kept unpublished.
    static void Directe(const Valeur_Native& v)
    {
        if (!Form1) {
            differe().present = false;
            return;
        }
        Resultat_Differe& d = garde('N');
        if (v.propre) {
            // A literal published again keeps its copy (no reference
            // counting on the common road).
            d.parJeton = true;
            if (!d.jeton.MemeTexte(*v.propre))
                d.jeton = *v.propre;
        } else {
            d.parJeton = false;
            d.nombre = v;
        }
    }
    // A logical value the direct computation gave, kept unpublished.
    static void Logique(bool vrai)
    {
        if (!Form1) {
            differe().present = false;
            return;
        }
        garde('L').vrai = vrai;
    }
    // A text the direct computation gave (letter T), kept unpublished.
    static void Texte(const QString& texte)
    {
        if (!Form1) {
            differe().present = false;
            return;
        }
        garde('T').texte = texte;
    }
    static Resultat_Differe& garde(char sorte)
    {
        Resultat_Differe& d = differe();
        d.sorte = sorte;
        d.separateur = rtl::FormatSettings.DecimalSeparator;
        d.present = true;
        d.lettre = sorte == 'L' ? &d.lettreL : sorte == 'T' ? &d.lettreT : &d.lettreN;
        if (Types_Express.constData() != d.lettre->constData())
            Types_Express = *d.lettre;
        return d;
    }
    const Expression& e;
    bool reussie = false;
};

// The tokens of Form1->SL_Express and Types_Express, for the routines that
// work on them.
void charge(Expression& e)
{
    Publie_Express();
    e.Vide();
    if (!Form1)
        return;
    const rtl::TStringList& sl = Form1->SL_Express;
    for (int i = 0; i < sl.Count() && i < Types_Express.size(); ++i)
        e.Ajoute(char(Types_Express[i].unicode()), Jeton(sl[i]));
}

void debut()
{
    Erreur_Evaluation = 0;
    Texte_Erreur_Evaluation.clear();
}

// Runs one evaluation; a token that does not convert where a number is
// needed (a name left unreduced, a text, a fraction where an integer is
// read) fails the evaluation as an expression that no rule reduces does:
// the flag set, no reason. The command then raises its own error number.
template <class R, class Corps>
R sansConversion(R echec, Corps corps)
{
    try {
        return corps();
    } catch (const rtl::EConvertError&) {
        Erreur_Evaluation = 1;
        Texte_Erreur_Evaluation.clear();
        return echec;
    }
}


// A numeric evaluation; a single number left is published to SL_Express
// only when something reads the list.
double numeriqueLent(const QString& expression);

double numerique(const QString& expression)
{
    debut();
    // A kept text without blanks at its ends (which the longer road trims).
    if (!expression.isEmpty() && !rtl::IsBlank(expression.front()) && !rtl::IsBlank(expression.back()))
        if (Forme_Native* f = formeVite(expression, 0))
            if (const Valeur_Native* v = f->Calcule(BitLettre('N'))) {
                Publication_Differee::Directe(*v);
                // A real a variable may store and read again.
                if (v->chiffres && !v->entier)
                    Retient_Relu(*v);
                return double(v->n);
            }
    return numeriqueLent(expression);
}

[[gnu::noinline]] double numeriqueLent(const QString& expression)
{
    // The text trimmed (mostly it is already: then not copied).
    QString trimme;
    const bool blancs = !expression.isEmpty() && (rtl::IsBlank(expression.front()) || rtl::IsBlank(expression.back()));
    if (blancs && Forme_Compilee_Active()) {
        const std::shared_ptr<Modele>& m = modeleTrimme(expression, trimme);
        if (const Valeur_Native* v = m ? natif(m.get(), 0, BitLettre('N')) : nullptr) {
            Publication_Differee::Directe(*v);
            return double(v->n);
        }
        if (trimme.isNull())
            trimme = rtl::Trim(expression);
    }
    const QString& texte = blancs ? (trimme.isNull() ? (trimme = rtl::Trim(expression)) : trimme) : expression;
    if (!blancs)
        if (const Valeur_Native* v = natif(texte, 0, BitLettre('N'))) {
            Publication_Differee::Directe(*v);
            return double(v->n);
        }
    Espace es;
    Expression& e = *es.e;
    Publication_Differee pub(e);
    return sansConversion(0.0, [&] {
        if (!evalue(texte, *es.t, 0))
            return 0.0;
        if (Erreur_Evaluation)
            return 0.0;
        if (e.Taille() != 1) {
            Erreur_Evaluation = 1;
            return 0.0;
        }
        const double v = double(e.Reel(0));
        pub.reussie = true;
        return v;
    });
}

} // namespace

double Evalue_Numerique_A_Stocker(const QString& expression)
{
    return numerique(expression);
}

void Publie_Express()
{
    Resultat_Differe& d = differe();
    if (!d.present)
        return;
    d.present = false;
    if (!Form1 || !d.lettre || Types_Express.constData() != d.lettre->constData() || Types_Express.size() != 1)
        return;
    // The text as it would have been written then.
    const QChar separateur = rtl::FormatSettings.DecimalSeparator;
    rtl::FormatSettings.DecimalSeparator = d.separateur;
    const QString texte = d.sorte == 'L' ? QString(QLatin1Char(d.vrai ? 'T' : 'F'))
                        : d.sorte == 'T' ? d.texte
                        : d.parJeton     ? d.jeton.Texte()
                                         : d.nombre.Jeton_De().Texte();
    rtl::FormatSettings.DecimalSeparator = separateur;
    rtl::TStringList& sl = Form1->SL_Express;
    sl.Clear();
    sl.Add(texte);
}

double Evalue_Numerique(const QString& expression)
{
    return numerique(expression);
}

void Evalue_Chaine(const QString& expression, QString& resultat)
{
    debut();
    resultat.clear();
    if (Valeur_Native* v = natif(expression, 0, BitLettre('N') | BitLettre('T'))) {
        if (v->lettre == 'N')
            resultat = v->Jeton_De().Texte();
        else if (v->t == &v->texte)
            resultat = std::move(v->texte);  // computed for this evaluation only
        else
            resultat = *v->t;
        if (entreGuillemets(resultat, 2))
            resultat = resultat.mid(1, resultat.size() - 2);
        if (v->lettre == 'T')
            Publication_Differee::Texte(resultat);
        else
            publieValeur(v->lettre, resultat);
        return;
    }
    Espace es;
    Expression& e = *es.e;
    Publication pub(e);
    sansConversion(false, [&] {
        if (!evalue(expression, *es.t, 0))
            return false;
        if (Erreur_Evaluation)
            return false;
        if (e.Taille() != 1) {
            Erreur_Evaluation = 1;
            return false;
        }
        QString& t = e.Modifie(0).TexteModifiable();
        if (entreGuillemets(t, 2))
            t = t.mid(1, t.size() - 2);
        resultat = t;
        return true;
    });
}

namespace {

// Evalue_Logique past the direct form of a kept text.
[[gnu::noinline]] bool logiqueLent(const QString& expression, bool essaye)
{
    if (!essaye)
        if (const Valeur_Native* v = natif(expression, 1, BitLettre('L'))) {
            Publication_Differee::Logique(v->vrai);
            return v->vrai;
        }
    Espace es;
    Expression& e = *es.e;
    Publication pub(e);
    return sansConversion(false, [&] {
        if (!evalue(expression, *es.t, 1))
            return false;
        if (Erreur_Evaluation)
            return false;
        if (e.Taille() != 1 || !(e.Texte(0) == QLatin1String("T") || e.Texte(0) == QLatin1String("F"))) {
            Erreur_Evaluation = 1;
            return false;
        }
        return e.Texte(0) == QLatin1String("T");
    });
}

} // namespace

bool Evalue_Logique(const QString& expression)
{
    debut();
    Forme_Native* f = formeVite(expression, 1);
    if (f)
        if (const Valeur_Native* v = f->Calcule(BitLettre('L'))) {
            Publication_Differee::Logique(v->vrai);
            return v->vrai;
        }
    return logiqueLent(expression, f != nullptr);
}

void Corrige_Separateur_Resultat()
{
    Publie_Express();
    if (!Form1)
        return;
    rtl::TStringList& sl = Form1->SL_Express;
    if (Separateur_Decimal_Point || sl.Count() == 0)
        return;
    QString t = sl[0];
    const qsizetype i = t.indexOf(QLatin1Char(','));
    if (i >= 0) {
        t[i] = QLatin1Char('.');
        sl.Put(0, t);
    }
}

// ---- The steps on SL_Express --------------------------------------------------

void Prepare_Expression(const QString& expression)
{
    Espace es;
    Expression& e = *es.e;
    charge(e);
    Publication pub(e);
    Expression neuve;
    if (!Decoupe(expression, neuve)) {
        for (int i = 0; i < neuve.Taille(); ++i)
            e.Ajoute(neuve.Lettre(i), neuve.At(i));
        Echec_Evaluation(ErreurEval::MauvaisCaractere);
        return;
    }
    for (int i = 0; i < neuve.Taille(); ++i)
        e.Ajoute(neuve.Lettre(i), neuve.At(i));
    for (int pos = 0; pos < e.Taille(); ++pos)
        testeADR(e, pos);
    sansConversion(false, [&] {
        for (int pos = 0; pos < e.Taille(); ++pos)
            if (e.Lettre(pos) == 'V')
                substitue(e, pos);
        return true;
    });
    for (int pos = 0; pos < e.Taille(); ++pos)
        if (e.Lettre(pos) == 'T')
            enleveGuillemets(e.Modifie(pos).TexteModifiable());
    for (int pos = 0; pos < e.Taille(); ++pos)
        if (e.Lettre(pos) == 'N')
            corrigeSeparateur(e.Modifie(pos).TexteModifiable());
}

void Type_Arguments_ADR()
{
    Espace es;
    Expression& e = *es.e;
    charge(e);
    Publication pub(e);
    for (int pos = 0; pos < e.Taille(); ++pos)
        testeADR(e, pos);
}

void Substitue_Variables()
{
    Espace es;
    Expression& e = *es.e;
    charge(e);
    Publication pub(e);
    sansConversion(false, [&] {
        for (int pos = 0; pos < e.Taille(); ++pos)
            if (e.Lettre(pos) == 'V')
                substitue(e, pos);
        return true;
    });
}

void Enleve_Guillemets()
{
    Espace es;
    Expression& e = *es.e;
    charge(e);
    Publication pub(e);
    for (int pos = 0; pos < e.Taille(); ++pos)
        if (e.Lettre(pos) == 'T')
            enleveGuillemets(e.Modifie(pos).TexteModifiable());
}

void Corrige_Separateurs_Nombres()
{
    Espace es;
    Expression& e = *es.e;
    charge(e);
    Publication pub(e);
    for (int pos = 0; pos < e.Taille(); ++pos)
        if (e.Lettre(pos) == 'N')
            corrigeSeparateur(e.Modifie(pos).TexteModifiable());
}

void Corrige_Separateur_Decimal(QString& nombre, QString& corrige)
{
    corrigeSeparateur(nombre);
    corrige = nombre;
}

namespace {

// Loads SL_Express, types the arguments of ADR calls and substitutes the
// variables, then runs one of the two loops; the list is published back when
// the loop has run.
void reduit(void (*boucle)(Expression&))
{
    Espace es;
    Expression& e = *es.e;
    charge(e);
    Publication pub(e);
    for (int pos = 0; pos < e.Taille(); ++pos)
        testeADR(e, pos);
    sansConversion(false, [&] {
        for (int pos = 0; pos < e.Taille(); ++pos)
            if (e.Lettre(pos) == 'V')
                substitue(e, pos);
        boucle(e);
        return true;
    });
}

} // namespace

void Reduit_Expression()
{
    reduit(Boucle_Arithmetique);
}

void Reduit_Expression_Logique()
{
    reduit(Boucle_Logique);
}

void Oublie_Expressions_Preparees()
{
    modeles().vide();
}
