#include "platform/scene3d/Rendu3D.h"
#include "platform/scene3d/Maillage3D.h"
#include "platform/scene3d/Scene3D.h"

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions_2_1>
#include <QOpenGLVersionFunctionsFactory>
#include <QSurfaceFormat>
#include <cstdio>
#include <cstring>
#include <memory>
#include <unordered_map>

namespace {

struct TGL {
    bool essaye = false;
    QOpenGLContext* contexte = nullptr;
    QOffscreenSurface* surface = nullptr;
    QOpenGLFunctions_2_1* f = nullptr;
    std::unique_ptr<QOpenGLFramebufferObject> fbo;
};

// Never freed: the context goes with the application, and a framebuffer
// object must not outlive it.
TGL& Gl()
{
    static TGL* g = new TGL;
    return *g;
}

bool Prepare()
{
    TGL& g = Gl();
    if (g.essaye)
        return g.f != nullptr;
    g.essaye = true;
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return false;
    auto* c = new QOpenGLContext(QCoreApplication::instance());
    // Fixed-function GL: a 2.1 context (the offscreen platform's GLX
    // contexts report the version asked for).
    QSurfaceFormat format;
    format.setVersion(2, 1);
    format.setDepthBufferSize(24);
    format.setSamples(0);
    c->setFormat(format);
    if (!c->create()) {
        delete c;
        return false;
    }
    auto* s = new QOffscreenSurface;
    s->setFormat(c->format());
    s->create();
    if (!s->isValid() || !c->makeCurrent(s)) {
        delete s;
        delete c;
        return false;
    }
    auto* f = QOpenGLVersionFunctionsFactory::get<QOpenGLFunctions_2_1>(c);
    if (!f || !f->initializeOpenGLFunctions()) {
        c->doneCurrent();
        delete s;
        delete c;
        return false;
    }
    g.contexte = c;
    g.surface = s;
    g.f = f;
    return true;
}

// A mesh with each distinct vertex (position and normal) once, and the
// triangles' indices.
struct TIndexe {
    std::vector<TVec3> positions, normales;
    std::vector<GLuint> indices;
};

TIndexe Indexe(const TMaillage3D& m)
{
    struct Cle {
        float v[6];
        bool operator==(const Cle& o) const { return std::memcmp(v, o.v, sizeof v) == 0; }
    };
    struct Hache {
        size_t operator()(const Cle& c) const
        {
            size_t h = 0;
            for (float x : c.v) {
                uint32_t b;
                std::memcpy(&b, &x, 4);
                h = h * 1000003u ^ b;
            }
            return h;
        }
    };
    TIndexe t;
    std::unordered_map<Cle, GLuint, Hache> vus;
    t.indices.reserve(m.Sommets.size());
    for (size_t i = 0; i < m.Sommets.size(); ++i) {
        const TVec3 p = m.Sommets[i], n = m.Normales[i];
        auto [it, nouveau] = vus.try_emplace(Cle{{p.x, p.y, p.z, n.x, n.y, n.z}}, GLuint(t.positions.size()));
        if (nouveau) {
            t.positions.push_back(p);
            t.normales.push_back(n);
        }
        t.indices.push_back(it->second);
    }
    return t;
}

// Meshes by the sizes that make them, kept while they are drawn.
struct TCache {
    struct Entree {
        TIndexe t;
        uint64_t trame = 0;
    };
    std::unordered_map<std::string, Entree> maillages;
    uint64_t trame = 1;

    const TIndexe& De(const TNoeud3D& n)
    {
        char cle[160];
        std::snprintf(cle, sizeof cle, "%d %a %a %a %a %a %a %a %a %a %a %a %a %d %d|", int(n.Sorte()), n.Taille.x,
                      n.Taille.y, n.Taille.z, n.Rayon, n.Hauteur, n.RayonBas, n.RayonHaut, n.GrandRayon, n.PetitRayon,
                      n.Extrusion, n.LargeurPlan, n.HauteurPlan, n.TuilesX, n.TuilesY);
        std::string k(cle);
        if (n.Sorte() == TSorte3D::TexteEspace)
            k += n.Texte;
        Entree& e = maillages[k];
        if (e.trame == 0)
            e.t = Indexe(Maillage_De(n));
        e.trame = trame;
        return e.t;
    }

    void Fin_De_Trame()
    {
        if (maillages.size() > 512)
            for (auto i = maillages.begin(); i != maillages.end();)
                i = i->second.trame == trame ? std::next(i) : maillages.erase(i);
        ++trame;
    }
};

TCache& Cache()
{
    static TCache* c = new TCache;
    return *c;
}

// The objects of one material, in scene coordinates: drawn in one call.
struct TLot {
    TMateriau3D materiau;
    std::vector<TVec3> positions, normales;
    std::vector<GLuint> indices;
};

// Row-vector matrices are GL's column-major layout as they stand.
const float* Gl_Matrice(const TMat4& m) { return &m.m[0][0]; }

class TDessin {
public:
    TDessin(QOpenGLFunctions_2_1& f, const TScene3D& s, TMat4 vue) : f(f), scene(s), vue(vue) {}

