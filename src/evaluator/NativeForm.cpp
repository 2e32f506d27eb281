#include "evaluator/NativeForm.h"
#include "core/Error.h"
#include "core/Form1.h"
#include "evaluator/CompiledForm.h"
#include "evaluator/Expression.h"
#include "evaluator/NameText.h"
#include "evaluator/ReductionRules.h"
#include "evaluator/SystemVariables.h"
#include "evaluator/functions/FunctionRules.h"
#include "platform/NumberText.h"
#include <array>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

uint64_t calculs = 0;

constexpr int kArgumentsMax = 7;

// What an operation does on native values.
enum class Code : uint8_t {
    Addition, Soustraction, Multiplication, Division, Concatenation, Element, Fonction,
    Comparaison, ComparaisonTexte, Et, Ou, Non,
    // Built-in functions computed here as their families compute them.
    Max, Min, Mod, Abs, Int, Sgn, Frac,
};

// The functions computed here: the family's function of that rule and name
// is recognised by its address.
struct Fonction_Native {
    Regle regle;
    const char* nom;
    Code code;
};
constexpr Fonction_Native kFonctionsNatives[] = {
    {Regle::F_NN, "MAX", Code::Max}, {Regle::F_NN, "MIN", Code::Min}, {Regle::F_NN, "MOD", Code::Mod},
    {Regle::F_N, "ABS", Code::Abs},  {Regle::F_N, "INT", Code::Int},  {Regle::F_N, "SGN", Code::Sgn},
    {Regle::F_N, "FRAC", Code::Frac},
};

Code codeDe(Fonction f)
{
    for (const Fonction_Native& n : kFonctionsNatives)
        if (f == Fonction_De(n.regle, QString::fromLatin1(n.nom)))
            return n.code;
    return Code::Fonction;
}

constexpr uint64_t kDix[15] = {1ULL, 10ULL, 100ULL, 1000ULL, 10000ULL, 100000ULL, 1000000ULL, 10000000ULL,
                               100000000ULL, 1000000000ULL, 10000000000ULL, 100000000000ULL,
                               1000000000000ULL, 10000000000000ULL, 100000000000000ULL};

// Sets v to the number the rules' token of the computed real x holds (what
// Jeton::Nombre(x) holds: its 15-digit rounding); false when that token's
// real is left to its text (x not finite, or beyond the exact powers of
// ten). The bits of x are read once: v = mant * 2^q.
bool arrondi(long double x, Nombre_Natif& v)
{
    static_assert(std::numeric_limits<long double>::digits == 64, "x87 extended format expected");
    unsigned char octets[sizeof(long double)];
    std::memcpy(octets, &x, sizeof octets);
    const int biaise = (octets[8] | (octets[9] << 8)) & 0x7FFF;
    if (biaise == 0x7FFF)
        return false;  // INF or NAN: their text is read
    uint64_t mant;
    std::memcpy(&mant, octets, sizeof mant);
    const bool negatif = (octets[9] & 0x80) != 0;
    const int q = biaise - 16383 - 63;
    v.chiffres = 0;
    if (mant == 0) {
        // Zero, whatever its sign: its text is "0".
        v.entier = true;
        v.i = 0;
        v.n = 0;
        return true;
    }
    if (q < 0 && q > -64 && (mant & ((uint64_t(1) << -q) - 1)) == 0) {
        const uint64_t u = mant >> -q;
        if (u < 1000000000000000ULL) {
            // A whole number below 1E15: its own rounding.
            v.entier = true;
            v.i = negatif ? -int64_t(u) : int64_t(u);
            v.n = x;
            return true;
        }
    }
    uint64_t m;
    int e;
    rtl::Digits15(negatif ? -x : x, m, e);
    if (!Jeton::ReelDesChiffres(negatif, m, e, v.n))
        return false;
    v.chiffres = m;
    v.exposant = e;
    v.negatif = negatif;
    // m * 10^(e - 14) is whole when e >= 0 and the last 14 - e digits of m
    // are zeros (the real is then that whole number exactly).
    v.entier = e >= 0 && e <= 14 && m % kDix[14 - e] == 0;
    if (v.entier)
        v.i = negatif ? -int64_t(m / kDix[14 - e]) : int64_t(m / kDix[14 - e]);
    return true;
}

