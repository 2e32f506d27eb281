/*
 * Gives some window kinds their own functions for size, value range, orientation and visibility,
 * and publishes them as constant tables at the end. The functions take either an object number,
 * looked up in Table_Obj_Windows, or the QObject itself. The range and orientation functions use
 * the result of their cast without testing it, so a table may only serve objects of the widget
 * class it was written for. Members that a table leaves out keep the defaults of TAdaptateur.
 */
#include "executor/windows/KindAdapters.h"

#include "core/DObjOS.h"
#include "core/Form1.h"
#include "core/ObjetsWindowsClasses.h"
#include "executor/windows/KindWidgets.h"

#include <QLineEdit>
#include <QProgressBar>
#include <QScrollBar>
#include <QSlider>
#include <QTabWidget>

#include <algorithm>

namespace {

QWidget* Widget_De(int32_t n)
{
    // The number indexes the table directly, so it must be a valid entry. The result is null when
    // the entry holds no widget.
    return qobject_cast<QWidget*>(Table_Obj_Windows[size_t(n)].Win_Int);
}

// ---- PICTURE: its bitmap follows WIDTH and HEIGHT ----

bool Dimension_Picture(int32_t n, bool largeur, int32_t v)
{
    auto* p = dynamic_cast<TPicture*>(Table_Obj_Windows[size_t(n)].Win_Int);
    if (!p)
        return false;
    if (largeur)
        p->resize(v, p->height());
    else
        p->resize(p->width(), v);
    // The bitmap is cropped here but not enlarged: a canvas of 100 x 80 given the width 60 becomes
    // 60 x 80, while the width 150 leaves it as it is. A zero or negative size leaves it alone
    // too.
    QImage& c = p->Canvas();
    const int w = largeur ? v : c.width(), h = largeur ? c.height() : v;
    if (w > 0 && h > 0 && (w < c.width() || h < c.height()))
        c = c.copy(0, 0, std::min(w, c.width()), std::min(h, c.height()));
    p->update();
    return true;
}

void Etire_Surface(QObject* objet, bool etirer)
{
    if (auto* s = dynamic_cast<TSurfaceImage*>(objet)) {
        s->Stretch = etirer;
        s->update();
    }
}

// ---- The bars and the spin box ----

template <class S> S* Comme(QObject* o) { return qobject_cast<S*>(o); }

// Track bars and scroll bars share these functions through QAbstractSlider, which keeps the value
// inside the range by itself and moves the other bound when the two would cross.
int32_t Min_Slider(QObject* o) { return Comme<QAbstractSlider>(o)->minimum(); }
int32_t Max_Slider(QObject* o) { return Comme<QAbstractSlider>(o)->maximum(); }
int32_t Pos_Slider(QObject* o) { return Comme<QAbstractSlider>(o)->value(); }
void Pose_Min_Slider(QObject* o, int32_t v) { Comme<QAbstractSlider>(o)->setMinimum(v); }
void Pose_Max_Slider(QObject* o, int32_t v) { Comme<QAbstractSlider>(o)->setMaximum(v); }
void Pose_Pos_Slider(QObject* o, int32_t v) { Comme<QAbstractSlider>(o)->setValue(v); }
constexpr TPlage kPlageSlider{Min_Slider, Max_Slider, Pos_Slider, Pose_Min_Slider, Pose_Max_Slider, Pose_Pos_Slider};

int32_t Min_Progress(QObject* o) { return Comme<QProgressBar>(o)->minimum(); }
int32_t Max_Progress(QObject* o) { return Comme<QProgressBar>(o)->maximum(); }
int32_t Pos_Progress(QObject* o)
{
    auto* p = Comme<QProgressBar>(o);
    // A QProgressBar that was reset holds its minimum less one. A fresh bar of 0 to 100 holds -1
    // and is read here as 0.
    return p->value() < p->minimum() ? p->minimum() : p->value();
}
void Pose_Min_Progress(QObject* o, int32_t v)
{
    auto* p = Comme<QProgressBar>(o);
    // The position is read before the range changes, because QProgressBar resets itself when its
    // value falls outside the new range. At position 10 in 0 to 100, a new minimum of 30 leaves
    // the bar at 30.
    const int pos = Pos_Progress(o);
    p->setMinimum(v);
    p->setValue(std::clamp(pos, p->minimum(), p->maximum()));
}
void Pose_Max_Progress(QObject* o, int32_t v)
{
    auto* p = Comme<QProgressBar>(o);
    const int pos = Pos_Progress(o);
    // A maximum below the minimum pulls the minimum down with it, so clamp gets its bounds in
    // order: 20 to 100 at position 50, given the maximum 10, becomes 10 to 10 at position 10.
    p->setMaximum(v);
    p->setValue(std::clamp(pos, p->minimum(), p->maximum()));
}
// A progress bar ignores a value outside its range: clamp it first.
void Pose_Pos_Progress(QObject* o, int32_t v)
{
    auto* p = Comme<QProgressBar>(o);
    p->setValue(std::clamp(v, p->minimum(), p->maximum()));
}
constexpr TPlage kPlageProgress{Min_Progress, Max_Progress, Pos_Progress,
                                Pose_Min_Progress, Pose_Max_Progress, Pose_Pos_Progress};

// The bounds are read from TSpin and not from QSpinBox, since equal bounds mean no limit there and
// the Qt range is then the whole int range.
int32_t Min_Spin(QObject* o) { return static_cast<TSpin*>(Comme<QSpinBox>(o))->MinValue(); }
int32_t Max_Spin(QObject* o) { return static_cast<TSpin*>(Comme<QSpinBox>(o))->MaxValue(); }
int32_t Pos_Spin(QObject* o) { return Comme<QSpinBox>(o)->value(); }
void Pose_Min_Spin(QObject* o, int32_t v) { static_cast<TSpin*>(Comme<QSpinBox>(o))->SetMinValue(v); }
void Pose_Max_Spin(QObject* o, int32_t v) { static_cast<TSpin*>(Comme<QSpinBox>(o))->SetMaxValue(v); }
void Pose_Pos_Spin(QObject* o, int32_t v) { static_cast<TSpin*>(Comme<QSpinBox>(o))->SetValue(v); }
constexpr TPlage kPlageSpin{Min_Spin, Max_Spin, Pos_Spin, Pose_Min_Spin, Pose_Max_Spin, Pose_Pos_Spin};

// The line edit inside a spin box receives the mouse over the text, so that child is given in its
// place. An object that is no TSpin, or has no line edit, comes back unchanged.
QObject* Souris_Spin(QObject* o)
{
    auto* s = dynamic_cast<TSpin*>(o);
    return s && s->Edit() ? static_cast<QObject*>(s->Edit()) : o;
}

// A vertical track bar has its minimum at the top.
void Oriente_TrackBar(QObject* o, bool vertical)
{
    auto* s = Comme<QSlider>(o);
    s->setOrientation(vertical ? Qt::Vertical : Qt::Horizontal);
    // Set on every call, so that a bar turned back to horizontal gets its minimum on the usual
    // side again.
    s->setInvertedAppearance(vertical);
}

void Oriente_ScrollBar(QObject* o, bool vertical)
{
    Comme<QScrollBar>(o)->setOrientation(vertical ? Qt::Vertical : Qt::Horizontal);
}

// A progress bar that changes its orientation exchanges its width and
// height.
void Oriente_Progress(QObject* o, bool vertical)
{
    auto* p = Comme<QProgressBar>(o);
    const Qt::Orientation voulue = vertical ? Qt::Vertical : Qt::Horizontal;
    // Without this return, asking twice for the same orientation would exchange the sides again: a
    // horizontal bar of 150 x 17 would become 17 x 150 and stay horizontal.
    if (p->orientation() == voulue)
        return;
    p->resize(p->height(), p->width());
    p->setOrientation(voulue);
}

// ---- BUTTON_PICTURE: WIDTH and HEIGHT follow Target_ButtonPicture ----

bool Dimension_Bouton_Image(int32_t n, bool largeur, int32_t v)
{
    auto* b = dynamic_cast<TBoutonImage*>(Table_Obj_Windows[size_t(n)].Win_Int);
    if (!b)
        return false;
    // Target 1 sizes the button and target 2 its glyph. Other values change nothing but still give
    // true, as false is kept for objects that are no TBoutonImage.
    switch (Form1->Target_ButtonPicture) {
    case 1:
        if (largeur)
            b->resize(v, b->height());
        else
            b->resize(b->width(), v);
        break;
    case 2: {
        const QImage& g = b->Glyph();
        const int w = largeur ? v : g.width(), h = largeur ? g.height() : v;
        // The old glyph is copied to the top left of a black image: 16 x 16 widened to 24 gets
        // eight black columns on the right. A size of zero or less gives a null image, and
        // SetGlyph then leaves the button without a glyph.
        QImage nouvelle(std::max(w, 0), std::max(h, 0), QImage::Format_RGB32);
        nouvelle.fill(Qt::black);
        if (!g.isNull() && !nouvelle.isNull())
            for (int y = 0; y < std::min(h, g.height()); ++y)
                for (int x = 0; x < std::min(w, g.width()); ++x)
                    nouvelle.setPixel(x, y, g.pixel(x, y));
        b->SetGlyph(nouvelle);
        break;
    }
    default: break;
    }
    return true;
}

// ---- TAB: shown, it becomes the current page of its tab container ----

// The tab container of a page and the page's index there (-1 for a free
// page).
QTabWidget* Onglets_De(QWidget* page, int& i)
{
    i = -1;
    // The page lies in the tab widget's stack.
    QWidget* pile = page ? page->parentWidget() : nullptr;
    // QTabWidget keeps its pages in an inner stack, so it is the grandparent of a page. A widget
    // that is no page there gets -1 and a null result, and the callers then turn to the widget's
    // own visibility.
    QTabWidget* onglets = pile ? qobject_cast<QTabWidget*>(pile->parentWidget()) : nullptr;
    if (onglets)
        i = onglets->indexOf(page);
    return i >= 0 ? onglets : nullptr;
}

void Montre_Onglet(int32_t n, bool visible)
{
    QWidget* page = Widget_De(n);
    if (!page)
        return;
    int i = -1;
    if (QTabWidget* onglets = Onglets_De(page, i)) {
        // The tab is switched and not the page, because the stack shows and hides its pages itself
        // when the current one changes.
        onglets->setTabVisible(i, visible);
        if (visible)
            onglets->setCurrentIndex(i);
        return;
    }
    page->setVisible(visible);
}

// A page of a tab container is shown while its tab is, current or not.
bool Onglet_Montre(int32_t n)
{
    QWidget* page = Widget_De(n);
    int i = -1;
    if (QTabWidget* onglets = Onglets_De(page, i))
        return onglets->isTabVisible(i);
    // isHidden looks at the page's own state, so a page that was shown on a form that is itself
    // hidden still counts as shown.
    return page && !page->isHidden();
}

} // namespace

const TAdaptateur kAdaptPicture{.dimension = Dimension_Picture, .etire = Etire_Surface};
// Track bar and scroll bar differ only in how they turn, since the scale is inverted for a
// vertical track bar alone.
const TAdaptateur kAdaptTrackBar{.plage = &kPlageSlider, .oriente = Oriente_TrackBar};
const TAdaptateur kAdaptScrollBar{.plage = &kPlageSlider, .oriente = Oriente_ScrollBar};
const TAdaptateur kAdaptProgressBar{.plage = &kPlageProgress, .oriente = Oriente_Progress};
const TAdaptateur kAdaptSpin{.souris = Souris_Spin, .plage = &kPlageSpin};
const TAdaptateur kAdaptButtonPicture{.dimension = Dimension_Bouton_Image};
const TAdaptateur kAdaptTab{.montre = Montre_Onglet, .estMontre = Onglet_Montre};