    void Noeud(const TNoeud3D& n, const TMat4& parent)
    {
        if (!n.Visible)
            return;
        const TMat4 m = n.Matrice_Locale() * parent;
        if (!Fini(m))
            return;
        if (n.Sorte() == TSorte3D::Lignes || n.Axes) {
            f.glLoadMatrixf(Gl_Matrice(m * vue));
            if (n.Sorte() == TSorte3D::Lignes)
                Lignes(n);
            if (n.Axes)
                Axes();
        }
        if (n.Sorte() != TSorte3D::Lignes && n.Sorte() != TSorte3D::CielBoite)
            Maillage(n, m);
        for (const TNoeud3D* e : n.Enfants())
            Noeud(*e, m);
    }

    // The meshes gathered by material, opaque ones first, with the view.
    void Lots()
    {
        f.glLoadMatrixf(Gl_Matrice(vue));
        for (bool transparents : {false, true})
            for (const TLot& l : lots) {
                if (l.materiau.Transparence != transparents || l.indices.empty())
                    continue;
                f.glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, l.materiau.Ambiante);
                f.glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, l.materiau.Diffuse);
                f.glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, l.materiau.Emission);
                if (transparents) {
                    f.glEnable(GL_BLEND);
                    f.glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
                }
                f.glVertexPointer(3, GL_FLOAT, 0, l.positions.data());
                f.glNormalPointer(GL_FLOAT, 0, l.normales.data());
                f.glDrawElements(GL_TRIANGLES, GLsizei(l.indices.size()), GL_UNSIGNED_INT, l.indices.data());
                f.glDisable(GL_BLEND);
            }
    }

private:
    // Appends n's mesh in scene coordinates to the batch of its material.
    void Maillage(const TNoeud3D& n, const TMat4& m)
    {
        const TIndexe& t = Cache().De(n);
        if (t.indices.empty())
            return;
        const TMateriau3D& mat = n.Materiau;
        TLot* lot = nullptr;
        for (TLot& l : lots)
            if (Meme_Materiau(l.materiau, mat))
                lot = &l;
        if (!lot) {
            lots.push_back({mat, {}, {}, {}});
            lot = &lots.back();
        }
        // Normals through the inverse transpose (GL_NORMALIZE makes them
        // unit again); a matrix without inverse draws nothing.
        TMat4 inverse;
        if (!Inverse(m, inverse))
            return;
        TMat4 normales;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                normales.m[i][j] = inverse.m[j][i];
        const GLuint base = GLuint(lot->positions.size());
        for (size_t i = 0; i < t.positions.size(); ++i) {
            lot->positions.push_back(Transforme_Point(t.positions[i], m));
            lot->normales.push_back(Transforme_Vecteur(t.normales[i], normales));
        }
        for (GLuint i : t.indices)
            lot->indices.push_back(base + i);
    }

    static bool Meme_Materiau(const TMateriau3D& a, const TMateriau3D& b)
    {
        return std::memcmp(a.Ambiante, b.Ambiante, sizeof a.Ambiante) == 0 &&
               std::memcmp(a.Diffuse, b.Diffuse, sizeof a.Diffuse) == 0 &&
               std::memcmp(a.Emission, b.Emission, sizeof a.Emission) == 0 && a.Transparence == b.Transparence;
    }

    void Lignes(const TNoeud3D& n)
    {
        // The points themselves are not shown: one point draws nothing.
        if (n.Points.size() < 2)
            return;
        f.glDisable(GL_LIGHTING);
        f.glColor4fv(n.CouleurLigne);
        f.glLineWidth(n.LargeurLigne);
        f.glBegin(GL_LINE_STRIP);
        for (const TVec3& p : n.Points)
            f.glVertex3f(p.x, p.y, p.z);
        f.glEnd();
        f.glEnable(GL_LIGHTING);
    }

    // The three axes through the origin, dotted: the positive half of each
    // in full colour, the negative half in half.
    void Axes()
    {
        constexpr float L = 1000;
        f.glDisable(GL_LIGHTING);
        f.glEnable(GL_LINE_STIPPLE);
        f.glLineStipple(1, 0xCCCC);
        f.glLineWidth(1);
        f.glBegin(GL_LINES);
        for (int axe = 0; axe < 3; ++axe)
            for (float s : {1.0f, -1.0f}) {
                float c[3] = {0, 0, 0}, p[3] = {0, 0, 0};
                c[axe] = s > 0 ? 1.0f : 0.5f;
                p[axe] = s * L;
                f.glColor3fv(c);
                f.glVertex3f(0, 0, 0);
                f.glVertex3fv(p);
            }
        f.glEnd();
        f.glDisable(GL_LINE_STIPPLE);
        f.glEnable(GL_LIGHTING);
    }

    QOpenGLFunctions_2_1& f;
    const TScene3D& scene;
    TMat4 vue;
    std::vector<TLot> lots;
};

