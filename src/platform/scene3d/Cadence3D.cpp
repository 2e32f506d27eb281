/*
 * Drives the viewers from one shared timer, which runs while at least one is registered. Each tick
 * measures the time since the previous one, advances the scenes, then renders the viewers that
 * report a change. Scenes move before any rendering, so viewers of one scene show the same moment.
 */
#include "platform/scene3d/Cadence3D.h"
#include "platform/scene3d/Viewer3D.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QVariant>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <vector>

namespace {

struct TCadence {
    std::vector<TViewer3D*> viewers;
    QTimer* timer = nullptr;
    QElapsedTimer horloge;
};

TCadence& Cadence()
{
    static TCadence c;
    return c;
}

// With TOLVANE_SCENE_FRAMES=DIR each viewer writes DIR/scene-N.png after
// each frame, N its scene's window-object number.
void Ecrit_Trame(TViewer3D* v)
{
    // Read once, at the first rendered frame; later changes to the variable have no effect.
    static const QByteArray dossier = qgetenv("TOLVANE_SCENE_FRAMES");
    if (dossier.isEmpty())
        return;
    const QVariant tag = v->property("tolvaneTag");
    if (!tag.isValid())
        return;
    const QString nom = QDir(QString::fromLocal8Bit(dossier)).filePath(
        QStringLiteral("scene-%1.png").arg(tag.toInt()));
    // Written beside and renamed, so that a reader never sees half a file.
    const QString provisoire = nom + QStringLiteral(".tmp");
    if (v->Image_Composee().save(provisoire, "PNG")) {
        // QFile::rename does not overwrite, so the old picture has to go first.
        QFile::remove(nom);
        QFile::rename(provisoire, nom);
    }
}

} // namespace

void Cadence3D_Trame()
{
    TCadence& c = Cadence();
    // The first frame has no earlier one to measure from and advances by 0; later, 16 ms gives
    // 0.016.
    const double secondes = c.horloge.isValid() ? c.horloge.restart() / 1000.0 : 0.0;
    if (!c.horloge.isValid())
        c.horloge.start();
    // A scene shown by two viewers is listed once, or it would advance twice per frame.
    std::vector<TScene3D*> scenes;
    for (TViewer3D* v : c.viewers)
        if (TScene3D* s = v->Scene(); s && std::find(scenes.begin(), scenes.end(), s) == scenes.end())
            scenes.push_back(s);
    for (TScene3D* s : scenes)
        s->Progresse(secondes);
    // Iterates over a copy, so that viewers added or retired during a render cannot invalidate the
    // loop; the search in the live list skips those already retired.
    const std::vector<TViewer3D*> viewers = c.viewers;
    for (TViewer3D* v : viewers)
        if (std::find(c.viewers.begin(), c.viewers.end(), v) != c.viewers.end() && v->Rend_Si_Change())
            Ecrit_Trame(v);
}

void Cadence3D_Inscrit(TViewer3D* v)
{
    TCadence& c = Cadence();
    c.viewers.push_back(v);
    // Without an application object no timer can be made yet; the viewer stays listed and a later
    // registration creates it.
    if (!c.timer && QCoreApplication::instance()) {
        c.timer = new QTimer(QCoreApplication::instance());
        c.timer->setInterval(16);
        QObject::connect(c.timer, &QTimer::timeout, [] { Cadence3D_Trame(); });
    }
    if (c.timer && !c.timer->isActive())
        c.timer->start();
}

void Cadence3D_Retire(TViewer3D* v)
{
    TCadence& c = Cadence();
    c.viewers.erase(std::remove(c.viewers.begin(), c.viewers.end(), v), c.viewers.end());
    if (c.viewers.empty() && c.timer)
        c.timer->stop();
}
