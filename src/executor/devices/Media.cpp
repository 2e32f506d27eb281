// PLAY and PLAY_WAIT of SOUND and MOVIE objects, and the two kinds'
// factories and loading.
#include "executor/devices/MediaKinds.h"

#include "core/DObjOS.h"
#include "core/Error.h"
#include "core/Form1.h"
#include "core/ObjetsWindows.h"
#include "executor/Common.h"
#include "executor/HandlerTable.h"
#include "executor/windows/KindWidgets.h"
#include "platform/Paths.h"
#include "platform/RtlErrors.h"
#include "platform/media/MediaPlayers.h"

#include <QPointer>

QObject* Fabrique_Son(QWidget* owner) { return new TLecteurSon(owner); }
QObject* Fabrique_Film(QWidget* owner) { return new TFilm(owner); }

// The cast gives null for a null pointer or an object of another class, so those cases answer 99
// just as a failed charge does.
int32_t Charge_Son(QObject* objet, const QString& nom)
{
    auto* s = qobject_cast<TLecteurSon*>(objet);
    return s && s->charge(plat::MapPath(nom)) ? 0 : 99;
}

int32_t Charge_Film(QObject* objet, const QString& nom)
{
    auto* f = qobject_cast<TFilm*>(objet);
    return f && f->charge(plat::MapPath(nom)) ? 0 : 99;
}

namespace {

enum : int32_t { ERR_SON = 49 };

void Cmd_PLAY()
{
    int32_t n = 0;
    if (!Arg_Objet_Win(Form1->Param1, n))
        return;
    // Number 0 leaves o null, both casts below then fail, and the command ends in ERR_SORTE_OBJET.
    QObject* o = n == 0 ? nullptr : Table_Obj_Windows[size_t(n)].Win_Int;
    if (auto* s = qobject_cast<TLecteurSon*>(o)) {
        if (!s->play())
            Erreur_Execution(ERR_SON);
    } else if (auto* f = qobject_cast<TFilm*>(o)) {
        // Not caught here: the handler of unexpected exceptions reports it.
        if (!f->play())
            throw rtl::Exception(QStringLiteral("No clip to play"));
    } else {
        Erreur_Execution(ERR_SORTE_OBJET);
    }
}

void Cmd_PLAY_WAIT()
{
    int32_t n = 0;
    if (!Arg_Objet_Win(Form1->Param1, n))
        return;
    // A QPointer turns null when the player is deleted, which can happen while playWait is
    // running.
    QPointer<TLecteurSon> s = qobject_cast<TLecteurSon*>(n == 0 ? nullptr : Table_Obj_Windows[size_t(n)].Win_Int);
    if (!s) {
        Erreur_Execution(ERR_SORTE_OBJET);
        return;
    }
    // The program's timers wait too: their ticks would stack up meanwhile.
    std::vector<QPointer<TMinuterie>> arretes;
    // Entry 0 is skipped, as number 0 stands for no object here. Only active timers are stopped
    // and noted, so one that the program had stopped itself is not started afterwards.
    for (size_t i = 1; i < Table_Obj_Windows.size(); ++i)
        if (auto* t = dynamic_cast<TMinuterie*>(Table_Obj_Windows[i].Win_Int); t && t->isActive()) {
            t->stop();
            arretes.emplace_back(t);
        }
    // The wait is abandoned once this test answers true: the player is deleted, or the form is
    // gone or closing. Capturing s by reference lets the test see the deletion.
    const bool ok = s->playWait([&s] { return !s || !Form1 || Form1->Fenetre_Se_Ferme(); });
    for (const auto& t : arretes)
        if (t)
            t->start();
    // A false result is an error only while the player and the form remain. A wait cut short by
    // closing stays silent, and the null tests must come before the call on Form1.
    if (!ok && s && Form1 && !Form1->Fenetre_Se_Ferme())
        Erreur_Execution(ERR_SON);
}

const HandlerRow kRows[] = {
    {4018, Cmd_PLAY},
    {9027, Cmd_PLAY_WAIT},
};

} // namespace

TV_REGISTER_HANDLERS(Media, kRows)
