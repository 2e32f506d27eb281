/*
 * Turns a target number into the image, pen, brush and pen position that drawing commands work on.
 * Surface_2D takes the current target, Surface_De_Objet finds its row in kSortes, and that row's
 * function fills a TSurface2D. Callers draw through its canvas and then call Surface_Changee,
 * which goes through the shown pointer: forms and pictures schedule a repaint, while a glyph,
 * drawn on a copy, is set back on its button. Glyph pens and brushes persist between commands in a
 * map keyed by button.
 */
#include "executor/drawing/Surface2D.h"

#include "core/DObjOS.h"
#include "core/Error.h"
#include "core/Form1.h"
#include "core/MainWindow.h"
#include "core/ObjetsWindows.h"
#include "core/ObjetsWindowsClasses.h"
#include "executor/Common.h"
#include "executor/windows/KindWidgets.h"
#include "platform/Refresh.h"

#include <unordered_map>

namespace {

void Montre_Vue(TSurface2D& s) { plat::ScheduleRepaint(s.view); }

// FORM and PICTURE: the surface's backing image.
bool Surface_Image(QObject* objet, TSurface2D& s)
{
    // A null or differently classed object makes the cast null, and s is then left unfilled.
    auto* surface = dynamic_cast<TSurfaceImage*>(objet);
    if (!surface)
        return false;
    s.image = &surface->Canvas();
    s.pen = &surface->Pen;
    s.brush = &surface->Brush;
    s.penPos = &surface->PenPos;
    s.view = surface;
    s.size = surface->size();
    s.shown = Montre_Vue;
    return true;
}

// A glyph's pen, brush and pen position, kept beside its button.
struct TEtatGlyphe {
    QPen pen{Qt::black, 1, Qt::SolidLine};
    QBrush brush{Qt::white, Qt::SolidPattern};
    QPoint pos;
};

TEtatGlyphe& Etat_Glyphe(QObject* bouton)
{
    // Entries appear on first use, with a black 1-pixel pen and a white brush. References into the
    // map stay valid when other buttons are added.
    static std::unordered_map<const QObject*, TEtatGlyphe> etats;
    auto it = etats.find(bouton);
    if (it == etats.end()) {
        it = etats.emplace(bouton, TEtatGlyphe{}).first;
        // Without this, a new button allocated at the same address would inherit the destroyed
        // button's pen and brush.
        QObject::connect(bouton, &QObject::destroyed, [](QObject* o) { etats.erase(o); });
    }
    return it->second;
}

void Montre_Glyphe(TSurface2D& s)
{
    if (auto* b = dynamic_cast<TBoutonImage*>(s.object))
        b->SetGlyph(s.tampon);
}

// BUTTON_PICTURE: a copy of the glyph, set back as the button's glyph.
bool Surface_Glyphe(QObject* objet, TSurface2D& s)
{
    auto* b = dynamic_cast<TBoutonImage*>(objet);
    if (!b)
        return false;
    TEtatGlyphe& e = Etat_Glyphe(b);
    s.tampon = b->Glyph();
    // Points inside s itself, so a filled glyph surface must be passed by reference: a copy's
    // image would still point at the first one's buffer.
    s.image = &s.tampon;
    s.pen = &e.pen;
    s.brush = &e.brush;
    s.penPos = &e.pos;
    s.view = b;
    s.size = s.tampon.size();
    s.shown = Montre_Glyphe;
    return true;
}

struct TSorteSurface {
    int32_t kind;
    bool (*prend)(QObject* objet, TSurface2D& s);
};

constexpr TSorteSurface kSortes[] = {
    {7, Surface_Image}, // FORM
    {9, Surface_Image}, // PICTURE
    {25, Surface_Glyphe}, // BUTTON_PICTURE
};

} // namespace

bool Sorte_Cible_2D(int32_t kind)
{
    if (kind == 0)
        return true;
    for (const TSorteSurface& r : kSortes)
        if (r.kind == kind)
            return true;
    return false;
}

bool Surface_De_Objet(int32_t n, TSurface2D& s)
{
    // Clears whatever an earlier use left, so a failure returns no stale pointers.
    s = TSurface2D{};
    if (n == 0) {
        TMainWindow* w = Form1->Window;
        if (!w)
            return false;
        s.image = &w->Canvas();
        s.pen = &w->Pen;
        s.brush = &w->Brush;
        s.penPos = &w->PenPos;
        s.view = w;
        s.size = w->size();
        s.shown = Montre_Vue;
        return true;
    }
    // The bounds come first, since the table is indexed just below.
    if (n < 0 || n >= int32_t(Table_Obj_Windows.size()) || Not_Object_Win(n))
        return false;
    const Tableau_Obj_Windows& e = Table_Obj_Windows[size_t(n)];
    for (const TSorteSurface& r : kSortes)
        if (r.kind == e.Win_Typ) {
            s.kind = e.Win_Typ;
            s.object = e.Win_Int;
            return r.prend(e.Win_Int, s);
        }
    return false;
}

bool Surface_2D(TSurface2D& s)
{
    if (!Surface_De_Objet(Form1->Target_Obj_2D, s)) {
        Erreur_Execution(ERR_SORTE_OBJET);
        return false;
    }
    return true;
}

void Surface_Changee(TSurface2D& s)
{
    if (s.shown)
        s.shown(s);
}

void Peint_Colonnes(plat::TCanvas& k, int w, int h, const QColor& couleur)
{
    const QColor garde = k.Pen().color();
    k.Pen().setColor(couleur);
    for (int x = 0; x < w; ++x) {
        k.MoveTo(x, 0);
        // A width of 0 draws no line, and a width of 3 draws at x 0, 1 and 2.
        k.LineTo(x, h);
    }
    k.Pen().setColor(garde);
}

void Colore_Surface(QObject* objet, const QColor& couleur)
{
    TSurface2D s;
    const bool glyphe = dynamic_cast<TBoutonImage*>(objet) != nullptr;
    if (!(glyphe ? Surface_Glyphe(objet, s) : Surface_Image(objet, s)))
        return;
    // Surface_Glyphe does not set it, and Montre_Glyphe needs it to find the button.
    s.object = objet;
    plat::TCanvas k = s.Canvas();
    // For a glyph 20 rows high the lines run towards row 19, which a 1-pixel pen leaves unpainted.
    Peint_Colonnes(k, s.size.width(), glyphe ? s.size.height() - 1 : s.size.height(), couleur);
    Surface_Changee(s);
}
