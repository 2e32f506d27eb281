/*
 * Rotation, matrix and inversion arithmetic for row vectors: a point multiplies a matrix from the
 * left, and the translation sits in row 3. Hence a * b applies a first, then b. Matrice_Lignes
 * builds matrices in this layout and the two Transforme functions read it.
 */
#include "platform/scene3d/Vecteur3D.h"
#include <utility>

// The axis must have unit length, since it is not normalised here. Turning (1, 0, 0) by 90 degrees
// about (0, 0, 1) gives (0, 1, 0).
TVec3 Tourne_Autour(TVec3 v, TVec3 axe, float degres)
{
    // Rodrigues' formula, in double so that quarter turns come out exact.
    const double a = double(degres) * 3.14159265358979323846 / 180.0;
    const double c = std::cos(a), s = std::sin(a);
    const double kx = axe.x, ky = axe.y, kz = axe.z;
    const double vx = v.x, vy = v.y, vz = v.z;
    const double d = kx * vx + ky * vy + kz * vz;
    const double cx = ky * vz - kz * vy, cy = kz * vx - kx * vz, cz = kx * vy - ky * vx;
    // The cosine of 90 degrees comes out near 6e-17, so such residues are set to 0.
    auto net = [](double x) { return std::fabs(x) < 1e-12 ? 0.0 : x; };
    return {float(net(vx * c + cx * s + kx * d * (1 - c))), float(net(vy * c + cy * s + ky * d * (1 - c))),
            float(net(vz * c + cz * s + kz * d * (1 - c)))};
}

TMat4 operator*(const TMat4& a, const TMat4& b)
{
    TMat4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            float s = 0;
            for (int k = 0; k < 4; ++k)
                s += a.m[i][k] * b.m[k][j];
            r.m[i][j] = s;
        }
    return r;
}

TMat4 Matrice_Lignes(TVec3 x, TVec3 y, TVec3 z, TVec3 origine)
{
    TMat4 m;
    const TVec3 lignes[4] = {x, y, z, origine};
    for (int i = 0; i < 4; ++i) {
        m.m[i][0] = lignes[i].x;
        m.m[i][1] = lignes[i].y;
        m.m[i][2] = lignes[i].z;
        m.m[i][3] = i == 3 ? 1 : 0;
    }
    return m;
}

// Takes the last column as (0, 0, 0, 1): there is no division by w.
TVec3 Transforme_Point(TVec3 p, const TMat4& m)
{
    return {p.x * m.m[0][0] + p.y * m.m[1][0] + p.z * m.m[2][0] + m.m[3][0],
            p.x * m.m[0][1] + p.y * m.m[1][1] + p.z * m.m[2][1] + m.m[3][1],
            p.x * m.m[0][2] + p.y * m.m[1][2] + p.z * m.m[2][2] + m.m[3][2]};
}

// Leaves out row 3, so directions ignore the translation.
TVec3 Transforme_Vecteur(TVec3 v, const TMat4& m)
{
    return {v.x * m.m[0][0] + v.y * m.m[1][0] + v.z * m.m[2][0],
            v.x * m.m[0][1] + v.y * m.m[1][1] + v.z * m.m[2][1],
            v.x * m.m[0][2] + v.y * m.m[1][2] + v.z * m.m[2][2]};
}

bool Inverse(const TMat4& m, TMat4& inverse)
{
    // Gauss-Jordan with partial pivoting, in double.
    double a[4][8];
    // The work is done on a copy with the identity at its right, so m and inverse may be the same
    // object.
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            a[i][j] = m.m[i][j];
            a[i][j + 4] = i == j ? 1 : 0;
        }
    for (int c = 0; c < 4; ++c) {
        int p = c;
        for (int r = c + 1; r < 4; ++r)
            if (std::fabs(a[r][c]) > std::fabs(a[p][c]))
                p = r;
        // Written as a negated test so that a NaN pivot also fails, as comparisons with NaN are
        // false.
        if (!(std::fabs(a[p][c]) > 1e-30)) {
            inverse = TMat4{};
            return false;
        }
        if (p != c)
            for (int j = 0; j < 8; ++j)
                std::swap(a[p][j], a[c][j]);
        // Kept aside because the loop overwrites a[c][c] with 1 on its way.
        const double d = a[c][c];
        for (int j = 0; j < 8; ++j)
            a[c][j] /= d;
        for (int r = 0; r < 4; ++r)
            if (r != c) {
                const double f = a[r][c];
                for (int j = 0; j < 8; ++j)
                    a[r][j] -= f * a[c][j];
            }
    }
    // The left half is now the identity and the right half holds the inverse.
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            inverse.m[i][j] = float(a[i][j + 4]);
    return true;
}

bool Fini(const TMat4& m)
{
    for (const auto& l : m.m)
        for (float v : l)
            if (!std::isfinite(v))
                return false;
    return true;
}