// A whole number below 1E15 that needs no rounding.
void entier(int64_t x, Valeur_Native& v)
{
    v.entier = true;
    v.i = x;
    v.n = static_cast<long double>(x);
    v.chiffres = 0;
}

// The sum, difference or product of two whole numbers below 1E15: exact in
// the extended format (64-bit significand) whenever it is below 2^64 in
// magnitude, and a whole number below 1E15 is its own 15-digit rounding, so
// an integer result below 1E15 is the real the rules compute.
bool entiers(Code c, int64_t a, int64_t b, int64_t& r)
{
    switch (c) {
    case Code::Addition: r = a + b; break;
    case Code::Soustraction: r = a - b; break;
    default:
        if (__builtin_mul_overflow(a, b, &r))
            return false;
        break;
    }
    return r > -1000000000000000LL && r < 1000000000000000LL;
}

// The numbers the direct computation gave last that a 64-bit real holds
// only roughly, with what that real reads back as (Nombre_Relu): a variable
// that stores one of them is read again without its digits.
struct Relu {
    bool present = false;
    uint64_t bits = 0;
    Nombre_Natif nombre;
};
constexpr int kRelus = 4;
Relu relus[kRelus];
int prochainRelu = 0;

uint64_t bitsDe(double x)
{
    uint64_t b;
    std::memcpy(&b, &x, sizeof b);
    return b;
}

} // namespace

bool Arrondi_Natif(long double x, Nombre_Natif& v)
{
    return arrondi(x, v);
}

bool Nombre_Relu(const Nombre_Natif& v, Nombre_Natif& relu)
{
    // v is within 2^-64 of its 15 digits' decimal m * 10^(e - 14) and the
    // 64-bit real of v within 2^-53 more: less than 1.2E-16 of it, while
    // any rounding boundary of 15 digits is at least 0.5 / m >= 5E-16 of it
    // away and, below 1E14, any whole number at least 10^(e - 14), more
    // than that. So the real's 15 digits are m and e again and it reads
    // back as v, when it is a normal real (a subnormal one holds fewer
    // bits). Whole numbers below 1E15 read back at once anyway.
    if (v.entier || v.chiffres == 0)
        return false;
    const long double a = v.n < 0 ? -v.n : v.n;
    if (!(a > 1e-300L && a < 1e300L))
        return false;
    relu = v;
    relu.i = 0;
    return true;
}

void Retient_Relu(const Nombre_Natif& v)
{
    Relu& r = relus[prochainRelu];
    if (!Nombre_Relu(v, r.nombre))
        return;
    prochainRelu = (prochainRelu + 1) % kRelus;
    r.bits = bitsDe(static_cast<double>(v.n));
    r.present = true;
}

Forme_Native::Portee Forme_Native::Portee::Courante()
{
    Portee p;
    p.sub = Form1 && Form1->SUB_Execution;
    p.fnc = Form1 && Form1->FNC_Execution;
    if (p.sub)
        p.subName = Form1->SUB_Name;
    if (p.fnc)
        p.fncName = Form1->FNC_Name;
    return p;
}

bool Forme_Native::Portee::EstCourante() const
{
    const bool s = Form1 && Form1->SUB_Execution, f = Form1 && Form1->FNC_Execution;
    return s == sub && f == fnc && (!s || subName == Form1->SUB_Name) && (!f || fncName == Form1->FNC_Name);
}

Jeton Nombre_Natif::Jeton_De() const
{
    if (entier)
        return Jeton::Entier(i);
    if (chiffres)
        return Jeton::Chiffres(negatif, chiffres, exposant, n);
    return Jeton::Nombre(n);
}

Jeton Valeur_Native::Jeton_De() const
{
    if (propre)
        return *propre;
    switch (lettre) {
    case 'N':
        return Nombre_Natif::Jeton_De();
    case 'T':
        return Jeton(*t);
    default:
        return Jeton_Logique(vrai);
    }
}

