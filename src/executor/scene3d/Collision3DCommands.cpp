// The commands that enrol a 3D object with the collision manager of its
// scene and choose the shape it is tested by.
#include "core/DObj3D.h"
#include "core/Form1.h"
#include "executor/HandlerTable.h"
#include "executor/scene3d/Checks3D.h"
#include "platform/scene3d/Scene3D.h"

namespace {

template <TModeCollision mode> void Cmd_Collision()
{
    int32_t n = 0;
    if (!Controle_Objet_3D(Form1->Param1, n))
        return;
    // Sky boxes, planes and entry 0 are left as they are.
    TNoeud3D* o = Noeud_Chainable(n);
    TScene3D* s = Scene_De(Table_Objets_3D[size_t(n)].O3D_Per);
    if (o && s)
        s->Collisions.Inscrit(*o, mode);
}

const HandlerRow kRows[] = {
    {21005, Cmd_Collision<TModeCollision::Point>},
    {22002, Cmd_Collision<TModeCollision::Sphere>},
    {25001, Cmd_Collision<TModeCollision::Ellipsoide>},
    {20005, Cmd_Collision<TModeCollision::Cube>},
    {21006, Cmd_Collision<TModeCollision::Faces>},
};

} // namespace

extern const HandlerGroup HandlerGroup_Collision3D;
const HandlerGroup HandlerGroup_Collision3D{__FILE__, kRows, int(std::size(kRows))};
