// The expression being reduced: its tokens and the pattern string of their
// type letters, in compact arrays.
//
// Letters: 'N' number, 'T' text, 'F' and 'W' function names of the two
// classes, 'V' other name, 'C' comparison, 'L' logical value, and the
// characters ( ) , + - * / for themselves.
//
// A token's text is what the rules see. A number token also caches the real
// its text converts to (under the separator in force), so that a number is
// converted once however many rules read it; the cache is a function of the
// text alone and never changes a result.
#pragma once
#include <QString>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The longest text (UTF-16 code units) that an evaluation builds: a join or
// a function that would make a longer one fails instead.
inline constexpr int64_t TEXTE_MAX_EVALUATION = int64_t(1) << 26;

class Jeton {
public:
    Jeton() = default;
    explicit Jeton(QString t) : texte_(std::move(t)) {}
    // The token of a number that a rule computed: its text is the number
    // text of v (rtl::FloatToStr), written only when something reads it; its
    // real is the one that text converts to, known at once.
    static Jeton Nombre(long double v);
    // The token of a whole number, with its real; its decimal digits are
    // written only when something reads its text.
    static Jeton Entier(int64_t v);
    // The token Nombre(v) gives for a v whose 15 digits are known already:
    // m (15 digits) and e as rtl::Digits15 gives them for |v|, r the real
    // Reel15 gave with them.
    static Jeton Chiffres(bool negatif, uint64_t m, int e, long double r);

    // The real that Nombre(v) holds, without building the token: true with
    // it in r (with the 15 digits in m and e when they were computed: m is
    // 0 for a whole number below 1E15 or zero, whose text is its integer
    // digits); false when Nombre leaves the real to its text (v not finite,
    // or beyond the exact powers of ten), which the caller must then read.
    static bool Reel15(long double v, long double& r, uint64_t& m, int& e);
    // v is a whole number below 1E15 in magnitude (not zero): true with it
    // in i. Its number text is then its integer digits.
    static bool EntierCourt(long double v, int64_t& i);
    // The real that the number text of the 15 digits m with exponent e
    // (rtl::Digits15) reads as, negated when negatif: false when it must be
    // read from the text (beyond the exact powers of ten).
    static bool ReelDesChiffres(bool negatif, uint64_t m, int e, long double& r);

    const QString& Texte() const
    {
        if (enAttente)
            ecrit();
        return texte_;
    }
    // The text, to change it; the real is then read again from it.
    QString& TexteModifiable()
    {
        if (enAttente)
            ecrit();
        lecture = 0;
        return texte_;
    }

    // Both texts are written and are the same string (one shares the
    // other's characters): the two read alike.
    bool MemeTexte(const Jeton& o) const
    {
        return !enAttente && !o.enAttente && texte_.constData() == o.texte_.constData() && texte_.size() == o.texte_.size();
    }

    // The 32-bit integer that the text reads as, when the token is a number
    // a rule computed whose text (not yet written) is that integer's digits;
    // false otherwise (the text must then be read).
    bool EntierConnu(int32_t& v) const;

    long double valeur = 0;
    // 0: not converted yet; 1: valeur holds the real; 2: the text is no real.
    uint8_t lecture = 0;

private:
    void ecrit() const;
    mutable QString texte_;
    mutable bool enAttente = false;
    // The text to write is the decimal digits of the whole number valeur.
    bool entier = false;
    bool negatif = false;
    int32_t exposant = 0;
    uint64_t chiffres = 0;
};

// Bit of a letter in a letter set (Expression::Lettres()).
constexpr uint32_t BitLettre(char c)
{
    switch (c) {
    case 'N': return 1u << 0;
    case 'T': return 1u << 1;
    case 'F': return 1u << 2;
    case 'W': return 1u << 3;
    case 'V': return 1u << 4;
    case 'C': return 1u << 5;
    case 'L': return 1u << 6;
    case '(': return 1u << 7;
    case ')': return 1u << 8;
    case ',': return 1u << 9;
    case '+': return 1u << 10;
    case '-': return 1u << 11;
    case '*': return 1u << 12;
    case '/': return 1u << 13;
    default: return 1u << 14;
    }
}
consteval uint32_t BitsMotif(const char* m)
{
    uint32_t b = 0;
    for (; *m; ++m)
        b |= BitLettre(*m);
    return b;
}

// Search sites of the rules (Expression::Premier).
enum SiteDeRecherche : int {
    S_Division, S_Multiplication, S_Addition, S_Soustraction, S_Concatenation,
    S_Element1, S_Element2, S_Element3,
    S_Parentheses, // 7 contexts
    S_Fonctions = S_Parentheses + 7, // 24 rules
    S_Comparaison = S_Fonctions + 24, S_ComparaisonTexte, S_Logique, S_Non, S_NonAutre,
    S_DoubleParenthese, S_ParentheseDouble,
    // The 16 contexts of the additive rules, for "+" then for "-".
    S_ContextesAddition, S_ContextesSoustraction = S_ContextesAddition + 16,
    kSitesDeRecherche = S_ContextesSoustraction + 16
};

