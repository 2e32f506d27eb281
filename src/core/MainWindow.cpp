/*
 * Keeps a program's drawing in a backing image and passes what reaches the window on to the
 * interpreter. Resizing only enlarges that image, and painting lays it over the form's colour.
 * Editor data and posted messages come in through the bus, moves and closes through Qt events, and
 * Form1 is checked before each use. An accepted close requests the end of the application.
 */
#include "core/MainWindow.h"
#include "core/CadenceRepeint.h"
#include "core/ObjetsWindowsClasses.h"

#include "platform/Application.h"
#include "core/UserEvent.h"
#include "platform/WindowBus.h"
#include <QApplication>
#include <QCloseEvent>
#include <QPainter>
#include <QPalette>

TMainWindow::TMainWindow()
    : QWidget(nullptr)
{
    colour = QApplication::palette().color(QPalette::Button);
    Pen = QPen(Qt::black, 1, Qt::SolidLine);
    Brush = QBrush(colour, Qt::SolidPattern);
    // Qt does not erase behind an opaque widget, so paintEvent must cover the whole client area
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    new TCadenceRepeint(this);

    bus = std::make_unique<plat::BusWindow>(this);
    bus->SetWidget(this);
    bus->OnCopyData([](uint64_t dwData, const QByteArray& data) -> int64_t {
        return Form1 ? Form1->OnWmCopyData(dwData, data) : 0;
    });
    bus->OnPostedMessage([](uint32_t msg, uint64_t wparam, int64_t lparam) -> int64_t {
        if (msg == Message_Evenement_Utilisateur && Form1)
            Form1->Message_de_DLL(wparam, lparam);
        return 0;
    });
    if (!bus->Register(QString()))
        qWarning("tolvane: the editor cannot reach this window: %s", qPrintable(bus->ErrorString()));
}

TMainWindow::~TMainWindow() = default; // leaves the bus

void TMainWindow::SetColor(const QColor& c)
{
    // Pixels already in the canvas keep their old colour until ClearCanvas; only the area beyond
    // it and later growth take the new one.
    colour = c;
    update();
}

void TMainWindow::ClearCanvas()
{
    canvas.fill(colour);
    update();
}

void TMainWindow::SetBounds(int left, int top, int width, int height)
{
    move(left, top);
    resize(width, height);
}

void TMainWindow::SetCaption(const QString& caption)
{
    setWindowTitle(caption);
    bus->SetCaption(caption);
}

void TMainWindow::growCanvas(const QSize& size)
{
    // Each dimension takes the larger value: an 800x600 canvas asked for 640x700 becomes 800x700,
    // so shrinking the window loses no drawing.
    const QSize want = canvas.size().expandedTo(size);
    if (want == canvas.size() && !canvas.isNull())
        return;
    QImage grown(want.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    grown.fill(colour);
    if (!canvas.isNull()) {
        QPainter p(&grown);
        p.drawImage(0, 0, canvas);
    }
    canvas = std::move(grown);
}

void TMainWindow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // Beyond what was drawn the form shows its colour.
    p.fillRect(rect(), colour);
    p.drawImage(0, Decalage_Client(this), canvas);
}

void TMainWindow::resizeEvent(QResizeEvent* e)
{
    growCanvas(size());
    QWidget::resizeEvent(e);
}

void TMainWindow::moveEvent(QMoveEvent* e)
{
    QWidget::moveEvent(e);
    if (Form1)
        plat::Guarded([&] { Form1->OnMove(); });
}

void TMainWindow::closeEvent(QCloseEvent* e)
{
    // Closing the main form ends the application unless its handler keeps
    // the form open.
    TCloseAction action = TCloseAction::caHide;
    if (OnClose)
        plat::Guarded([&] { OnClose(this, action); });
    // Only caNone keeps the window open; without a handler the initial caHide lets the close go
    // ahead.
    if (action == TCloseAction::caNone) {
        e->ignore();
        return;
    }
    e->accept();
    // A close label that runs as a jump (the close came while statements
    // ran) runs before the statements stop.
    if (Form1 && Form1->Fermeture_Apres_Gos < 0)
        Form1->Fenetre_Fermee = true;
    // A termination already under way is not requested again.
    if (!plat::TerminateRequested())
        plat::RequestTerminate(0);
}
