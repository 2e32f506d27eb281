/*
 * Checks packing a folder and unpacking archives on real files in temporary folders. ZipFolder's
 * output is inspected with libzip and then unpacked again. Archives with hostile names are made
 * with libzip directly, and those of method 9 are put together byte by byte so that their sizes
 * and data can be wrong on purpose. In the refusal cases the exception is half of the check; the
 * other half is that no file was left behind.
 */
#include "platform/RtlErrors.h"
#include "platform/ZipArchive.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <zip.h>
#include <zlib.h>

namespace {

// Missing parent folders are created first, so callers can name nested paths.
void ecrit(const QString& chemin, const QByteArray& contenu)
{
    QDir().mkpath(QFileInfo(chemin).path());
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(contenu);
}

QByteArray lit(const QString& chemin)
{
    QFile f(chemin);
    // The marker tells a file that cannot be opened from an empty one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
}

// An archive written with libzip directly, entries stored as given.
void archive(const QString& chemin, const std::vector<std::pair<const char*, const char*>>& entrees)
{
    int err = 0;
    zip_t* za = zip_open(QFile::encodeName(chemin).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    ASSERT_NE(za, nullptr);
    for (const auto& [nom, contenu] : entrees) {
        // The last argument 0 leaves the buffer with the caller. libzip reads it no earlier than
        // zip_close, so the text must live until then; the string literals passed here do.
        zip_source_t* s = zip_source_buffer(za, contenu, strlen(contenu), 0);
        ASSERT_GE(zip_file_add(za, nom, s, ZIP_FL_ENC_UTF_8), 0) << nom;
    }
    ASSERT_EQ(zip_close(za), 0);
}

TEST(ZipArchive, EntryNames)
{
    // Both slashes separate, while "." and empty pieces drop out. A piece that is exactly ".." is
    // refused, but "..foo" is an ordinary name. Rooted names and names with a drive are refused,
    // "c:x" included.
    const struct { const char* name; bool ok; const char* parts; } cases[] = {
        {"a/b.txt", true, "a|b.txt"}, {"a\\b.txt", true, "a|b.txt"}, {"./a//b", true, "a|b"},
        {"dir/", true, "dir"}, {"../x", false, ""}, {"a/../../x", false, ""}, {"a\\..\\x", false, ""},
        {"/etc/x", false, ""}, {"\\etc\\x", false, ""}, {"C:\\x", false, ""}, {"c:x", false, ""},
        {"..foo/x", true, "..foo|x"},
    };
    for (const auto& c : cases) {
        QStringList parts;
        EXPECT_EQ(plat::EntryNameParts(QString::fromUtf8(c.name), parts), c.ok) << c.name;
        if (c.ok) {
            EXPECT_EQ(parts.join(u'|'), QString::fromUtf8(c.parts)) << c.name;
        }
    }
}

TEST(ZipArchive, FolderRoundTrip)
{
    QTemporaryDir dir;
    const QString src = dir.filePath("src");
    ecrit(src + "/b.txt", "bee");
    ecrit(src + "/a.txt", QByteArray(100000, 'a'));
    // The size is given because the content starts with a zero byte.
    ecrit(src + "/sub/c.bin", QByteArray("\0\1\2", 3));
    ASSERT_TRUE(QFile::link(dir.path(), src + "/loop")); // a folder link: not followed
    plat::ZipFolder(src, src + "/self.zip");              // the archive itself is left out
    int err = 0;
    zip_t* za = zip_open(QFile::encodeName(src + "/self.zip").constData(), ZIP_RDONLY, &err);
    ASSERT_NE(za, nullptr);
    QStringList noms;
    for (zip_int64_t i = 0; i < zip_get_num_entries(za, 0); ++i) {
        noms << QString::fromUtf8(zip_get_name(za, zip_uint64_t(i), 0));
        zip_stat_t st;
        zip_stat_index(za, zip_uint64_t(i), 0, &st);
        EXPECT_EQ(st.comp_method, ZIP_CM_DEFLATE);
    }
    zip_close(za);
    // Names are relative to the folder, use forward slashes and come in name order, although b.txt
    // was written first.
    EXPECT_EQ(noms, QStringList({"a.txt", "b.txt", "sub/c.bin"}));

    const QString out = dir.filePath("out");
    ecrit(out + "/b.txt", "old");
    plat::UnzipArchive(src + "/self.zip", out);
    EXPECT_EQ(lit(out + "/a.txt"), QByteArray(100000, 'a'));
    EXPECT_EQ(lit(out + "/b.txt"), "bee"); // replaced
    EXPECT_EQ(lit(out + "/sub/c.bin"), QByteArray("\0\1\2", 3));

    // A folder without files must pass both ways without an exception.
    QDir().mkpath(dir.filePath("empty"));
    plat::ZipFolder(dir.filePath("empty"), dir.filePath("empty.zip"));
    plat::UnzipArchive(dir.filePath("empty.zip"), dir.filePath("empty-out"));
    EXPECT_TRUE(QDir(dir.filePath("empty-out")).isEmpty());
}

TEST(ZipArchive, UnsafeArchivesWriteNothing)
{
    const char* noms[] = {"../x", "/etc/x", "C:\\x", "ok/../../x"};
    for (const char* nom : noms) {
        QTemporaryDir dir;
        // A harmless entry comes first: its absence afterwards shows that one bad name keeps the
        // whole archive from being unpacked.
        archive(dir.filePath("a.zip"), {{"first.txt", "1"}, {nom, "bad"}});
        // The target is two levels deep, so "../x" would land in out/x, still inside the temporary
        // folder, where it is looked for below.
        EXPECT_THROW(plat::UnzipArchive(dir.filePath("a.zip"), dir.filePath("out/in")), rtl::Exception) << nom;
        EXPECT_FALSE(QFileInfo::exists(dir.filePath("out/in/first.txt"))) << nom;
        EXPECT_FALSE(QFileInfo::exists(dir.filePath("out/x"))) << nom;
    }
    // An existing link on the way.
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath("out"));
    QDir().mkpath(dir.filePath("elsewhere"));
    ASSERT_TRUE(QFile::link(dir.filePath("elsewhere"), dir.filePath("out/l")));
    // The name itself is harmless, but l leads out of the target, so the file would end up in
    // elsewhere.
    archive(dir.filePath("a.zip"), {{"l/x.txt", "x"}});
    EXPECT_THROW(plat::UnzipArchive(dir.filePath("a.zip"), dir.filePath("out")), rtl::Exception);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("elsewhere/x.txt")));
    // Not a ZIP file.
    ecrit(dir.filePath("junk.zip"), "not a zip at all");
    EXPECT_THROW(plat::UnzipArchive(dir.filePath("junk.zip"), dir.filePath("out2")), rtl::Exception);
    EXPECT_THROW(plat::UnzipArchive(dir.filePath("missing.zip"), dir.filePath("out2")), rtl::Exception);
}

