// tolvane-res: the resources appended to an executable, from the command line.
//
//   tolvane-res list FILE
//   tolvane-res add [-l LANG] FILE TYPE NAME DATAFILE    (DATAFILE - reads stdin)
//   tolvane-res extract [-l LANG] FILE TYPE NAME [OUTFILE]  (stdout without OUTFILE)
//   tolvane-res remove [-l LANG] FILE TYPE NAME
//
// Exit status 0 on success, 1 when the operation failed, 2 for a usage error.
#include "platform/ResourceReader.h"
#include "platform/ResourceUpdater.h"
#include <QFile>
#include <QStringList>
#include <cstdio>
#include <functional>
#include <map>

namespace {

const char usage[] =
    "usage: tolvane-res list FILE\n"
    "       tolvane-res add [-l LANG] FILE TYPE NAME DATAFILE\n"
    "       tolvane-res extract [-l LANG] FILE TYPE NAME [OUTFILE]\n"
    "       tolvane-res remove [-l LANG] FILE TYPE NAME\n"
    "TYPE and NAME are upper-cased (a to z); a numeric id is written #N, e.g. '#10'.\n"
    "DATAFILE - reads standard input; without OUTFILE, extract writes to standard output.\n"
    "Without -l, add and remove use language 0 and extract prefers language 0.\n";

struct Args {
    QStringList words;
    int language = -1; // -1: not given
};

// Returns the status for a failed operation, so that a command can end with "return fail(...)".
int fail(const QString& message)
{
    std::fprintf(stderr, "tolvane-res: %s\n", qPrintable(message));
    return 1;
}

bool readInput(const QString& name, QByteArray& out)
{
    QFile f;
    // The comma sets the name and then opens, keeping both cases in one expression. A file really
    // called "-" can be given as "./-".
    const bool ok = name == QLatin1String("-") ? f.open(stdin, QIODevice::ReadOnly)
                                               : (f.setFileName(name), f.open(QIODevice::ReadOnly));
    if (!ok)
        return false;
    // readAll() returns what it got even when reading broke off; only error() tells that from the
    // end of the file, and a partial resource must not be stored.
    out = f.readAll();
    return f.error() == QFileDevice::NoError;
}

// Shared by add and remove: empty data means removal. The three calls must run in this order, and
// the first that fails skips the rest and leaves its reason in ErrorString().
int update(const Args& a, const QByteArray& data)
{
    plat::ResourceUpdater u;
    // Loses nothing: main() refuses languages above 0xFFFF, and -1 becomes 0.
    const uint16_t lang = uint16_t(a.language < 0 ? 0 : a.language);
    if (!u.Begin(a.words[0]) || !u.Update(a.words[1], a.words[2], lang, data) || !u.End())
        return fail(u.ErrorString());
    return 0;
}

int cmdList(const Args& a)
{
    const plat::ResourceReader r = plat::ResourceReader::FromFile(a.words[0]);
    if (!r.IsOpen())
        return fail(a.words[0] + QStringLiteral(": cannot be read"));
    for (const plat::ResourceEntry& e : r.Entries())
        std::printf("%s\t%s\t%u\t%llu\n", e.type.toUtf8().constData(), e.name.toUtf8().constData(),
                    unsigned(e.language), (unsigned long long)e.size);
    return 0;
}

int cmdAdd(const Args& a)
{
    QByteArray data;
    if (!readInput(a.words[3], data))
        return fail(a.words[3] + QStringLiteral(": cannot be read"));
    // Refused here because update() would take empty data as a removal.
    if (data.isEmpty())
        return fail(QStringLiteral("empty data (use remove to delete a resource)"));
    return update(a, data);
}

int cmdExtract(const Args& a)
{
    const plat::ResourceReader r = plat::ResourceReader::FromFile(a.words[0]);
    const plat::ResourceEntry* e = a.language < 0
                                       ? r.Find(a.words[1], a.words[2])
                                       : r.Find(a.words[1], a.words[2], uint16_t(a.language));
    if (!e)
        return fail(QStringLiteral("%1: no resource %2 %3").arg(a.words[0], a.words[1], a.words[2]));
    // Read before the output is opened, since opening truncates it: a missing or unreadable
    // resource leaves an existing OUTFILE as it was.
    const std::optional<QByteArray> bytes = r.Read(*e);
    if (!bytes)
        return fail(a.words[0] + QStringLiteral(": cannot be read"));
    QFile f;
    const bool toStdout = a.words.size() < 4 || a.words[3] == QLatin1String("-");
    const bool ok = toStdout ? f.open(stdout, QIODevice::WriteOnly)
                             : (f.setFileName(a.words[3]), f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // QFile buffers what it writes, so a full disk may only show at flush().
    if (!ok || f.write(*bytes) != bytes->size() || !f.flush())
        return fail((toStdout ? QStringLiteral("standard output") : a.words[3]) + QStringLiteral(": cannot be written"));
    return 0;
}

int cmdRemove(const Args& a)
{
    // Removing what is not there is a failure, as extracting it is.
    const plat::ResourceReader r = plat::ResourceReader::FromFile(a.words[0]);
    // Only this exact language is looked up and removed. Without -l, a resource that exists in
    // language 1036 alone is reported as missing.
    const uint16_t language = uint16_t(a.language < 0 ? 0 : a.language);
    if (!r.Find(a.words[1], a.words[2], language))
        return fail(QStringLiteral("%1: no resource %2 %3 (language %4)")
                        .arg(a.words[0], a.words[1], a.words[2], QString::number(language)));
    return update(a, QByteArray());
}

// The limits count the words after the verb, FILE included and -l with its value left out. The
// commands index words without checking, so minWords must cover each index they use
// unconditionally: add reads words[3] and needs 4.
struct Command {
    int minWords, maxWords;
    std::function<int(const Args&)> run;
};

} // namespace

int main(int argc, char** argv)
{
    const std::map<QString, Command> commands = {
        {QStringLiteral("list"), {1, 1, cmdList}},
        {QStringLiteral("add"), {4, 4, cmdAdd}},
        {QStringLiteral("extract"), {3, 4, cmdExtract}},
        {QStringLiteral("remove"), {3, 3, cmdRemove}},
    };
    if (argc < 2) {
        std::fputs(usage, stderr);
        return 2;
    }
    const QString verb = QString::fromLocal8Bit(argv[1]);
    if (verb == QLatin1String("-h") || verb == QLatin1String("--help")) {
        std::fputs(usage, stdout);
        return 0;
    }
    const auto cmd = commands.find(verb);
    Args a;
    bool usageError = cmd == commands.end();
    for (int i = 2; i < argc && !usageError; ++i) {
        const QString w = QString::fromLocal8Bit(argv[i]);
        // Accepted anywhere after the verb. A final -l without a value counts as a word, so "list
        // FILE -l" has two words and gets the usage text.
        if (w == QLatin1String("-l") && i + 1 < argc) {
            bool ok;
            // Negative numbers and text clear ok; 65535 is accepted and 65536 refused, as a
            // language has 16 bits.
            const uint v = QString::fromLocal8Bit(argv[++i]).toUInt(&ok);
            usageError = !ok || v > 0xFFFF;
            a.language = int(v);
        } else {
            a.words.append(w);
        }
    }
    // usageError must be tested first: for an unknown verb cmd is end() and may not be
    // dereferenced.
    if (usageError || a.words.size() < cmd->second.minWords || a.words.size() > cmd->second.maxWords) {
        std::fputs(usage, stderr);
        return 2;
    }
    return cmd->second.run(a);
}
