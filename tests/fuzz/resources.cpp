// Resources appended to an executable, on damaged containers: the bytes are
// the file. The reader lists and reads what it finds; the updater then adds
// a resource to the same file, which must read back as written.
#include "support/FuzzSupport.h"

#include "platform/ResourceReader.h"
#include "platform/ResourceUpdater.h"

#include <QFile>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString chemin = fuzz::Path("program.exe");
    fuzz::WriteFile(chemin, fuzz::Bytes(data, size));
    {
        const plat::ResourceReader r = plat::ResourceReader::FromFile(chemin);
        fuzz::Check(r.IsOpen(), "the file cannot be opened");
        fuzz::Check(r.ImageSize() <= size, "the image is larger than the file");
        for (const plat::ResourceEntry& e : r.Entries()) {
            fuzz::Check(e.offset <= size && e.size <= size - e.offset, "an entry lies outside the file");
            const auto octets = r.Read(e);
            fuzz::Check(octets && uint64_t(octets->size()) == e.size, "an entry listed cannot be read");
            r.Find(e.type, e.name);
        }
    }
    const QByteArray ajout = QByteArrayLiteral("added");
    plat::ResourceUpdater u;
    fuzz::Check(u.Begin(chemin), "the updater cannot start on the file");
    fuzz::Check(u.Update(QStringLiteral("RCDATA"), QStringLiteral("FUZZ"), 0, ajout), "the update is refused");
    fuzz::Check(u.End(), "the updater cannot write the file");
    const plat::ResourceReader apres = plat::ResourceReader::FromFile(chemin);
    const auto relu = apres.Read(QStringLiteral("RCDATA"), QStringLiteral("FUZZ"));
    fuzz::Check(relu && *relu == ajout, "the added resource does not read back");
    return 0;
}
