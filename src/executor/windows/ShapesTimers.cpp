// Shapes and timers: the six SHAPE_ figures, BORDER_COLOR, BORDER_WIDTH,
// TIMER_ON, TIMER_OFF, TIMER_INTERVAL and TIMER_OFF_ALL.
#include "core/DObjOS.h"
#include "core/Error.h"
#include "core/Form1.h"
#include "core/ObjetsWindows.h"
#include "executor/Common.h"
#include "executor/HandlerTable.h"
#include "executor/windows/KindWidgets.h"

#include <QColor>

namespace {

void Refuse() { Erreur_Execution(ERR_SORTE_OBJET); }

// The platform object of n when it is of class T (the main form never is);
// else error 50.
template <class T> T* Objet_De(int32_t n)
{
    // The n == 0 test comes before the table is read. An entry whose Win_Int is null fails the
    // cast too, so callers only test for nullptr and must not raise a second error.
    auto* o = n == 0 ? nullptr : dynamic_cast<T*>(Table_Obj_Windows[size_t(n)].Win_Int);
    if (!o)
        Refuse();
    return o;
}

struct TFigureCode {
    int32_t code;
    TFigure figure;
};
constexpr TFigureCode kFigures[] = {
    {15032, TFigure::Rectangle},        {12020, TFigure::Carre},   {23003, TFigure::RectangleArrondi},
    {20009, TFigure::CarreArrondi},     {13029, TFigure::Ellipse}, {12042, TFigure::Cercle},
};

// One handler serves all six figure codes. The keyword being run picks the row of kFigures, so
// code 12042 sets TFigure::Cercle. A new figure needs a row both there and in kRows.
void Cmd_SHAPE()
{
    int32_t n = 0;
    if (!Arg_Objet_Win(Form1->Param1, n))
        return;
    TForme* s = Objet_De<TForme>(n);
    if (!s)
        return;
    for (const TFigureCode& f : kFigures)
        if (f.code == Form1->Code_Mot_Cle)
            s->SetFigure(f.figure);
}

// A colour component: evaluated (29), 0 to 255 before rounding (75).
bool Composante(const QString& texte, int32_t& c)
{
    long double v = 0;
    if (!Arg_Nombre(texte, ERR_ARITHMETIQUE, v))
        return false;
    // The raw value is tested, so 255.4 and -0.2 are refused even though they lie next to a legal
    // component.
    if (v < 0 || v > 255) {
        Erreur_Execution(75);
        return false;
    }
    c = Arrondi(v);
    return true;
}

void Cmd_BORDER_COLOR()
{
    TForm1& f = *Form1;
    int32_t n = 0, r = 0, g = 0, b = 0;
    // The tests run left to right and stop at the first failure. The kind of the object is judged
    // last, once all three components are valid.
    if (!Arg_Objet_Win(f.Param1, n) || !Composante(f.Param2, r) || !Composante(f.Param3, g) ||
        !Composante(f.Param4, b))
        return;
    if (TForme* s = Objet_De<TForme>(n)) {
        // The pen is copied, changed and put back, so the border keeps its width and style.
        QPen p = s->Pen();
        p.setColor(QColor(r, g, b));
        s->SetPen(p);
    }
}

void Cmd_BORDER_WIDTH()
{
    TForm1& f = *Form1;
    int32_t n = 0;
    long double w = 0;
    if (!Arg_Objet_Win(f.Param1, n) || !Arg_Nombre(f.Param2, ERR_ARITHMETIQUE, w))
        return;
    if (w < 0) {
        Erreur_Execution(125);
        return;
    }
    if (TForme* s = Objet_De<TForme>(n)) {
        QPen p = s->Pen();
        p.setWidth(Arrondi(w));
        s->SetPen(p);
    }
}

void Allume(bool actif)
{
    int32_t n = 0;
    if (!Arg_Objet_Win(Form1->Param1, n))
        return;
    if (TMinuterie* t = Objet_De<TMinuterie>(n))
        t->SetEnabled(actif);
}

void Cmd_TIMER_ON() { Allume(true); }
void Cmd_TIMER_OFF() { Allume(false); }

void Cmd_TIMER_INTERVAL()
{
    TForm1& f = *Form1;
    long double v = 0, ms = 0;
    int32_t n = 0;
    // The number is only checked against the limits here and looked up after the interval test. A
    // zero or negative interval therefore gives error 79 even when the object does not exist.
    if (!Arg_Objet_Dans_Limites(f.Param1, v) || !Arg_Nombre(f.Param2, ERR_ARITHMETIQUE, ms))
        return;
    if (ms <= 0) {
        Erreur_Execution(79);
        return;
    }
    if (!Objet_Enregistre(v, n))
        return;
    if (TMinuterie* t = Objet_De<TMinuterie>(n))
        t->SetInterval(Arrondi(ms));
}

void Cmd_TIMER_OFF_ALL()
{
    // Object 0 is the main form, so the scan starts at 1. Unused numbers and other kinds are
    // passed over without an error.
    for (int32_t n = 1; n <= Form1->NB_TWN && n < int32_t(Table_Obj_Windows.size()); ++n)
        if (!Not_Object_Win(n) && Table_Obj_Windows[size_t(n)].Win_Typ == 28)
            if (auto* t = dynamic_cast<TMinuterie*>(Table_Obj_Windows[size_t(n)].Win_Int))
                t->SetEnabled(false);
}

const HandlerRow kRows[] = {
    {15032, Cmd_SHAPE},          {12020, Cmd_SHAPE},          {23003, Cmd_SHAPE},
    {20009, Cmd_SHAPE},          {13029, Cmd_SHAPE},          {12042, Cmd_SHAPE},
    {12043, Cmd_BORDER_COLOR},   {12044, Cmd_BORDER_WIDTH},   {8025, Cmd_TIMER_ON},
    {9032, Cmd_TIMER_OFF},       {14026, Cmd_TIMER_INTERVAL}, {13026, Cmd_TIMER_OFF_ALL},
};

} // namespace

TV_REGISTER_HANDLERS(ShapesTimers, kRows)
