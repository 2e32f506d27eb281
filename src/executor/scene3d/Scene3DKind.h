// The SCENE3D kind's own steps in the creation template: the viewer with
// its scene, and what follows its registration.
#pragma once
#include <cstdint>

class QObject;
class QWidget;

// A viewer of 200 x 200 on a white background, owning a new scene.
QObject* Fabrique_Scene3D(QWidget* owner);
// The scene into its list; the first scene becomes the 3D target.
void Apres_Scene3D(QObject* viewer, int32_t n);
