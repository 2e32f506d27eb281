/*
 * Passes lists of arguments to ReadCommandLine and checks the job chosen, then the field of the
 * result that belongs to that job. No files are touched, so the paths need not exist.
 */
#include "builder/CommandLine.h"
#include <gtest/gtest.h>

namespace {

struct Case {
    QStringList arguments;
    StampelJob job;
    QString detail; // the source path, the keyword, or the message
    bool french = false;
};

// The brackets make blanks and empty arguments visible in a failure message.
std::string show(const QStringList& a)
{
    return ("[" + a.join(QStringLiteral("] [")) + "]").toStdString();
}

} // namespace

TEST(StampelCommandLine, Table)
{
    // The number of arguments comes first: none opens the window, and more than three give
    // Nothing. Options ignore case and outer blanks, a source needs a name before .bas, and the
    // language must be exactly 0 or 1, so 01 is refused.
    const Case cases[] = {
        {{}, StampelJob::Window, {}},
        {{"-L"}, StampelJob::KeywordList, {}},
        {{"-l"}, StampelJob::KeywordList, {}},
        {{"  -L \t"}, StampelJob::KeywordList, {}},
        {{"-LIST"}, StampelJob::Refused, "Bad option"},
        {{"-E"}, StampelJob::Refused, "Bad option"},
        {{""}, StampelJob::Refused, "Bad option"},
        {{"-E", "prog.bas"}, StampelJob::Executable, "prog.bas"},
        {{"-e", "Prog.BaS"}, StampelJob::Executable, "Prog.BaS"},
        {{"-a", " dir/my prog.bas "}, StampelJob::Application, "dir/my prog.bas"},
        {{"-E", "prog.txt"}, StampelJob::Refused, "Bad parameters"},
        {{"-E", ".bas"}, StampelJob::Refused, "Bad parameters"},
        {{"-E", "a.bas"}, StampelJob::Executable, "a.bas"},
        {{"-X", "prog.bas"}, StampelJob::Refused, "Bad parameters"},
        {{"-L", "prog.bas"}, StampelJob::Refused, "Bad parameters"},
        {{"-K", "0", "PRINT"}, StampelJob::KeywordPage, "PRINT"},
        {{"-k", "1", "print"}, StampelJob::KeywordPage, "print", true},
        {{"-K", "2", "PRINT"}, StampelJob::Refused, "Bad option"},
        {{"-K", "01", "PRINT"}, StampelJob::Refused, "Bad option"},
        {{"-E", "0", "PRINT"}, StampelJob::Refused, "Bad option"},
        {{"-E", "x", "PRINT"}, StampelJob::Refused, "Bad option"},
        {{"-K", "0", "PRINT", "x"}, StampelJob::Nothing, {}},
        {{"a", "b", "c", "d", "e"}, StampelJob::Nothing, {}},
    };
    for (const Case& c : cases) {
        const StampelCommand r = ReadCommandLine(c.arguments);
        EXPECT_EQ(int(r.Job), int(c.job)) << show(c.arguments);
        // Switches on the expected job, so a row's detail is compared with the one field it
        // describes. Window, KeywordList and Nothing carry no detail.
        switch (c.job) {
        case StampelJob::Executable:
        case StampelJob::Application:
            EXPECT_EQ(r.SourcePath, c.detail) << show(c.arguments);
            break;
        case StampelJob::KeywordPage:
            EXPECT_EQ(r.Keyword, c.detail) << show(c.arguments);
            EXPECT_EQ(r.French, c.french) << show(c.arguments);
            break;
        case StampelJob::Refused:
            EXPECT_EQ(r.Message, c.detail) << show(c.arguments);
            break;
        default:
            break;
        }
    }
}
