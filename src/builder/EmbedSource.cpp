#include "builder/AddResource.h"
#include "builder/BuildState.h"
#include "builder/BuildSteps.h"
#include "platform/Dialogs.h"
#include "platform/Encoding.h"

namespace {

// True when text holds a character that the ANSI code page lacks.
bool needsUnicode(const QString& text)
{
    const QByteArray ansi = rtl::EncodeAnsi(text);
    for (qsizetype i = 0; i < text.size(); ++i)
        if (ansi[i] == '?' && text[i] != QLatin1Char('?'))
            return true;
    return false;
}

} // namespace

QByteArray EmbeddedSourceBytes(const QStringList& lines)
{
    QString text;
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    // A byte sequence that was not UTF-8 stays the code page's default
    // character, never a reason to leave the code page.
    text.replace(QChar(0xFFFD), QLatin1Char('?'));
    // A text the code page cannot hold is written as UTF-8 with its mark,
    // which the interpreter reads as well.
    if (needsUnicode(text))
        return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    return rtl::EncodeAnsi(text);
}

bool EmbedSource(BuildState& build)
{
    const QByteArray bytes = EmbeddedSourceBytes(build.SourceLines);
    build.SourceLines.clear();
    if (AddResourceToFile(build.Target.Path(), QLatin1String(SourceResourceName), bytes,
                          QLatin1String(SourceType)) &&
        build.Target.Commit())
        return true;
    build.Target.Remove();
    plat::ShowMessage(QStringLiteral("Impossible de créer ") + build.TargetName);
    return false;
}
