// Single-precision vectors and 4 x 4 matrices of the scene layer. Points
// are row vectors: a point p in a node's coordinates is p x M in its
// parent's, and a node's absolute matrix is its local matrix times its
// parent's absolute matrix.
#pragma once
#include <cmath>

struct TVec3 {
    float x = 0, y = 0, z = 0;
};

inline TVec3 operator+(TVec3 a, TVec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline TVec3 operator-(TVec3 a, TVec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline TVec3 operator-(TVec3 a) { return {-a.x, -a.y, -a.z}; }
inline TVec3 operator*(TVec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
inline float Scalaire(TVec3 a, TVec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline TVec3 Vectoriel(TVec3 a, TVec3 b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float Longueur(TVec3 a) { return std::sqrt(Scalaire(a, a)); }
// a / |a|; a itself when it has no length.
inline TVec3 Normalise(TVec3 a)
{
    const float l = Longueur(a);
    return l > 0 ? a * (1.0f / l) : a;
}
inline bool Fini(TVec3 a) { return std::isfinite(a.x) && std::isfinite(a.y) && std::isfinite(a.z); }

// v turned by angle degrees about the unit axis, right-handed.
TVec3 Tourne_Autour(TVec3 v, TVec3 axe, float degres);

struct TMat4 {
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
};

TMat4 operator*(const TMat4& a, const TMat4& b);
// The matrix of the three axis rows and the origin row (w 0, 0, 0, 1).
TMat4 Matrice_Lignes(TVec3 x, TVec3 y, TVec3 z, TVec3 origine);
// The point p (w 1) and the vector v (w 0) through m.
TVec3 Transforme_Point(TVec3 p, const TMat4& m);
TVec3 Transforme_Vecteur(TVec3 v, const TMat4& m);
// The inverse of m; false (and the identity) when m has none.
bool Inverse(const TMat4& m, TMat4& inverse);
bool Fini(const TMat4& m);