// A name of the text: a variable read from its entry, or a name that stays.
struct Forme_Native::Feuille {
    int32_t pos = 0;
    QString nom;
    char attendue = 'V';  // the letter the form was recorded with
    Recherche_Variable memo;
    int32_t systeme = -1;  // the name's system-variable code, once known
    int32_t type = 0;      // the kind last read
    uint64_t bits = 0;     // a real's bits last read (its value in valeurs)
    QString brut, texte;   // a string's value last read, and without its quotes
    // A name no variable answered, and the table and scope it was looked up
    // in: the same lookup would answer the same.
    uint64_t absente = 0;
    Portee porteeAbsente;
    // The entry last found and its kind (0: the name stays a name).
    int32_t index = 0;
    int32_t sorte = 0;
};

struct Forme_Native::Pas {
    Code code;
    char lettre = 'N';
    int8_t k = 0;  // comparison code, element rank or argument count
    int32_t sortie = 0;
    std::array<int32_t, kArgumentsMax> a{};
    QString nom;
    Fonction calcul = nullptr;
    Recherche_Variable recherche;
    // A join whose text another join extends.
    bool prolonge = false;
    int32_t tableau = 0;  // the array's entry last found
    // The last reals computed on: the same operands give the same result.
    bool memo = false;
    long double memoA = 0, memoB = 0;
    Nombre_Natif memoR;
};

Forme_Native::Forme_Native() = default;
Forme_Native::~Forme_Native() = default;

