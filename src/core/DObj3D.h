// 3D objects: the 3D-object table and one list of scene objects per 3D type.
// Scene objects are opaque here; the 3D layer gives them their type.
#pragma once
#include <cstdint>
#include <vector>

struct Tableau_Objets_3D {
    int32_t O3D_Typ = 0;  // 3D type, 0 when free
    int32_t O3D_Num = 0;  // its own number while registered
    int32_t O3D_Cnf = 0;  // number of objects chained to this one
    bool O3D_Chb = false; // chained to a father
    int32_t O3D_Cnp = 0;  // the father
    int32_t O3D_Per = -1; // the 3D scene (window object of kind 1), -1 none
};
extern std::vector<Tableau_Objets_3D> Table_Objets_3D; // NB_T3D + 1
extern int32_t Nbre_Objets_3D;

// The per-type lists: X(type, list), all sized by NB_O3D. The sky box (14)
// has its material library beside it.
#define TOLVANE_3D_LISTS(X)                                                  \
    X(1, Liste_TGLCube) X(2, Liste_TGLCube_BOX) X(3, Liste_TGLSphere)        \
    X(4, Liste_TGLCone) X(5, Liste_TGLTorus) X(6, Liste_TGLCylinder)         \
    X(7, Liste_TGLDodecahedron) X(8, Liste_TGLTeapot)                        \
    X(9, Liste_TGLSpaceText) X(10, Liste_TGLLines) X(11, Liste_TGLFreeForm)  \
    X(12, Liste_TGLActor) X(13, Liste_TGLHUDSprite) X(14, Liste_TGLSkyBox)   \
    X(14, Liste_TGLMaterialLibrary) X(15, Liste_TGLTerrainRenderer)          \
    X(16, Liste_TGLPlane)

#define TOLVANE_DECLARE_3D_LIST(type, list) extern std::vector<void*> list;
TOLVANE_3D_LISTS(TOLVANE_DECLARE_3D_LIST)
#undef TOLVANE_DECLARE_3D_LIST

// Every per-type 3D list.
std::vector<std::vector<void*>*> Listes_3D();
// Grows every per-type list when n exceeds NB_O3D, and Table_Objets_3D when
// n exceeds NB_T3D (length n + 1).
void Agrandit_Objets_3D(int32_t n);
