/*
 * Writes a message box to standard error as one flushed line and answers Yes when offered,
 * otherwise OK.
 */
#include "builder/StderrDialogs.h"
#include <cstdio>

int StderrDialogs::Show(const QString& text, plat::DlgType, unsigned buttons, const QString&)
{
    const QByteArray line = plat::DialogLogLine(text).toUtf8() + '\n';
    std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
    std::fflush(stderr);
    return (buttons & plat::mbYes) ? plat::mrYes : plat::mrOk;
}
