// The arena below 2 GiB and its region registry.
//
// Small blocks (up to 1 MiB) come from chunks of 64 MiB, one free list per
// size class (four classes per power of two, so that a block wastes at most
// a fifth of its size); larger blocks get a mapping of their own. Every
// block starts with a 16-byte header holding its usable size, so the user
// part stays 16-byte aligned. Mappings are made with MAP_32BIT, or, where
// that gives nothing, at fixed addresses tried below 2 GiB.
#include "platform/Arena.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <iterator>
#include <map>
#include <mutex>
#include <new>
#include <vector>

namespace plat {
namespace {

constexpr size_t HeaderSize = 16;
constexpr uint32_t Magic = 0x41524E41; // "ANRA"
constexpr size_t MinBlock = 32;
constexpr size_t MaxBlock = size_t(1) << 20;
constexpr size_t ChunkSize = size_t(64) << 20;
constexpr uintptr_t Limit = uintptr_t(1) << 31;

struct BlockHeader {
    uint32_t usable;   // bytes after the header
    uint32_t magic;
    int32_t sizeClass; // index into ClassSizes, or -1 for a mapping of its own
    uint32_t mapped;   // bytes of that mapping
};
static_assert(sizeof(BlockHeader) == HeaderSize);

struct Region { uint32_t size; bool block; const void* owner = nullptr; };

// Block sizes (header included): 32, 48, 64, 80, 96, 112, 128, 160 ...
// up to 1 MiB.
struct Classes {
    size_t size[80];
    int count = 0;
    Classes() {
        // Multiples of 16, so that blocks carved one after another from a
        // chunk stay 16-byte aligned.
        for (size_t p = MinBlock; p < MaxBlock; p *= 2)
            for (size_t q = 0; q < 4; ++q) {
                const size_t z = (p + q * (p / 4) + 15) / 16 * 16;
                if (count == 0 || size[count - 1] < z) size[count++] = z;
            }
        size[count++] = MaxBlock;
    }
};
const Classes& ClassSizes() {
    static const Classes c;
    return c;
}
constexpr int MaxClasses = 80;

struct State {
    std::mutex lock;
    char* chunkNext = nullptr;
    char* chunkEnd = nullptr;
    std::vector<void*> freeLists[MaxClasses];
    std::map<uint32_t, Region> regions; // start -> size, arena block or not
    size_t inUse = 0;
};

State& S() {
    static State* s = new State; // lives until the process ends
    return *s;
}

size_t PageSize() {
    static const size_t p = size_t(sysconf(_SC_PAGESIZE));
    return p;
}

// A fresh zero-filled mapping of length bytes that ends below 2 GiB.
void* MapLow(size_t length) {
    const int prot = PROT_READ | PROT_WRITE;
    const int base = MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE;
#ifdef MAP_32BIT
    void* p = mmap(nullptr, length, prot, base | MAP_32BIT, -1, 0);
    if (p != MAP_FAILED) {
        if (uintptr_t(p) + length <= Limit) return p;
        munmap(p, length);
    }
#endif
    // Walk candidate addresses from 256 MiB up, never replacing a mapping.
    static uintptr_t hint = uintptr_t(256) << 20;
    for (int tries = 0; tries < 2; ++tries) {
        for (uintptr_t a = hint; a + length <= Limit; a += ChunkSize) {
#ifdef MAP_FIXED_NOREPLACE
            void* q = mmap(reinterpret_cast<void*>(a), length, prot, base | MAP_FIXED_NOREPLACE, -1, 0);
#else
            void* q = mmap(reinterpret_cast<void*>(a), length, prot, base, -1, 0);
#endif
            if (q == MAP_FAILED) continue;
            if (uintptr_t(q) + length <= Limit && uintptr_t(q) == a) {
                hint = a + ((length + ChunkSize - 1) / ChunkSize) * ChunkSize;
                return q;
            }
            munmap(q, length);
        }
        hint = uintptr_t(16) << 20;
    }
    return nullptr;
}

int ClassOf(size_t total) {
    const Classes& k = ClassSizes();
    int lo = 0, hi = k.count - 1;
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (k.size[mid] < total) lo = mid + 1; else hi = mid;
    }
    return lo;
}

void RegisterBlock(State& s, void* user, uint32_t usable) {
    s.regions[ArenaAddress(user)] = Region{usable, true};
    s.inUse += usable;
}

void* AllocateLocked(State& s, size_t bytes) {
    if (bytes == 0) bytes = 1;
    if (bytes > ArenaMaxBlock) return nullptr;
    const size_t total = bytes + HeaderSize;
    BlockHeader* h = nullptr;
    if (total <= MaxBlock) {
        const Classes& k = ClassSizes();
        const int c = ClassOf(total);
        const size_t size = k.size[c];
        auto& list = s.freeLists[c];
        if (!list.empty()) {
            h = static_cast<BlockHeader*>(list.back());
            list.pop_back();
            std::memset(reinterpret_cast<char*>(h) + HeaderSize, 0, size - HeaderSize);
        } else {
            if (s.chunkNext == nullptr || size_t(s.chunkEnd - s.chunkNext) < size) {
                // The rest of the old chunk is cut into free blocks of the
                // largest classes that fit, so nothing is lost.
                while (s.chunkNext && size_t(s.chunkEnd - s.chunkNext) >= MinBlock) {
                    int j = k.count - 1;
                    while (k.size[j] > size_t(s.chunkEnd - s.chunkNext)) --j;
                    auto* piece = reinterpret_cast<BlockHeader*>(s.chunkNext);
                    piece->sizeClass = j;
                    s.freeLists[j].push_back(piece);
                    s.chunkNext += k.size[j];
                }
                void* chunk = MapLow(ChunkSize);
                if (!chunk) return nullptr;
                s.chunkNext = static_cast<char*>(chunk);
                s.chunkEnd = s.chunkNext + ChunkSize;
            }
            h = reinterpret_cast<BlockHeader*>(s.chunkNext);
            s.chunkNext += size; // fresh chunk memory is already zero
        }
        h->usable = uint32_t(size - HeaderSize);
        h->sizeClass = c;
        h->mapped = 0;
    } else {
        const size_t length = (total + PageSize() - 1) / PageSize() * PageSize();
        void* m = MapLow(length);
        if (!m) return nullptr;
        h = static_cast<BlockHeader*>(m);
        h->usable = uint32_t(length - HeaderSize);
        h->sizeClass = -1;
        h->mapped = uint32_t(length);
    }
    h->magic = Magic;
    void* user = reinterpret_cast<char*>(h) + HeaderSize;
    try {
        RegisterBlock(s, user, h->usable);
    } catch (...) {
        return nullptr; // the block is leaked rather than handed out unregistered
    }
    return user;
}

const BlockHeader* HeaderOf(const void* user) {
    return reinterpret_cast<const BlockHeader*>(static_cast<const char*>(user) - HeaderSize);
}

} // namespace

