/*
 * Splits parameter texts, builds mail URLs and works out what a name to launch stands for.
 * ResolveLaunch sorts a name into a program, a document or nothing, testing the possibilities in a
 * fixed order; the path or URL of a document is in the form that OpenWithDesktop takes.
 */
#include "platform/Launch.h"
#include "platform/Paths.h"
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace plat {

QStringList SplitParameters(const QString& text)
{
    QStringList r;
    QString courant;
    // present tells an empty argument from none: a "" between blanks gives an empty string, while
    // a run of blanks gives nothing. A quote that is never closed groups up to the end of the
    // text.
    bool dansGuillemets = false, present = false;
    for (QChar c : text) {
        if (c == u'"') {
            dansGuillemets = !dansGuillemets;
            present = true;
        } else if (!dansGuillemets && (c == u' ' || c == u'\t')) {
            if (present)
                r << courant;
            courant.clear();
            present = false;
        } else {
            courant += c;
            present = true;
        }
    }
    if (present)
        r << courant;
    return r;
}

QString MailUrl(const QString& address, const QString& subject, const QString& body)
{
    // garde lists the characters left as they are; a & in the subject becomes %26 and so cannot
    // start another field.
    auto code = [](const QString& s, const char* garde = "") {
        return QString::fromLatin1(QUrl::toPercentEncoding(s, QByteArray(garde)));
    };
    return QLatin1String("mailto:") + code(address, "@") + QLatin1String("?subject=") + code(subject)
           + QLatin1String("&body=") + code(body);
}

namespace {

bool estUrl(const QString& s)
{
    // A scheme of one letter is a drive ("C:\\x").
    const QUrl u(s);
    return u.isValid() && u.scheme().size() > 1
           && (s.contains(QLatin1String("://")) || u.scheme() == QLatin1String("mailto"));
}

} // namespace

LaunchTarget ResolveLaunch(const QString& programPart)
{
    QString nom = programPart.trimmed();
    if (nom.size() >= 2 && nom.startsWith(u'"') && nom.endsWith(u'"'))
        nom = nom.mid(1, nom.size() - 2);
    if (nom.isEmpty())
        return {};
    if (estUrl(nom))
        return {LaunchTarget::Document, nom};
    const QString chemin = MapPath(nom);
    const QFileInfo fi(chemin);
    if (!chemin.isEmpty() && fi.isFile() && fi.isExecutable())
        return {LaunchTarget::Program, fi.absoluteFilePath()};
    // Comes after the executable file but before the plain one: a bare name found on PATH wins
    // over a non-executable file of that name.
    if (!nom.contains(u'/') && !nom.contains(u'\\')) {
        const QString trouve = QStandardPaths::findExecutable(nom);
        if (!trouve.isEmpty())
            return {LaunchTarget::Program, trouve};
    }
    if (!chemin.isEmpty() && fi.exists())
        return {LaunchTarget::Document, chemin};
    return {};
}

bool OpenWithDesktop(const QString& target)
{
    const QString journal = qEnvironmentVariable("TOLVANE_OPEN_LOG");
    if (!journal.isEmpty()) {
        QFile f(journal);
        if (!f.open(QIODevice::Append | QIODevice::WriteOnly))
            return false;
        f.write(target.toUtf8() + '\n');
        return true;
    }
    // True means that xdg-open was started, not that it could open the target.
    return QProcess::startDetached(QStringLiteral("xdg-open"), {target});
}

} // namespace plat
