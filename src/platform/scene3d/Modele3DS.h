// Static models in the 3DS format: our walk of the file's chunk tree, which
// every file passes before the importer sees a byte, and the import through
// assimp into parts of one material each. No GL is needed.
#pragma once
#include "platform/scene3d/Maillage3D.h"
#include "platform/scene3d/Noeud3D.h"

#include <QByteArray>
#include <QString>
#include <vector>

// The largest 3DS file read.
inline constexpr qint64 kTaille3DSMax = 256LL * 1024 * 1024;

// Walks the chunk tree of a 3DS file: it starts with the main chunk
// (0x4D4D); every chunk has its 6-byte header and lies inside its parent;
// nesting goes at most 32 deep; the lists of vertices, faces, texture
// coordinates, smoothing groups and keyframe tracks fit their chunks; every
// keyframer parent names a node of the file and no chain of parents loops;
// objects and face lists times materials stay within 2^24 (the importer
// splits each object by each material and looks each list's material up
// among all). False with a reason for anything else, or for a file
// over 256 MiB.
bool Verifie_3DS(const QByteArray& octets, QString& raison);

// One material's triangles of a model (three vertices each, counter-
// clockwise, a normal per vertex from the smoothing groups), with the
// file's texture coordinates when it has them.
struct TPartie3DS {
    TMaillage3D Maillage;
    // The file's colours and texture map; Propre false for faces that name
    // no material: they take the object's own.
    TMateriau3D Materiau;
    bool Propre = false;
};

// What a part draws with on an object: the object's own material for the
// faces of no material; else the file's colours with the object's
// emission (3D_COLOR), transparency and texture state, and the object's
// picture when it was given one.
TMateriau3D Materiau_Partie(const TMateriau3D& objet, const TPartie3DS& p);

struct TModele3DS {
    std::vector<TPartie3DS> Parties;
    // The bounds of every vertex; Vide when there is none.
    TVec3 Min{0, 0, 0}, Max{0, 0, 0};
    bool Vide = true;
    // Told apart from every other model read, for the renderer's caches.
    uint64_t Numero = 0;
    size_t Triangles() const;
};

// Reads a 3DS file: Verifie_3DS, then assimp's 3DS importer alone on the
// bytes, triangulated and validated. Vertices stay as the file stores them
// (no node transforms: the keyframer is hidden from the importer); texture
// maps are read from the folder given (the model's) when present there,
// none with an empty folder (a model from memory alone).
bool Lit_3DS(const QByteArray& octets, const QString& dossier, TModele3DS& m, QString& raison);
