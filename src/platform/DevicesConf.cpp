/*
 * Asks the environment first and the user's file second, reading the file anew for each lookup
 * that gets that far, so that an edit counts from the next call.
 */
#include "platform/DevicesConf.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace plat {

namespace {

QString FichierReglages()
{
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/tolvane/devices.conf");
}

} // namespace

QString DeviceSetting(const QString& key)
{
    const QByteArray var = "TOLVANE_" + key.toUpper().toLatin1();
    // A variable that is set but empty still wins: the result is empty and the file is not read.
    if (qEnvironmentVariableIsSet(var.constData()))
        return qEnvironmentVariable(var.constData());
    QFile f(FichierReglages());
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    while (!f.atEnd()) {
        const QString ligne = QString::fromUtf8(f.readLine()).trimmed();
        if (ligne.isEmpty() || ligne.startsWith(QLatin1Char('#')))
            continue;
        const qsizetype egal = ligne.indexOf(QLatin1Char('='));
        // The first match ends the search. The cut is at the first "=", so "midi = a=b" gives
        // "a=b" for MIDI.
        if (egal > 0 && ligne.left(egal).trimmed().compare(key, Qt::CaseInsensitive) == 0)
            return ligne.mid(egal + 1).trimmed();
    }
    return {};
}

} // namespace plat
