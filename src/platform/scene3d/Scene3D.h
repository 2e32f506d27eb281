// A 3D scene: the objects that every scene has (camera, light, the root
// dummy cube that receives the program's objects, the point the camera
// aims at), its fog and background, and the head-up texts printed into it.
// The scene owns those parts; the program's objects are owned by their
// table slots and only hang below the root.
#pragma once
#include "platform/scene3d/Noeud3D.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>
#include <vector>

struct TBrouillard3D {
    bool Actif = false;
    float Debut = 10, Fin = 1000;  // linear, distances from the camera
    float Couleur[3] = {0, 0, 0};
};

// The font of head-up texts: a size in points at 96 DPI, DejaVu Sans.
class TPoliceHUD final : public QObject {
    Q_OBJECT
public:
    explicit TPoliceHUD(QObject* proprietaire) : QObject(proprietaire) {}
    int Taille = 7;
};

// One head-up text: drawn over the picture, its top-left corner at X, Y
// pixels from the viewer's top-left corner.
class TTexteHUD final : public QObject {
    Q_OBJECT
public:
    explicit TTexteHUD(QObject* proprietaire) : QObject(proprietaire) { ++TNoeud3D::Generation; }
    ~TTexteHUD() override { ++TNoeud3D::Generation; }
    QString Texte;
    float X = 0, Y = 0;
    QColor Couleur = Qt::black;
    QPointer<TPoliceHUD> Police;
};

class TScene3D final : public QObject {
    Q_OBJECT
public:
    explicit TScene3D(QObject* proprietaire = nullptr);
    ~TScene3D() override;

    TNoeud3D& Racine() { return *racine; }
    TNoeud3D& Camera() { return *camera; }
    TNoeud3D& Lumiere() { return *lumiere; }
    TNoeud3D& Point() { return *point; }
    const TNoeud3D& Racine() const { return *racine; }
    const TNoeud3D& Camera() const { return *camera; }
    const TNoeud3D& Lumiere() const { return *lumiere; }

    TBrouillard3D Brouillard;
    const TGestionnaireCollision3D Collisions;
    QColor Fond = Qt::white;

    // The head-up texts, in the order they were printed.
    std::vector<const TTexteHUD*> Textes_HUD() const;

    // Advances the scene by the time elapsed since the last frame.
    // Actors step their animations first.
    void Progresse(double secondes);

signals:
    void Progression(double secondes);

private:
    std::unique_ptr<TNoeud3D> racine, camera, lumiere, point;
};
