// The generated meshes of the primitive kinds, in the node's own
// coordinates: triangles (three vertices each, counter-clockwise seen from
// outside) with a normal per vertex. No GL is needed to make them.
#pragma once
#include "platform/scene3d/Vecteur3D.h"
#include <string>
#include <vector>

class TNoeud3D;

struct TMaillage3D {
    std::vector<TVec3> Sommets;
    std::vector<TVec3> Normales;
    // Texture coordinates (x, y) per vertex; empty until Plaque_Texture.
    std::vector<TVec3> Textures;
    void Triangle(TVec3 a, TVec3 b, TVec3 c, TVec3 na, TVec3 nb, TVec3 nc);
    // A flat triangle: its face normal at each vertex.
    void Triangle(TVec3 a, TVec3 b, TVec3 c);
    bool Vide() const { return Sommets.empty(); }
};

// The smallest box holding every vertex; false for an empty mesh.
bool Bornes(const TMaillage3D& m, TVec3& min, TVec3& max);

// The mesh of a node by its kind and sizes; empty for the kinds without a
// surface (dummy cubes, lines, cameras, lights, sky boxes, empty meshes).
TMaillage3D Maillage_De(const TNoeud3D& n);

// Texture coordinates by the dominant axis of each vertex's normal: every
// side of the mesh's bounds takes the picture once, upright seen from
// outside, repeated tu times across and tv times up.
void Plaque_Texture(TMaillage3D& m, float tu = 1, float tv = 1);

// Each kind's mesh.
TMaillage3D Maillage_Cube(TVec3 taille);                           // centred
TMaillage3D Maillage_Sphere(float rayon, int tranches = 16, int piles = 16);
TMaillage3D Maillage_Cylindre(float hauteur, float bas, float haut, int tranches = 16);  // axis Y, centred
TMaillage3D Maillage_Tore(float grand, float petit, int anneaux = 16, int cotes = 8);    // in XY
TMaillage3D Maillage_Dodecaedre();                                 // circumradius 1
TMaillage3D Maillage_Plan(float largeur, float hauteur);           // in XY, facing +Z
TMaillage3D Maillage_Theiere();
// Extruded text in DejaVu Sans, em height 1, starting at the origin on its
// baseline, front face at z 0, depth extrusion toward -Z.
TMaillage3D Maillage_Texte(const std::string& utf8, float extrusion);
