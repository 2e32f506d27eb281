// The interpreter's main window: the visible form of a running program.
// TForm1 owns it through Form1->Window. Print and drawing routines draw into
// its backing image (Canvas), which paintEvent copies to the screen, so that
// what a program drew survives being covered and uncovered.
//
// Every call from Qt into the interpreter goes through the guard of
// unexpected exceptions.
#pragma once
#include "core/Form1.h"
#include <QBrush>
#include <QImage>
#include <QPen>
#include <QWidget>
#include <functional>
#include <memory>

namespace plat { class BusWindow; }

class TMainWindow : public QWidget {
    Q_OBJECT
public:
    TMainWindow();
    ~TMainWindow() override;

    // The backing image, at least as large as the client area. Drawing into
    // it needs an update() to reach the screen.
    QImage& Canvas() { return canvas; }
    // The pen and brush of the canvas (the reset sets a solid black pen of
    // width 1 and a solid brush of the form's colour).
    QPen Pen;
    QBrush Brush;
    // The pen position of the drawing commands.
    QPoint PenPos;

    // The background colour of the form and its canvas; setting it repaints.
    QColor Color() const { return colour; }
    void SetColor(const QColor& c);
    // Fills the whole backing image with the form's colour.
    void ClearCanvas();

    // Position (of the frame) and size, as a form's Left, Top, Width and
    // Height.
    void SetBounds(int left, int top, int width, int height);

    // The caption, shown as the window title and published on the window bus
    // so that other programs can find the window by it. The window is on
    // the bus from its creation.
    QString Caption() const { return windowTitle(); }
    void SetCaption(const QString& caption);

    // The close handler as created (TForm1::FormClose). The reset clears
    // it: from then on the program's event handlers, attached to the window
    // as an event filter, decide about a close.
    std::function<void(QObject*, TCloseAction&)> OnClose;

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void growCanvas(const QSize& size);

    QImage canvas;
    QColor colour;
    // The window as other processes find it: copy data from the editor,
    // posted messages (the user event 4024, WM_CLOSE).
    std::unique_ptr<plat::BusWindow> bus;
};
