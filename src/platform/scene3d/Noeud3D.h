// A node of a 3D scene: its placement relative to its parent, its kind with
// the kind's sizes, its material and its place in the tree. Tree links do
// not own: whoever made a node frees it, and freeing a node takes it out of
// its parent and leaves its children without a parent (drawn nowhere).
//
// Conventions: a new node faces Direction (0, 0, 1) with Up (0, 1, 0); its
// local matrix has the rows (Up x Direction) * sx, Up * sy, Direction * sz
// and Position. The angle setters turn Up and Direction by the new angle
// minus the stored one, right-handed: pitch about Direction x Up, turn
// about Up, roll about Direction. A camera looks along its Direction, which
// starts at (0, 0, -1).
#pragma once
#include "platform/scene3d/Collision3D.h"
#include "platform/scene3d/Element3D.h"
#include "platform/scene3d/ModeleMD2.h"
#include "platform/scene3d/Vecteur3D.h"
#include <QImage>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct TModele3DS;

enum class TSorte3D : uint8_t {
    Factice,       // a dummy cube: a node that only groups and places
    Cube,          // CubeWidth, CubeHeight, CubeDepth: Taille
    Sphere,        // Rayon
    Cone,          // Hauteur, RayonBas
    Tore,          // GrandRayon, PetitRayon
    Cylindre,      // Hauteur, RayonBas, RayonHaut
    Dodecaedre,
    Theiere,
    TexteEspace,   // Texte, Extrusion
    Lignes,        // Points, LargeurLigne, CouleurLigne
    FormeLibre,    // a mesh loaded from a file
    Acteur,        // an animated mesh
    SpriteHUD,
    CielBoite,     // a sky box
    Terrain,
    Plan,          // LargeurPlan x HauteurPlan in XY, facing +Z; TuilesX, TuilesY
    Camera,
    Lumiere,
};

struct TMateriau3D {
    float Ambiante[4] = {0.2f, 0.2f, 0.2f, 1};
    float Diffuse[4] = {0.8f, 0.8f, 0.8f, 1};
    float Emission[4] = {0, 0, 0, 1};
    bool Texture = false;       // texture switched on
    bool Transparence = false;  // blended by the diffuse alpha
    // The texture's picture: repeated, mipmapped, replacing the lit colour.
    // A texture switched on without a picture draws as none.
    QImage Image;
};

// The faces of a sky box, in the order of its pictures.
enum TFaceCiel : uint8_t { CielHaut, CielBas, CielGauche, CielDroite, CielAvant, CielArriere };

class TNoeud3D : public TElement3D {
public:
    explicit TNoeud3D(TSorte3D sorte);
    ~TNoeud3D() override;
    TNoeud3D(const TNoeud3D&) = delete;
    TNoeud3D& operator=(const TNoeud3D&) = delete;

    TSorte3D Sorte() const { return sorte; }

    // The tree. A new parent keeps the node's own placement values, which
    // are from then on relative to it. nullptr: no parent.
    void Attache(TNoeud3D* parent);
    TNoeud3D* Parent() const { return parent; }
    const std::vector<TNoeud3D*>& Enfants() const { return enfants; }
    // True when o is this node or one of its ancestors.
    bool Descend_De(const TNoeud3D* o) const;

    // Placement, in the parent's coordinates.
    TVec3 Position{0, 0, 0};
    TVec3 Direction{0, 0, 1};
    TVec3 Haut{0, 1, 0};
    TVec3 Echelle{1, 1, 1};
    float Tangage() const { return tangage; }
    float Lacet() const { return lacet; }
    float Roulis() const { return roulis; }
    // The absolute angles: the node turns by the difference from the stored
    // angle, which is kept normalised to (-180, 180].
    void Pose_Tangage(float degres);
    void Pose_Lacet(float degres);
    void Pose_Roulis(float degres);
    // Relative turns that leave the stored angles alone.
    void Tourne_Tangage(float degres);
    void Tourne_Lacet(float degres);
    void Tourne_Roulis(float degres);
    // Position += Direction * distance.
    void Avance(float distance);
    // Turns the node to face cible (scene coordinates) with the part of
    // haut (scene coordinates) perpendicular to the new direction as its up
    // vector. Aiming at its own position changes nothing; a direction
    // parallel to haut keeps the previous up.
    void Pointe_Vers(TVec3 cible, TVec3 haut);

    TMat4 Matrice_Locale() const;
    TMat4 Matrice_Absolue() const;
    TVec3 Position_Absolue() const;
    TVec3 Direction_Absolue() const;
    TVec3 Haut_Absolu() const;

    // Kind data.
    bool Visible = true;
    bool Axes = false;  // a dummy cube shows its axes
    int32_t Tag = 0;
    TMateriau3D Materiau;
    TVec3 Taille{1, 1, 1};
    float Rayon = 0.5f;
    float Hauteur = 1;
    float RayonBas = 0.5f, RayonHaut = 0.5f;
    float GrandRayon = 0.4f, PetitRayon = 0.1f;
    std::string Texte;  // UTF-8
    float Extrusion = 0;
    std::vector<TVec3> Points;
    float LargeurLigne = 2;
    float CouleurLigne[4] = {1, 1, 1, 1};
    float LargeurPlan = 1, HauteurPlan = 1;
    int32_t TuilesX = 1, TuilesY = 1;
    // A sky box's face pictures, seen upright from inside: front -Z, back
    // +Z, left -X, right +X, top +Y, bottom -Y. Null: the face is not drawn.
    QImage FacesCiel[6];
    // The collision manager (its number, 0 for none) and the shape the node
    // is tested by.
    uint64_t Gestionnaire = 0;
    TModeCollision ModeCollision = TModeCollision::Aucun;
    // An actor's loaded model: its animations and frames, the model itself
    // (never changed once read) and its playback.
    int32_t Animations = 0, Trames = 0;
    std::shared_ptr<const TModeleMD2> Modele;
    TLecture3D Lecture;
    // A mesh's loaded model (never changed once read); null while empty.
    std::shared_ptr<const TModele3DS> Forme;

    // Raised by every change that the picture shows (placement, sizes, the
    // tree): the viewers compare it.
    static uint64_t Generation;

private:
    void Detache_Enfants();
    TSorte3D sorte;
    TNoeud3D* parent = nullptr;
    std::vector<TNoeud3D*> enfants;
    float tangage = 0, lacet = 0, roulis = 0;
};

// degrees normalised to (-180, 180].
float Angle_Normalise(float degres);
