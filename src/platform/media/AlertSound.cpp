/*
 * Maps an alert type to a file of the freedesktop sound theme and plays it through a QMediaPlayer
 * made for that one sound. An active media log takes precedence: it gets a line with the type and
 * nothing is played. With no matching file on disk, the application's beep is used.
 */
#include "platform/media/AlertSound.h"

#include "platform/media/MediaLog.h"

#include <QApplication>
#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QUrl>

namespace plat {

namespace {

struct TSonAlerte {
    uint32_t type;
    const char* nom;
};
constexpr TSonAlerte kSons[] = {
    {0x00, "bell"},           {0x10, "dialog-error"},       {0x20, "window-question"},
    {0x30, "dialog-warning"}, {0x40, "dialog-information"},
};

QString Fichier(uint32_t type)
{
    for (const TSonAlerte& s : kSons)
        if (s.type == type)
            return QStringLiteral("/usr/share/sounds/freedesktop/stereo/%1.oga").arg(QLatin1String(s.nom));
    return {};
}

} // namespace

void AlertSound(uint32_t type)
{
    if (MediaLogActif()) {
        MediaLogLigne(QStringLiteral("beep %1").arg(type));
        return;
    }
    const QString fichier = Fichier(type);
    if (fichier.isEmpty() || !QFileInfo(fichier).isFile()) {
        QApplication::beep();
        return;
    }
    // The player frees itself when the sound has ended or failed.
    auto* lecteur = new QMediaPlayer(qApp);
    // A child of the player, so deleting the player frees the output too.
    auto* sortie = new QAudioOutput(lecteur);
    lecteur->setAudioOutput(sortie);
    auto fin = [lecteur] { lecteur->deleteLater(); };
    QObject::connect(lecteur, &QMediaPlayer::errorOccurred, lecteur, fin);
    // A bad file can reach both handlers; a second deleteLater on the same object has no further
    // effect. They are connected before setSource, so an early failure also frees the player.
    QObject::connect(lecteur, &QMediaPlayer::mediaStatusChanged, lecteur, [lecteur](QMediaPlayer::MediaStatus s) {
        if (s == QMediaPlayer::EndOfMedia || s == QMediaPlayer::InvalidMedia)
            lecteur->deleteLater();
    });
    lecteur->setSource(QUrl::fromLocalFile(fichier));
    lecteur->play();
}

} // namespace plat