void* ArenaTryAllocate(size_t bytes) noexcept {
    State& s = S();
    std::lock_guard<std::mutex> g(s.lock);
    return AllocateLocked(s, bytes);
}

void* ArenaAllocate(size_t bytes) {
    void* p = ArenaTryAllocate(bytes);
    if (!p) throw std::bad_alloc();
    return p;
}

void ArenaFree(void* user) noexcept {
    if (!user) return;
    State& s = S();
    std::lock_guard<std::mutex> g(s.lock);
    auto* h = const_cast<BlockHeader*>(HeaderOf(user));
    if (h->magic != Magic) return; // not ours: leave it alone
    auto it = s.regions.find(ArenaAddress(user));
    if (it == s.regions.end() || !it->second.block) return; // freed twice
    s.regions.erase(it);
    s.inUse -= h->usable;
    if (h->sizeClass < 0) {
        munmap(h, h->mapped);
    } else {
        s.freeLists[h->sizeClass].push_back(h);
    }
}

size_t ArenaBlockSize(const void* user) noexcept {
    return user ? HeaderOf(user)->usable : 0;
}

bool RegisterRegion(uint32_t address, uint32_t size, const void* owner) noexcept {
    // Addresses are handed to programs as positive 32-bit numbers.
    if (address == 0 || size == 0 || uint64_t(address) + size > (uint64_t(1) << 31)) return false;
    State& s = S();
    std::lock_guard<std::mutex> g(s.lock);
    auto next = s.regions.lower_bound(address);
    if (next != s.regions.end() && next->first < uint64_t(address) + size) return false;
    if (next != s.regions.begin()) {
        auto prev = std::prev(next);
        if (uint64_t(prev->first) + prev->second.size > address) return false;
    }
    try {
        s.regions[address] = Region{size, false, owner};
    } catch (...) {
        return false;
    }
    return true;
}

bool UnregisterRegion(uint32_t address) noexcept {
    State& s = S();
    std::lock_guard<std::mutex> g(s.lock);
    auto it = s.regions.find(address);
    if (it == s.regions.end() || it->second.block) return false;
    s.regions.erase(it);
    return true;
}

void UnregisterRegionsOf(const void* owner) noexcept {
    if (!owner) return;
    State& s = S();
    std::lock_guard<std::mutex> g(s.lock);
    for (auto it = s.regions.begin(); it != s.regions.end();)
        it = !it->second.block && it->second.owner == owner ? s.regions.erase(it) : std::next(it);
}

bool IsAccessible(uint32_t address, uint32_t size) noexcept {
    State& s = S();
    std::lock_guard<std::mutex> g(s.lock);
    auto it = s.regions.upper_bound(address);
    if (it == s.regions.begin()) return false;
    --it;
    const uint64_t end = uint64_t(it->first) + it->second.size;
    return uint64_t(address) + size <= end && (size > 0 || address < end);
}

bool IsRegisteredRegion(uint32_t address, uint32_t size) noexcept {
    State& s = S();
    std::lock_guard<std::mutex> g(s.lock);
    auto it = s.regions.upper_bound(address);
    if (it == s.regions.begin()) return false;
    --it;
    return !it->second.block && uint64_t(address) + size <= uint64_t(it->first) + it->second.size;
}

size_t ArenaBytesInUse() noexcept {
    State& s = S();
    std::lock_guard<std::mutex> g(s.lock);
    return s.inUse;
}

} // namespace plat
