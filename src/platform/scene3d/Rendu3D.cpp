/*
 * Draws a scene into a QImage through one hidden fixed-function GL context, made at the first use
 * and kept. Rendu_Scene3D sets the GL state anew for each picture, then has TDessin draw the sky
 * boxes, walk the tree and draw the gathered meshes. The walk draws lines and axes at once but
 * only collects triangles, moved into scene coordinates and grouped by material. Indexed meshes
 * and GL textures stay in two caches between pictures, and the Fin_De_Trame calls at the end
 * decide what is dropped. These shared objects have no lock.
 */
#include "platform/scene3d/Rendu3D.h"
#include "platform/scene3d/Maillage3D.h"
#include "platform/scene3d/Modele3DS.h"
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
    // The first attempt decides for good, failure included, so the application object must exist
    // before the first call.
    if (g.essaye)
        return g.f != nullptr;
    g.essaye = true;
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return false;
    // The application object is the parent and deletes the context with itself.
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
    // The surface takes the format the context really got, which can differ from the one asked
    // for, so that the two match.
    s->setFormat(c->format());
    s->create();
    if (!s->isValid() || !c->makeCurrent(s)) {
        delete s;
        delete c;
        return false;
    }
    auto* f = QOpenGLVersionFunctionsFactory::get<QOpenGLFunctions_2_1>(c);
    if (!f || !f->initializeOpenGLFunctions()) {
        // The context lets go of the surface before either is deleted.
        c->doneCurrent();
        delete s;
        delete c;
        return false;
    }
    // Filled only once every step has worked: a null f is how later calls know that there is no
    // GL.
    g.contexte = c;
    g.surface = s;
    g.f = f;
    return true;
}

// A mesh with each distinct vertex (position and normal) once, and the
// triangles' indices.
struct TIndexe {
    std::vector<TVec3> positions, normales, textures;
    std::vector<GLuint> indices;
};

TIndexe Indexe(const TMaillage3D& m)
{
    struct Cle {
        // Position, normal and the two texture coordinates. GL takes one index for all arrays, so
        // corners that differ in any of them must stay separate vertices.
        float v[8];
        // Compares bits, as the hash does: 0 and -0 stay two vertices, and a NaN equals itself, so
        // equal keys always have equal hashes.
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
        // Normales must be as long as Sommets; missing texture coordinates count as zero.
        const TVec3 p = m.Sommets[i], n = m.Normales[i];
        const TVec3 uv = i < m.Textures.size() ? m.Textures[i] : TVec3{};
        // The value offered is the index the vertex would get if it is new; for a known one the
        // stored index comes back. Two triangles of a flat square, with matching texture
        // coordinates, give 4 vertices and 6 indices.
        auto [it, nouveau] =
            vus.try_emplace(Cle{{p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y}}, GLuint(t.positions.size()));
        if (nouveau) {
            t.positions.push_back(p);
            t.normales.push_back(n);
            t.textures.push_back(uv);
        }
        t.indices.push_back(it->second);
    }
    return t;
}

// Meshes by the sizes that make them, kept while they are drawn.
struct TCache {
    struct Entree {
        TIndexe t;
        // 0 marks an entry just created and not yet filled, which is why the cache's own count
        // starts at 1.
        uint64_t trame = 0;
    };
    std::unordered_map<std::string, Entree> maillages;
    uint64_t trame = 1;

