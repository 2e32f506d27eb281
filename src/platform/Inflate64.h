// An inflater for Deflate64, the "enhanced deflate" of ZIP method 9: deflate
// with a 64 KiB window, length code 285 meaning 3 plus 16 extra bits, and
// distance codes 30 and 31 (32769 and 49153, 14 extra bits each).
//
// The compressed bytes come from a reader and the output goes to a writer in
// pieces, so that an entry of any size needs a fixed amount of memory. The
// output is bounded by the size the archive declares, and size and CRC-32
// are checked at the end.
#pragma once
#include <QString>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace plat {

// Fills buf with up to n compressed bytes; 0 at the end of the data, -1 on
// a read error.
using InflateReader = std::function<int64_t(uint8_t* buf, size_t n)>;
// Takes n output bytes; false stops the inflation (a write error).
using InflateWriter = std::function<bool(const uint8_t* buf, size_t n)>;

// Inflates a raw Deflate64 stream that must produce exactly expectedSize
// bytes with the CRC-32 expectedCrc. False with the reason in error for a
// damaged or truncated stream, a size or CRC that does not match, or a
// reader or writer that fails.
bool Inflate64(const InflateReader& read, const InflateWriter& write, uint64_t expectedSize,
               uint32_t expectedCrc, QString& error);

} // namespace plat