std::unique_ptr<Forme_Native> Forme_Native::Construit(const Programme& p, const Expression& modele,
                                                      const std::vector<int32_t>& noms)
{
    const int32_t n = p.feuilles;
    if (modele.Taille() != n || int32_t(p.motif.size()) != n)
        return nullptr;
    std::unique_ptr<Forme_Native> f(new Forme_Native);
    f->valeurs.resize(size_t(n) + p.etapes.size());
    std::vector<bool> utilisable(f->valeurs.size(), true);
    std::vector<bool> nom(size_t(n), false);
    for (int32_t pos : noms) {
        if (pos < 0 || pos >= n)
            return nullptr;
        nom[size_t(pos)] = true;
        Feuille feuille;
        feuille.pos = pos;
        feuille.nom = modele.Texte(pos);
        feuille.attendue = p.motif[size_t(pos)];
        if (feuille.attendue != 'V' && feuille.attendue != 'N' && feuille.attendue != 'T')
            return nullptr;
        f->valeurs[size_t(pos)].lettre = feuille.attendue;
        f->feuilles.push_back(std::move(feuille));
    }
    for (int32_t pos = 0; pos < n; ++pos) {
        if (nom[size_t(pos)])
            continue;
        const char l = p.motif[size_t(pos)];
        if (l != modele.Lettre(pos))
            return nullptr;
        Valeur_Native& v = f->valeurs[size_t(pos)];
        v.lettre = l;
        const Jeton& j = modele.At(pos);
        if (l == 'N') {
            long double x;
            if (Expression::EssaieReelDe(j, x)) {
                // A literal is read as written, not rounded.
                v.n = x;
                int64_t w = 0;
                v.entier = x == 0 || Jeton::EntierCourt(x, w);
                v.i = w;
            } else {
                utilisable[size_t(pos)] = false;
            }
            v.propre = &j;
        } else if (l == 'T') {
            v.t = &j.Texte();
            v.propre = &j;
        }
    }
    auto lettre = [&](int32_t id) { return f->valeurs[size_t(id)].lettre; };
    for (size_t i = 0; i < p.etapes.size(); ++i) {
        const Programme::Etape& s = p.etapes[i];
        Pas q;
        q.sortie = n + int32_t(i);
        q.lettre = s.lettre;
        q.k = s.code;
        q.a = s.a;
        int arite = 2;
        char attendue = 'N';
        switch (s.op) {
        case Operation::Addition: q.code = Code::Addition; break;
        case Operation::Soustraction: q.code = Code::Soustraction; break;
        case Operation::Multiplication: q.code = Code::Multiplication; break;
        case Operation::Division: q.code = Code::Division; break;
        case Operation::Concatenation: q.code = Code::Concatenation; attendue = 'T'; break;
        case Operation::Comparaison: q.code = Code::Comparaison; break;
        case Operation::ComparaisonTexte: q.code = Code::ComparaisonTexte; attendue = 'T'; break;
        case Operation::Et: q.code = Code::Et; attendue = 'L'; break;
        case Operation::Ou: q.code = Code::Ou; attendue = 'L'; break;
        case Operation::Non: q.code = Code::Non; attendue = 'L'; arite = 1; break;
        case Operation::Element:
            q.code = Code::Element;
            q.nom = s.nom;
            arite = s.code;
            if (s.lettre != 'N' && s.lettre != 'T')
                return nullptr;
            // The array's name is not read as a variable: the element's own
            // lookup checks that it is an array.
            for (auto it = f->feuilles.begin(); it != f->feuilles.end(); ++it)
                if (it->pos == s.tableau && it->attendue == 'V') {
                    f->feuilles.erase(it);
                    break;
                }
            break;
        case Operation::Fonction:
            q.code = codeDe(s.calcul);
            q.nom = s.nom;
            q.calcul = s.calcul;
            arite = s.code;
            attendue = 0;
            if (s.lettre != 'N' && s.lettre != 'T')
                return nullptr;
            break;
        default:
            return nullptr;
        }
        if (arite < 1 || arite > kArgumentsMax)
            return nullptr;
        for (int k = 0; k < arite; ++k) {
            const int32_t id = q.a[size_t(k)];
            if (id < 0 || id >= q.sortie || !utilisable[size_t(id)])
                return nullptr;
            if (attendue ? lettre(id) != attendue : lettre(id) != 'N' && lettre(id) != 'T')
                return nullptr;
            // A literal index is read as a decimal integer: it must read as
            // the number it is.
            const Valeur_Native& v = f->valeurs[size_t(id)];
            if (q.code == Code::Element && v.propre) {
                try {
                    if (!v.entier || Expression::EntierDe(*v.propre) != v.i)
                        return nullptr;
                } catch (...) {
                    return nullptr;
                }
            }
        }
        if (q.code >= Code::Max && (s.lettre != 'N' || lettre(q.a[0]) != 'N' || (arite == 2 && lettre(q.a[1]) != 'N')))
            q.code = Code::Fonction;
        f->valeurs[size_t(q.sortie)].lettre = q.code == Code::Element || q.code == Code::Fonction || q.code >= Code::Max
                                                  ? q.lettre
                                              : q.code <= Code::Division                          ? 'N'
                                              : q.code == Code::Concatenation                     ? 'T'
                                                                                                  : 'L';
        if (q.code == Code::Concatenation)
            for (Pas& avant : f->pas)
                if (avant.code == Code::Concatenation && avant.sortie == q.a[0])
                    avant.prolonge = true;
        f->pas.push_back(std::move(q));
    }
    if (p.resultat < 0 || size_t(p.resultat) >= f->valeurs.size() || !utilisable[size_t(p.resultat)]
        || lettre(p.resultat) != p.lettreResultat)
        return nullptr;
    f->resultat = p.resultat;
    f->bitResultat = BitLettre(lettre(p.resultat));
    return f;
}

