#include "platform/Handles.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QVariant>

#include <algorithm>

namespace plat {

namespace {

// The handles live on the object itself, one property per role, so that
// they go with it however it is freed.
const char* const kProprietes[] = {"tolvaneHandle", "tolvaneHandleCanvas", "tolvaneHandleInternal"};

QHash<uint32_t, QPointer<QObject>>& Par_Handle()
{
    static QHash<uint32_t, QPointer<QObject>> table;
    return table;
}

// Multiples of 4 from 0x10000, as window handles are.
uint32_t prochain = 0x10000;

} // namespace

uint32_t HandleOf(QObject* objet, RoleHandle role)
{
    if (!objet)
        return 0;
    const char* nom = kProprietes[size_t(role)];
    const QVariant v = objet->property(nom);
    if (v.isValid())
        return v.toUInt();
    const uint32_t h = prochain;
    prochain += 4;
    objet->setProperty(nom, h);
    auto& table = Par_Handle();
    // Forget the handles of freed objects now and then.
    static qsizetype seuil = 4096;
    if (table.size() > seuil) {
        for (auto it = table.begin(); it != table.end();)
            it = it->isNull() ? table.erase(it) : std::next(it);
        seuil = std::max<qsizetype>(4096, 2 * table.size());
    }
    table.insert(h, objet);
    return h;
}

QObject* ObjectOfHandle(uint32_t handle)
{
    const QPointer<QObject> p = Par_Handle().value(handle);
    return p.data();
}

} // namespace plat
