// SOUND and MOVIE objects on Qt Multimedia. A sound is a hidden widget with
// a player and an audio output; a movie is a widget that paints the last
// frame of its player, centred (frames come through a video sink, so the
// widget stays an ordinary one that receives its mouse events).
#pragma once
#include <QImage>
#include <functional>
#include <QWidget>

class QAudioOutput;
class QMediaPlayer;
class QVideoSink;

namespace plat {

// Loads a media file into player: a regular file only (no folder, FIFO or
// device); waits at most 10 s for the player to find it loaded or invalid.
bool LoadMedia(QMediaPlayer& player, const QString& path);

} // namespace plat

class TLecteurSon : public QWidget {
    Q_OBJECT
public:
    explicit TLecteurSon(QWidget* parent = nullptr);
    // Loads the file; false when it cannot be played.
    bool charge(const QString& chemin);
    // Starts playing (an ended sound from its start; a playing one goes on);
    // false when nothing was loaded or the player failed.
    bool play();
    // Plays to the end; false at a playback error or after 10 s without
    // progress. Returns early when stop() says so.
    bool playWait(const std::function<bool()>& stop);
    QMediaPlayer& lecteur() { return *player; }
private:
    QMediaPlayer* player;
    QAudioOutput* sortie;
    bool charge_ = false;
};

class TFilm : public QWidget {
    Q_OBJECT
public:
    explicit TFilm(QWidget* parent = nullptr);
    bool charge(const QString& chemin);
    // Plays the clip from its first frame, looping until the object goes;
    // false when there is no clip.
    bool play();
    const QImage& image() const { return derniere; }
    QMediaPlayer& lecteur() { return *player; }
protected:
    void paintEvent(QPaintEvent*) override;
private:
    QMediaPlayer* player;
    QVideoSink* puits;
    QImage derniere;
    bool charge_ = false;
};