bool Forme_Native::lit(Feuille& f, bool sur)
{
    int32_t index = 0;
    if (sur) {
        // The table and scope of the last computation: the same entry.
        if (!f.sorte)
            return true;
        index = f.index;
    } else {
        f.sorte = 0;
        if (f.absente && f.absente == Generation_Variables() && f.porteeAbsente.EstCourante())
            return f.attendue == 'V';
        if (!Cherche_Variable(f.nom, index, f.memo)) {
            f.absente = Generation_Variables();
            f.porteeAbsente = Portee::Courante();
            return f.attendue == 'V';
        }
        f.absente = 0;
    }
    const Tableau_Variables& entree = Table_Variables[index];
    const int32_t type = entree.Var_Typ;
    if (sur) {
        if (type != f.sorte)
            return false;
    } else {
        if (type != VT_Int && type != VT_String && type != VT_Real)
            return f.attendue == 'V';  // an array stays a name
        // A system variable's reading may do more than read: left to the
        // rules.
        if (f.systeme < 0)
            f.systeme = Code_Variable_Systeme(f.nom);
        if (f.systeme != 0 || f.attendue != (type == VT_String ? 'T' : 'N'))
            return false;
        f.sorte = type;
        f.index = index;
    }
    Valeur_Native& v = valeurs[size_t(f.pos)];
    switch (type) {
    case VT_Int:
        entier(entree.Var_Int, v);
        return true;
    case VT_Real: {
        uint64_t bits;
        std::memcpy(&bits, &entree.Var_Rel, sizeof bits);
        if (f.type == type && f.bits == bits)
            return true;
        // The variable's token is its number text, read back: known when
        // the real is one the direct computation gave last.
        f.type = 0;
        const Relu* connu = nullptr;
        for (const Relu& r : relus)
            if (r.present && r.bits == bits)
                connu = &r;
        if (connu)
            static_cast<Nombre_Natif&>(v) = connu->nombre;
        else if (!arrondi(static_cast<long double>(entree.Var_Rel), v))
            return false;
        f.type = type;
        f.bits = bits;
        return true;
    }
    default:
        if (f.type != type || !entree.Var_Str.Equals(f.brut)) {
            f.type = 0;
            f.brut = entree.Var_Str.ToQString();
            f.texte = f.brut;
            Enleve_Guillemets_Texte(f.texte);
            f.type = type;
        }
        v.t = &f.texte;
        return true;
    }
}

bool Forme_Native::fonction(Pas& p)
{
    Jeton tampons[kArgumentsMax];
    const Jeton* arguments[kArgumentsMax];
    for (int k = 0; k < p.k; ++k) {
        const Valeur_Native& v = valeurs[size_t(p.a[size_t(k)])];
        if (v.propre) {
            arguments[k] = v.propre;
        } else {
            tampons[k] = v.Jeton_De();
            arguments[k] = &tampons[k];
        }
    }
    Jeton sortie;
    Appel appel(arguments, p.lettre, p.nom, p.calcul, sortie);
    p.calcul(appel);
    if (!appel.Remplace() || Erreur_Evaluation)
        return false;
    Valeur_Native& r = valeurs[size_t(p.sortie)];
    if (p.lettre == 'T') {
        r.texte = std::move(sortie.TexteModifiable());
        r.t = &r.texte;
        return true;
    }
    // A number the function computed (a token with its real known); any
    // other is left to the rules. The token is kept: its text is the
    // function's own (a whole number beyond 15 digits, for one).
    if (sortie.lecture != 1)
        return false;
    r.n = sortie.valeur;
    r.chiffres = 0;
    int64_t w = 0;
    r.entier = r.n == 0 || Jeton::EntierCourt(r.n, w);
    r.i = w;
    r.jeton = std::move(sortie);
    r.propre = &r.jeton;
    return true;
}

