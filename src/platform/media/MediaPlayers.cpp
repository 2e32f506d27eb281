/*
 * Loads and plays sound and video files with QMediaPlayer behind calls that look synchronous.
 * LoadMedia and playWait run the event loop while they wait, without user input, so timers and
 * other events are still handled and can re-enter the program. Both widgets remember in charge_
 * whether the last load succeeded, and play refuses without it.
 */
#include "platform/media/MediaPlayers.h"

#include <QAudioOutput>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QMediaPlayer>
#include <QPainter>
#include <QTimer>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>
#include <sys/stat.h>

namespace plat {

namespace {

// Waits, handling events, until fini() or the deadline.
void Attends(const std::function<bool()>& fini, QDeadlineTimer fin)
{
    // WaitForMoreEvents can sleep until something happens; this timer wakes it every 20 ms so that
    // the condition and the deadline are checked again.
    QTimer reveil;
    reveil.start(20);
    while (!fini() && !fin.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::ExcludeUserInputEvents);
}

} // namespace

bool LoadMedia(QMediaPlayer& player, const QString& path)
{
    struct stat st {};
    if (stat(path.toLocal8Bit().constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    bool erreur = false;
    // The handler writes to a local variable by reference, so it must be disconnected before the
    // function returns.
    auto c = QObject::connect(&player, &QMediaPlayer::errorOccurred, &player, [&] { erreur = true; });
    player.setSource(QUrl::fromLocalFile(path));
    auto fini = [&] {
        const auto s = player.mediaStatus();
        return erreur || s == QMediaPlayer::LoadedMedia || s == QMediaPlayer::InvalidMedia ||
               s == QMediaPlayer::BufferedMedia || s == QMediaPlayer::EndOfMedia;
    };
    Attends(fini, QDeadlineTimer(10000));
    QObject::disconnect(c);
    // EndOfMedia ends the wait but does not count as loaded; a deadline reached while still
    // loading fails here too.
    const auto s = player.mediaStatus();
    if (erreur || (s != QMediaPlayer::LoadedMedia && s != QMediaPlayer::BufferedMedia)) {
        // Drops the failed source, so the player does not go on loading it.
        player.setSource(QUrl());
        return false;
    }
    return true;
}

} // namespace plat

TLecteurSon::TLecteurSon(QWidget* parent)
    : QWidget(parent), player(new QMediaPlayer(this)), sortie(new QAudioOutput(this))
{
    player->setAudioOutput(sortie);
    hide();
}

bool TLecteurSon::charge(const QString& chemin)
{
    player->stop();
    charge_ = plat::LoadMedia(*player, chemin);
    return charge_;
}

bool TLecteurSon::play()
{
    if (!charge_ || player->error() != QMediaPlayer::NoError)
        return false;
    if (player->playbackState() == QMediaPlayer::PlayingState)
        return true;
    // An ended sound stays at its end, so it is rewound first; a paused one resumes where it was.
    if (player->mediaStatus() == QMediaPlayer::EndOfMedia)
        player->setPosition(0);
    player->play();
    return true;
}

bool TLecteurSon::playWait(const std::function<bool()>& stop)
{
    if (!play())
        return false;
    bool erreur = false;
    auto c = connect(player, &QMediaPlayer::errorOccurred, this, [&] { erreur = true; });
    // No real position is -1, so the first pass already counts as progress.
    qint64 position = -1;
    QDeadlineTimer sansProgres(10000);
    QTimer reveil;
    reveil.start(20);
    for (;;) {
        // StoppedState also ends the wait when other code stops the player from an event handled
        // below. Leaving through stop() does not itself stop the sound.
        if (erreur || player->mediaStatus() == QMediaPlayer::EndOfMedia ||
            player->playbackState() == QMediaPlayer::StoppedState || stop())
            break;
        if (player->position() != position) {
            position = player->position();
            // Each change of position grants another 10 s, so the limit concerns a stalled player
            // and not the length of the sound.
            sansProgres.setRemainingTime(10000);
        }
        if (sansProgres.hasExpired()) {
            erreur = true;
            break;
        }
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::ExcludeUserInputEvents);
    }
    disconnect(c);
    return !erreur && player->error() == QMediaPlayer::NoError;
}

TFilm::TFilm(QWidget* parent) : QWidget(parent), player(new QMediaPlayer(this)), puits(new QVideoSink(this))
{
    player->setVideoOutput(puits);
    player->setLoops(QMediaPlayer::Infinite);
    connect(puits, &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame& f) {
        const QImage i = f.toImage();
        // A frame that cannot be converted leaves the previous picture on show.
        if (!i.isNull()) {
            derniere = i;
            update();
        }
    });
}

bool TFilm::charge(const QString& chemin)
{
    player->stop();
    charge_ = plat::LoadMedia(*player, chemin);
    return charge_;
}

bool TFilm::play()
{
    if (!charge_)
        return false;
    player->setPosition(0);
    player->play();
    return true;
}

void TFilm::paintEvent(QPaintEvent*)
{
    if (derniere.isNull())
        return;
    QPainter p(this);
    // A frame larger than the widget gets a negative offset and is cropped evenly on both sides.
    p.drawImage((width() - derniere.width()) / 2, (height() - derniere.height()) / 2, derniere);
}
