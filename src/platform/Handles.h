// Handles: what stands for the platform's window, menu and device-context
// handles and for the internal references of objects. Each live object
// (and each of its roles, such as its drawing canvas) gets a stable
// non-zero number the first time it is asked for, and keeps it until it is
// freed; the number is never given again.
#pragma once
#include <cstdint>

class QObject;

namespace plat {

enum class RoleHandle : uint8_t { Fenetre, Canevas, Interne };

uint32_t HandleOf(QObject* objet, RoleHandle role = RoleHandle::Fenetre);
// The object of a handle, nullptr for one that names no live object.
QObject* ObjectOfHandle(uint32_t handle);

} // namespace plat