// A one-entry archive of method 9, written by hand: local header, data,
// central directory, end record.
QByteArray zipDeflate64(const QByteArray& nom, const QByteArray& brut, const QByteArray& contenu, uint32_t taille)
{
    // ZIP fields are little-endian: the low byte goes first.
    auto u16 = [](QByteArray& b, uint16_t v) { b.append(char(v & 0xff)).append(char(v >> 8)); };
    auto u32 = [&](QByteArray& b, uint32_t v) { u16(b, uint16_t(v)); u16(b, uint16_t(v >> 16)); };
    // The checksum covers the unpacked content, not the packed bytes.
    const uint32_t crc = uint32_t(crc32(0, reinterpret_cast<const Bytef*>(contenu.data()), uInt(contenu.size())));
    QByteArray z;
    z.append("PK\3\4", 4);
    u16(z, 21); u16(z, 0); u16(z, 9); u16(z, 0); u16(z, 0x21);
    // Checksum, packed size, unpacked size. The last comes from the caller and need not match the
    // data.
    u32(z, crc); u32(z, uint32_t(brut.size())); u32(z, taille);
    u16(z, uint16_t(nom.size())); u16(z, 0);
    z += nom + brut;
    // The end record needs this offset, so it is taken before the central directory is appended.
    const uint32_t central = uint32_t(z.size());
    z.append("PK\1\2", 4);
    u16(z, 21); u16(z, 21); u16(z, 0); u16(z, 9); u16(z, 0); u16(z, 0x21);
    u32(z, crc); u32(z, uint32_t(brut.size())); u32(z, taille);
    // The final zero is the offset of the local header, which starts the file.
    u16(z, uint16_t(nom.size())); u16(z, 0); u16(z, 0); u16(z, 0); u16(z, 0); u32(z, 0); u32(z, 0);
    z += nom;
    const uint32_t tailleCentral = uint32_t(z.size()) - central;
    z.append("PK\5\6", 4);
    u16(z, 0); u16(z, 0); u16(z, 1); u16(z, 1); u32(z, tailleCentral); u32(z, central); u16(z, 0);
    return z;
}