bool Forme_Native::fait(Pas& p, bool sur)
{
    Valeur_Native& r = valeurs[size_t(p.sortie)];
    const Valeur_Native& a = valeurs[size_t(p.a[0])];
    switch (p.code) {
    case Code::Addition:
    case Code::Soustraction:
    case Code::Multiplication:
    case Code::Division: {
        const Valeur_Native& b = valeurs[size_t(p.a[1])];
        int64_t x;
        if (p.code != Code::Division && a.entier && b.entier && entiers(p.code, a.i, b.i, x)) {
            entier(x, r);
            return true;
        }
        if (p.memo && a.n == p.memoA && b.n == p.memoB) {
            static_cast<Nombre_Natif&>(r) = p.memoR;
            return true;
        }
        const long double y = p.code == Code::Addition       ? a.n + b.n
                            : p.code == Code::Soustraction   ? a.n - b.n
                            : p.code == Code::Multiplication ? a.n * b.n
                                                             : a.n / b.n;
        if (!arrondi(y, r))
            return false;
        // Operands are never NAN; equal reals that differ by the sign of a
        // zero give results that round alike (a zero, whose text is "0") or
        // fail alike (a division by zero).
        p.memo = true;
        p.memoA = a.n;
        p.memoB = b.n;
        p.memoR = r;
        return true;
    }
    case Code::Concatenation: {
        const QString& x = *a.t;
        const QString& y = *valeurs[size_t(p.a[1])].t;
        if (int64_t(x.size()) + y.size() > TEXTE_MAX_EVALUATION)
            return false;
        if (a.t == &a.texte && &a != &r) {
            // A text computed here grows in place (each value is read once).
            r.texte = std::move(valeurs[size_t(p.a[0])].texte);
            r.texte += y;
        } else {
            // Written once, in a block of its size (with room for the joins
            // that extend it).
            const qsizetype n = x.size() + y.size();
            QString t;
            t.reserve(p.prolonge ? 2 * n + 16 : n);
            t.resize(n);
            std::memcpy(t.data(), x.constData(), size_t(x.size()) * sizeof(QChar));
            std::memcpy(t.data() + x.size(), y.constData(), size_t(y.size()) * sizeof(QChar));
            r.texte = std::move(t);
        }
        r.t = &r.texte;
        return true;
    }
    case Code::Element: {
        int32_t ix[3] = {0, 0, 0};
        for (int k = 0; k < p.k; ++k) {
            // The index as its token reads as a decimal integer.
            const Valeur_Native& x = valeurs[size_t(p.a[size_t(k)])];
            if (!x.entier || x.i < 0 || x.i > 2147483647)
                return false;
            ix[k] = int32_t(x.i);
        }
        int32_t index = p.tableau;
        if (!sur) {
            if (!Cherche_Variable(p.nom, index, p.recherche))
                return false;
            p.tableau = index;
        }
        const int32_t type = Table_Variables[index].Var_Typ;
        // A name that is a simple variable now would be read as its value.
        if (type < VT_Int1 || !Controle_Indices(index, p.k, ix))
            return false;
        const int32_t premier = 1 + 3 * p.k;
        char l = 'N';
        if (type == premier) {
            entier(Valeur_Element_Int(index, p.k, ix), r);
        } else if (type == premier + 1) {
            l = 'T';
            if (p.lettre == 'T') {
                r.texte = Valeur_Element_String(index, p.k, ix);
                r.t = &r.texte;
            }
        } else if (type == premier + 2) {
            if (!arrondi(static_cast<long double>(Valeur_Element_Real(index, p.k, ix)), r))
                return false;
        } else {
            entier(0, r);  // an array of another rank reads as 0
        }
        return l == p.lettre && !Erreur_Evaluation;
    }
    case Code::Fonction:
        return fonction(p);
    case Code::Comparaison:
        r.vrai = Compare_Nombres(p.k, double(a.n), double(valeurs[size_t(p.a[1])].n));
        return true;
    case Code::ComparaisonTexte: {
        const bool egaux = *a.t == *valeurs[size_t(p.a[1])].t;
        r.vrai = p.k == 0 ? egaux : !egaux;
        return true;
    }
    case Code::Et:
        r.vrai = a.vrai && valeurs[size_t(p.a[1])].vrai;
        return true;
    case Code::Ou:
        r.vrai = a.vrai || valeurs[size_t(p.a[1])].vrai;
        return true;
    case Code::Non:
        r.vrai = !a.vrai;
        return true;
    case Code::Max:
    case Code::Min:
    case Code::Mod: {
        // Reals in extended precision, the result stored as a 64-bit real
        // (the numeric family).
        const long double x = a.n, y = valeurs[size_t(p.a[1])].n;
        long double v;
        if (p.code == Code::Max)
            v = x > y ? x : y;
        else if (p.code == Code::Min)
            v = x < y ? x : y;
        else
            v = x - truncl(x / y) * y;
        return arrondi(static_cast<double>(v), r);
    }
    case Code::Abs:
    case Code::Int:
    case Code::Sgn:
    case Code::Frac: {
        // The argument read as a 64-bit real (the mathematical family).
        const long double x = static_cast<double>(a.n);
        long double v;
        if (p.code == Code::Abs)
            v = fabsl(x);
        else if (p.code == Code::Int)
            v = x < 0 ? truncl(x) - 1 : truncl(x);
        else if (p.code == Code::Sgn)
            v = x < 0 ? -1 : x > 0 ? 1 : 0;
        else
            v = x - truncl(x);
        return arrondi(static_cast<double>(v), r);
    }
    }
    return false;
}

