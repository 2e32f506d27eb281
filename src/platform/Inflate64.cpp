/*
 * Decodes a Deflate64 stream block by block, pulling compressed bits from the reader and pushing
 * output bytes through a 64 KiB circular window to the writer. Inflate64 drives it: for each block
 * it copies stored bytes or builds two Huffman tables, from which blocCompresse turns symbols into
 * literal bytes and copies of earlier output. The bit position and the window carry over from
 * block to block, so fields must be read in stream order. Damage found at any depth is thrown as
 * Erreur and becomes the error text in Inflate64.
 */
#include "platform/Inflate64.h"
#include <array>
#include <vector>
#include <zlib.h>

namespace plat {

namespace {

constexpr int kMaxBits = 15;
constexpr size_t kWindow = 65536;

struct Erreur {
    const char* raison;
};

// The compressed bits, least significant first, read in blocks.
class Bits {
public:
    explicit Bits(const InflateReader& r) : read(r), tampon(65536) {}

    // The next n bits (n <= 32) without consuming them; missing bits past the
    // end read as zeros, and consuming them is an error.
    uint32_t voit(int n)
    {
        while (compte < n && remplit()) {
        }
        return uint32_t(acc & ((uint64_t(1) << n) - 1));
    }
    void consomme(int n)
    {
        if (n > compte)
            throw Erreur{"truncated stream"};
        acc >>= n;
        compte -= n;
    }
    uint32_t lit(int n)
    {
        if (n == 0)
            return 0;
        const uint32_t v = voit(n);
        consomme(n);
        return v;
    }
    // Bytes enter acc whole, so compte % 8 is what is left of the byte being read: with 13 bits
    // held, 5 are dropped and one whole byte stays.
    void alignOctet() { consomme(compte % 8); }

private:
    // Tops up acc from the buffer, calling the reader only when the buffer is used up. False means
    // the end of the data, which finDonnees remembers so that the reader is not asked again.
    bool remplit()
    {
        if (pos == fin) {
            if (finDonnees)
                return false;
            const int64_t n = read(tampon.data(), tampon.size());
            if (n < 0)
                throw Erreur{"read error"};
            if (n == 0) {
                finDonnees = true;
                return false;
            }
            pos = 0;
            fin = size_t(n);
        }
        while (compte <= 56 && pos < fin) {
            acc |= uint64_t(tampon[pos++]) << compte;
            compte += 8;
        }
        return true;
    }
    const InflateReader& read;
    std::vector<uint8_t> tampon;
    size_t pos = 0, fin = 0;
    bool finDonnees = false;
    uint64_t acc = 0;
    int compte = 0;
};

// A canonical Huffman code as a table indexed by the next maxBits bits
// (reversed codes): symbol and length per entry.
struct Code {
    std::vector<uint32_t> table; // symbol << 8 | length, 0 = no code
    int bits = 0;

    // Gives out codes in order of length, then of symbol, and fills the table so that one lookup
    // decodes a symbol. Lengths {1, 2, 2} give the codes 0, 10 and 11; reversed they are the
    // indexes 0, 1 and 3, and symbol 0 also takes index 2, because its second bit is free.
    void construit(const uint8_t* longueurs, int n)
    {
        int compteParLongueur[kMaxBits + 1] = {};
        int max = 0;
        for (int i = 0; i < n; ++i) {
            ++compteParLongueur[longueurs[i]];
            if (longueurs[i] > max)
                max = longueurs[i];
        }
        compteParLongueur[0] = 0;
        // Over-subscribed sets are damaged streams; incomplete ones are legal
        // (a single distance code, for example).
        int reste = 1;
        // reste counts the codes still free at each length: three codes of length 1 give 2 - 3 =
        // -1, more than one bit can tell apart.
        for (int l = 1; l <= kMaxBits; ++l) {
            reste = reste * 2 - compteParLongueur[l];
            if (reste < 0)
                throw Erreur{"bad Huffman code"};
        }
        // A set with no codes at all still gets two empty entries, so a block without copies is
        // legal and only decoding from the set fails.
        bits = max == 0 ? 1 : max;
        table.assign(size_t(1) << bits, 0);
        int suivant[kMaxBits + 2] = {};
        int code = 0;
        for (int l = 1; l <= kMaxBits; ++l) {
            code = (code + compteParLongueur[l - 1]) << 1;
            suivant[l] = code;
        }
        for (int s = 0; s < n; ++s) {
            const int l = longueurs[s];
            if (l == 0)
                continue;
            const int c = suivant[l]++;
            int inverse = 0;
            for (int b = 0; b < l; ++b)
                inverse |= ((c >> b) & 1) << (l - 1 - b);
            for (size_t i = size_t(inverse); i < table.size(); i += size_t(1) << l)
                table[i] = uint32_t(s) << 8 | uint32_t(l);
        }
    }

