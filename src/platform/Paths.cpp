/*
 * Turns file names with drive letters and backslashes into paths of a case-sensitive file system,
 * and reads media from the executable's own resources. MapPath first tries the rewritten name as
 * it stands; only on a miss does it walk the name part by part, replacing missing parts with
 * directory entries that differ in case alone. No result is kept between calls, so the disk is
 * asked again.
 */
#include "platform/Paths.h"
#include "platform/ResourceReader.h"
#include "platform/Text.h"
#include <QFile>
#include <dirent.h>
#include <sys/stat.h>

namespace plat {

namespace {

// An entry exists under this exact name (a dangling link counts: it is there).
bool Entry_Existe(const QString& chemin)
{
    struct stat st;
    return ::lstat(QFile::encodeName(chemin).constData(), &st) == 0;
}

QString Joint(const QString& dossier, const QString& nom)
{
    // An empty folder stands for the start of a relative path; a slash here would make it
    // absolute.
    if (dossier.isEmpty())
        return nom;
    if (dossier.endsWith(QLatin1Char('/')))
        return dossier + nom;
    return dossier + QLatin1Char('/') + nom;
}

// The entry of the folder whose name equals nom ignoring a to z case, the
// first in name order; empty when none.
QString Entree_Sans_Casse(const QString& dossier, const QString& nom)
{
    DIR* d = ::opendir(QFile::encodeName(dossier.isEmpty() ? QStringLiteral(".") : dossier).constData());
    if (!d)
        return QString();
    const QString cherche = rtl::UpperCase(nom);
    QString trouve;
    while (const dirent* e = ::readdir(d)) {
        const QString n = QFile::decodeName(e->d_name);
        if (n == QLatin1String(".") || n == QLatin1String(".."))
            continue;
        // readdir promises no order, so the smallest name is kept: with DATA and Data both
        // present, DATA is chosen.
        if (rtl::UpperCase(n) == cherche && (trouve.isEmpty() || n < trouve))
            trouve = n;
    }
    ::closedir(d);
    return trouve;
}

bool Lettre(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z');
}

bool A_Lecteur(const QString& nom)
{
    return nom.size() >= 2 && Lettre(nom[0]) && nom[1] == QLatin1Char(':');
}

} // namespace

bool IsOtherDrive(const QString& name)
{
    return A_Lecteur(name) && name[0].toLatin1() != 'c' && name[0].toLatin1() != 'C';
}

QString MapPath(const QString& name)
{
    if (IsOtherDrive(name))
        return QString();
    QString p = name;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (A_Lecteur(p)) {
        p.remove(0, 2);
        // A name relative to the drive is taken from the root: C:foo.txt gives /foo.txt.
        if (!p.startsWith(QLatin1Char('/')))
            p.prepend(QLatin1Char('/'));
    }
    if (p.isEmpty() || Entry_Existe(p))
        return p;

    const bool absolu = p.startsWith(QLatin1Char('/'));
    QString courant = absolu ? QStringLiteral("/") : QString();
    // Set once a part has no match; the parts after it are then appended as written, without
    // lookups. With only /data on disk, /Data/New.txt gives /data/New.txt.
    bool perdu = false;
    for (const QString& part : p.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        QString chemin = Joint(courant, part);
        if (!perdu && part != QLatin1String(".") && part != QLatin1String("..") && !Entry_Existe(chemin)) {
            const QString trouve = Entree_Sans_Casse(courant, part);
            if (trouve.isEmpty())
                perdu = true;
            else
                chemin = Joint(courant, trouve);
        }
        courant = chemin;
    }
    // The split drops empty parts, so a closing slash has to be put back.
    if (p.endsWith(QLatin1Char('/')) && !courant.endsWith(QLatin1Char('/')))
        courant += QLatin1Char('/');
    return courant;
}

std::optional<QByteArray> MediaLookup(const QString& name, const char* type)
{
    const ResourceReader& propres = ResourceReader::OwnExecutable();
    if (propres.IsEmpty() || name.isEmpty())
        return std::nullopt;
    return propres.Read(QString::fromLatin1(type), rtl::UpperCase(name));
}

} // namespace plat
