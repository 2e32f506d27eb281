#include "platform/SharedPaletteStyle.h"

#include <QApplication>
#include <QStyleFactory>
#include <QStyleOption>

#include <vector>

namespace plat {

namespace {

// The sets of colours met lately; a program has few, so the oldest leaves
// when one more would pass the limit.
constexpr size_t kPalettesKept = 16;

std::vector<QPalette>& Palettes()
{
    static std::vector<QPalette> palettes;
    return palettes;
}

// Draws through body with the option's palette replaced by the shared one,
// then gives the option its own palette back: the caller's option is its
// own copy, made for this drawing.
template <class Body> void WithSharedPalette(const QStyleOption* option, Body body)
{
    if (!option) {
        body();
        return;
    }
    auto* o = const_cast<QStyleOption*>(option);
    const QPalette own = o->palette;
    o->palette = SharedPalette(own);
    body();
    o->palette = own;
}

} // namespace

QPalette SharedPalette(const QPalette& p)
{
    std::vector<QPalette>& palettes = Palettes();
    const QPalette* found = nullptr;
    for (const QPalette& e : palettes)
        if (e.isCopyOf(p)) {
            found = &e;
            break;
        }
    if (!found)
        for (const QPalette& e : palettes)
            if (e == p) {
                found = &e;
                break;
            }
    if (!found) {
        if (palettes.size() >= kPalettesKept)
            palettes.erase(palettes.begin());
        palettes.push_back(p);
        found = &palettes.back();
    }
    QPalette shared = *found;
    shared.setCurrentColorGroup(p.currentColorGroup());
    return shared;
}

SharedPaletteStyle::SharedPaletteStyle(QStyle* base)
    : QProxyStyle(base)
{
}

void SharedPaletteStyle::drawPrimitive(PrimitiveElement pe, const QStyleOption* option, QPainter* painter,
                                       const QWidget* widget) const
{
    WithSharedPalette(option, [&] { QProxyStyle::drawPrimitive(pe, option, painter, widget); });
}

void SharedPaletteStyle::drawControl(ControlElement ce, const QStyleOption* option, QPainter* painter,
                                     const QWidget* widget) const
{
    WithSharedPalette(option, [&] { QProxyStyle::drawControl(ce, option, painter, widget); });
}

void SharedPaletteStyle::drawComplexControl(ComplexControl cc, const QStyleOptionComplex* option,
                                            QPainter* painter, const QWidget* widget) const
{
    WithSharedPalette(option, [&] { QProxyStyle::drawComplexControl(cc, option, painter, widget); });
}

void InstallSharedPaletteStyle()
{
    if (dynamic_cast<SharedPaletteStyle*>(QApplication::style()))
        return;
    // A base of its own: the application deletes the style it replaces.
    QStyle* base = QStyleFactory::create(QApplication::style()->name());
    QApplication::setStyle(new SharedPaletteStyle(base));
}

} // namespace plat
