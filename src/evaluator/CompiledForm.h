// The compiled form of a prepared text: the operations that the rounds of
// rules applied to its tokens, recorded while the rules reduced it once, in
// the order they applied them.
//
// Which places the rules rewrite depends only on the letters of the tokens,
// on the texts of the names and comparison tokens (fixed for a text) and on
// what the lookup of an array answers; the values only decide whether a
// rule fails. So on the tokens of a later evaluation with the same letters
// the recorded operations, replayed, compute what the rules would compute,
// each result built as its rule builds it (a number token rounded to its
// 15-digit text at the same step). Only operations that can be done again
// without effect are recorded; a replay that meets anything the rules would
// treat otherwise (a failure, an array the lookup answers differently, a
// token that does not convert, an exception) gives up having changed
// nothing, and the rules reduce the same tokens.
#pragma once
#include "evaluator/Variables.h"
#include "evaluator/functions/FunctionRules.h"
#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Expression;
class Jeton;
enum class Operation : uint8_t;

class Programme {
public:
    // The letters of the prepared tokens it was recorded on.
    const std::string& Motif() const { return motif; }
    // Replays on the prepared tokens (one per letter of Motif(), left as
    // they are): true with the one token the rules would leave and its
    // letter; false when the rules must reduce them (the failure flag and
    // text as they were before).
    bool Execute(const Jeton* const* feuilles, Jeton& resultat, char& lettre);

private:
    friend class Releve;
    friend class Forme_Native;
    // One operation; operands are token positions of the prepared text
    // (below feuilles) or earlier operations (feuilles + their rank).
    struct Etape {
        Operation op;
        char lettre = 'N';   // the letter of the result
        int8_t code = 0;     // a comparison's code, an element's rank, a call's argument count
        std::array<int32_t, 7> a{};
        int32_t tableau = -1;  // an element's array name (a token position)
        QString nom;         // an array's or a function's name, upper-cased
        Fonction calcul = nullptr;
        Recherche_Variable recherche;  // the array's lookup
    };
    bool calcule(Etape& s, const Jeton* const* f, Jeton& r);
    const Jeton& operande(const Jeton* const* f, int32_t id) const;

    std::string motif;
    int32_t feuilles = 0;
    std::vector<Etape> etapes;
    int32_t resultat = 0;
    char lettreResultat = 'N';
    std::vector<Jeton> registres;
    bool occupe = false;
};

// The recording: told every rewrite of one reduction (Expression::releve).
class Releve {
public:
    // Starts on the prepared tokens.
    explicit Releve(const Expression& e);
    void Note(const Expression& e, int pos, int count, char lettre, Operation op, const void* detail);
    // A rewrite that cannot be replayed.
    void Refuse() { valide = false; }
    // After a reduction that left one token without a failure: the form,
    // or nullptr when some rewrite could not be recorded.
    std::unique_ptr<Programme> Termine(const Expression& e);

private:
    std::unique_ptr<Programme> p;
    std::vector<int32_t> ids;  // what each token of the expression is
    bool valide = true;
};

// The compiled form is used unless TOLVANE_EXPRESSIONS=rules is in the
// environment; the tests switch it to compare the two.
namespace detail {
extern bool formeCompileeActive;
}
inline bool Forme_Compilee_Active()
{
    return detail::formeCompileeActive;
}
void Active_Forme_Compilee(bool oui);
// How many evaluations a compiled form computed, replayed or computed
// directly (for the tests and benches).
uint64_t Rejeux_Forme_Compilee();
