// What every handler does: evaluate an argument and raise its error number
// when the evaluation fails, round to a whole number, check an object
// number. Each Arg_ routine returns false after raising the error; the
// handler then leaves the statement at once.
#pragma once
#include "core/Error.h"
#include "core/TexteDiffere.h"
#include "evaluator/Evaluation.h"
#include "platform/NumberText.h"
#include <QString>
#include <cstdint>
#include <functional>

// The text of an argument: a string, or a statement field (Param1..6) read
// where it stands, without the copy that reading the field makes. The text
// is read only while the argument is evaluated.
class Texte_Arg {
public:
    Texte_Arg(const QString& s) : texte(s) {}
    Texte_Arg(const TTexte_Differe& champ) : texte(champ.Vue()) {}
    operator const QString&() const { return texte; }

private:
    const QString& texte;
};

// Rounding of the language: to the nearest, a half to the even neighbour,
// the low 32 bits kept. A whole number of the 32-bit range, the common
// case, is its own rounding without the call.
inline int32_t Arrondi(long double v)
{
    const double d = double(v);
    if (d >= -2147483648.0 && d <= 2147483647.0) {
        const int32_t i = int32_t(d);
        if ((long double)i == v)
            return i;
    }
    return rtl::RoundToInt(v);
}

// Raises error erreur for the evaluation that failed; false.
[[gnu::cold]] bool Arg_Echec(int32_t erreur);

// Evaluates text as a number (Evalue_Numerique); failure: error erreur
// (29 "Not correct arithmetic expression : " and the like, whose texts end
// with the evaluator's reason).
inline bool Arg_Nombre(Texte_Arg texte, int32_t erreur, long double& valeur)
{
    valeur = Evalue_Numerique(texte);
    return !Erreur_Evaluation || Arg_Echec(erreur);
}
// The same, rounded to the nearest whole number (a half to even, low 32 bits).
inline bool Arg_Entier(Texte_Arg texte, int32_t erreur, int32_t& valeur)
{
    long double v = 0;
    if (!Arg_Nombre(texte, erreur, v))
        return false;
    valeur = Arrondi(v);
    return true;
}
// Evaluates text as a string (Evalue_Chaine); failure: error erreur (52).
inline bool Arg_Chaine(Texte_Arg texte, int32_t erreur, QString& valeur)
{
    Evalue_Chaine(texte, valeur);
    return !Erreur_Evaluation || Arg_Echec(erreur);
}
// Evaluates text as a condition (Evalue_Logique); failure: error erreur (33).
inline bool Arg_Logique(Texte_Arg texte, int32_t erreur, bool& valeur)
{
    valeur = Evalue_Logique(texte);
    return !Erreur_Evaluation || Arg_Echec(erreur);
}

// A number evaluated (error 29) and within lo..hi before rounding (error
// erreur; a NaN fails), then rounded.
bool Arg_Borne(Texte_Arg texte, long double lo, long double hi, int32_t erreur, int32_t& valeur);

// A window-object number: evaluated (error 46), 0 to NB_TWN before rounding
// (error 47), rounded, registered (error 51; the main form 0 always is).
bool Arg_Objet_Win(Texte_Arg texte, int32_t& numero);
// Its two halves, for commands that evaluate further arguments in between:
// evaluated (46) and within 0..NB_TWN before rounding (47); then rounded
// and registered (51).
bool Arg_Objet_Dans_Limites(Texte_Arg texte, long double& valeur);
bool Objet_Enregistre(long double valeur, int32_t& numero);
// A window object of one kind, with further arguments evaluated (entre)
// between the range test and the registration test: evaluated (46), within
// 0..NB_TWN (47), entre() (false: it raised its error), rounded, registered
// (51) and of the kind (50). genreDAbord tests the kind before the
// registration, so that a free number raises 50.
bool Arg_Objet_Du_Genre(Texte_Arg texte, int32_t genre, int32_t& numero,
                        const std::function<bool()>& entre = {}, bool genreDAbord = false);
// An object number and a string: the number evaluated (46) and within
// 0..NB_TWN (47), then the string evaluated (52), then the number rounded
// and registered (51).
bool Arg_Objet_Win(Texte_Arg texte, Texte_Arg texteChaine, int32_t& numero, QString& chaine);

// A sprite number, in the same two halves: evaluated (error 54) and within
// 1..NB_SPT before rounding (error 77); then rounded and in use (error 114).
bool Arg_Sprite_Dans_Limites(Texte_Arg texte, long double& valeur);
bool Sprite_Enregistre(long double valeur, int32_t& numero);

// Error numbers the handlers share.
enum : int32_t {
    ERR_ARITHMETIQUE = 29,   // "Not correct arithmetic expression : " + reason
    ERR_CHAINE = 52,         // "Not correct string expression : " + reason
    ERR_LOGIQUE = 33,        // "Not correct logical expression : " + reason
    ERR_NUMERO_OBJET = 46,   // "Not correct expression in OBJECT number : " + reason
    ERR_OBJET_HORS_LIMITES = 47,
    ERR_OBJET_INEXISTANT = 51,
    ERR_SORTE_OBJET = 50,
};
