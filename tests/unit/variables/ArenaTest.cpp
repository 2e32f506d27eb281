// The arena below 2 GiB and its region registry.
#include "platform/Arena.h"

#include <gtest/gtest.h>
#include <cstring>
#include <vector>

namespace {

TEST(Arena, BlocksAreLowAlignedZeroedAndRegistered) {
    // The sizes straddle the 16-byte alignment step (15, 16, 17) and the 1 MiB mark, so rounding
    // errors on either side of a limit show up.
    const size_t sizes[] = {1, 15, 16, 17, 100, 1000, 4096, 100000, (size_t(1) << 20) - 16, size_t(1) << 20, 5u << 20};
    std::vector<void*> blocks;
    for (size_t n : sizes) {
        void* p = plat::ArenaAllocate(n);
        ASSERT_NE(p, nullptr);
        const uintptr_t a = reinterpret_cast<uintptr_t>(p);
        EXPECT_LT(a + n, uintptr_t(1) << 31) << n;
        EXPECT_EQ(a % 16, 0u) << n;
        EXPECT_GE(plat::ArenaBlockSize(p), n);
        // Bounds the slack: a request for 100 bytes may come back as a block of at most 100 + 25 +
        // 64 = 189 bytes.
        EXPECT_LE(plat::ArenaBlockSize(p), n + n / 4 + 64);
        const auto* bytes = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) ASSERT_EQ(bytes[i], 0) << n << " at " << i;
        EXPECT_TRUE(plat::IsAccessible(plat::ArenaAddress(p), uint32_t(n)));
        EXPECT_TRUE(plat::IsAccessible(plat::ArenaAddress(p) + uint32_t(n) - 1, 1));
        // Measured against the block size, not n, because rounding can leave accessible bytes
        // after the requested ones.
        EXPECT_FALSE(plat::IsAccessible(plat::ArenaAddress(p), uint32_t(plat::ArenaBlockSize(p)) + 1));
        // Leaves the block dirty, so the zero check on a new block after the frees below means
        // something.
        std::memset(p, 0xAB, n);
        blocks.push_back(p);
    }
    for (void* p : blocks) {
        // The address is taken before the free, since the pointer must not be used afterwards.
        const uint32_t a = plat::ArenaAddress(p);
        plat::ArenaFree(p);
        EXPECT_FALSE(plat::IsAccessible(a, 1));
    }
    // A reused block comes back zeroed.
    void* again = plat::ArenaAllocate(100);
    const auto* bytes = static_cast<const unsigned char*>(again);
    for (size_t i = 0; i < 100; ++i) ASSERT_EQ(bytes[i], 0);
    plat::ArenaFree(again);
    plat::ArenaFree(again); // a second free is ignored
    plat::ArenaFree(nullptr);
}

TEST(Arena, RefusesWhatItCanNeverHold) {
    // The same impossible size is reported in two ways: a null pointer here, an exception from
    // ArenaAllocate.
    EXPECT_EQ(plat::ArenaTryAllocate(plat::ArenaMaxBlock + 1), nullptr);
    EXPECT_THROW(plat::ArenaAllocate(plat::ArenaMaxBlock + 1), std::bad_alloc);
}

TEST(Arena, RegionsOfLibraries) {
    EXPECT_FALSE(plat::RegisterRegion(0, 16));
    EXPECT_FALSE(plat::RegisterRegion(0x1000, 0));
    // 0xFFFFFFF0 + 0x20 runs past the end of the 32-bit address range.
    EXPECT_FALSE(plat::RegisterRegion(0xFFFFFFF0u, 0x20));
    void* p = plat::ArenaAllocate(64);
    EXPECT_FALSE(plat::RegisterRegion(plat::ArenaAddress(p) + 8, 8)); // inside an arena block
    EXPECT_FALSE(plat::UnregisterRegion(plat::ArenaAddress(p)));     // blocks are not regions
    plat::ArenaFree(p);
    EXPECT_TRUE(plat::RegisterRegion(0x2000, 0x100));
    EXPECT_TRUE(plat::IsAccessible(0x2000, 0x100));
    // 0x20FF is the region's last byte, so a two-byte access reaches 0x2100, outside it.
    EXPECT_FALSE(plat::IsAccessible(0x20FF, 2));
    EXPECT_FALSE(plat::IsAccessible(0x1FFF, 1));
    EXPECT_TRUE(plat::RegisterRegion(0x2100, 0x10)); // adjacent is fine
    EXPECT_FALSE(plat::IsAccessible(0x20F0, 0x20));  // but one access stays in one region
    EXPECT_TRUE(plat::UnregisterRegion(0x2000));
    EXPECT_TRUE(plat::UnregisterRegion(0x2100));
    EXPECT_FALSE(plat::IsAccessible(0x2000, 1));
}

} // namespace