    int decode(Bits& b) const
    {
        const uint32_t e = table[b.voit(bits)];
        // A real entry holds a length of at least 1, so it is never 0, not even for symbol 0.
        if (e == 0)
            throw Erreur{"bad Huffman code"};
        b.consomme(int(e & 0xff));
        return int(e >> 8);
    }
};

constexpr uint16_t kBaseLongueur[29] = {3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 17, 19, 23, 27,
                                        31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 3};
constexpr uint8_t kExtraLongueur[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                        2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 16};
// Entry 31 reaches up to 49153 + 16383 = 65536, exactly the size of the window.
constexpr uint32_t kBaseDistance[32] = {1, 2, 3, 4, 5, 7, 9, 13, 17, 25, 33,
                                        49, 65, 97, 129, 193, 257, 385, 513, 769, 1025,
                                        1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577, 32769,
                                        49153};
constexpr uint8_t kExtraDistance[32] = {0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6,
                                        7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13, 14, 14};

// The output: a 64 KiB window written out as it fills.
class Sortie {
public:
    Sortie(const InflateWriter& w, uint64_t limite) : write(w), limite(limite), fenetre(kWindow) {}

    void octet(uint8_t c)
    {
        if (total >= limite)
            throw Erreur{"more data than the declared size"};
        fenetre[pos++] = c;
        ++total;
        if (pos == kWindow)
            vide();
    }
    // Copies byte by byte because source and target may overlap: distance 1 with length 5 repeats
    // the last byte five times. At distance 65536 the source is the very slot about to be
    // overwritten, read just before octet replaces it.
    void copie(uint32_t distance, uint32_t longueur)
    {
        if (distance > total || distance > kWindow)
            throw Erreur{"distance too far back"};
        size_t de = (pos + kWindow - distance) % kWindow;
        for (uint32_t i = 0; i < longueur; ++i) {
            octet(fenetre[de]);
            de = (de + 1) % kWindow;
        }
    }
    // Sends out the bytes from debut to pos and adds them to the CRC. They stay in the window for
    // later copies; pos goes back to 0 only when the window is full, so the call at the end of the
    // stream writes just the rest.
    void vide()
    {
        if (pos > debut) {
            crc = crc32(crc, fenetre.data() + debut, uInt(pos - debut));
            if (!write(fenetre.data() + debut, pos - debut))
                throw Erreur{"write error"};
        }
        if (pos == kWindow)
            pos = 0;
        debut = pos;
    }
    uint64_t total = 0;
    uLong crc = crc32(0, nullptr, 0);

private:
    const InflateWriter& write;
    uint64_t limite;
    std::vector<uint8_t> fenetre;
    size_t pos = 0, debut = 0;
};

void codesFixes(Code& litterales, Code& distances)
{
    uint8_t l[288];
    for (int i = 0; i < 288; ++i)
        l[i] = i < 144 ? 8 : i < 256 ? 9 : i < 280 ? 7 : 8;
    litterales.construit(l, 288);
    uint8_t d[32];
    for (uint8_t& x : d)
        x = 5;
    distances.construit(d, 32);
}

void codesDynamiques(Bits& b, Code& litterales, Code& distances)
{
    const int nl = int(b.lit(5)) + 257, nd = int(b.lit(5)) + 1, nc = int(b.lit(4)) + 4;
    if (nl > 286 + 2 || nd > 32)
        throw Erreur{"bad block header"};
    static constexpr uint8_t ordre[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
    uint8_t lc[19] = {};
    for (int i = 0; i < nc; ++i)
        lc[ordre[i]] = uint8_t(b.lit(3));
    Code codeLongueurs;
    codeLongueurs.construit(lc, 19);
    // The 5-bit counts allow at most 288 + 32 = 320 lengths. Both sets are read as one run,
    // because a repeat may start in the first and end in the second.
    uint8_t l[320] = {};
    for (int i = 0; i < nl + nd;) {
        const int s = codeLongueurs.decode(b);
        if (s < 16) {
            l[i++] = uint8_t(s);
            continue;
        }
        int repete = 0;
        uint8_t valeur = 0;
        // 16 repeats the previous length 3 to 6 times, 17 gives 3 to 10 zeros and 18 gives 11 to
        // 138.
        if (s == 16) {
            if (i == 0)
                throw Erreur{"bad code lengths"};
            valeur = l[i - 1];
            repete = 3 + int(b.lit(2));
        } else {
            repete = s == 17 ? 3 + int(b.lit(3)) : 11 + int(b.lit(7));
        }
        if (i + repete > nl + nd)
            throw Erreur{"bad code lengths"};
        while (repete--)
            l[i++] = valeur;
    }
    if (l[256] == 0)
        throw Erreur{"no end-of-block code"};
    litterales.construit(l, nl);
    distances.construit(l + nl, nd);
}

void blocCompresse(Bits& b, Sortie& s, const Code& litterales, const Code& distances)
{
    for (;;) {
        const int sym = litterales.decode(b);
        if (sym < 256) {
            s.octet(uint8_t(sym));
            continue;
        }
        if (sym == 256)
            return;
        const int k = sym - 257;
        if (k >= 29)
            throw Erreur{"bad length code"};
        const uint32_t longueur = kBaseLongueur[k] + b.lit(kExtraLongueur[k]);
        const int d = distances.decode(b);
        if (d >= 32)
            throw Erreur{"bad distance code"};
        s.copie(kBaseDistance[d] + b.lit(kExtraDistance[d]), longueur);
    }
}

} // namespace

bool Inflate64(const InflateReader& read, const InflateWriter& write, uint64_t expectedSize,
               uint32_t expectedCrc, QString& error)
{
    try {
        Bits b(read);
        Sortie s(write, expectedSize);
        Code litterales, distances;
        bool dernier = false;
        while (!dernier) {
            dernier = b.lit(1) != 0;
            const uint32_t type = b.lit(2);
            if (type == 0) {
                b.alignOctet();
                const uint32_t n = b.lit(16), nn = b.lit(16);
                if ((n ^ 0xffff) != nn)
                    throw Erreur{"bad stored block"};
                // Stored bytes go through the window too, since later blocks may copy from them.
                for (uint32_t i = 0; i < n; ++i)
                    s.octet(uint8_t(b.lit(8)));
            } else if (type == 1 || type == 2) {
                if (type == 1)
                    codesFixes(litterales, distances);
                else
                    codesDynamiques(b, litterales, distances);
                blocCompresse(b, s, litterales, distances);
            } else {
                throw Erreur{"bad block type"};
            }
        }
        // The rest of the window has to go out before the checks, as vide also brings the CRC up
        // to date. A mismatch is thus reported after the output has reached the writer.
        s.vide();
        if (s.total != expectedSize)
            throw Erreur{"size does not match"};
        if (uint32_t(s.crc) != expectedCrc)
            throw Erreur{"CRC does not match"};
        return true;
    } catch (const Erreur& e) {
        error = QString::fromLatin1(e.raison);
        return false;
    }
}

} // namespace plat
