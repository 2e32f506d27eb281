// User libraries and archives: a program's library calls (DLL_CALL2 and a
// declared function) in process through the statement loop, the Deflate64
// inflater, and a folder of small files zipped and extracted. Items are
// calls, bytes or files.
#include "OffscreenMain.h"
#include "WholeProgram.h"
#include "core/DNoyau.h"
#include "core/EditorLink.h"
#include "core/Error.h"
#include "core/Form1.h"
#include "platform/Inflate64.h"
#include "platform/ZipArchive.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <vector>
#include <zlib.h>

namespace {

// appels counts the library calls and not the statements around them, so the rate under calls/s
// spreads the cost of the FOR loop over the calls.
void Programme(benchmark::State& state, const QString& source, int64_t appels)
{
    Lance_Programme(state, source, appels, {}, "calls/s");
}

const QString kBibliotheque = QStringLiteral(TOLVANE_TEST_LIBRARY);

void BM_DllCall2(benchmark::State& state)
{
    const int n = int(state.range(0));
    // The percent signs of R% and I% are not followed by a digit, so arg replaces just %1, the
    // library path, and %2, the number of calls.
    Programme(state, QStringLiteral("DIM R%, I%\nDLL_ON \"%1\"\nFOR I% = 1 TO %2\n  R% = DLL_CALL2(\"tv_add\", I%, 1)\nNEXT I%\nDLL_OFF\n")
                         .arg(kBibliotheque).arg(n), n);
}
BENCHMARK(BM_DllCall2)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_DeclaredFunction(benchmark::State& state)
{
    const int n = int(state.range(0));
    // The library and the function are declared once, before the loop. The function called is the
    // same tv_add with the same arguments as in BM_DllCall2, so the two rates compare the two ways
    // of calling.
    Programme(state, QStringLiteral("DIM R%, I%\nLIBRARY 1, \"%1\"\nFUNCTION \"ADD\", \"tv_add\", 1, \"II\", \"CDECL\"\n"
                                    "FOR I% = 1 TO %2\n  R% = ADD(I%, 1)\nNEXT I%\n")
                         .arg(kBibliotheque).arg(n), n);
}
BENCHMARK(BM_DeclaredFunction)->Arg(1000000)->Unit(benchmark::kMillisecond);

// 64 MiB of fixed-code Deflate64: runs of literals and long matches.
void BM_Inflate64(benchmark::State& state)
{
    std::vector<uint8_t> flux;
    uint32_t acc = 0;
    int n = 0;
    // Appends k bits of v, lowest first, and pushes a byte when eight are gathered: after the two
    // header calls below, acc is 3 and n is 3.
    auto bits = [&](uint32_t v, int k) {
        for (int i = 0; i < k; ++i) {
            acc |= ((v >> i) & 1) << n;
            if (++n == 8) { flux.push_back(uint8_t(acc)); acc = 0; n = 0; }
        }
    };
    // Deflate stores Huffman codes highest bit first, unlike its other fields, so code sends them
    // one by one from the top: code(3, 5) gives 0, 0, 0, 1, 1.
    auto code = [&](uint32_t c, int k) { for (int i = k - 1; i >= 0; --i) bits((c >> i) & 1, 1); };
    // The flag of the last block, then block type 1, fixed codes.
    bits(1, 1); bits(1, 2);
    uint64_t total = 0;
    const uint64_t cible = uint64_t(64) << 20;
    uint32_t x = 1;
    // A pass adds 40 literals and a match of 10, 50 bytes. The target of 67,108,864 is passed
    // after 1,342,178 passes, at 67,108,900 bytes.
    while (total < cible) {
        for (int i = 0; i < 40; ++i, ++total) {
            // The fixed start value makes the stream the same each time. The literal comes from
            // bit 16 upwards, as the low bits of such a generator repeat quickly.
            x = x * 1103515245u + 12345u;
            code(0x30 + ((x >> 16) % 64), 8); // literals below 144
        }
        code(8, 7);         // length code 264: 10
        // The match is longer than its distance, so it copies bytes it has just written: the last
        // four literals, the same four again, then the first two.
        code(3, 5);         // distance 4
        total += 10;
    }
    // Code 0 on 7 bits is symbol 256, the end of the block.
    code(0, 7);
    // Bits left over go out in a last byte, filled up with zeros.
    if (n) flux.push_back(uint8_t(acc));
    uint64_t taille = 0;
    uint32_t crc = 0;
    {
        // First pass: the size and CRC the stream gives.
        size_t pos = 0;
        QString e;
        std::vector<uint8_t> tout;
        // Run for the bytes alone, before the size and CRC are known, so its result is not used.
        // The reader hands over what remains of flux and returns 0 at its end.
        plat::Inflate64([&](uint8_t* b, size_t k) { const size_t m = std::min(k, flux.size() - pos); std::copy_n(flux.data() + pos, m, b); pos += m; return int64_t(m); },
                        [&](const uint8_t* b, size_t k) { tout.insert(tout.end(), b, b + k); return true; }, UINT64_MAX, 0, e);
        taille = tout.size();
        crc = uint32_t(crc32(0, tout.data(), uInt(tout.size())));
    }
    for (auto _ : state) {
        size_t pos = 0;
        QString e;
        // The same reader from the start of flux, now with the known size and CRC. The output is
        // dropped, so storing it is not timed.
        const bool ok = plat::Inflate64([&](uint8_t* b, size_t k) { const size_t m = std::min(k, flux.size() - pos); std::copy_n(flux.data() + pos, m, b); pos += m; return int64_t(m); },
                                        [](const uint8_t*, size_t) { return true; }, taille, crc, e);
        if (!ok)
            state.SkipWithError("the stream failed");
    }
    state.SetBytesProcessed(int64_t(taille) * state.iterations());
}
BENCHMARK(BM_Inflate64)->Unit(benchmark::kMillisecond);

void BM_ZipThousandFiles(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString src = dir.filePath("src");
    for (int i = 0; i < 1000; ++i) {
        const QString d = src + QStringLiteral("/d%1").arg(i % 10);
        QDir().mkpath(d);
        QFile f(d + QStringLiteral("/f%1.txt").arg(i));
        f.open(QIODevice::WriteOnly);
        // 11 characters, one to three digits and 200 x make 212 to 214 bytes. f is closed at the
        // end of the pass, before anything is zipped.
        f.write(QByteArray("small file ") + QByteArray::number(i) + QByteArray(200, 'x'));
    }
    for (auto _ : state) {
        // The archive and the extraction folder lie beside src, not in it, so the next iteration
        // does not zip them as well.
        plat::ZipFolder(src, dir.filePath("a.zip"));
        plat::UnzipArchive(dir.filePath("a.zip"), dir.filePath("out"));
    }
    state.SetItemsProcessed(1000 * state.iterations());
}
BENCHMARK(BM_ZipThousandFiles)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return Lance_Benchmarks_Hors_Ecran(argc, argv);
}