    // The key holds the kind and the sizes but neither placement nor material, so equal shapes
    // share one mesh. The reference returned stays good while entries are added, until
    // Fin_De_Trame erases some.
    const TIndexe& De(const TNoeud3D& n)
    {
        char cle[160];
        std::snprintf(cle, sizeof cle, "%d %a %a %a %a %a %a %a %a %a %a %a %a %d %d|", int(n.Sorte()), n.Taille.x,
                      n.Taille.y, n.Taille.z, n.Rayon, n.Hauteur, n.RayonBas, n.RayonHaut, n.GrandRayon, n.PetitRayon,
                      n.Extrusion, n.LargeurPlan, n.HauteurPlan, n.TuilesX, n.TuilesY);
        std::string k(cle);
        if (n.Sorte() == TSorte3D::TexteEspace)
            k += n.Texte;
        // An actor's mesh depends on the model and the blend, so each new moment makes a new
        // entry; paused actors at the same moment share one.
        if (n.Sorte() == TSorte3D::Acteur) {
            std::snprintf(cle, sizeof cle, "md2 %llu %d %d %a", (unsigned long long)(n.Modele ? n.Modele->Numero : 0), n.Lecture.Trame,
                          n.Lecture.Suivante, n.Lecture.Fraction());
            k += cle;
        }
        Entree& e = maillages[k];
        if (e.trame == 0)
            e.t = Indexe(Maillage_De(n));
        e.trame = trame;
        return e.t;
    }

    // A part of a loaded mesh, with texture coordinates by its normals when
    // the file gives none.
    const TIndexe& De(const TModele3DS& modele, size_t partie)
    {
        // Starts with a letter where the node keys start with a number, so the two kinds of key
        // cannot meet in the map.
        char cle[64];
        std::snprintf(cle, sizeof cle, "3ds %llu %zu", (unsigned long long)modele.Numero, partie);
        Entree& e = maillages[cle];
        if (e.trame == 0) {
            const TMaillage3D& m = modele.Parties[partie].Maillage;
            if (m.Textures.empty()) {
                // The loaded model is shared and constant, so the coordinates are laid on a copy.
                TMaillage3D copie = m;
                Plaque_Texture(copie);
                e.t = Indexe(copie);
            } else {
                e.t = Indexe(m);
            }
        }
        e.trame = trame;
        return e.t;
    }

    void Fin_De_Trame()
    {
        // Up to 512 meshes are kept even when not drawn. Beyond that only those of this picture
        // stay, however many they are; the count must rise after this comparison.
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

// The GL textures of the pictures drawn, by the pictures' cache keys; those
// not drawn in a frame are freed at its end.
class TTextures {
public:
    // Copies of a picture share its cache key and so one texture. A changed picture has a new key:
    // it is loaded again, and the old texture goes at the end of a picture that does not use it.
    // The context must be current.
    GLuint De(QOpenGLFunctions_2_1& f, const QImage& image)
    {
        Entree& e = textures[image.cacheKey()];
        e.vue = true;
        // GL never hands out the name 0, so it can mean not loaded yet.
        if (e.nom == 0)
            e.nom = Charge(f, image);
        return e.nom;
    }

    void Fin_De_Trame(QOpenGLFunctions_2_1& f)
    {
        for (auto i = textures.begin(); i != textures.end();) {
            if (!i->second.vue) {
                f.glDeleteTextures(1, &i->second.nom);
                i = textures.erase(i);
            } else {
                i->second.vue = false;
                ++i;
            }
        }
    }

private:
    struct Entree {
        GLuint nom = 0;
        bool vue = false;
    };

    static GLuint Charge(QOpenGLFunctions_2_1& f, const QImage& image)
    {
        GLint limite = 0;
        f.glGetIntegerv(GL_MAX_TEXTURE_SIZE, &limite);
        // This format has its bytes in the order R, G, B, A on every machine, as GL_RGBA with
        // GL_UNSIGNED_BYTE reads them. Scaling may change the proportions without harm, since
        // coordinates from 0 to 1 span the picture anyway: 8192 x 1024 under a limit of 4096
        // becomes 4096 x 1024.
        QImage i = image.convertToFormat(QImage::Format_RGBA8888);
        // A picture beyond the GL limit is scaled down to it.
        if (limite > 0 && (i.width() > limite || i.height() > limite))
            i = i.scaled(std::min(i.width(), int(limite)), std::min(i.height(), int(limite)), Qt::IgnoreAspectRatio,
                         Qt::SmoothTransformation);
        // GL's rows run upward.
        i = i.mirrored();
        GLuint nom = 0;
        f.glGenTextures(1, &nom);
        f.glBindTexture(GL_TEXTURE_2D, nom);
        f.glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        // Repeating is needed by coordinates outside 0 to 1, such as the negative ones that
        // Lit_MD2 stores.
        f.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        f.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
        f.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        f.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // Must be set before glTexImage2D, which then builds the smaller levels. Without them the
        // mipmap filter would leave the texture incomplete and GL would draw as if it were off.
        f.glTexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, GL_TRUE);
        f.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, i.width(), i.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, i.constBits());
        return nom;
    }

