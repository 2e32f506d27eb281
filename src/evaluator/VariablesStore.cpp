// Strings of the variable store: a block of the arena holding 4 reserved
// bytes, the 32-bit length, the UTF-16 units and a zero unit.
#include "evaluator/VariablesStore.h"

namespace {

constexpr size_t StringHeader = 8;

char* BlockOf(uint32_t ref) { return reinterpret_cast<char*>(uintptr_t(ref)) - StringHeader; }

size_t UnitCapacity(uint32_t ref) {
    return (plat::ArenaBlockSize(BlockOf(ref)) - StringHeader) / 2 - 1;
}

} // namespace

void StoreString::Set(const char16_t* units, int32_t length) {
    if (length <= 0) { Clear(); return; }
    if (ref == 0 || size_t(length) > UnitCapacity(ref)) {
        const size_t bytes = StringHeader + (size_t(length) + 1) * 2;
        char* block = static_cast<char*>(plat::ArenaAllocate(bytes));
        if (ref) plat::ArenaFree(BlockOf(ref));
        ref = plat::ArenaAddress(block + StringHeader);
    }
    char16_t* dst = reinterpret_cast<char16_t*>(uintptr_t(ref));
    std::memmove(dst, units, size_t(length) * 2);
    dst[length] = 0;
    reinterpret_cast<int32_t*>(dst)[-1] = length;
}

void StoreString::Clear() noexcept {
    if (!ref) return;
    plat::ArenaFree(BlockOf(ref));
    ref = 0;
}
