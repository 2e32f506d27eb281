// A stand-in interpreter for the tests of the window bus and of tolvane-send.
//
//   bus_test_receiver [--caption CAPTION]   (default caption "Tolvane")
//   bus_test_receiver --resource TYPE NAME  (prints its own resource, exits)
//
// It registers its main window on the bus and reports to "TOLVANE EDITOR"
// with the registered message "Message pour erreur dans le source":
//   copy data:        "copy <dwData> <bytes>"; with dwData 40 the text is
//                     decoded as the interpreter does and its lines run:
//                     "say T" reports T, "text" reports "text=" and the lines
//                     joined with "|", "caption T" changes the caption and
//                     reports "-3/T", "exit N" ends with status N.
//   posted 4024:      "user <wparam> <lparam>" (as 32-bit signed numbers)
//   closing window:   "-2/Close", then exit 0
#include "platform/Encoding.h"
#include "platform/ResourceReader.h"
#include "platform/WindowBus.h"
#include <QApplication>
#include <QCloseEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace {

uint32_t reportId = 0;

void report(const QString& text)
{
    const plat::WindowHandle editor = plat::FindWindow(QStringLiteral("TOLVANE EDITOR"));
    if (!editor.IsNull())
        plat::SendRegisteredMessage(editor, reportId, text);
}

class MainWindow : public QWidget {
protected:
    void closeEvent(QCloseEvent* e) override
    {
        report(QStringLiteral("-2/Close"));
        e->accept();
        QCoreApplication::exit(0);
    }
};

void run(const QStringList& lines, plat::BusWindow& bus)
{
    for (const QString& line : lines) {
        const QString verb = line.section(QLatin1Char(' '), 0, 0);
        const QString rest = line.section(QLatin1Char(' '), 1);
        if (verb == QLatin1String("say")) {
            report(rest);
        } else if (verb == QLatin1String("text")) {
            report(QStringLiteral("text=") + lines.join(QLatin1Char('|')));
        } else if (verb == QLatin1String("caption")) {
            bus.SetCaption(rest);
            report(QStringLiteral("-3/") + rest);
        } else if (verb == QLatin1String("exit")) {
            QCoreApplication::exit(rest.toInt());
            return;
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && QByteArray(argv[1]) == "--resource") {
        const auto bytes = plat::ResourceReader::OwnExecutable().Read(QString::fromUtf8(argv[2]),
                                                                      QString::fromUtf8(argv[3]));
        if (!bytes)
            return 3;
        std::fwrite(bytes->constData(), 1, size_t(bytes->size()), stdout);
        return 0;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QString caption = QStringLiteral("Tolvane");
    if (argc == 3 && QByteArray(argv[1]) == "--caption")
        caption = QString::fromUtf8(argv[2]);
    reportId = plat::RegisterWindowMessage(QStringLiteral("Message pour erreur dans le source"));

    MainWindow window;
    window.show();
    plat::BusWindow bus;
    bus.SetWidget(&window);
    bus.OnCopyData([&bus](uint64_t dwData, const QByteArray& bytes) {
        report(QStringLiteral("copy %1 %2").arg(dwData).arg(bytes.size()));
        if (dwData == 40) {
            const QStringList lines = rtl::SplitLines(rtl::DecodeWithBom(bytes));
            // As the interpreter's timer does: the source runs after the send returned.
            QTimer::singleShot(0, &bus, [lines, &bus] { run(lines, bus); });
        }
        return int64_t(0);
    });
    bus.OnPostedMessage([](uint32_t msg, uint64_t w, int64_t l) {
        if (msg == plat::WM_USER + 3000)
            report(QStringLiteral("user %1 %2").arg(int32_t(w)).arg(int32_t(l)));
        return int64_t(0);
    });
    if (!bus.Register(caption)) {
        std::fprintf(stderr, "bus_test_receiver: %s\n", qPrintable(bus.ErrorString()));
        return 2;
    }
    return app.exec();
}
