// Changing the resources of a file in one begin / update / end cycle:
//
//   plat::ResourceUpdater u;
//   if (!u.Begin(target)) ...               // reads the current resources
//   u.Update("RCDATA", "SOURCE_6BQ7A_TXT", 0, bytes);  // add or replace
//   u.Update("BITMAP", "OLD.BMP", 0, {});   // empty data removes
//   if (!u.End()) qWarning() << u.ErrorString();
//
// End writes the whole new file to a temporary file beside the target, gives
// it the target's mode bits (0755 for a new file) and renames it into place.
// When anything fails the target stays exactly as it was. End(true) or
// Discard writes nothing; so does destroying an updater that was not ended.
#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>

namespace plat {

class ResourceUpdater {
public:
    ResourceUpdater();
    ~ResourceUpdater();
    ResourceUpdater(const ResourceUpdater&) = delete;
    ResourceUpdater& operator=(const ResourceUpdater&) = delete;

    // Starts a cycle on path. A missing file is a new, empty one. With
    // deleteExisting the current resources are dropped (the image stays).
    // False when the file cannot be read or a cycle is already open.
    bool Begin(const QString& path, bool deleteExisting = false);
    // Adds the resource, or replaces the one with the same type, name and
    // language; empty data removes it. Type and name are upper-cased (a to
    // z). False for an empty or over-long type or name, or without a cycle.
    bool Update(const QString& type, const QString& name, uint16_t language, const QByteArray& data);
    // Writes the file (or nothing with discard) and closes the cycle. False
    // when the file could not be written; the target is then unchanged.
    bool End(bool discard = false);
    void Discard() { End(true); }

    bool IsOpen() const;
    // Why the last call failed.
    QString ErrorString() const;

private:
    struct State;
    std::unique_ptr<State> s;
    QString error;
};

} // namespace plat
