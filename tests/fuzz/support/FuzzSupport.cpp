#include "support/FuzzSupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

namespace fuzz {

namespace {
QString folder;
}

void Start()
{
    static bool started = false;
    if (started)
        return;
    started = true;
    // In memory when the system offers a folder there: the targets write
    // their input to a file at every execution, and some of the code under
    // test syncs what it writes, which on a disk costs more than the parsing.
    const QFileInfo shm(QStringLiteral("/dev/shm"));
    const QString base = shm.isDir() && shm.isWritable() ? shm.filePath() : QDir::tempPath();
    static QTemporaryDir dir(base + QStringLiteral("/tolvane-fuzz-XXXXXX"));
    Check(dir.isValid(), "no temporary folder");
    folder = dir.path();
    QDir::setCurrent(folder);
    QDir(folder).mkpath(QStringLiteral("bus"));
    QFile::setPermissions(folder + QStringLiteral("/bus"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("TOLVANE_DIALOGS", "log:/dev/null");
    qputenv("TOLVANE_BUS_DIR", (folder + QStringLiteral("/bus")).toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", folder.toLocal8Bit());
    static int argc = 1;
    static char name[] = "tolvane-fuzz";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

const QString& Folder()
{
    return folder;
}

QString Path(const char* name)
{
    return folder + QLatin1Char('/') + QLatin1String(name);
}

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    Check(f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size(),
          "cannot write in the temporary folder");
}

void EmptyFolder(const QString& path)
{
    QDir d(path);
    d.removeRecursively();
    QDir().mkpath(path);
}

void Check(bool condition, const char* what)
{
    if (condition)
        return;
    std::fprintf(stderr, "fuzz: %s\n", what);
    std::abort();
}

} // namespace fuzz