    std::unordered_map<qint64, Entree> textures;
};

TTextures& Textures()
{
    static TTextures* t = new TTextures;
    return *t;
}

// The picture a material draws with: none when its texture is off.
const QImage* Image_Du(const TMateriau3D& m)
{
    return m.Texture && !m.Image.isNull() ? &m.Image : nullptr;
}

// The objects of one material, in scene coordinates: drawn in one call.
struct TLot {
    TMateriau3D materiau;
    // Parallel arrays, one entry per vertex, all addressed by the same index.
    std::vector<TVec3> positions, normales, textures;
    std::vector<GLuint> indices;
};

// Row-vector matrices are GL's column-major layout as they stand.
const float* Gl_Matrice(const TMat4& m) { return &m.m[0][0]; }

// Serves for one picture: Ciels, then Noeud on the root, then Lots. It keeps references to the
// scene and pointers to its nodes, so the scene must not change meanwhile.
class TDessin {
public:
    TDessin(QOpenGLFunctions_2_1& f, const TScene3D& s, TMat4 vue) : f(f), scene(s), vue(vue) {}

    void Noeud(const TNoeud3D& n, const TMat4& parent)
    {
        // A hidden node hides everything below it, as the walk stops here.
        if (!n.Visible)
            return;
        const TMat4 m = n.Matrice_Locale() * parent;
        // A matrix refused here drops the whole subtree, since the children's matrices are
        // products with it.
        if (!Fini(m))
            return;
        if (n.Sorte() == TSorte3D::Lignes || n.Axes) {
            // Points and axes are in the node's own coordinates, so GL gets node to scene to view.
            // This matrix stays loaded, and Lots therefore loads the view again.
            f.glLoadMatrixf(Gl_Matrice(m * vue));
            if (n.Sorte() == TSorte3D::Lignes)
                Lignes(n);
            if (n.Axes)
                Axes();
        }
        if (n.Sorte() == TSorte3D::FormeLibre) {
            if (n.Forme)
                for (size_t i = 0; i < n.Forme->Parties.size(); ++i)
                    Maillage(Cache().De(*n.Forme, i), Materiau_Partie(n.Materiau, n.Forme->Parties[i]), m);
        } else if (n.Sorte() != TSorte3D::Lignes && n.Sorte() != TSorte3D::CielBoite) {
            Maillage(Cache().De(n), n.Materiau, m);
        }
        // Children get this node's scene matrix, so each matrix is computed once per picture.
        for (const TNoeud3D* e : n.Enfants())
            Noeud(*e, m);
    }

