// Starting outside programs and handing documents, URLs and mail to the
// desktop, never through a shell: a program gets its arguments as a list,
// and a document or URL goes as the one argument of xdg-open.
//
// With TOLVANE_OPEN_LOG=<file> nothing is handed to the desktop: each
// document, URL or mail address that would go to xdg-open is appended to
// the file as one line (tests).
#pragma once
#include <QString>
#include <QStringList>

namespace plat {

// The parameters of a command line: split at blanks and tabs, double quotes
// grouping (the quotes themselves dropped); nothing else is special.
QStringList SplitParameters(const QString& text);

// A mailto URL (RFC 6068): address, subject and body percent-encoded in
// UTF-8, so that none of them can add a header of its own.
QString MailUrl(const QString& address, const QString& subject, const QString& body);

// What a program part of EXECUTE names.
struct LaunchTarget {
    enum Kind { None, Program, Document } kind = None;
    QString path; // the program to start, or the document or URL to open
};
// An executable file (the name mapped as file names are), a command found on
// PATH, an existing file or a URL; None otherwise.
LaunchTarget ResolveLaunch(const QString& programPart);

// Hands a document or URL to xdg-open (or logs it); false when the launcher
// could not be started.
bool OpenWithDesktop(const QString& target);

} // namespace plat