// The common steps done in place: a whole-number variable read again from
// the entry of the last computation, a sum, difference or product of whole
// numbers, a comparison of whole numbers (exact as reals: below 1E15).
// Anything else goes to lit or fait.
inline bool Forme_Native::litVite(Feuille& f, bool sur)
{
    if (sur) {
        if (!f.sorte)
            return true;
        if (f.sorte == VT_Int) {
            const Tableau_Variables& entree = Table_Variables[f.index];
            if (entree.Var_Typ == VT_Int) {
                entier(entree.Var_Int, valeurs[size_t(f.pos)]);
                return true;
            }
        }
    }
    return lit(f, sur);
}

inline bool Forme_Native::faitVite(Pas& p, bool sur)
{
    const Valeur_Native& a = valeurs[size_t(p.a[0])];
    if (p.code <= Code::Multiplication && p.code != Code::Division) {
        const Valeur_Native& b = valeurs[size_t(p.a[1])];
        int64_t x;
        if (a.entier && b.entier && entiers(p.code, a.i, b.i, x)) {
            entier(x, valeurs[size_t(p.sortie)]);
            return true;
        }
    } else if (p.code == Code::Comparaison) {
        const Valeur_Native& b = valeurs[size_t(p.a[1])];
        // Whole numbers below 1E15 compare as their 64-bit reals do.
        if (a.entier && b.entier) {
            valeurs[size_t(p.sortie)].vrai = Compare_Valeurs(p.k, a.i, b.i);
            return true;
        }
    }
    return fait(p, sur);
}

// An element of a whole-number array of the step's rank, at indices within
// its bounds, into w.
bool Forme_Native::elementSimple(const Pas& p, int64_t* w)
{
    int32_t ix[3] = {0, 0, 0};
    for (int k = 0; k < p.k; ++k) {
        const int64_t x = w[p.a[size_t(k)]];
        if (x < 0 || x > 2147483647)
            return false;
        ix[k] = int32_t(x);
    }
    if (Table_Variables[p.tableau].Var_Typ != VT_Int1 + 3 * (p.k - 1) || !Controle_Indices(p.tableau, p.k, ix))
        return false;
    w[p.sortie] = Valeur_Element_Int(p.tableau, p.k, ix);
    return !Erreur_Evaluation;
}

// The form of whole-number variables and literals, sums, differences,
// products, elements of whole-number arrays and a comparison last,
// computed again on the entries of the last computation in 64-bit integers
// (travailEntiers: one per value, the literals filled once): nothing here
// can fail but a check, and a failed check leaves the general road to
// compute the same (only the result's value is written, on success).
// Whether the form is of that kind is known once its lookups are
// (estSimple).
[[gnu::always_inline]] inline bool Forme_Native::calculeSimple()
{
    int64_t* w = travailEntiers.data();
    for (const Feuille& f : feuilles) {
        const Tableau_Variables& entree = Table_Variables[f.index];
        if (entree.Var_Typ != VT_Int)
            return false;
        w[f.pos] = entree.Var_Int;
    }
    bool vrai = false;
    for (const Pas& p : pas) {
        if (p.code == Code::Element) {
            if (!elementSimple(p, w))
                return false;
            continue;
        }
        const int64_t a = w[p.a[0]], b = w[p.a[1]];
        if (p.code == Code::Comparaison)
            vrai = Compare_Valeurs(p.k, a, b);  // the last step: a comparison is never an operand
        else if (!entiers(p.code, a, b, w[p.sortie]))
            return false;
    }
    Valeur_Native& r = valeurs[size_t(resultat)];
    if (r.lettre == 'L')
        r.vrai = vrai;
    else if (!r.propre)
        entier(w[resultat], r);  // a literal result keeps its own token
    return true;
}

