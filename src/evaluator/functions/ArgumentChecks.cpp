/*
 * Turns an unusable object, sprite or file number into an evaluation error before a function acts
 * on it. Range tests come ahead of lookups, so a number out of range gets its own error and is not
 * looked up. The kind check tests neither range nor registration, so Controle_Objet_Win has to run
 * before it.
 */
#include "evaluator/functions/ArgumentChecks.h"
#include "core/DNoyau.h"
#include "core/DObjOS.h"
#include "core/Form1.h"
#include "core/ObjetsWindows.h"
#include "core/PrObj3D.h"

bool Controle_Objet_Win(Appel& a, int32_t n)
{
    if (n < 0 || n > Form1->NB_TWN) {
        a.Echec(ErreurEval::ObjetHorsLimites);
        return false;
    }
    if (n != 0 && Not_Object_Win(n)) {
        a.Echec(ErreurEval::ObjetInexistant);
        return false;
    }
    return true;
}

bool Controle_Type_Objet_Win(Appel& a, int32_t n, std::initializer_list<int32_t> kinds)
{
    // A negative n becomes a huge size_t, so it gets kind -1 just like a number past the table's
    // end.
    const int32_t kind = n == 0 ? 0 : (size_t(n) < Table_Obj_Windows.size() ? Table_Obj_Windows[size_t(n)].Win_Typ : -1);
    for (int32_t k : kinds)
        if (k == kind)
            return true;
    a.Echec(ErreurEval::ObjetMauvaisType);
    return false;
}

bool Controle_Sprite(Appel& a, int32_t n)
{
    if (n < 1 || n > Form1->NB_SPT) {
        a.Echec(ErreurEval::SpriteHorsLimites);
        return false;
    }
    if (Form1->Not_Object_SPRITE(n)) {
        a.Echec(ErreurEval::SpriteInexistant);
        return false;
    }
    return true;
}

bool Controle_Objet_3D(Appel& a, int32_t n)
{
    if (n < 0 || n > Form1->NB_O3D) {
        a.Echec(ErreurEval::Objet3DHorsLimites);
        return false;
    }
    if (Not_Object_3D(n)) {
        a.Echec(ErreurEval::Objet3DInexistant);
        return false;
    }
    return true;
}

bool Controle_Numero_Fichier(Appel& a, int32_t n, int32_t capacite)
{
    if (n < 1 || n > capacite) {
        a.Echec(ErreurEval::FichierHorsLimites);
        return false;
    }
    return true;
}

bool Controle_Fichier_Lecture(Appel& a, int32_t n, int32_t capacite, const std::vector<Tableau_Fichiers>& table)
{
    // The failure is already reported by the call, so no second Echec here.
    if (!Controle_Numero_Fichier(a, n, capacite))
        return false;
    // The capacity may exceed the table: with 5 entries, n = 5 stops here instead of indexing past
    // slot 4.
    if (size_t(n) >= table.size() || table[size_t(n)].Typ != QLatin1String("R")) {
        a.Echec(ErreurEval::FichierPasEnLecture);
        return false;
    }
    return true;
}
