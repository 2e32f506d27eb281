// The Deflate64 inflater on arbitrary streams: the first 12 bytes are the
// declared size (8 bytes, little-endian) and CRC-32; the rest is the
// compressed stream, handed over in pieces of varying sizes. The output may
// never pass the declared size. The size is bounded to 1 MiB, sixteen
// windows: a few bytes of matches then cannot make each input inflate
// megabytes, which only the time per input would notice.
#include "support/FuzzSupport.h"

#include "platform/Inflate64.h"

#include <algorithm>
#include <cstring>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 12)
        return 0;
    uint64_t attendu;
    uint32_t crc;
    std::memcpy(&attendu, data, 8);
    std::memcpy(&crc, data + 8, 4);
    attendu %= uint64_t(1) << 20;
    const uint8_t* flux = data + 12;
    const size_t reste = size - 12;
    size_t lu = 0, piece = 1;
    uint64_t ecrit = 0;
    const plat::InflateReader lecteur = [&](uint8_t* buf, size_t n) -> int64_t {
        const size_t k = std::min({n, reste - lu, piece});
        piece = piece % 97 + 13;
        std::memcpy(buf, flux + lu, k);
        lu += k;
        return int64_t(k);
    };
    const plat::InflateWriter ecrivain = [&](const uint8_t*, size_t n) {
        ecrit += n;
        fuzz::Check(ecrit <= attendu, "the inflater wrote past the declared size");
        return true;
    };
    QString erreur;
    const bool ok = plat::Inflate64(lecteur, ecrivain, attendu, crc, erreur);
    fuzz::Check(!ok || ecrit == attendu, "a stream was accepted with another size than declared");
    return 0;
}
