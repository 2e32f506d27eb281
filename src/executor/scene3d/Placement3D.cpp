// The placement commands: position, angles and scale, on three axes or
// one, and the move along the object's direction.
#include "core/DObjOS.h"
#include "core/Error.h"
#include "core/Form1.h"
#include "executor/Common.h"
#include "executor/HandlerTable.h"
#include "executor/scene3d/Checks3D.h"
#include "platform/scene3d/Noeud3D.h"

namespace {

// The value selects both how Cmd_Placement reads the arguments, with Arg_Taille for Echelle and
// Arg_Nombre for the rest, and which part of the node it changes.
enum class TGrandeur : uint8_t { Position, Angle, Echelle, Avance };

// One placement command: what it sets and on which axes (0 x, 1 y, 2 z; -1
// all three). The three-axis commands and the move need a scene (81).
struct TPlacement {
    int32_t code;
    TGrandeur grandeur;
    int axe;
};

const TPlacement kPlacements[] = {
    {11020, TGrandeur::Position, -1}, {13003, TGrandeur::Position, 0},
    {13004, TGrandeur::Position, 1},  {13005, TGrandeur::Position, 2},
    {9033, TGrandeur::Angle, -1},     {11014, TGrandeur::Angle, 0},
    {11015, TGrandeur::Angle, 1},     {11016, TGrandeur::Angle, 2},
    {8027, TGrandeur::Echelle, -1},   {10014, TGrandeur::Echelle, 0},
    {10015, TGrandeur::Echelle, 1},   {10016, TGrandeur::Echelle, 2},
    {7006, TGrandeur::Avance, -1},
};

// An axe other than 0 or 1 gives z, so -1 must be replaced by a loop index before the call.
float& Composante(TVec3& v, int axe) { return axe == 0 ? v.x : axe == 1 ? v.y : v.z; }

// Angles go through the node's own setters instead of being written as vector components like
// position and scale.
void Pose_Angle(TNoeud3D& o, int axe, float a)
{
    if (axe == 0)
        o.Pose_Tangage(a);
    else if (axe == 1)
        o.Pose_Lacet(a);
    else
        o.Pose_Roulis(a);
}

// Shared by all placement codes. Code 13004 has axe 1, so it reads Param2 alone and writes
// Position.y, leaving x and z unchanged. The node is touched only after every argument and check
// has passed, so an error never leaves it half moved.
void Cmd_Placement()
{
    const TPlacement* p = nullptr;
    for (const TPlacement& r : kPlacements)
        if (r.code == Form1->Code_Mot_Cle)
            p = &r;
    TForm1& f = *Form1;
    long double v = 0;
    if (!p || !Arg_Numero_3D(f.Param1, v))
        return;
    // Avance also has axe -1 but takes a single distance, so the axis alone does not tell how many
    // values to read.
    const bool troisAxes = p->axe < 0 && p->grandeur != TGrandeur::Avance;
    const QString* textes[3] = {&f.Param2.Texte(), &f.Param3.Texte(), &f.Param4.Texte()};
    const int nombre = troisAxes ? 3 : 1;
    float valeurs[3] = {};
    for (int k = 0; k < nombre; ++k) {
        if (p->grandeur == TGrandeur::Echelle) {
            if (!Arg_Taille(*textes[k], valeurs[k]))
                return;
        } else {
            long double x = 0;
            if (!Arg_Nombre(*textes[k], ERR_ARITHMETIQUE, x))
                return;
            valeurs[k] = float(x);
        }
    }
    // Commands on a single axis skip this test and go straight to the object's existence.
    if (p->axe < 0 && Nbre_W01 == 0) {
        Erreur_Execution(ERR_PAS_DE_SCENE);
        return;
    }
    int32_t n = 0;
    if (!Controle_Existe_3D(v, n))
        return;
    TNoeud3D* o = Noeud_Place(n);
    if (!o)
        return;
    switch (p->grandeur) {
    case TGrandeur::Position:
        for (int k = 0; k < nombre; ++k)
            Composante(o->Position, troisAxes ? k : p->axe) = valeurs[k];
        break;
    case TGrandeur::Echelle:
        for (int k = 0; k < nombre; ++k)
            Composante(o->Echelle, troisAxes ? k : p->axe) = valeurs[k];
        break;
    case TGrandeur::Angle:
        for (int k = 0; k < nombre; ++k)
            Pose_Angle(*o, troisAxes ? k : p->axe, valeurs[k]);
        break;
    case TGrandeur::Avance:
        o->Avance(valeurs[0]);
        break;
    }
}

// Every row leads to the same handler, which finds its entry again through Code_Mot_Cle.
constexpr HandlerRow Ligne(const TPlacement& p) { return {p.code, Cmd_Placement}; }
const HandlerRow kRows[] = {
    Ligne(kPlacements[0]), Ligne(kPlacements[1]), Ligne(kPlacements[2]),  Ligne(kPlacements[3]),
    Ligne(kPlacements[4]), Ligne(kPlacements[5]), Ligne(kPlacements[6]),  Ligne(kPlacements[7]),
    Ligne(kPlacements[8]), Ligne(kPlacements[9]), Ligne(kPlacements[10]), Ligne(kPlacements[11]),
    Ligne(kPlacements[12]),
};
// Stops the build when an entry is added to kPlacements without its line in kRows. It compares
// counts only, so a repeated index would pass.
static_assert(std::size(kRows) == std::size(kPlacements));

} // namespace

TV_REGISTER_HANDLERS(Placement3D, kRows)
