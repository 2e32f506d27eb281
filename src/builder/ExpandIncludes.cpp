#include "builder/ExpandIncludes.h"
#include "builder/Naming.h"
#include "builder/TextFiles.h"
#include "platform/Dialogs.h"
#include "platform/Text.h"
#include <QFileInfo>
#include <memory>
#include <vector>

namespace {

// The files a line came from, the source first: a directive naming one of
// them would include it without end.
struct Chain {
    QString file; // canonical path
    std::shared_ptr<const Chain> parent;

    bool Holds(const QString& f) const
    {
        for (const Chain* c = this; c; c = c->parent.get())
            if (c->file == f)
                return true;
        return false;
    }
};

// The lines still to walk of one file.
struct Frame {
    QStringList lines;
    qsizetype next = 0;
    std::shared_ptr<const Chain> chain;
};

const QString Directive = QStringLiteral("#INCLUDE ");

// The name between the quotes of a directive L (trimmed, upper-cased), or
// false when the directive is malformed.
bool directiveName(const QString& L, QString& name)
{
    const qsizetype n = L.size();
    if (L[n - 1] != QLatin1Char('"'))
        return false;
    const qsizetype q = L.indexOf(QLatin1Char('"')); // 0-based
    if (q == n - 1)
        return false;
    name = L.mid(q + 1, n - q - 2);
    return true;
}

void refuse(const QString& L)
{
    plat::ShowMessage(QStringLiteral("#INCLUDE : Error in line : ") + L);
}

} // namespace

ExpandResult ExpandIncludes(QStringList& lines, const QString& sourcePath)
{
    QStringList out;
    out.reserve(lines.size());
    std::vector<Frame> stack;
    const QString root = QFileInfo(sourcePath).canonicalFilePath();
    stack.push_back(Frame{std::move(lines), 0,
                          std::make_shared<const Chain>(Chain{root.isEmpty() ? sourcePath : root, nullptr})});
    lines.clear();
    while (!stack.empty()) {
        Frame& top = stack.back();
        if (top.next >= top.lines.size()) {
            stack.pop_back();
            continue;
        }
        QString& line = top.lines[top.next++];
        if (line.isEmpty()) {
            out.append(std::move(line));
            continue;
        }
        const QString L = rtl::UpperCase(rtl::Trim(line));
        if (L.size() <= Directive.size() || !L.startsWith(Directive)) {
            out.append(std::move(line));
            continue;
        }
        QString name;
        if (!directiveName(L, name)) {
            refuse(L);
            return ExpandResult::Refused;
        }
        const QString path = BuilderPath(name);
        const QString canonical = QFileInfo(path).canonicalFilePath();
        if (!canonical.isEmpty() && top.chain->Holds(canonical)) {
            refuse(L);
            return ExpandResult::Refused;
        }
        const std::optional<QByteArray> bytes = ReadRegularFile(path);
        if (!bytes) {
            plat::ShowMessage(CannotOpenMessage(name));
            return ExpandResult::Unreadable;
        }
        // The walk goes on at the first inserted line.
        auto chain = std::make_shared<const Chain>(Chain{canonical, top.chain});
        stack.push_back(Frame{IncludeTextLines(*bytes), 0, std::move(chain)});
    }
    lines = std::move(out);
    return ExpandResult::Expanded;
}
