// The arena: memory below 2 GiB that programs and user libraries may be
// handed addresses into. Every block comes from mappings made with MAP_32BIT,
// so its address is a positive 32-bit value and a real pointer.
//
// The region registry lists the memory that may be read or written through a
// bare 32-bit address (PEEK, POKE, user libraries): every live arena block,
// and the regions that a user library registers itself. Anything else is
// refused by IsAccessible.
#pragma once
#include <cstddef>
#include <cstdint>

namespace plat {

// A block of at least bytes bytes, 16-byte aligned, zero-filled, registered
// as accessible. Throws std::bad_alloc when the arena cannot supply it.
void* ArenaAllocate(size_t bytes);
// Like ArenaAllocate, but answers nullptr instead of throwing.
void* ArenaTryAllocate(size_t bytes) noexcept;
// Returns a block of ArenaAllocate; nullptr is ignored.
void ArenaFree(void* block) noexcept;
// Usable size of a block (at least what was asked for).
size_t ArenaBlockSize(const void* block) noexcept;
// Largest block the arena ever hands out.
constexpr size_t ArenaMaxBlock = size_t(1) << 30;

// 32-bit address of a pointer into the arena (0 for nullptr), and back.
inline uint32_t ArenaAddress(const void* p) { return uint32_t(reinterpret_cast<uintptr_t>(p)); }
inline void* ArenaPointer(uint32_t a) { return reinterpret_cast<void*>(uintptr_t(a)); }

// Regions that a user library hands in; they overlap no arena block and lie
// below 2 GiB. Registering a region that overlaps one already registered is
// refused. owner is the library that registered it (nullptr: none).
bool RegisterRegion(uint32_t address, uint32_t size, const void* owner = nullptr) noexcept;
// Removes every region of that owner (when its library is freed).
void UnregisterRegionsOf(const void* owner) noexcept;
// Removes a region registered with RegisterRegion (by its start address).
bool UnregisterRegion(uint32_t address) noexcept;
// True when the size bytes from address lie inside one live arena block or
// one registered region. A size of 0 is accessible exactly when address is.
bool IsAccessible(uint32_t address, uint32_t size) noexcept;

// True when the size bytes from address lie inside one region registered
// with RegisterRegion (memory of a user library's own).
bool IsRegisteredRegion(uint32_t address, uint32_t size) noexcept;

// Bytes in live arena blocks (for tests and diagnostics).
size_t ArenaBytesInUse() noexcept;

} // namespace plat