TEST(ZipArchive, Deflate64EntriesInflate)
{
    // Fixed codes: 'a', then length code 285 with 16 extra bits (1000), at
    // distance 1, then the end of the block.
    QByteArray brut;
    uint32_t acc = 0;
    int n = 0;
    // Deflate fills each byte from its lowest bit, and plain numbers go in lowest bit first.
    auto bits = [&](uint32_t v, int k) {
        for (int i = 0; i < k; ++i) {
            acc |= ((v >> i) & 1) << n;
            if (++n == 8) { brut.append(char(acc)); acc = 0; n = 0; }
        }
    };
    // Huffman codes go in highest bit first, so they are fed one bit at a time from the top.
    auto code = [&](uint32_t c, int k) { for (int i = k - 1; i >= 0; --i) bits((c >> i) & 1, 1); };
    // The last-block flag, then block type 1, the fixed codes.
    bits(1, 1); bits(1, 2);
    // Literals up to 143 have 8-bit codes from 0x30 on: 'a' is 0x30 + 0x61 = 0x91.
    code(0x30 + 'a', 8);
    // Length codes from 280 on start at 0xc0, so 285 is 0xc5. Its base in Deflate64 is 3, and 3 +
    // 997 = 1000.
    code(0xc0 + 285 - 280, 8); bits(997, 16);
    code(0, 5);
    code(0, 7);
    // The stream has 3 + 8 + 8 + 16 + 5 + 7 = 47 bits, so 7 are still waiting for a sixth byte.
    if (n) brut.append(char(acc));
    // One literal and 1000 copies of it.
    const QByteArray contenu(1001, 'a');
    QTemporaryDir dir;
    ecrit(dir.filePath("d64.zip"), zipDeflate64("big.txt", brut, contenu, 1001));
    plat::UnzipArchive(dir.filePath("d64.zip"), dir.filePath("out"));
    EXPECT_EQ(lit(dir.filePath("out/big.txt")), contenu);
    // A size that lies: refused, nothing left.
    ecrit(dir.filePath("lie.zip"), zipDeflate64("lie.txt", brut, contenu, 10));
    EXPECT_THROW(plat::UnzipArchive(dir.filePath("lie.zip"), dir.filePath("out")), rtl::Exception);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("out/lie.txt")));
    // Truncated data.
    ecrit(dir.filePath("cut.zip"), zipDeflate64("cut.txt", brut.left(3), contenu, 1001));
    EXPECT_THROW(plat::UnzipArchive(dir.filePath("cut.zip"), dir.filePath("out")), rtl::Exception);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("out/cut.txt")));
}

} // namespace