// The camera's view: its placement in the scene, inverted.
TMat4 Vue(const TNoeud3D& camera)
{
    const TVec3 d = camera.Direction_Absolue(), h = camera.Haut_Absolu(), p = camera.Position_Absolue();
    const TVec3 droite = Normalise(Vectoriel(d, h)), haut = Vectoriel(droite, d);
    const TMat4 c = Matrice_Lignes(droite, haut, -d, p);
    TMat4 v;
    Inverse(c, v);
    return v;
}

} // namespace

bool Rendu3D_Disponible() { return Prepare(); }

QImage Rendu_Scene3D(const TScene3D& scene, QSize taille)
{
    if (taille.isEmpty() || !Prepare())
        return {};
    TGL& g = Gl();
    if (!g.contexte->makeCurrent(g.surface))
        return {};
    if (!g.fbo || g.fbo->size() != taille) {
        g.fbo.reset();
        g.fbo = std::make_unique<QOpenGLFramebufferObject>(taille, QOpenGLFramebufferObject::Depth);
    }
    if (!g.fbo->isValid() || !g.fbo->bind())
        return {};
    QOpenGLFunctions_2_1& f = *g.f;
    const int w = taille.width(), h = taille.height();
    f.glViewport(0, 0, w, h);
    const QColor fond = scene.Fond;
    f.glClearColor(float(fond.redF()), float(fond.greenF()), float(fond.blueF()), 1);
    f.glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // Infinite perspective of focal length 50 at 96 DPI: the near plane and
    // a half-extent of 0.5 along the longer side, whatever the size.
    const float cote = float(std::max(w, h));
    const float n = 9600.0f / (25.4f * cote);
    const float dx = 0.5f * float(w) / cote, dy = 0.5f * float(h) / cote;
    constexpr float eps = 2.4e-7f;
    const float projection[16] = {n / dx, 0, 0, 0, 0, n / dy, 0, 0, 0, 0, -1 + eps, -1, 0, 0, -(2 - eps) * n, 0};
    f.glMatrixMode(GL_PROJECTION);
    f.glLoadMatrixf(projection);
    f.glMatrixMode(GL_MODELVIEW);
    const TMat4 vue = Vue(scene.Camera());
    f.glLoadMatrixf(Gl_Matrice(vue));

    f.glEnable(GL_DEPTH_TEST);
    f.glDepthFunc(GL_LEQUAL);
    f.glEnable(GL_CULL_FACE);
    f.glCullFace(GL_BACK);
    f.glFrontFace(GL_CCW);
    f.glEnable(GL_NORMALIZE);
    f.glShadeModel(GL_SMOOTH);
    f.glDisable(GL_MULTISAMPLE);
    f.glDisable(GL_COLOR_MATERIAL);
    f.glEnable(GL_LIGHTING);
    const float ambiante[4] = {0.2f, 0.2f, 0.2f, 1}, noir[4] = {0, 0, 0, 1}, blanc[4] = {1, 1, 1, 1};
    f.glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambiante);
    const TVec3 l = scene.Lumiere().Position_Absolue();
    const float position[4] = {l.x, l.y, l.z, 1};
    f.glEnable(GL_LIGHT0);
    f.glLightfv(GL_LIGHT0, GL_POSITION, position);
    f.glLightfv(GL_LIGHT0, GL_AMBIENT, noir);
    f.glLightfv(GL_LIGHT0, GL_DIFFUSE, blanc);
    f.glLightfv(GL_LIGHT0, GL_SPECULAR, blanc);
    const TBrouillard3D& b = scene.Brouillard;
    if (b.Actif) {
        f.glEnable(GL_FOG);
        f.glFogi(GL_FOG_MODE, GL_LINEAR);
        f.glFogf(GL_FOG_START, b.Debut);
        f.glFogf(GL_FOG_END, b.Fin);
        const float couleur[4] = {b.Couleur[0], b.Couleur[1], b.Couleur[2], 1};
        f.glFogfv(GL_FOG_COLOR, couleur);
    } else {
        f.glDisable(GL_FOG);
    }
    f.glEnableClientState(GL_VERTEX_ARRAY);
    f.glEnableClientState(GL_NORMAL_ARRAY);
    TDessin dessin(f, scene, vue);
    dessin.Noeud(scene.Racine(), TMat4{});
    dessin.Lots();
    f.glDisableClientState(GL_VERTEX_ARRAY);
    f.glDisableClientState(GL_NORMAL_ARRAY);
    f.glFinish();
    Cache().Fin_De_Trame();

    QImage image = g.fbo->toImage(false).convertToFormat(QImage::Format_RGB32);
    g.fbo->release();
    return image;
}