// What a rewrite computed, for the recording of the compiled form (the
// rules say it with each rewrite; Inconnue is anything not recorded).
enum class Operation : uint8_t {
    Inconnue,
    Ouvre,          // "(x)": the token inside stays
    Addition, Soustraction, Multiplication, Division, Concatenation,
    Element,        // an array element, 1 to 3 indices
    Fonction,       // a built-in function (detail: its Appel)
    Comparaison, ComparaisonTexte, Et, Ou, Non,
};

class Releve;

class Expression {
public:
    void Vide();
    void Ajoute(char lettre, Jeton j);
    // Vide, then Ajoute of one token.
    void Seul(char lettre, Jeton j);

    int Taille() const { return int(motif.size()) - debut; }
    std::string_view Motif() const { return std::string_view(motif).substr(size_t(debut)); }
    char Lettre(int pos) const { return motif[size_t(debut + pos)]; }
    void ChangeLettre(int pos, char lettre);
    const Jeton& At(int pos) const
    {
        const int32_t r = ref[size_t(debut + pos)];
        return r >= 0 ? pool[size_t(r)] : (*base)[size_t(~r)];
    }
    // The token at pos, to change it (a token of the model becomes the
    // expression's own first).
    Jeton& Modifie(int pos);
    const QString& Texte(int pos) const { return At(pos).Texte(); }

    // Starts from the tokens of a prepared model, which the expression reads
    // in place until it changes them; garde keeps the model alive.
    void Depuis(const Expression& modele, std::shared_ptr<const void> garde);

    // The letters present (a superset after deletions is never produced:
    // counts are kept exactly).
    uint32_t Lettres() const { return presentes; }
    bool Contient(uint32_t bits) const { return (presentes & bits) == bits; }

    // First position (0-based) at or after from where the letters m occur;
    // -1 when none.
    int Cherche(std::string_view m, int from = 0) const;
    // The first occurrence of m, for a rule that asks again after every
    // rewrite: on a long pattern the search starts where a match can have
    // appeared since the rule's last search at the same place (site).
    // With a filter: the first occurrence whose window the filter accepts
    // (the filter may look only at the tokens of the window).
    using Filtre = bool (*)(const Expression&, int pos);
    int Premier(int site, std::string_view m, Filtre filtre = nullptr);
    bool CommencePar(const char* m, int len) const
    {
        return Taille() >= len && motif.compare(size_t(debut), size_t(len), m, size_t(len)) == 0;
    }
    bool FinitPar(const char* m, int len) const
    {
        return Taille() >= len && motif.compare(motif.size() - size_t(len), size_t(len), m, size_t(len)) == 0;
    }

    // Replaces count tokens from pos by one token of the given letter and
    // marks the expression changed; op says what the rule computed.
    void Remplace(int pos, int count, Jeton j, char lettre, Operation op = Operation::Inconnue,
                  const void* detail = nullptr);
    // Removes count tokens from pos (the parenthesis rules).
    void Supprime(int pos, int count);

    // Readings of a number token (they raise rtl::EConvertError as the
    // platform's conversions do).
    long double Reel(int pos);
    int32_t Arrondi(int pos);  // the real rounded, half to even, low 32 bits
    int32_t Entier(int pos);   // the text as a 32-bit decimal integer
    // The real, or false when the text is no real (nothing raised).
    bool EssaieReel(int pos, long double& v);
    // The same reading on a token of its own.
    static bool Lit(Jeton& j, long double& v);
    // The readings on a token that is not in an expression (nothing kept).
    static bool EssaieReelDe(const Jeton& j, long double& v);
    static long double ReelDe(const Jeton& j);
    static int32_t ArrondiDe(const Jeton& j);
    static int32_t EntierDe(const Jeton& j);

    // While set, every rewrite is told to it (the compiled form's recording).
    Releve* releve = nullptr;

    bool modifiee = false;

private:
    void compte(char c, int delta);
    void retire(int pos, int count);
    std::vector<Jeton> pool;
    // Index in pool, or ~index in *base for a token still the model's.
    std::vector<int32_t> ref;
    const std::vector<Jeton>* base = nullptr;
    std::shared_ptr<const void> garde;
    std::string motif;
    // The arrays begin at debut: a rewrite near the front moves the tokens
    // before it, one near the end those after it.
    int debut = 0;
    uint32_t presentes = 0;
    int32_t comptes[16] = {};

    // Positions rewritten, in order; with the hints of the search sites.
    // As of journal entry version: no match starts before pos, nor at fin
    // or after it (pos <= fin) except perhaps at the few windows attente.
    struct Indice {
        uint32_t generation = 0;
        uint32_t version = 0;
        int32_t pos = 0;
        int32_t fin = 0;
        std::vector<int32_t> attente;
    };
    // One rewrite: count tokens from pos became nouveaux tokens (0 or 1).
    struct Reecriture {
        int32_t pos;
        int32_t count;
        int32_t nouveaux;
    };
    void note(int pos, int count, int nouveaux) { journal.push_back({pos, count, nouveaux}); }
    std::vector<Reecriture> journal;
    std::vector<int32_t> inconnues; // scratch of Premier
    uint32_t generation = 1;
    Indice indices[kSitesDeRecherche];
};
