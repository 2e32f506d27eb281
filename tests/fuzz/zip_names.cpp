// The check of ZIP entry names on arbitrary names: a name it accepts has
// parts that stay inside the target folder.
#include "support/FuzzSupport.h"

#include "platform/ZipArchive.h"

#include <QStringList>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString nom = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    QStringList parts;
    if (!plat::EntryNameParts(nom, parts))
        return 0;
    for (const QString& p : parts) {
        fuzz::Check(!p.isEmpty() && p != QLatin1String(".") && p != QLatin1String(".."),
                    "an accepted name has an empty, \".\" or \"..\" part");
        fuzz::Check(!p.contains(QLatin1Char('/')) && !p.contains(QLatin1Char('\\')),
                    "an accepted part holds a separator");
    }
    return 0;
}
