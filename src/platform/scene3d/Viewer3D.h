// The viewer of a 3D scene: a plain widget that shows the last frame
// rendered for it and the scene's head-up texts over it. Frames are made by
// the one frame timer (Cadence3D), never by the commands.
#pragma once
#include "platform/scene3d/Scene3D.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

class TViewer3D final : public QWidget {
    Q_OBJECT
public:
    explicit TViewer3D(QWidget* parent = nullptr);
    ~TViewer3D() override;

    void Pose_Scene(TScene3D* s);
    TScene3D* Scene() const { return scene; }

    // Renders a new frame when the scenes changed or the size did; true
    // when it did. Called by the frame timer.
    bool Rend_Si_Change();
    // The picture as shown: the frame (or the background without a GL
    // context) with the head-up texts.
    QImage Image_Composee() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void Compose(QImage& image) const;
    QPointer<TScene3D> scene;
    QImage trame;
    uint64_t generationRendue = ~uint64_t(0);
    QSize tailleRendue;
};
