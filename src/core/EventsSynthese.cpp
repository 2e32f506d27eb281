// A test instrument: TOLVANE_CLICKS="<ms>:<object>[,<ms>:<object>...]"
// makes the interpreter click window objects itself, that many milliseconds
// after the reset of the run, with mouse events sent to the object's widget
// as a user's click would send them (press and release at its centre, to
// the widget there).
// Users never need it; tests use it to click after END.
#include "core/Events.h"

#include "core/DObjOS.h"
#include "core/MainWindow.h"
#include "platform/Application.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>

namespace {

void Clique(int32_t n)
{
    QWidget* w = nullptr;
    if (n == 0)
        w = Form1 ? Form1->Window : nullptr;
    else if (n > 0 && n < int32_t(Table_Obj_Windows.size()) && Table_Obj_Windows[size_t(n)].Win_Num == n)
        w = qobject_cast<QWidget*>(Table_Obj_Windows[size_t(n)].Win_Int);
    if (!w)
        return;
    // The click reaches the widget under the centre, as a user's would (the
    // edit part of a spin box, a control on a panel).
    QPoint milieu(w->width() / 2, w->height() / 2);
    if (QWidget* enfant = w->childAt(milieu)) {
        milieu = enfant->mapFrom(w, milieu);
        w = enfant;
    }
    const QPointF centre(milieu);
    const QPointF global = w->mapToGlobal(centre);
    QMouseEvent press(QEvent::MouseButtonPress, centre, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, centre, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QApplication::sendEvent(w, &release);
}

} // namespace

void Planifie_Clics_Synthetiques()
{
    static bool planifies = false;
    const QString spec = qEnvironmentVariable("TOLVANE_CLICKS");
    if (planifies || spec.isEmpty() || !QCoreApplication::instance())
        return;
    planifies = true;
    for (const QString& element : spec.split(u',', Qt::SkipEmptyParts)) {
        const int deux_points = int(element.indexOf(u':'));
        if (deux_points < 0)
            continue;
        bool ok1 = false, ok2 = false;
        const int delai = element.left(deux_points).trimmed().toInt(&ok1);
        const int objet = element.mid(deux_points + 1).trimmed().toInt(&ok2);
        if (!ok1 || !ok2)
            continue;
        QTimer::singleShot(delai, qApp, [objet] { plat::Guarded([objet] { Clique(objet); }); });
    }
}