bool Forme_Native::estSimple()
{
    for (const Feuille& f : feuilles)
        if (f.sorte != VT_Int)
            return false;
    for (size_t k = 0; k < pas.size(); ++k) {
        const Pas& p = pas[k];
        const bool comparaison = p.code == Code::Comparaison, element = p.code == Code::Element;
        if (p.code != Code::Addition && p.code != Code::Soustraction && p.code != Code::Multiplication && !comparaison
            && !element)
            return false;
        if (comparaison && (k + 1 != pas.size() || p.sortie != resultat))
            return false;
        if (element && (p.lettre != 'N' || Table_Variables[p.tableau].Var_Typ != VT_Int1 + 3 * (p.k - 1)))
            return false;
        for (int i = 0; i < (element ? p.k : 2); ++i) {
            const Valeur_Native& v = valeurs[size_t(p.a[size_t(i)])];
            if (v.lettre != 'N' || (v.propre && !v.entier))
                return false;
        }
    }
    const Valeur_Native& r = valeurs[size_t(resultat)];
    if (r.lettre == 'L' ? pas.empty() || pas.back().code != Code::Comparaison : r.lettre != 'N')
        return false;
    travailEntiers.assign(valeurs.size(), 0);
    for (size_t k = 0; k < valeurs.size(); ++k)
        if (valeurs[k].propre && valeurs[k].entier)
            travailEntiers[k] = valeurs[k].i;
    return true;
}

Valeur_Native* Forme_Native::Calcule(uint32_t lettres)
{
    // While the table's names and the scope are those of the last
    // computation, its lookups stand.
    // A simple form was validated outside every routine.
    if (simple && (lettres & bitResultat) && !occupe && validee == Generation_Variables()
        && !(Form1 && (Form1->SUB_Execution || Form1->FNC_Execution)) && calculeSimple()) {
        ++calculs;
        return &valeurs[size_t(resultat)];
    }
    return calculeGeneral(lettres);
}

Valeur_Native* Forme_Native::calculeGeneral(uint32_t lettres)
{
    // Not expected (nothing here evaluates), but a computation inside a
    // computation of the same form is left to the rules.
    if (!(lettres & bitResultat) || occupe)
        return nullptr;
    const bool sur = validee && validee == Generation_Variables()
                  && porteeValidee.EstCouranteHorsRoutine(Form1 && Form1->SUB_Execution,
                                                          Form1 && Form1->FNC_Execution);
    occupe = true;
    bool bon = true;
    try {
        for (Feuille *f = feuilles.data(), *fin = f + feuilles.size(); bon && f != fin; ++f)
            bon = litVite(*f, sur);
        for (Pas *p = pas.data(), *fin = p + pas.size(); bon && p != fin; ++p)
            bon = faitVite(*p, sur);
    } catch (...) {
        bon = false;
    }
    if (!bon) {
        validee = 0;
        simple = false;
    } else if (!sur) {
        validee = Generation_Variables();
        porteeValidee = Portee::Courante();
        simple = !porteeValidee.sub && !porteeValidee.fnc && estSimple();
    }
    occupe = false;
    if (!bon) {
        // A function's failure, reported by it, is the rules' to report.
        if (Erreur_Evaluation) {
            Erreur_Evaluation = 0;
            Texte_Erreur_Evaluation.clear();
        }
        return nullptr;
    }
    ++calculs;
    return &valeurs[size_t(resultat)];
}

uint64_t Calculs_Directs()
{
    return calculs;
}
