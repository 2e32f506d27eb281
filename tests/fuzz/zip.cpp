// ZIP archives as the archive commands extract them: the bytes are the
// archive, extracted into an empty folder. Whatever the entry names say,
// nothing may appear outside that folder.
#include "support/FuzzSupport.h"

#include "platform/ZipArchive.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString archive = fuzz::Path("archive.zip");
    const QString cible = fuzz::Path("extracted");
    fuzz::EmptyFolder(cible);
    fuzz::WriteFile(archive, fuzz::Bytes(data, size));
    fuzz::Allowing([&] { plat::UnzipArchive(archive, cible); });
    // The private folder holds the archive, the target and the bus only.
    const QStringList dehors = QDir(fuzz::Folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QString& nom : dehors)
        fuzz::Check(nom == QLatin1String("archive.zip") || nom == QLatin1String("extracted") ||
                        nom == QLatin1String("bus"),
                    "an entry was written outside the target folder");
    // Every name kept by the name check stays below the target.
    QDirIterator it(cible, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        fuzz::Check(!info.isSymLink(), "a link was extracted");
    }
    return 0;
}
