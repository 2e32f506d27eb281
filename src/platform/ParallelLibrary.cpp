/*
 * Tries each library name through the loader's own search first, then by full path in two folders
 * derived from the executable's location; the first one that loads wins.
 */
#include "platform/ParallelLibrary.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <dlfcn.h>

namespace plat {

void* LoadParallelLibrary()
{
    static const char* const kNoms[] = {"inpout32.so", "libinpout32.so"};
    // A bare name: the system's search path only (no folder of its own).
    for (const char* nom : kNoms)
        if (void* h = dlopen(nom, RTLD_NOW | RTLD_LOCAL))
            return h;
    const QString ici = QCoreApplication::applicationDirPath();
    for (const QString& dossier : {ici, ici + QStringLiteral("/../lib/tolvane")}) {
        // A relative path would be resolved against the current folder.
        if (dossier.isEmpty() || !QDir::isAbsolutePath(dossier))
            continue;
        for (const char* nom : kNoms) {
            // cleanPath folds the "..": from /opt/t/bin the second folder gives
            // /opt/t/lib/tolvane/inpout32.so.
            const QString chemin = QDir::cleanPath(dossier + QLatin1Char('/') + QLatin1String(nom));
            if (void* h = dlopen(QFile::encodeName(chemin).constData(), RTLD_NOW | RTLD_LOCAL))
                return h;
        }
    }
    return nullptr;
}

} // namespace plat
