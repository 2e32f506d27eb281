// The teapot: Newell's shape, its body, rim, lid and bottom as surfaces of
// revolution of its cubic profile curves, its handle and spout as tubes
// along their centre curves. Made with its height 1, centred, Y up.
#include "platform/scene3d/Maillage3D.h"

#include <cmath>

namespace {

constexpr float kPi = 3.14159265358979f;

struct P2 {
    float a, b;
};

// A cubic Bezier of four control points and its derivative.
P2 Bezier(const P2* c, float t)
{
    const float u = 1 - t;
    return {u * u * u * c[0].a + 3 * u * u * t * c[1].a + 3 * u * t * t * c[2].a + t * t * t * c[3].a,
            u * u * u * c[0].b + 3 * u * u * t * c[1].b + 3 * u * t * t * c[2].b + t * t * t * c[3].b};
}
P2 Derivee(const P2* c, float t)
{
    const float u = 1 - t;
    return {3 * u * u * (c[1].a - c[0].a) + 6 * u * t * (c[2].a - c[1].a) + 3 * t * t * (c[3].a - c[2].a),
            3 * u * u * (c[1].b - c[0].b) + 6 * u * t * (c[2].b - c[1].b) + 3 * t * t * (c[3].b - c[2].b)};
}

// The profiles (radius, height), top to bottom.
const P2 kProfils[][4] = {
    {{0, 3.15f}, {0.8f, 3.15f}, {0, 2.85f}, {0.2f, 2.7f}},              // lid knob
    {{0.2f, 2.7f}, {0.4f, 2.55f}, {1.3f, 2.55f}, {1.3f, 2.4f}},         // lid
    {{1.4f, 2.4f}, {1.3375f, 2.53125f}, {1.4375f, 2.53125f}, {1.5f, 2.4f}}, // rim
    {{1.5f, 2.4f}, {1.75f, 1.875f}, {2, 1.35f}, {2, 0.9f}},             // upper body
    {{2, 0.9f}, {2, 0.45f}, {1.5f, 0.225f}, {1.5f, 0.15f}},             // lower body
    {{1.5f, 0.15f}, {1.5f, 0.075f}, {1.425f, 0}, {0, 0}},               // bottom
};

// Centre curves (x, height) of the handle and the spout, with their
// cross-section half-widths (across, in the curve's plane) at both ends.
struct TTube {
    P2 c[2][4];
    float largeur[2], epaisseur[2];
};
const TTube kTubes[] = {
    {{{{-1.6f, 2.025f}, {-2.3f, 2.025f}, {-2.7f, 2.025f}, {-2.7f, 1.8f}},
      {{-2.7f, 1.8f}, {-2.7f, 1.575f}, {-2.5f, 1.125f}, {-2, 0.9f}}},
     {0.3f, 0.3f}, {0.15f, 0.15f}},  // handle
    {{{{1.7f, 1.275f}, {2.6f, 1.275f}, {2.3f, 1.95f}, {2.7f, 2.25f}},
      {{2.7f, 2.25f}, {2.9f, 2.4f}, {3.1f, 2.45f}, {3.2f, 2.4f}}},
     {0.5f, 0.18f}, {0.42f, 0.12f}},  // spout
};

// Teapot coordinates (x, y across, height) to the mesh's: Y up, centred,
// height 1.
TVec3 Vers_Maillage(float x, float y, float h)
{
    constexpr float k = 1 / 3.15f;
    return {x * k, (h - 1.575f) * k, -y * k};
}

} // namespace

TMaillage3D Maillage_Theiere()
{
    TMaillage3D m;
    constexpr int kTours = 16, kPas = 6;
    for (const auto& profil : kProfils)
        for (int i = 0; i < kTours; ++i)
            for (int j = 0; j < kPas; ++j) {
                TVec3 p[4], n[4];
                for (int k = 0; k < 4; ++k) {
                    const float a = 2 * kPi * float(i + (k == 1 || k == 2)) / kTours;
                    const float t = float(j + (k >= 2)) / kPas;
                    const P2 q = Bezier(profil, t), d = Derivee(profil, t);
                    p[k] = Vers_Maillage(q.a * std::cos(a), q.a * std::sin(a), q.b);
                    // Outward in the profile's plane: the tangent turned.
                    const TVec3 o = Vers_Maillage(-d.b * std::cos(a), -d.b * std::sin(a), d.a);
                    n[k] = Normalise(o - Vers_Maillage(0, 0, 0));
                }
                m.Triangle(p[0], p[1], p[2], n[0], n[1], n[2]);
                m.Triangle(p[0], p[2], p[3], n[0], n[2], n[3]);
            }
    for (const TTube& tube : kTubes)
        for (int s = 0; s < 2; ++s)
            for (int i = 0; i < kPas; ++i)
                for (int j = 0; j < kTours; ++j) {
                    TVec3 p[4], n[4];
                    for (int k = 0; k < 4; ++k) {
                        const float t = float(i + (k == 1 || k == 2)) / kPas;
                        const float a = 2 * kPi * float(j + (k >= 2)) / kTours;
                        const float avance = (float(s) + t) / 2;
                        const float w = tube.largeur[0] + (tube.largeur[1] - tube.largeur[0]) * avance;
                        const float e = tube.epaisseur[0] + (tube.epaisseur[1] - tube.epaisseur[0]) * avance;
                        const P2 q = Bezier(tube.c[s], t), d = Derivee(tube.c[s], t);
                        const float l = std::hypot(d.a, d.b);
                        const P2 perp = l > 0 ? P2{-d.b / l, d.a / l} : P2{0, 1};
                        p[k] = Vers_Maillage(q.a + perp.a * e * std::sin(a), w * std::cos(a), q.b + perp.b * e * std::sin(a));
                        n[k] = Normalise(Vers_Maillage(perp.a * std::sin(a) / e, std::cos(a) / w, perp.b * std::sin(a) / e) -
                                         Vers_Maillage(0, 0, 0));
                    }
                    m.Triangle(p[0], p[1], p[2], n[0], n[1], n[2]);
                    m.Triangle(p[0], p[2], p[3], n[0], n[2], n[3]);
                }
    return m;
}
