// Reading the resources appended to an executable (layout in
// platform/ResourceFormat.h): the running program's own through
// /proc/self/exe, or those of any file.
//
//   const plat::ResourceReader& own = plat::ResourceReader::OwnExecutable();
//   if (auto bytes = own.Read("RCDATA", "SOURCE_6BQ7A_TXT")) ...
//
// A file without resources, or with damaged ones, simply has none: no
// lookup fails loudly and nothing outside the file is read.
#pragma once
#include "platform/ResourceFormat.h"
#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

namespace plat {

class ResourceReader {
public:
    // A reader with no resources.
    ResourceReader();
    ~ResourceReader();
    ResourceReader(const ResourceReader&);
    ResourceReader& operator=(const ResourceReader&);

    // The running program's resources, read once from /proc/self/exe.
    static const ResourceReader& OwnExecutable();
    // The resources of the file at path (none when it cannot be opened).
    // The file stays open while the reader (or a copy) lives, so the bytes
    // read later are those of the file as it was opened.
    static ResourceReader FromFile(const QString& path);

    // True when the file was opened (it may still hold no resources).
    bool IsOpen() const;
    const QList<ResourceEntry>& Entries() const;
    bool IsEmpty() const { return Entries().isEmpty(); }
    // Bytes of the file before its resources (the whole file when it has none).
    uint64_t ImageSize() const;

    // Looks up type and name (compared upper-cased, a to z); the entry with
    // language 0 (neutral) first, else the first one of any language.
    const ResourceEntry* Find(const QString& type, const QString& name) const;
    // Looks up type, name and exactly this language.
    const ResourceEntry* Find(const QString& type, const QString& name, uint16_t language) const;

    // The bytes of a resource; nullopt when it is absent or cannot be read.
    std::optional<QByteArray> Read(const QString& type, const QString& name) const;
    std::optional<QByteArray> Read(const ResourceEntry& entry) const;
    // Up to length bytes of entry from position pos within it (for copying
    // large resources in blocks); an empty result at the end. False when the
    // file cannot be read.
    bool ReadPart(const ResourceEntry& entry, uint64_t pos, qint64 length, QByteArray& out) const;

    struct File;

private:
    explicit ResourceReader(std::shared_ptr<const File> file);
    std::shared_ptr<const File> file;
};

} // namespace plat
