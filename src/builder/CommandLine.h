// The builder's command line: what a run with arguments does.
//
//   (none)            the window
//   -L                the keyword list to the clipboard
//   -E FILE.bas       an executable build
//   -A FILE.bas       an application build
//   -K 0|1 KEYWORD    one keyword's page (0 English, 1 French) to the clipboard
//
// Four or more arguments do nothing, silently.
#pragma once
#include <QString>
#include <QStringList>

enum class StampelJob {
    Window,          // no arguments
    KeywordList,     // -L
    Executable,      // -E with a source path
    Application,     // -A with a source path
    KeywordPage,     // -K with a language and a keyword
    Refused,         // a message says why (Message)
    Nothing,         // four or more arguments
};

struct StampelCommand {
    StampelJob Job = StampelJob::Window;
    QString SourcePath; // Executable, Application
    bool French = false; // KeywordPage
    QString Keyword;     // KeywordPage, as written (case counts)
    QString Message;     // Refused: "Bad option" or "Bad parameters"
};

// Reads the arguments as the shell split them (the program name excluded).
// Each is trimmed of blanks and control characters; options are compared
// upper-cased.
StampelCommand ReadCommandLine(const QStringList& arguments);

// Exit statuses of the builder.
inline constexpr int StatusDone = 0;    // the job was done
inline constexpr int StatusFailed = 1;  // the job failed (its message was shown)
inline constexpr int StatusRefused = 2; // the command line was refused