    // The meshes gathered by material, opaque ones first, with the view.
    void Lots()
    {
        f.glLoadMatrixf(Gl_Matrice(vue));
        // Opaque lots first, so that the transparent ones blend over finished pixels and are still
        // hidden by nearer opaque ones. Within each pass the lots keep the order in which their
        // materials were met.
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
                const QImage* image = Image_Du(l.materiau);
                if (image) {
                    f.glEnable(GL_TEXTURE_2D);
                    f.glBindTexture(GL_TEXTURE_2D, Textures().De(f, *image));
                    // The picture covers the lit colour by its own alpha, while the alpha of the
                    // result stays the material's, so Transparence still follows the diffuse
                    // alpha.
                    f.glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_DECAL);
                    f.glEnableClientState(GL_TEXTURE_COORD_ARRAY);
                    // The stride steps over z: only the first two numbers of each TVec3 are read.
                    f.glTexCoordPointer(2, GL_FLOAT, sizeof(TVec3), l.textures.data());
                }
                f.glVertexPointer(3, GL_FLOAT, 0, l.positions.data());
                f.glNormalPointer(GL_FLOAT, 0, l.normales.data());
                f.glDrawElements(GL_TRIANGLES, GLsizei(l.indices.size()), GL_UNSIGNED_INT, l.indices.data());
                f.glDisable(GL_BLEND);
                // Switched off again, so that a following lot without a picture does not read this
                // one's coordinates.
                if (image) {
                    f.glDisableClientState(GL_TEXTURE_COORD_ARRAY);
                    f.glDisable(GL_TEXTURE_2D);
                }
            }
    }

    // The sky boxes found, centred on the camera, without depth: drawn
    // before everything else.
    void Ciels(const TNoeud3D& racine, TVec3 camera)
    {
        // Only the pictures of the boxes found are used; their own placement plays no part.
        Trouve_Ciels(racine);
        if (ciels.empty())
            return;
        f.glLoadMatrixf(Gl_Matrice(vue));
        f.glDisable(GL_LIGHTING);
        f.glDisable(GL_DEPTH_TEST);
        f.glDisable(GL_CULL_FACE);
        f.glDisable(GL_FOG);
        // With no depth tested or written, whatever is drawn later covers the sky, even when it
        // lies farther away than the box.
        f.glDepthMask(GL_FALSE);
        f.glEnable(GL_TEXTURE_2D);
        f.glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
        constexpr float s = 100;
        // Each face: the direction toward it, its right and its up seen
        // from inside.
        struct Face {
            TVec3 vers, droite, haut;
        };
        // In the order of TFaceCiel, which also numbers FacesCiel; the two must change together.
        const Face faces[6] = {
            {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},    // top
            {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},  // bottom
            {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},  // left
            {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},    // right
            {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},   // front
            {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},   // back
        };
        for (const TNoeud3D* c : ciels)
            for (int k = 0; k < 6; ++k) {
                if (c->FacesCiel[k].isNull())
                    continue;
                f.glBindTexture(GL_TEXTURE_2D, Textures().De(f, c->FacesCiel[k]));
                const Face& x = faces[k];
                const TVec3 centre = camera + x.vers * s;
                // From the lower left, counter-clockwise as seen from inside. For the front face
                // the corners lie at (-100, -100, -100), (100, -100, -100), (100, 100, -100) and
                // (-100, 100, -100) from the camera. Pictures are flipped when loaded, so (0, 0)
                // is their lower left.
                const TVec3 coins[4] = {centre - x.droite * s - x.haut * s, centre + x.droite * s - x.haut * s,
                                        centre + x.droite * s + x.haut * s, centre - x.droite * s + x.haut * s};
                const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
                f.glBegin(GL_QUADS);
                for (int i = 0; i < 4; ++i) {
                    f.glTexCoord2fv(uv[i]);
                    f.glVertex3f(coins[i].x, coins[i].y, coins[i].z);
                }
                f.glEnd();
            }
        // Gives back the state that the meshes and lines rely on. The depth mask also matters to
        // the next picture, as glClear leaves the depth buffer alone while it is off.
        f.glDisable(GL_TEXTURE_2D);
        f.glDepthMask(GL_TRUE);
        f.glEnable(GL_DEPTH_TEST);
        f.glEnable(GL_CULL_FACE);
        f.glEnable(GL_LIGHTING);
        if (scene.Brouillard.Actif)
            f.glEnable(GL_FOG);
    }

