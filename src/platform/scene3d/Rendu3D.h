// The renderer of 3D scenes: fixed-function OpenGL into a framebuffer
// object of one shared context on an offscreen surface. Without a GL
// context (no display) every call answers a null picture.
#pragma once
#include <QImage>
#include <QSize>

class TScene3D;

// Renders scene as its camera sees it into a picture of the given size.
QImage Rendu_Scene3D(const TScene3D& scene, QSize taille);
// True when a GL context could be made (tried once).
bool Rendu3D_Disponible();
