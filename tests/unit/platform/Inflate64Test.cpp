/*
 * Feeds hand-made and zlib-made streams to plat::Inflate64 and compares its output and verdict
 * with the expected text. Ecrit assembles a stream bit by bit, and the inflate helper hands it
 * over in small pieces through a reading callback while a writing callback gathers the output.
 * Valid streams cover long lengths, far distances and dynamic blocks; damaged ones must be
 * refused.
 */
#include "platform/Inflate64.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <zlib.h>

namespace {

// Bits of a deflate stream, least significant first; Huffman codes go most
// significant bit first.
struct Ecrit {
    std::vector<uint8_t> octets;
    // Number of bits already used in the last byte; 0 means that the next bit opens a new byte.
    int bit = 0;
    void bits(uint32_t v, int n)
    {
        for (int i = 0; i < n; ++i) {
            if (bit == 0)
                octets.push_back(0);
            octets.back() |= uint8_t(((v >> i) & 1) << bit);
            bit = (bit + 1) % 8;
        }
    }
    // Sends the highest bit first by passing single bits to bits(), which would otherwise put the
    // lowest first.
    void code(uint32_t c, int n)
    {
        for (int i = n - 1; i >= 0; --i)
            bits((c >> i) & 1, 1);
    }
    // A symbol of the fixed literal/length code.
    void fixe(int s)
    {
        // The four ranges have codes of 8, 9, 7 and 8 bits. For example 'a' is 97 and becomes 0x91
        // on 8 bits, 256 becomes 0 on 7 bits, and 285 becomes 0xc5 on 8 bits.
        if (s < 144) code(0x30 + s, 8);
        else if (s < 256) code(0x190 + s - 144, 9);
        else if (s < 280) code(s - 256, 7);
        else code(0xc0 + s - 280, 8);
    }
    // Writes a stored block: final flag, type 0, padding to the next byte, then the length and its
    // complement. The length field has 16 bits, so data may hold at most 65535 bytes.
    void stocke(const std::string& data, bool dernier)
    {
        bits(dernier, 1);
        bits(0, 2);
        if (bit) bits(0, 8 - bit);
        bits(uint32_t(data.size()), 16);
        bits(uint32_t(data.size()) ^ 0xffff, 16);
        for (unsigned char c : data) bits(c, 8);
    }
};

// Each run of 26 letters is shifted by one against the run before, so a copy from a slightly wrong
// distance gives other letters.
std::string motif(size_t n)
{
    std::string s;
    for (size_t i = 0; i < n; ++i)
        s += char('A' + (i * 7 + i / 26) % 26);
    return s;
}

struct Resultat {
    bool ok;
    std::string sortie;
    QString erreur;
};

// A negative declared size or CRC means that the true value is taken from attendu; the damage
// tests pass their own to provoke a mismatch.
Resultat inflate(const std::vector<uint8_t>& flux, const std::string& attendu, int64_t tailleDeclaree = -1,
                 int64_t crcDeclare = -1)
{
    size_t pos = 0;
    Resultat r;
    auto lire = [&](uint8_t* buf, size_t n) -> int64_t {
        // At most 777 bytes per call, so the decoder has to resume in the middle of a block; 0
        // marks the end of the stream.
        const size_t k = std::min(n, std::min<size_t>(flux.size() - pos, 777)); // odd pieces
        std::copy(flux.begin() + long(pos), flux.begin() + long(pos + k), buf);
        pos += k;
        return int64_t(k);
    };
    auto ecrire = [&](const uint8_t* buf, size_t n) {
        r.sortie.append(reinterpret_cast<const char*>(buf), n);
        return true;
    };
    const uint32_t crc = uint32_t(crc32(0, reinterpret_cast<const Bytef*>(attendu.data()), uInt(attendu.size())));
    r.ok = plat::Inflate64(lire, ecrire, tailleDeclaree < 0 ? attendu.size() : uint64_t(tailleDeclaree),
                           crcDeclare < 0 ? crc : uint32_t(crcDeclare), r.erreur);
    return r;
}

TEST(Inflate64, LengthCode285TakesSixteenExtraBits)
{
    Ecrit e;
    e.bits(1, 1);
    e.bits(1, 2); // fixed codes
    e.fixe('a');
    e.fixe(285);
    // The base length is 3, so the extra bits hold 997 for a length of 1000. Plain deflate reads
    // symbol 285 as 258 without extra bits.
    e.bits(1000 - 3, 16);
    e.code(0, 5); // distance 1
    e.fixe('b');
    e.fixe(256);
    const std::string attendu = std::string(1001, 'a') + "b";
    const Resultat r = inflate(e.octets, attendu);
    EXPECT_TRUE(r.ok) << r.erreur.toStdString();
    EXPECT_EQ(r.sortie, attendu);
}

TEST(Inflate64, DistancesPast32KiB)
{
    const std::string debut = motif(60000);
    Ecrit e;
    e.stocke(debut, false);
    e.bits(1, 1);
    e.bits(1, 2);
    e.fixe(264); // length 10
    // Distance codes 30 and 31 start at 32769 and 49153 with 14 extra bits each: 32769 + 7231 =
    // 40000, and below 49153 + 847 = 50000.
    e.code(30, 5);
    e.bits(40000 - 32769, 14);
    e.fixe(264);
    e.code(31, 5);
    e.bits(50000 - 49153, 14);
    e.fixe(256);
    // Distances count back from the end of what was written so far.
    std::string attendu = debut;
    // The first copy starts at 60000 - 40000 = 20000, the second at 60010 - 50000 = 10010, as the
    // first has added ten bytes.
    for (size_t d : {size_t(40000), size_t(50000)}) {
        const size_t de = attendu.size() - d;
        attendu += attendu.substr(de, 10);
    }
    const Resultat r = inflate(e.octets, attendu);
    EXPECT_TRUE(r.ok) << r.erreur.toStdString();
    EXPECT_EQ(r.sortie, attendu);
}

TEST(Inflate64, DamagedStreamsAreRefused)
{
    Ecrit e;
    e.bits(1, 1);
    e.bits(1, 2);
    for (char c : std::string("hello"))
        e.fixe(c);
    e.fixe(256);
    const std::string hello = "hello";
    EXPECT_TRUE(inflate(e.octets, hello).ok);
    // Truncated.
    std::vector<uint8_t> court(e.octets.begin(), e.octets.end() - 2);
    // The whole stream has 3 + 5 * 8 + 7 = 50 bits in seven bytes. The five kept hold 40 bits, so
    // the input ends inside the fifth letter.
    const Resultat t = inflate(court, hello);
    EXPECT_FALSE(t.ok);
    // A declared size too small stops the output there; too large fails at
    // the end; a wrong CRC fails.
    const Resultat petit = inflate(e.octets, hello, 3);
    EXPECT_FALSE(petit.ok);
    EXPECT_LE(petit.sortie.size(), 3u);
    EXPECT_FALSE(inflate(e.octets, hello, 6).ok);
    EXPECT_FALSE(inflate(e.octets, hello, -1, 1234).ok);
    // A distance before the start.
    Ecrit d;
    d.bits(1, 1);
    d.bits(1, 2);
    d.fixe('x');
    d.fixe(257);
    d.code(3, 5); // distance 4, one byte written
    d.fixe(256);
    EXPECT_FALSE(inflate(d.octets, "xxxx").ok);
    // Block type 3.
    Ecrit b;
    b.bits(1, 1);
    b.bits(3, 2);
    EXPECT_FALSE(inflate(b.octets, "").ok);
}

// Raw deflate of texte by zlib with the given strategy.
std::vector<uint8_t> deflateZlib(std::string& texte, int strategie)
{
    z_stream z{};
    // Negative window bits make zlib write raw deflate without header or trailer.
    EXPECT_EQ(deflateInit2(&z, 9, Z_DEFLATED, -15, 9, strategie), Z_OK);
    // The bound leaves room for the whole result, so a single call with Z_FINISH can reach the
    // end.
    std::vector<uint8_t> flux(deflateBound(&z, uLong(texte.size())));
    z.next_in = reinterpret_cast<Bytef*>(texte.data());
    z.avail_in = uInt(texte.size());
    z.next_out = flux.data();
    z.avail_out = uInt(flux.size());
    EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
    flux.resize(z.total_out);
    deflateEnd(&z);
    return flux;
}

TEST(Inflate64, DynamicBlocksInflate)
{
    // Deflate streams without length code 285 (which Deflate64 reads
    // differently) are Deflate64 streams too: Huffman-only blocks, and text
    // whose repeats stay short.
    std::string texte;
    // A fixed seed gives the same text on each run.
    uint32_t x = 12345;
    static const char* mots[] = {"alpha ", "beta ", "gamma ", "delta ", "eps ", "zeta\n", "eta ", "theta "};
    for (int i = 0; i < 60000; ++i) {
        x = x * 1103515245u + 12345u;
        texte += mots[(x >> 16) % 8];
    }
    for (int strategie : {Z_HUFFMAN_ONLY, Z_DEFAULT_STRATEGY}) {
        const Resultat r = inflate(deflateZlib(texte, strategie), texte);
        EXPECT_TRUE(r.ok) << r.erreur.toStdString();
        // Comparing inside EXPECT_TRUE keeps a failure from printing both long texts.
        EXPECT_TRUE(r.sortie == texte);
    }
}

} // namespace
