// The current scene's camera, light, fog and axes.
#include "core/Error.h"
#include "core/Form1.h"
#include "executor/Common.h"
#include "executor/HandlerTable.h"
#include "executor/scene3d/Checks3D.h"
#include "platform/scene3d/Scene3D.h"

namespace {

// The numeric arguments Param1.. of the command, evaluated in order (29).
template <int N> bool Arguments(float (&v)[N])
{
    // N comes from the caller's array and must not exceed 3, the number of texts listed here.
    // After a failure v may be partly filled, so callers return without using it.
    TForm1& f = *Form1;
    const QString* textes[3] = {&f.Param1.Texte(), &f.Param2.Texte(), &f.Param3.Texte()};
    for (int k = 0; k < N; ++k) {
        long double x = 0;
        if (!Arg_Nombre(*textes[k], ERR_ARITHMETIQUE, x))
            return false;
        v[k] = float(x);
    }
    return true;
}

// Sets the whole point (axe -1) or one coordinate from the arguments.
template <int N> void Pose(TVec3& p, int axe, const float (&v)[N])
{
    // A whole point needs three values in v, a single coordinate only v[0]. Callers size v from
    // the same axis number, which keeps the two in step. Axis 0 is x, 1 is y and anything higher
    // is z.
    if (axe < 0)
        p = {v[0], v[1], v[2]};
    else
        (axe == 0 ? p.x : axe == 1 ? p.y : p.z) = v[0];
}

// The arguments are evaluated before the scene is looked up, so a bad expression is reported ahead
// of error 81 and nothing moves.
template <int Axe> void Cmd_Camera_Position()
{
    float v[Axe < 0 ? 3 : 1];
    if (!Arguments(v))
        return;
    TScene3D* s = Scene_Courante();
    if (!s)
        return;
    Pose(s->Camera().Position, Axe, v);
    // The position has changed but the scene's Point has not, so the camera is turned to face that
    // point again, with y as up.
    s->Camera().Pointe_Vers(s->Point().Position_Absolue(), {0, 1, 0});
}

// Same scheme as the camera's position, but nothing is aimed afterwards.
template <int Axe> void Cmd_Lumiere_Position()
{
    float v[Axe < 0 ? 3 : 1];
    if (!Arguments(v))
        return;
    if (TScene3D* s = Scene_Courante())
        Pose(s->Lumiere().Position, Axe, v);
}

// The camera's relative moves. Seen through the camera, a positive turn
// goes right and a positive roll turns the picture's up to the left.
void Camera_Relative(void (*mouvement)(TNoeud3D&, float))
{
    // Takes one argument and passes it to the given move. Unlike Cmd_Camera_Position, it does not
    // turn the camera back to the scene's Point.
    float v[1];
    if (!Arguments(v))
        return;
    if (TScene3D* s = Scene_Courante())
        mouvement(s->Camera(), v[0]);
}

void Cmd_CAM_MOVE() { Camera_Relative([](TNoeud3D& c, float d) { c.Avance(d); }); }
// The sign is reversed to keep the direction stated above: CAM_TURN 10 calls Tourne_Lacet(-10).
// CAM_ROLL does the same, while move and pitch pass their value unchanged.
void Cmd_CAM_TURN() { Camera_Relative([](TNoeud3D& c, float a) { c.Tourne_Lacet(-a); }); }
void Cmd_CAM_PITCH() { Camera_Relative([](TNoeud3D& c, float a) { c.Tourne_Tangage(a); }); }
void Cmd_CAM_ROLL() { Camera_Relative([](TNoeud3D& c, float a) { c.Tourne_Roulis(-a); }); }

void Cmd_FOG_ON()
{
    // Each call resets distances and colour to 1, 1000 and white. A program that wants other
    // values has to set them after FOG_ON, not before.
    if (TScene3D* s = Scene_Courante()) {
        s->Brouillard.Debut = 1;
        s->Brouillard.Fin = 1000;
        s->Brouillard.Couleur[0] = s->Brouillard.Couleur[1] = s->Brouillard.Couleur[2] = 1;
        s->Brouillard.Actif = true;
    }
}

void Cmd_FOG_OFF()
{
    // Only the switch changes; distances and colour remain stored until FOG_ON resets them.
    if (TScene3D* s = Scene_Courante())
        s->Brouillard.Actif = false;
}

void Cmd_FOG_COLOR()
{
    TForm1& f = *Form1;
    const QString* textes[3] = {&f.Param1.Texte(), &f.Param2.Texte(), &f.Param3.Texte()};
    // All three components are checked before the scene is touched, so an error in the last leaves
    // the old colour whole.
    int32_t c[3] = {};
    for (int k = 0; k < 3; ++k) {
        long double x = 0;
        if (!Arg_Nombre(*textes[k], ERR_ARITHMETIQUE, x))
            return;
        // Written as a negated range so that a value that is not a number, which fails both
        // comparisons, is refused too.
        if (!(x >= 0 && x <= 255)) {
            Erreur_Execution(ERR_VALEUR_0_255);
            return;
        }
        c[k] = Arrondi(x);
    }
    TScene3D* s = Scene_Courante();
    if (!s)
        return;
    // The fog takes fractions, the background the whole numbers: 51 becomes 0.2 for the fog and
    // stays 51 in Fond. Both are set even when the fog is off.
    for (int k = 0; k < 3; ++k)
        s->Brouillard.Couleur[k] = float(c[k]) / 255.0f;
    s->Fond = QColor(c[0], c[1], c[2]);
}

// Fin picks the far or the near distance. Arg_Taille refuses 0 and below, so a stored distance is
// not changed by such a value.
template <bool Fin> void Cmd_Fog_Distance()
{
    TForm1& f = *Form1;
    float d = 0;
    if (!Arg_Taille(f.Param1, d))
        return;
    if (TScene3D* s = Scene_Courante())
        (Fin ? s->Brouillard.Fin : s->Brouillard.Debut) = d;
}

// The axes are a flag on the scene's root node, so this shows or hides them for the current scene
// only.
template <bool Montre> void Cmd_Axes()
{
    if (TScene3D* s = Scene_Courante())
        s->Racine().Axes = Montre;
}

// The template argument -1 marks the row that sets a whole position; 0, 1 and 2 set x, y and z
// alone.
const HandlerRow kRows[] = {
    {12013, Cmd_Camera_Position<-1>},
    {14001, Cmd_Camera_Position<0>},
    {14002, Cmd_Camera_Position<1>},
    {14003, Cmd_Camera_Position<2>},
    {8038, Cmd_CAM_MOVE},
    {8037, Cmd_CAM_TURN},
    {9046, Cmd_CAM_PITCH},
    {8036, Cmd_CAM_ROLL},
    {14012, Cmd_Lumiere_Position<-1>},
    {16005, Cmd_Lumiere_Position<0>},
    {16006, Cmd_Lumiere_Position<1>},
    {16007, Cmd_Lumiere_Position<2>},
    {6014, Cmd_FOG_ON},
    {7020, Cmd_FOG_OFF},
    {9036, Cmd_FOG_COLOR},
    {16019, Cmd_Fog_Distance<false>},
    {16018, Cmd_Fog_Distance<true>},
    {9002, Cmd_Axes<true>},
    {9003, Cmd_Axes<false>},
};

} // namespace

TV_REGISTER_HANDLERS(Camera3D, kRows)
