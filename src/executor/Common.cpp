// The handlers' shared evaluation and checking steps.
#include "executor/Common.h"

#include "core/ObjetsWindows.h"
#include "core/Error.h"
#include "core/Form1.h"
#include "evaluator/Evaluation.h"

// The constant false lets the inline Arg_ routines raise the error and return failure in one
// expression.
bool Arg_Echec(int32_t erreur)
{
    Erreur_Execution(erreur);
    return false;
}

bool Arg_Borne(Texte_Arg texte, long double lo, long double hi, int32_t erreur, int32_t& valeur)
{
    long double v = 0;
    if (!Arg_Nombre(texte, ERR_ARITHMETIQUE, v))
        return false;
    // Written as a negated range so that a NaN, which fails both comparisons, is refused. With hi
    // = 10, a value of 10.4 fails although it would round to 10. On failure valeur keeps its old
    // content.
    if (!(v >= lo && v <= hi)) {
        Erreur_Execution(erreur);
        return false;
    }
    valeur = Arrondi(v);
    return true;
}

bool Arg_Objet_Dans_Limites(Texte_Arg texte, long double& valeur)
{
    if (!Arg_Nombre(texte, ERR_NUMERO_OBJET, valeur))
        return false;
    if (!(valeur >= 0 && valeur <= Form1->NB_TWN)) {   // a NaN fails
        Erreur_Execution(ERR_OBJET_HORS_LIMITES);
        return false;
    }
    return true;
}

bool Objet_Enregistre(long double valeur, int32_t& numero)
{
    // Written even when the registration test then fails, so numero is meaningful only after true.
    numero = Arrondi(valeur);
    if (Not_Object_Win(numero)) {
        Erreur_Execution(ERR_OBJET_INEXISTANT);
        return false;
    }
    return true;
}

bool Arg_Objet_Win(Texte_Arg texte, int32_t& numero)
{
    long double v = 0;
    // The && stops at the first failure, so only one error is raised.
    return Arg_Objet_Dans_Limites(texte, v) && Objet_Enregistre(v, numero);
}

bool Arg_Objet_Win(Texte_Arg texte, Texte_Arg texteChaine, int32_t& numero, QString& chaine)
{
    long double v = 0;
    // This order decides which error wins: a bad string is reported before an unregistered number.
    return Arg_Objet_Dans_Limites(texte, v) && Arg_Chaine(texteChaine, ERR_CHAINE, chaine)
        && Objet_Enregistre(v, numero);
}

bool Arg_Sprite_Dans_Limites(Texte_Arg texte, long double& valeur)
{
    if (!Arg_Nombre(texte, 54, valeur))
        return false;
    // A value of 0.6 is refused although it would round to 1.
    if (!(valeur >= 1 && valeur <= Form1->NB_SPT)) {
        Erreur_Execution(77);
        return false;
    }
    return true;
}

bool Sprite_Enregistre(long double valeur, int32_t& numero)
{
    numero = Arrondi(valeur);
    if (Form1->Not_Object_SPRITE(numero)) {
        Erreur_Execution(114);
        return false;
    }
    return true;
}

bool Arg_Objet_Du_Genre(Texte_Arg texte, int32_t genre, int32_t& numero,
                        const std::function<bool()>& entre, bool genreDAbord)
{
    long double v = 0;
    // An empty entre is skipped. Otherwise it runs only for a number within limits.
    if (!Arg_Objet_Dans_Limites(texte, v) || (entre && !entre()))
        return false;
    numero = Arrondi(v);
    // Safe to index before the registration test: the limits are whole numbers, so rounding cannot
    // leave them.
    const bool autreGenre = Table_Obj_Windows[size_t(numero)].Win_Typ != genre;
    // For a free number whose row holds another kind, this raises 50; without genreDAbord the next
    // test raises 51.
    if (genreDAbord && autreGenre) {
        Erreur_Execution(ERR_SORTE_OBJET);
        return false;
    }
    if (!Objet_Enregistre(v, numero))
        return false;
    if (autreGenre) {
        Erreur_Execution(ERR_SORTE_OBJET);
        return false;
    }
    return true;
}