private:
    void Trouve_Ciels(const TNoeud3D& n)
    {
        if (!n.Visible)
            return;
        if (n.Sorte() == TSorte3D::CielBoite)
            ciels.push_back(&n);
        for (const TNoeud3D* e : n.Enfants())
            Trouve_Ciels(*e);
    }

    // Appends a mesh in scene coordinates to the batch of its material.
    void Maillage(const TIndexe& t, const TMateriau3D& mat, const TMat4& m)
    {
        if (t.indices.empty())
            return;
        TLot* lot = nullptr;
        // A lot is added only when none matches, so at most one can be found here.
        for (TLot& l : lots)
            if (Meme_Materiau(l.materiau, mat))
                lot = &l;
        if (!lot) {
            // The pointer holds until the next push_back into lots, so it is not kept beyond this
            // call.
            lots.push_back({mat, {}, {}, {}, {}});
            lot = &lots.back();
        }
        // Normals through the inverse transpose (GL_NORMALIZE makes them
        // unit again); a matrix without inverse draws nothing.
        TMat4 inverse;
        // This happens with a scale of zero on one axis. A lot just added may stay empty, and Lots
        // passes over it.
        if (!Inverse(m, inverse))
            return;
        TMat4 normales;
        // An uneven scale would tilt the normals if they took the same matrix. With a scale of (2,
        // 1, 1) the slope (1, -1, 0) becomes (2, -1, 0), and its normal (1, 1, 0) must become
        // (0.5, 1, 0) to stay perpendicular.
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                normales.m[i][j] = inverse.m[j][i];
        // The mesh's indices count from 0: in a lot that already has 24 vertices, its index 0
        // becomes 24.
        const GLuint base = GLuint(lot->positions.size());
        for (size_t i = 0; i < t.positions.size(); ++i) {
            lot->positions.push_back(Transforme_Point(t.positions[i], m));
            lot->normales.push_back(Transforme_Vecteur(t.normales[i], normales));
            lot->textures.push_back(t.textures[i]);
        }
        for (GLuint i : t.indices)
            lot->indices.push_back(base + i);
    }

    static bool Meme_Materiau(const TMateriau3D& a, const TMateriau3D& b)
    {
        // Texture is compared only through Image_Du: switched on without a picture, it draws like
        // one switched off and can share the lot.
        return std::memcmp(a.Ambiante, b.Ambiante, sizeof a.Ambiante) == 0 &&
               std::memcmp(a.Diffuse, b.Diffuse, sizeof a.Diffuse) == 0 &&
               std::memcmp(a.Emission, b.Emission, sizeof a.Emission) == 0 && a.Transparence == b.Transparence &&
               Meme_Image(Image_Du(a), Image_Du(b));
    }

    static bool Meme_Image(const QImage* a, const QImage* b)
    {
        return a == b || (a && b && a->cacheKey() == b->cacheKey());
    }

    void Lignes(const TNoeud3D& n)
    {
        // The points themselves are not shown: one point draws nothing.
        if (n.Points.size() < 2)
            return;
        // Without lighting glColor sets the colour directly; with it the material would. It goes
        // back on below because the lots need it.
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
        // In the node's own units, so a scaled node has longer or shorter axes.
        constexpr float L = 1000;
        f.glDisable(GL_LIGHTING);
        f.glEnable(GL_LINE_STIPPLE);
        f.glLineStipple(1, 0xCCCC);
        f.glLineWidth(1);
        f.glBegin(GL_LINES);
        for (int axe = 0; axe < 3; ++axe)
            for (float s : {1.0f, -1.0f}) {
                float c[3] = {0, 0, 0}, p[3] = {0, 0, 0};
                // x comes out red, y green and z blue.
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
    std::vector<const TNoeud3D*> ciels;
};

// The camera's view: its placement in the scene, inverted.
TMat4 Vue(const TNoeud3D& camera)
{
    const TVec3 d = camera.Direction_Absolue(), h = camera.Haut_Absolu(), p = camera.Position_Absolue();
    // The up vector is made again from the other two, so the axes are perpendicular even when the
    // given up is not. The camera's scale plays no part.
    const TVec3 droite = Normalise(Vectoriel(d, h)), haut = Vectoriel(droite, d);
    // GL looks along -Z, hence the negated direction in the third row: a camera facing (0, 0, -1)
    // with up (0, 1, 0) gets the identity's axes.
    const TMat4 c = Matrice_Lignes(droite, haut, -d, p);
    TMat4 v;
    Inverse(c, v);
    return v;
}

} // namespace

