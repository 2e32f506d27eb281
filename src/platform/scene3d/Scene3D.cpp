/*
 * Steps the node tree below the root by the elapsed time, raises the shared generation counter if
 * a picture changed, then signals the progress.
 */
#include "platform/scene3d/Scene3D.h"

namespace {

// Steps the animations of n and its descendants; true when a picture
// changed.
bool Avance_Acteurs(TNoeud3D& n, double secondes)
{
    bool change = n.Modele && n.Lecture.Avance(secondes, *n.Modele);
    // The recursive call stands left of ||, so a child is stepped even when change is already
    // true.
    for (TNoeud3D* e : n.Enfants())
        change = Avance_Acteurs(*e, secondes) || change;
    return change;
}

} // namespace

void TScene3D::Progresse(double secondes)
{
    if (Avance_Acteurs(*racine, secondes))
        ++TNoeud3D::Generation;
    // Emitted last, so directly connected slots find the animations already stepped.
    emit Progression(secondes);
}

TScene3D::TScene3D(QObject* proprietaire)
    : QObject(proprietaire),
      racine(std::make_unique<TNoeud3D>(TSorte3D::Factice)),
      camera(std::make_unique<TNoeud3D>(TSorte3D::Camera)),
      lumiere(std::make_unique<TNoeud3D>(TSorte3D::Lumiere)),
      point(std::make_unique<TNoeud3D>(TSorte3D::Factice))
{
    camera->Position = {0, 0, 5};
    lumiere->Position = {0, 0, 5};
}

TScene3D::~TScene3D() = default;

std::vector<const TTexteHUD*> TScene3D::Textes_HUD() const
{
    // children() holds direct children only, in the order they were attached.
    std::vector<const TTexteHUD*> textes;
    for (const QObject* o : children())
        if (auto* t = qobject_cast<const TTexteHUD*>(o))
            textes.push_back(t);
    return textes;
}
