// The 2D scene kind (SCENE2D) as the kind table uses it, and the sprite
// operations that the commands and functions share.
#pragma once
#include <QColor>
#include <QImage>
#include <QString>
#include <cstdint>

class QObject;
class QWidget;
class TSprite;
class TSpriteBox;
struct TAdaptateur;

// The kind row's factory, its after-registration step (the first scene
// becomes the sprite target) and its adapters (STRETCH_ON and _OFF).
QObject* Fabrique_Scene2D(QWidget* owner);
void Apres_Scene2D(QObject* objet, int32_t n);
extern const TAdaptateur kAdaptScene2D;
// COLOR and the font commands on a scene: its background colour, the font
// of its background (used by SPRITE_TEXT).
void Couleur_Scene2D(QObject* objet, const QColor& c);
struct TPoliceGenre;
extern const TPoliceGenre kPoliceScene2D;
// FILE_LOAD and FILE_SAVE of a scene: its background picture, BMP.
int32_t Charge_Scene2D(QObject* objet, const QString& nom);
int32_t Sauve_Scene2D(QObject* objet, const QString& nom);

// The scene of window object n, nullptr when n is no SCENE2D.
TSpriteBox* Scene_2D(int32_t n);
// The sprite in slot s, nullptr when none.
TSprite* Sprite_De(int32_t s);
// Redraws the scene of sprite s.
void Redessine_Scene_Du_Sprite(int32_t s);
// AndImage from OrImage: white where a pixel has the transparent colour,
// black elsewhere.
void Construit_Masque(TSprite& sprite);