bool Rendu3D_Disponible() { return Prepare(); }

// Gives a null image when the size is empty, GL is not available or the framebuffer fails.
QImage Rendu_Scene3D(const TScene3D& scene, QSize taille)
{
    if (taille.isEmpty() || !Prepare())
        return {};
    TGL& g = Gl();
    // Another user of GL in the program may have made its own context current since the last
    // picture.
    if (!g.contexte->makeCurrent(g.surface))
        return {};
    // The framebuffer is kept while the size stays the same; otherwise the old one is freed before
    // the new one is made.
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
    // For 800 x 600, n is 0.472, dx 0.5 and dy 0.375. One unit at distance 1 covers about 378
    // pixels both ways at any size, so a larger picture shows more of the scene, not a larger
    // scene.
    const float n = 9600.0f / (25.4f * cote);
    const float dx = 0.5f * float(w) / cote, dy = 0.5f * float(h) / cote;
    // Keeps points at any distance just inside the far limit: their depth tends to 1 - eps, while
    // the near plane gives -1.
    constexpr float eps = 2.4e-7f;
    const float projection[16] = {n / dx, 0, 0, 0, 0, n / dy, 0, 0, 0, 0, -1 + eps, -1, 0, 0, -(2 - eps) * n, 0};
    f.glMatrixMode(GL_PROJECTION);
    f.glLoadMatrixf(projection);
    f.glMatrixMode(GL_MODELVIEW);
    const TMat4 vue = Vue(scene.Camera());
    f.glLoadMatrixf(Gl_Matrice(vue));

    f.glEnable(GL_DEPTH_TEST);
    f.glDepthFunc(GL_LEQUAL);
    // Triangles must be counter-clockwise seen from outside, which is why Lit_MD2 reverses those
    // of its files.
    f.glEnable(GL_CULL_FACE);
    f.glCullFace(GL_BACK);
    f.glFrontFace(GL_CCW);
    f.glEnable(GL_NORMALIZE);
    f.glShadeModel(GL_SMOOTH);
    f.glDisable(GL_MULTISAMPLE);
    // The colours given for lines and axes must not leak into the materials.
    f.glDisable(GL_COLOR_MATERIAL);
    f.glEnable(GL_LIGHTING);
    const float ambiante[4] = {0.2f, 0.2f, 0.2f, 1}, noir[4] = {0, 0, 0, 1}, blanc[4] = {1, 1, 1, 1};
    f.glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambiante);
    const TVec3 l = scene.Lumiere().Position_Absolue();
    const float position[4] = {l.x, l.y, l.z, 1};
    f.glEnable(GL_LIGHT0);
    // GL moves the position by the matrix loaded at this call, so the view must be loaded already.
    // The last coordinate, 1, makes it a lamp at a point, not a direction.
    f.glLightfv(GL_LIGHT0, GL_POSITION, position);
    // The lamp adds no ambient light: that comes from the light model alone.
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
        // The context keeps its state between pictures, so fog left by an earlier scene must be
        // switched off.
        f.glDisable(GL_FOG);
    }
    f.glEnableClientState(GL_VERTEX_ARRAY);
    f.glEnableClientState(GL_NORMAL_ARRAY);
    TDessin dessin(f, scene, vue);
    dessin.Ciels(scene.Racine(), scene.Camera().Position_Absolue());
    f.glLoadMatrixf(Gl_Matrice(vue));
    dessin.Noeud(scene.Racine(), TMat4{});
    dessin.Lots();
    f.glDisableClientState(GL_VERTEX_ARRAY);
    f.glDisableClientState(GL_NORMAL_ARRAY);
    f.glFinish();
    // Only after Lots, which still uses the cached meshes and textures, and while the context is
    // current, since textures are deleted here.
    Cache().Fin_De_Trame();
    Textures().Fin_De_Trame(f);

    // GL's rows run upward: flipped into the picture's rows from the top.
    QImage image = g.fbo->toImage(true).convertToFormat(QImage::Format_RGB32);
    g.fbo->release();
    return image;
}
