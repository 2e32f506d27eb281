#include "platform/scene3d/Scene3D.h"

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
    std::vector<const TTexteHUD*> textes;
    for (const QObject* o : children())
        if (auto* t = qobject_cast<const TTexteHUD*>(o))
            textes.push_back(t);
    return textes;
}
