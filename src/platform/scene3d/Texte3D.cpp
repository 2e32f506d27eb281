// Extruded text: the outlines of the glyphs in DejaVu Sans, their caps cut
// into triangles by the GLU tessellator (no GL context needed), their
// sides as quads along each outline.
#include "platform/scene3d/Maillage3D.h"

#include <QFont>
#include <QPainterPath>
#include <QString>
#include <array>
#include <memory>
#include <GL/glu.h>

namespace {

// Longer texts keep their first characters in the picture: the mesh stays
// of a size that renders at once.
constexpr int kCaracteresMax = 500;

struct TCoupe {
    TMaillage3D* m;
    float z;
    bool devant;
    GLenum type = 0;
    std::vector<TVec3> sommets;
    std::vector<std::unique_ptr<GLdouble[]>> ajouts;

    void Fin()
    {
        const TVec3 n{0, 0, devant ? 1.0f : -1.0f};
        auto tri = [&](TVec3 a, TVec3 b, TVec3 c) { m->Triangle(a, b, c, n, n, n); };
        const auto& s = sommets;
        if (type == GL_TRIANGLES)
            for (size_t i = 0; i + 2 < s.size(); i += 3)
                tri(s[i], s[i + 1], s[i + 2]);
        else if (type == GL_TRIANGLE_STRIP)
            for (size_t i = 0; i + 2 < s.size(); ++i)
                tri(s[i], s[i + 1], s[i + 2]);
        else if (type == GL_TRIANGLE_FAN)
            for (size_t i = 1; i + 1 < s.size(); ++i)
                tri(s[0], s[i], s[i + 1]);
        sommets.clear();
    }
};

void APIENTRY Debut(GLenum type, void* d) { static_cast<TCoupe*>(d)->type = type; }
void APIENTRY Sommet(void* v, void* d)
{
    auto* c = static_cast<TCoupe*>(d);
    const auto* p = static_cast<const GLdouble*>(v);
    c->sommets.push_back({float(p[0]), float(p[1]), c->z});
}
void APIENTRY Fin(void* d) { static_cast<TCoupe*>(d)->Fin(); }
void APIENTRY Combine(GLdouble coords[3], void*[4], GLfloat[4], void** sortie, void* d)
{
    auto* c = static_cast<TCoupe*>(d);
    c->ajouts.emplace_back(new GLdouble[3]{coords[0], coords[1], coords[2]});
    *sortie = c->ajouts.back().get();
}

void Capuchon(TMaillage3D& m, const QList<QPolygonF>& contours, float z, bool devant)
{
    GLUtesselator* t = gluNewTess();
    if (!t)
        return;
    TCoupe coupe{&m, z, devant};
    using Rappel = void(APIENTRY*)();
    gluTessCallback(t, GLU_TESS_BEGIN_DATA, reinterpret_cast<Rappel>(Debut));
    gluTessCallback(t, GLU_TESS_VERTEX_DATA, reinterpret_cast<Rappel>(Sommet));
    gluTessCallback(t, GLU_TESS_END_DATA, reinterpret_cast<Rappel>(Fin));
    gluTessCallback(t, GLU_TESS_COMBINE_DATA, reinterpret_cast<Rappel>(Combine));
    gluTessProperty(t, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_NONZERO);
    gluTessNormal(t, 0, 0, 1);
    // The tessellator keeps the addresses: no reallocation after this.
    size_t total = 0;
    for (const QPolygonF& c : contours)
        total += size_t(c.size());
    std::vector<std::array<GLdouble, 3>> points;
    points.reserve(total);
    gluTessBeginPolygon(t, &coupe);
    for (const QPolygonF& c : contours) {
        gluTessBeginContour(t);
        for (const QPointF& p : c) {
            points.push_back({p.x(), p.y(), 0});
            gluTessVertex(t, points.back().data(), points.back().data());
        }
        gluTessEndContour(t);
    }
    gluTessEndPolygon(t);
    gluDeleteTess(t);
}

} // namespace

TMaillage3D Maillage_Texte(const std::string& utf8, float extrusion)
{
    TMaillage3D m;
    const QString texte = QString::fromStdString(utf8).left(kCaracteresMax);
    if (texte.isEmpty())
        return m;
    // Outlines at a large size, brought to an em of 1 with y up.
    constexpr qreal kTaille = 100;
    QFont police(QStringLiteral("DejaVu Sans"));
    police.setPixelSize(int(kTaille));
    QPainterPath chemin;
    chemin.addText(0, 0, police, texte);
    QTransform echelle;
    echelle.scale(1 / kTaille, -1 / kTaille);
    QList<QPolygonF> contours = chemin.toSubpathPolygons(echelle);
    for (QPolygonF& c : contours)
        if (c.size() > 1 && c.first() == c.last())
            c.removeLast();
    Capuchon(m, contours, 0, true);
    if (extrusion > 0) {
        Capuchon(m, contours, -extrusion, false);
        for (const QPolygonF& c : contours)
            for (qsizetype i = 0; i < c.size(); ++i) {
                const QPointF a = c[i], b = c[(i + 1) % c.size()];
                const TVec3 a0{float(a.x()), float(a.y()), 0}, b0{float(b.x()), float(b.y()), 0};
                const TVec3 a1{a0.x, a0.y, -extrusion}, b1{b0.x, b0.y, -extrusion};
                // Both windings: whichever faces out shows, whatever the
                // outline's orientation.
                m.Triangle(a0, b0, b1);
                m.Triangle(a0, b1, a1);
                m.Triangle(a0, b1, b0);
                m.Triangle(a0, a1, b1);
            }
    }
    return m;
}
