#include "platform/scene3d/Rendu3D.h"
#include "platform/scene3d/Scene3D.h"

QImage Rendu_Scene3D(const TScene3D&, QSize) { return {}; }
bool Rendu3D_Disponible() { return false; }
