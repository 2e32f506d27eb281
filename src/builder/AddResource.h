// Adding resources to a file: one begin / update / end cycle of the
// platform's resource updater. The file's own resources stay.
#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

namespace plat { class ResourceUpdater; }

struct PendingResource {
    QString Type;
    QString Name;
    QByteArray Data;
};

// One cycle for one resource. False when any step of the cycle fails; the
// file is then unchanged.
bool AddResourceToFile(const QString& path, const QString& name, const QByteArray& data,
                       const QString& type);
// One cycle for several resources, added in their order (a later one with
// the same type and name replaces an earlier one).
bool AddResourcesToFile(const QString& path, const QList<PendingResource>& resources);

// The three steps of a cycle.
bool BeginResourceUpdate(plat::ResourceUpdater& updater, const QString& path);
bool WriteResourceStream(plat::ResourceUpdater& updater, const QString& type, const QString& name,
                         const QByteArray& data);
bool EndResourceUpdate(plat::ResourceUpdater& updater, bool discard);
