// #INCLUDE expansion as the builder runs it: the bytes are the source (and
// "self.bas", so that it may include itself), in a folder where "a.inc"
// includes "b.inc", "b.inc" holds two lines and "loop.inc" includes itself.
#include "support/FuzzSupport.h"

#include "builder/ExpandIncludes.h"
#include "builder/TextFiles.h"

#include <QStringList>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::Start();
    fuzz::WriteFile(fuzz::Path("a.inc"), "' a\r\n#INCLUDE \"b.inc\"\r\n");
    fuzz::WriteFile(fuzz::Path("b.inc"), "PRINT 1\r\nPRINT 2\r\n");
    fuzz::WriteFile(fuzz::Path("loop.inc"), "#include \"LOOP.INC\"\r\n");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = fuzz::Bytes(data, size);
    const QString source = fuzz::Path("self.bas");
    fuzz::WriteFile(source, bytes);
    QStringList lines = SourceTextLines(bytes);
    ExpandIncludes(lines, source);
    return 0;
}
