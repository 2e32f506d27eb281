/*
 * Packs the files below a folder into a ZIP archive and unpacks an archive into a folder, leaving
 * the format itself to libzip. Failures are thrown through echoue, so handles are held by guards
 * that release them during unwinding. Packing collects and sorts the names before it adds them,
 * and the data is written when zip_close runs. Unpacking takes two passes: the first checks the
 * entry names and the paths they lead to, the second creates folders and files, so a refused name
 * stops the work before anything is created.
 */
#include "platform/ZipArchive.h"
#include "platform/Inflate64.h"
#include "platform/RtlErrors.h"
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <sys/stat.h>
#include <vector>
#include <zip.h>

namespace plat {

namespace {

// Callers rely on this not returning: the code after a call uses the value that was just tested.
[[noreturn]] void echoue(const QString& quoi, const QString& detail)
{
    throw rtl::Exception(quoi + QStringLiteral(" : ") + detail);
}

QString erreurZip(zip_t* za)
{
    return QString::fromLocal8Bit(zip_strerror(za));
}

// Opens an archive (a failure throws) and closes it on every path out.
struct Archive {
    // Null means there is nothing to release, either because opening failed or because zip_close
    // already freed the handle.
    zip_t* za = nullptr;
    void ouvre(const QString& chemin, int drapeaux, const QString& titre)
    {
        int err = 0;
        za = zip_open(QFile::encodeName(chemin).constData(), drapeaux, &err);
        if (za)
            return;
        // A failed open gives no handle to ask, only a code, so the text comes from a temporary
        // error object and is copied before zip_error_fini frees it.
        zip_error_t e;
        zip_error_init_with_code(&e, err);
        const QString texte = QString::fromLocal8Bit(zip_error_strerror(&e));
        zip_error_fini(&e);
        echoue(titre, texte);
    }
    ~Archive()
    {
        // Discarding drops pending changes without writing, so an exception during packing does
        // not produce a half-filled archive.
        if (za)
            zip_discard(za);
    }
};

} // namespace

// Splits an entry name into the parts of a relative path, taking backslashes as separators.
// "a\./b//c" gives a, b, c; a leading slash, a drive such as "C:" or any ".." part is refused. Use
// parts only when the result is true, since "a/../b" has already stored a when it fails.
bool EntryNameParts(const QString& name, QStringList& parts)
{
    parts.clear();
    QString n = name;
    n.replace(u'\\', u'/');
    if (n.startsWith(u'/') || (n.size() >= 2 && n[1] == u':'))
        return false;
    for (const QString& p : n.split(u'/', Qt::SkipEmptyParts)) {
        if (p == QLatin1String(".."))
            return false;
        if (p != QLatin1String("."))
            parts << p;
    }
    return true;
}

void ZipFolder(const QString& folder, const QString& archive)
{
    const QString racine = QFileInfo(folder).absoluteFilePath();
    const QString cible = QFileInfo(archive).absoluteFilePath();
    // Empty while the archive does not exist yet, hence the isEmpty test in the loop.
    const QString cibleCanonique = QFileInfo(archive).canonicalFilePath();
    QStringList noms;
    QDirIterator it(racine, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString chemin = it.next();
        const QFileInfo fi(chemin);
        // An archive kept inside the folder must not pack its own earlier version; the canonical
        // path also recognises it through a link.
        if (fi.absoluteFilePath() == cible || (!cibleCanonique.isEmpty() && fi.canonicalFilePath() == cibleCanonique))
            continue;
        // QDir::System also lists FIFOs, sockets and dangling links, which are dropped here.
        // isFile follows links, so a link to a file is packed as that file's content.
        if (!fi.isFile())
            continue;
        noms << QDir(racine).relativeFilePath(chemin);
    }
    // Makes the entry order independent of the order in which the file system lists the files.
    std::sort(noms.begin(), noms.end());
    const QString titre = QStringLiteral("Impossible de créer l'archive ZIP ") + archive;
    // Folders are not collected, so a tree of empty folders also ends up here.
    if (noms.isEmpty()) {
        // libzip writes no file for an archive without entries: the end
        // record alone is an empty archive.
        QSaveFile f(cible);
        // These 4 signature bytes and 18 zero bytes make up the 22 that the write must report.
        const QByteArray vide("PK\x05\x06", 4);
        if (!f.open(QIODevice::WriteOnly) || f.write(vide + QByteArray(18, '\0')) != 22 || !f.commit())
            echoue(titre, f.errorString());
        return;
    }
    Archive a;
    a.ouvre(cible, ZIP_CREATE | ZIP_TRUNCATE, titre);
    for (const QString& nom : noms) {
        // This only describes the file; its content is read during zip_close, so it must still
        // exist then.
        zip_source_t* src = zip_source_file(a.za, QFile::encodeName(QDir(racine).filePath(nom)).constData(), 0, -1);
        if (!src)
            echoue(titre, erreurZip(a.za));
        const zip_int64_t i = zip_file_add(a.za, nom.toUtf8().constData(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        if (i < 0) {
            // libzip takes over the source only when the add succeeds; after a failure it is still
            // ours to free.
            zip_source_free(src);
            echoue(titre, erreurZip(a.za));
        }
        zip_set_file_compression(a.za, zip_uint64_t(i), ZIP_CM_DEFLATE, 0);
    }
    // libzip writes a temporary file beside the archive and renames it once
    // complete; on failure no partial archive is left.
    if (zip_close(a.za) != 0)
        echoue(titre, erreurZip(a.za));
    // A successful zip_close has freed the handle, and the destructor must not discard it again.
    // After a failed one it is still valid and the destructor releases it.
    a.za = nullptr;
}

namespace {

// An entry that passed the first pass; index finds it again in the archive, because parts no
// longer holds the stored name.
struct Entree {
    zip_uint64_t index;
    QStringList parts;
    bool dossier;
};

// True when an existing component on the way from the target folder to the
// entry (the entry itself included) is a link.
bool lienEnChemin(const QString& racine, const QStringList& parts)
{
    QString chemin = racine;
    for (const QString& p : parts) {
        chemin += u'/' + p;
        const QFileInfo fi(chemin);
        // Tested before exists(), which follows links and would report a dangling one as missing.
        if (fi.isSymLink())
            return true;
        if (!fi.exists())
            return false;
    }
    return false;
}

// Tells files from links and devices by the Unix mode in the upper 16 bits of the attributes:
// 0100644 is a regular file, 0120777 a link. Entries without Unix attributes or with mode 0 carry
// no type and count as files.
bool estFichierOrdinaire(zip_t* za, zip_uint64_t i)
{
    zip_uint8_t os = 0;
    zip_uint32_t attributs = 0;
    if (zip_file_get_external_attributes(za, i, 0, &os, &attributs) != 0 || os != ZIP_OPSYS_UNIX)
        return true;
    const mode_t mode = mode_t(attributs >> 16);
    return mode == 0 || S_ISREG(mode);
}

// Writes one entry through QSaveFile, so a file already at chemin is replaced only by the final
// commit and survives any earlier failure.
void extrait(zip_t* za, const Entree& e, const QString& chemin, const QString& titre)
{
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(za, e.index, 0, &st) != 0)
        echoue(titre, erreurZip(za));
    // Deflate64 data is fetched still compressed and unpacked by Inflate64, which gets the
    // declared size and CRC because libzip does not verify raw reads.
    const bool deflate64 = (st.valid & ZIP_STAT_COMP_METHOD) && st.comp_method == ZIP_CM_DEFLATE64;
    if ((st.valid & ZIP_STAT_COMP_METHOD) && st.comp_method != ZIP_CM_STORE && st.comp_method != ZIP_CM_DEFLATE
        && !deflate64)
        echoue(titre, QStringLiteral("méthode de compression %1 non prise en charge (%2)").arg(st.comp_method).arg(chemin));
    zip_file_t* zf = zip_fopen_index(za, e.index, deflate64 ? ZIP_FL_COMPRESSED : 0);
    if (!zf)
        echoue(titre, erreurZip(za));
    // Closes the entry on the throwing paths too.
    struct Ferme {
        zip_file_t* f;
        ~Ferme() { zip_fclose(f); }
    } ferme{zf};
    QSaveFile sortie(chemin);
    if (!sortie.open(QIODevice::WriteOnly))
        echoue(titre, sortie.errorString());
    auto lire = [&](uint8_t* buf, size_t n) -> int64_t { return zip_fread(zf, buf, n); };
    auto ecrire = [&](const uint8_t* buf, size_t n) {
        return sortie.write(reinterpret_cast<const char*>(buf), qint64(n)) == qint64(n);
    };
    if (deflate64) {
        QString raison;
        if (!Inflate64(lire, ecrire, st.size, st.crc, raison)) {
            sortie.cancelWriting();
            echoue(titre, raison + QStringLiteral(" (") + chemin + u')');
        }
    } else {
        // libzip checks the CRC and the size; the output never exceeds the
        // declared size.
        std::vector<uint8_t> tampon(1 << 16);
        uint64_t total = 0;
        for (;;) {
            const zip_int64_t n = zip_fread(zf, tampon.data(), tampon.size());
            if (n < 0) {
                sortie.cancelWriting();
                echoue(titre, QString::fromLocal8Bit(zip_file_strerror(zf)) + QStringLiteral(" (") + chemin + u')');
            }
            if (n == 0)
                break;
            total += uint64_t(n);
            // The size is tested before the write: with 10 bytes declared, a block that brings
            // total to 11 is refused unwritten.
            if (((st.valid & ZIP_STAT_SIZE) && total > st.size) || !ecrire(tampon.data(), size_t(n))) {
                sortie.cancelWriting();
                echoue(titre, QStringLiteral("écriture impossible (") + chemin + u')');
            }
        }
    }
    if (!sortie.commit())
        echoue(titre, sortie.errorString());
}

} // namespace

void UnzipArchive(const QString& archive, const QString& folder)
{
    const QString titre = QStringLiteral("Impossible d'extraire l'archive ZIP ") + archive;
    Archive a;
    a.ouvre(archive, ZIP_RDONLY | ZIP_CHECKCONS, titre);
    const QString racine = QFileInfo(folder).absoluteFilePath();
    const zip_int64_t n = zip_get_num_entries(a.za, 0);
    std::vector<Entree> entrees;
    for (zip_int64_t i = 0; i < n; ++i) {
        // With this flag libzip converts names it takes for another encoding, so the result can be
        // read as UTF-8.
        const char* brut = zip_get_name(a.za, zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        if (!brut)
            echoue(titre, erreurZip(a.za));
        const QString nom = QString::fromUtf8(brut);
        // The folder mark is read from the stored name, since EntryNameParts drops the trailing
        // separator.
        Entree e{zip_uint64_t(i), {}, nom.endsWith(u'/') || nom.endsWith(u'\\')};
        if (!EntryNameParts(nom, e.parts))
            echoue(titre, QStringLiteral("nom d'entrée hors du dossier : ") + nom);
        // A name such as "./" means the target folder itself, which is created below anyway.
        if (e.parts.isEmpty())
            continue;
        if (lienEnChemin(racine, e.parts))
            echoue(titre, QStringLiteral("lien sur le chemin de l'entrée : ") + nom);
        // Stored links and devices are left out without an error.
        if (!e.dossier && !estFichierOrdinaire(a.za, e.index))
            continue;
        entrees.push_back(std::move(e));
    }
    if (!QDir().mkpath(racine))
        echoue(titre, QStringLiteral("dossier impossible à créer : ") + folder);
    for (const Entree& e : entrees) {
        const QString chemin = racine + u'/' + e.parts.join(u'/');
        // Archives need not list their folders, so the parent of each file is created as well:
        // "a/b.txt" makes a first.
        const QString parent = e.dossier ? chemin : QFileInfo(chemin).path();
        if (!QDir().mkpath(parent))
            echoue(titre, QStringLiteral("dossier impossible à créer : ") + parent);
        // A failure here ends the extraction but leaves the files already written in place.
        if (!e.dossier)
            extrait(a.za, e, chemin, titre);
    }
}

} // namespace plat
