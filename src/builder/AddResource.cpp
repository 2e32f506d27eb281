/*
 * Adds resources to a file through a plat::ResourceUpdater that lives for one call.
 * AddResourcesToFile drives the three step functions in order, and AddResourceToFile hands it a
 * list of one.
 */
#include "builder/AddResource.h"
#include "builder/TemporaryTarget.h"
#include "platform/ResourceUpdater.h"

bool BeginResourceUpdate(plat::ResourceUpdater& updater, const QString& path)
{
    return updater.Begin(path, false);
}

bool WriteResourceStream(plat::ResourceUpdater& updater, const QString& type, const QString& name,
                         const QByteArray& data)
{
    return updater.Update(type, name, 0, data);
}

bool EndResourceUpdate(plat::ResourceUpdater& updater, bool discard)
{
    // The updater renames its own temporary file into place: a signal may
    // not cut it between writing and renaming.
    TemporaryTarget::SignalsHeld held;
    return updater.End(discard);
}

bool AddResourcesToFile(const QString& path, const QList<PendingResource>& resources)
{
    plat::ResourceUpdater updater;
    if (!BeginResourceUpdate(updater, path))
        return false;
    // The first resource that cannot be written ends the cycle with discard set, and the result is
    // false whatever that ending returns. An empty list still opens and ends a cycle.
    for (const PendingResource& r : resources)
        if (!WriteResourceStream(updater, r.Type, r.Name, r.Data)) {
            EndResourceUpdate(updater, true);
            return false;
        }
    return EndResourceUpdate(updater, false);
}

bool AddResourceToFile(const QString& path, const QString& name, const QByteArray& data,
                       const QString& type)
{
    return AddResourcesToFile(path, {PendingResource{type, name, data}});
}
