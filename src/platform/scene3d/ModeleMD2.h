// Animated models in the MD2 format: the reader with its checks of damaged
// files, the grouping of frames into animations, the playback of an
// animation on the frame timer and the mesh of a moment between two frames.
// No GL is needed.
#pragma once
#include "platform/scene3d/Maillage3D.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <string>
#include <vector>

struct TAnimationMD2 {
    std::string Nom;
    int32_t Debut = 0, Fin = 0;  // frames, both included
};

struct TModeleMD2 {
    int32_t Sommets = 0;               // vertices of each frame
    std::vector<TVec3> Positions;      // frame after frame, Sommets each
    std::vector<TVec3> Normales;       // likewise, from each frame's triangles
    std::vector<uint16_t> Indices;     // three per triangle, counter-clockwise
    std::vector<TVec3> Textures;       // three per triangle: (s, t)
    std::vector<std::string> NomsTrames;
    std::vector<TAnimationMD2> Animations;
    // Told apart from every other model read, for the renderer's caches.
    uint64_t Numero = 0;
    int32_t Trames() const { return int32_t(NomsTrames.size()); }
};

// Reads an MD2 file: "IDP2", version 8, counts within the format's limits
// (4,096 triangles, 2,048 vertices, 512 frames, 32 skins), every section
// and every index inside the file. False with a reason for anything else;
// the skins are not read.
bool Lit_MD2(const QByteArray& octets, TModeleMD2& m, QString& raison);

// The animations of frame names: a name, trimmed, loses its last two
// characters when the one before last is a digit, else its last one; a
// name not seen before starts the next animation there; each ends one frame
// before the next starts, the last at the last frame.
std::vector<TAnimationMD2> Groupe_Animations(const std::vector<std::string>& noms);

// The playback of an actor: 100 ms a frame, the frame shown blended into
// the next one; a switch to another animation takes effect at the next
// frame step.
struct TLecture3D {
    enum TMode : uint8_t { Aucun, UneFois, Boucle };
    TMode Mode = Aucun;
    int32_t Animation = 0;  // the current animation
    int32_t Trame = 0, Suivante = 0;
    double Temps = 0;       // seconds since the frame step, below 0.1
    int32_t Demandee = -1;  // the animation to switch to, -1 for none

    // Switches to animation k at the next frame step; a k beyond the
    // model's animations is ignored.
    void Passe_A(int32_t k, const TModeleMD2& m);
    // Advances by the time elapsed; true when the shown picture changed.
    bool Avance(double secondes, const TModeleMD2& m);
    // Where the shown picture lies between Trame and Suivante, 0 to 1.
    float Fraction() const { return float(Temps / 0.1); }
};

// The mesh between frames a and b at fraction t (0 shows a), positions
// and normals blended linearly, with the file's texture coordinates.
TMaillage3D Maillage_MD2(const TModeleMD2& m, int32_t a, int32_t b, float t);
