// tolvane-reference: writes the keyword help database of stampel from the
// data of src/builder/reference/.
//
//   tolvane-reference DATA_FOLDER OUT_FILE
//
// Refuses data that cannot make a sound database (a cut line, an unknown
// see-also name, a character Windows-1252 lacks, a value line that is a
// tag) with every problem on standard error and status 1; nothing is
// written then. Whether every name has its texts is the unit test's check.
#include "ReferenceCheck.h"
#include "ReferenceDatabase.h"

#include <QCoreApplication>
#include <QSaveFile>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: tolvane-reference DATA_FOLDER OUT_FILE\n");
        return 2;
    }
    const ref::Source source = ref::ReadSourceFolder(args[1]);
    QStringList problems = source.problems;
    // Missing texts do not stop the build: the unit test reports them.
    for (const QString& p : ref::CheckSource(source))
        if (!p.endsWith(QLatin1String(": no record")) && !p.contains(QLatin1String(": pending, but")) &&
            !problems.contains(p))
            problems << p;
    const QStringList lines = ref::DatabaseLines(source, problems);
    const QByteArray bytes = ref::EncodeDatabase(lines, problems);
    if (!problems.isEmpty() || bytes.isEmpty()) {
        for (const QString& p : problems)
            std::fprintf(stderr, "tolvane-reference: %s\n", qPrintable(p));
        return 1;
    }
    QSaveFile out(args[2]);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
        std::fprintf(stderr, "tolvane-reference: %s: cannot be written\n", qPrintable(args[2]));
        return 1;
    }
    return 0;
}
