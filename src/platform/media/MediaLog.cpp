/*
 * Appends device events as text lines to the file named by an environment variable, which is read
 * again at each use. TSortieMidiJournal logs messages only between a successful open and close,
 * timing them from that open.
 */
#include "platform/media/MediaLog.h"

#include <QFile>

namespace plat {

namespace {

QString Reglage() { return qEnvironmentVariable("TOLVANE_MEDIA_LOG"); }

} // namespace

bool MediaLogActif() { return !Reglage().isEmpty(); }

void MediaLogLigne(const QString& ligne)
{
    // "a.log;midi=fail" opens a.log.
    QFile f(Reglage().section(QLatin1Char(';'), 0, 0));
    if (f.open(QIODevice::Append | QIODevice::Text))
        f.write((ligne + QLatin1Char('\n')).toUtf8());
}

} // namespace plat

int TSortieMidiJournal::open()
{
    if (echoue) {
        plat::MediaLogLigne(QStringLiteral("open failed"));
        return plat::kMidiSansSortie;
    }
    plat::MediaLogLigne(QStringLiteral("open"));
    ouverte = true;
    depuis.start();
    return 0;
}

void TSortieMidiJournal::shortMessage(uint32_t message)
{
    // 0x7F3C90 sent 250 ms after open gives "250 007F3C90".
    if (ouverte)
        plat::MediaLogLigne(QStringLiteral("%1 %2").arg(depuis.elapsed()).arg(message, 8, 16, QLatin1Char('0')).toUpper());
}

void TSortieMidiJournal::close()
{
    if (!ouverte)
        return;
    ouverte = false;
    plat::MediaLogLigne(QStringLiteral("close"));
}
