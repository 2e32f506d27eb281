/*
 * Checks how ExpandIncludes replaces #INCLUDE lines in a list of source lines, in place, and what
 * it reports when it cannot. Each case gets a folder of its own holding the main source and its
 * include files, because include names are resolved from the current folder. The result, the boxes
 * and, after a success, the lines are compared.
 */
#include "BuilderFixture.h"
#include "builder/ExpandIncludes.h"
#include <sys/stat.h>

namespace {

// The content is a QByteArray because the encoding and line ends of an include are part of what is
// tested.
struct File {
    const char* name;
    QByteArray bytes;
};

struct Case {
    const char* what;
    std::vector<File> files;
    QStringList source;
    ExpandResult result;
    QStringList lines;    // when expanded
    QStringList messages; // the boxes shown
};

// Stored with CR LF ends, while libLines holds the same text split up, with its indentation kept.
const QByteArray lib = "SUB HELLO()\r\n  PRINT \"hello\"\r\nEND_SUB\r\n";
const QStringList libLines = {"SUB HELLO()", "  PRINT \"hello\"", "END_SUB"};

} // namespace

class StampelExpandIncludes : public BuilderTest {};

TEST_F(StampelExpandIncludes, Cases)
{
    // The refusal box quotes the directive in capitals, whatever its case in the source.
    const QString refused = QStringLiteral("#INCLUDE : Error in line : ");
    // A file counts as a cycle while it is still being expanded, not because it was seen before:
    // A.INC may bring in C.INC directly and again through B.INC, but C.INC may not name A.INC. The
    // UTF-16 row gives its length, 2 bytes of mark and 4 characters of 2 bytes, 10 in all, since
    // the text contains zero bytes that would end a plain string.
    const Case cases[] = {
        {"a directive in capitals", {{"LIB.INC", lib}}, {"#INCLUDE \"LIB.INC\"", "HELLO()"},
         ExpandResult::Expanded, libLines + QStringList{"HELLO()"}, {}},
        {"lower case, indented, trailing blanks; the name found whatever its case",
         {{"lib.inc", lib}}, {"DIM A", "  \t#include \"lib.inc\"  \t", "END"},
         ExpandResult::Expanded, QStringList{"DIM A"} + libLines + QStringList{"END"}, {}},
        {"no blank after the word: no directive", {{"LIB.INC", lib}}, {"#INCLUDE\"LIB.INC\""},
         ExpandResult::Expanded, {"#INCLUDE\"LIB.INC\""}, {}},
        {"the word alone: no directive", {}, {"  #include  "}, ExpandResult::Expanded, {"  #include  "}, {}},
        {"a comment after the closing quote", {{"LIB.INC", lib}}, {"#include \"lib.inc\" ' the library"},
         ExpandResult::Refused, {}, {refused + "#INCLUDE \"LIB.INC\" ' THE LIBRARY"}},
        {"no quote at the end", {}, {"#INCLUDE LIB.INC"}, ExpandResult::Refused, {},
         {refused + "#INCLUDE LIB.INC"}},
        {"only the closing quote", {}, {"#INCLUDE LIB.INC\""}, ExpandResult::Refused, {},
         {refused + "#INCLUDE LIB.INC\""}},
        {"an empty name", {}, {"#INCLUDE \"\""}, ExpandResult::Unreadable, {},
         {"Impossible d'ouvrir le fichier \"\""}},
        {"a missing file", {}, {"#include \"missing.inc\""}, ExpandResult::Unreadable, {},
         {"Impossible d'ouvrir le fichier \"MISSING.INC\""}},
        {"a directive on an include's first line is expanded",
         {{"A.INC", "#INCLUDE \"B.INC\"\r\nPRINT \"a\"\r\n"}, {"B.INC", "PRINT \"b\"\r\n"}},
         {"#INCLUDE \"A.INC\""}, ExpandResult::Expanded, {"PRINT \"b\"", "PRINT \"a\""}, {}},
        {"the line after an empty include is examined",
         {{"EMPTY.INC", ""}, {"B.INC", "PRINT \"b\""}},
         {"#INCLUDE \"EMPTY.INC\"", "#INCLUDE \"B.INC\"", "END"}, ExpandResult::Expanded,
         {"PRINT \"b\"", "END"}, {}},
        {"a file included twice side by side", {{"B.INC", "PRINT 1\n"}},
         {"#INCLUDE \"B.INC\"", "#INCLUDE \"B.INC\""}, ExpandResult::Expanded, {"PRINT 1", "PRINT 1"}, {}},
        {"a nested file twice in one chain of different files",
         {{"A.INC", "#INCLUDE \"C.INC\"\n#INCLUDE \"B.INC\"\n"}, {"B.INC", "#INCLUDE \"C.INC\"\n"},
          {"C.INC", "PRINT 3\n"}},
         {"#INCLUDE \"A.INC\""}, ExpandResult::Expanded, {"PRINT 3", "PRINT 3"}, {}},
        {"the source including itself", {}, {"PRINT 1", "#INCLUDE \"MAIN.BAS\""}, ExpandResult::Refused, {},
         {refused + "#INCLUDE \"MAIN.BAS\""}},
        {"a cycle of two files", {{"A.INC", "PRINT 1\n#INCLUDE \"main.bas\"\n"}},
         {"#INCLUDE \"A.INC\""}, ExpandResult::Refused, {}, {refused + "#INCLUDE \"MAIN.BAS\""}},
        {"a cycle of three files",
         {{"A.INC", "#INCLUDE \"B.INC\"\n"}, {"B.INC", "X\n#INCLUDE \"C.INC\"\n"}, {"C.INC", "#INCLUDE \"a.inc\"\n"}},
         {"#INCLUDE \"A.INC\""}, ExpandResult::Refused, {}, {refused + "#INCLUDE \"A.INC\""}},
        {"included lines keep their case and blanks; CR and LF ends",
         {{"B.INC", "  print x  \rprint y\nprint z"}}, {"#INCLUDE \"B.INC\""}, ExpandResult::Expanded,
         {"  print x  ", "print y", "print z"}, {}},
        {"an include in the ANSI code page", {{"B.INC", "A$ = \"\xE9t\xE9\"\r\n"}}, {"#INCLUDE \"B.INC\""},
         ExpandResult::Expanded, {QString::fromUtf8("A$ = \"été\"")}, {}},
        {"an include in UTF-8 without a mark", {{"B.INC", "A$ = \"\xC3\xA9t\xC3\xA9 \xE4\xB8\xAD\"\n"}},
         {"#INCLUDE \"B.INC\""}, ExpandResult::Expanded, {QString::fromUtf8("A$ = \"été 中\"")}, {}},
        {"an include in UTF-16 LE with its mark", {{"B.INC", QByteArray("\xFF\xFE" "A\0\r\0\n\0B\0", 10)}},
         {"#INCLUDE \"B.INC\""}, ExpandResult::Expanded, {"A", "B"}, {}},
        {"a name with a folder and backslashes, relative to the current folder",
         {{"sub/Lib.inc", "PRINT 2\n"}, {"sub/Other.inc", "#INCLUDE \"sub\\lib.inc\"\n"}},
         {"#INCLUDE \"SUB/OTHER.INC\""}, ExpandResult::Expanded, {"PRINT 2"}, {}},
        {"a folder", {{"folder.inc/x", "x"}}, {"#INCLUDE \"folder.inc\""}, ExpandResult::Unreadable, {},
         {"Impossible d'ouvrir le fichier \"FOLDER.INC\""}},
    };
    int n = 0;
    for (const Case& c : cases) {
        const QString sub = QStringLiteral("case%1").arg(n++);
        QDir().mkdir(sub);
        QDir::setCurrent(sub);
        // The lines are handed over directly below; the file on disk gives the cases that include
        // MAIN.BAS a real file to meet.
        Write(QStringLiteral("main.bas"), c.source.join(QStringLiteral("\r\n")).toUtf8());
        for (const File& f : c.files) {
            // Creates the folders in names such as sub/Lib.inc. For folder.inc/x this makes
            // folder.inc itself a folder, which is what that case needs. A plain name yields the
            // current folder, which already exists.
            QDir().mkpath(QFileInfo(QString::fromUtf8(f.name)).path());
            Write(QString::fromUtf8(f.name), f.bytes);
        }
        boxes.boxes.clear();
        // A copy, because the call rewrites the list it is given.
        QStringList lines = c.source;
        EXPECT_EQ(int(ExpandIncludes(lines, QStringLiteral("main.bas"))), int(c.result)) << c.what;
        // After a refusal or an unreadable file the state of the list is left open, so it is not
        // compared.
        if (c.result == ExpandResult::Expanded) {
            EXPECT_EQ(lines, c.lines) << c.what;
        }
        EXPECT_EQ(boxes.Texts(), c.messages) << c.what;
        // Back to the top, or the next case folder would be created inside this one.
        QDir::setCurrent(dir.path());
    }
}

TEST_F(StampelExpandIncludes, AFifoIsNotWaitedOn)
{
    // Opening a pipe for reading normally blocks until someone writes to it, and nobody does here.
    // A plain open would hang the test, so ExpandIncludes has to report the pipe as unreadable
    // without waiting.
    ASSERT_EQ(::mkfifo("pipe.inc", 0600), 0);
    QStringList lines = {"#INCLUDE \"pipe.inc\""};
    EXPECT_EQ(ExpandIncludes(lines, QStringLiteral("main.bas")), ExpandResult::Unreadable);
    EXPECT_EQ(boxes.Texts(), QStringList{"Impossible d'ouvrir le fichier \"PIPE.INC\""});
}
