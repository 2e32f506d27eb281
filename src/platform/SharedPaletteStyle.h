// The application's style: the platform's own, drawing every control with
// one shared palette per set of colours.
//
// The style keeps the pictures it draws (button faces, frames) in Qt's
// pixmap cache under a name that holds the palette's identity, and every
// control whose window has colours of its own gets a palette of its own,
// even when its colours equal its neighbours'. Each control created then
// added a name to the cache's index of names, which the cache never
// empties: about a quarter of a kilobyte for every control created and
// deleted. Drawn with the shared palette of equal colours, controls find
// the cached pictures of those drawn before them.
#pragma once
#include <QPalette>
#include <QProxyStyle>

namespace plat {

class SharedPaletteStyle final : public QProxyStyle {
public:
    explicit SharedPaletteStyle(QStyle* base);
    void drawPrimitive(PrimitiveElement pe, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement ce, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl cc, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
};

// The shared palette with the colours of p (and p's current colour group):
// the same identity for every palette of equal colours, among the few last
// sets of colours met.
QPalette SharedPalette(const QPalette& p);

// Makes a SharedPaletteStyle over the current style the application's style.
void InstallSharedPaletteStyle();

} // namespace plat
