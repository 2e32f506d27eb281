/*
 * Offers the text to the seam's file, then standard output, then the system clipboard; the first
 * that applies decides the result, and its failure tries no other.
 */
#include "platform/Clipboard.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QSaveFile>
#include <cstdio>

namespace plat {

namespace {

bool toFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile f(path);
    // Where no temporary file can be created beside the target, writes in place, losing atomic
    // replacement.
    f.setDirectWriteFallback(true);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.commit();
}

bool toStandardOutput(const QByteArray& bytes)
{
    const size_t n = std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    // Buffered output may fail only when flushed, so the count alone proves nothing.
    return std::fflush(stdout) == 0 && n == size_t(bytes.size());
}

bool noClipboard()
{
    const QString p = QGuiApplication::platformName();
    // Null without a GUI application, which clipboard() needs.
    return !qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ||
           p == QLatin1String("offscreen") || p == QLatin1String("minimal");
}

} // namespace

bool PutTextOnClipboard(const QString& text)
{
    const QString seam = qEnvironmentVariable("TOLVANE_CLIPBOARD");
    if (seam.startsWith(QLatin1String("file:")))
        return toFile(seam.mid(5), text.toUtf8());
    if (noClipboard())
        return toStandardOutput(text.toUtf8());
    QGuiApplication::clipboard()->setText(text);
    return true;
}

} // namespace plat
