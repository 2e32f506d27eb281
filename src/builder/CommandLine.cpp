/*
 * Turns the builder's arguments into a StampelCommand and starts no job itself. ReadCommandLine
 * trims the arguments and lets their number choose the reader, which returns either a filled
 * command or a refusal with its message. Options are compared in upper case, so -e and -E are the
 * same.
 */
#include "builder/CommandLine.h"
#include "platform/Text.h"

namespace {

const QString BadOption = QStringLiteral("Bad option");
const QString BadParameters = QStringLiteral("Bad parameters");

StampelCommand job(StampelJob j)
{
    StampelCommand c;
    c.Job = j;
    return c;
}

StampelCommand refused(const QString& message)
{
    StampelCommand c = job(StampelJob::Refused);
    c.Message = message;
    return c;
}

StampelCommand oneArgument(const QStringList& a)
{
    if (rtl::UpperCase(a[0]) != QLatin1String("-L"))
        return refused(BadOption);
    return job(StampelJob::KeywordList);
}

StampelCommand twoArguments(const QStringList& a)
{
    const QString option = rtl::UpperCase(a[0]);
    StampelCommand c;
    if (option == QLatin1String("-E"))
        c.Job = StampelJob::Executable;
    else if (option == QLatin1String("-A"))
        c.Job = StampelJob::Application;
    else
        return refused(BadParameters);
    const QString& path = a[1];
    // At least one character must stand before the extension: "a.bas" has five and passes, ".bas"
    // has four and is refused.
    if (path.size() < 5 || !rtl::UpperCase(path).endsWith(QLatin1String(".BAS")))
        return refused(BadParameters);
    c.SourcePath = path;
    return c;
}

StampelCommand threeArguments(const QStringList& a)
{
    StampelCommand c = job(StampelJob::KeywordPage);
    // The language is examined before the option.
    if (a[1] == QLatin1String("1"))
        c.French = true;
    else if (a[1] != QLatin1String("0"))
        return refused(BadOption);
    if (rtl::UpperCase(a[0]) != QLatin1String("-K"))
        return refused(BadOption);
    c.Keyword = a[2];
    return c;
}

} // namespace

StampelCommand ReadCommandLine(const QStringList& arguments)
{
    QStringList a;
    // Trimming drops no argument: one made of spaces becomes empty but still counts in the switch.
    for (const QString& s : arguments)
        a << rtl::Trim(s);
    switch (a.size()) {
    case 0: return job(StampelJob::Window);
    case 1: return oneArgument(a);
    case 2: return twoArguments(a);
    case 3: return threeArguments(a);
    // Four or more arguments give the job Nothing, without the message a refusal carries.
    default: return job(StampelJob::Nothing);
    }
}
