// The RTF reader as MEMO_RICH loads a file; what it read is written back
// and must read again with the same text (control characters other than
// the tab aside: the writer leaves them out; and an empty last paragraph,
// which the writer does not end).
#include "support/FuzzSupport.h"

#include "platform/Rtf.h"

#include <QTextDocument>
#include <cstdio>

namespace {

QString Sans_Controles(QString t)
{
    t.removeIf([](QChar c) { return c.unicode() < 0x20 && c != u'\t' && c != u'\n'; });
    while (t.endsWith(u'\n'))
        t.chop(1);
    return t;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QTextDocument document;
    if (!plat::ReadRtf(fuzz::Bytes(data, size), document))
        return 0;
    const QByteArray ecrit = plat::WriteRtf(document);
    QTextDocument relu;
    fuzz::Check(plat::ReadRtf(ecrit, relu), "RTF written by the writer does not read back");
    if (Sans_Controles(relu.toPlainText()) != Sans_Controles(document.toPlainText())) {
        std::fprintf(stderr, "read: %s\nwritten: %s\nread back: %s\n",
                     qPrintable(document.toPlainText().toHtmlEscaped()), ecrit.constData(),
                     qPrintable(relu.toPlainText().toHtmlEscaped()));
        fuzz::Check(false, "RTF written and read back changed the text");
    }
    return 0;
}
