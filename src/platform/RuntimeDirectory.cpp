#include "platform/RuntimeDirectory.h"
#include <QByteArray>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {

namespace {

// A directory of ours that nobody else may enter.
bool isPrivateDirectory(const QByteArray& path)
{
    struct stat st{};
    return ::lstat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid()
        && (st.st_mode & 077) == 0;
}

} // namespace

void PrepareRuntimeDirectory()
{
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return;
    // The bus directory without a runtime folder (docs/window-bus.md).
    if (qEnvironmentVariableIsEmpty("TOLVANE_BUS_DIR"))
        qputenv("TOLVANE_BUS_DIR", "/tmp/tolvane-bus-" + QByteArray::number(uint(::geteuid())));
    QByteArray path = "/tmp/tolvane-runtime-" + QByteArray::number(uint(::geteuid()));
    ::mkdir(path.constData(), 0700);
    if (!isPrivateDirectory(path)) {
        QByteArray pattern = "/tmp/tolvane-runtime-XXXXXX";
        if (!::mkdtemp(pattern.data()))
            return; // Qt then warns and chooses, as without this
        path = pattern;
    }
    qputenv("XDG_RUNTIME_DIR", path);
}

} // namespace plat
