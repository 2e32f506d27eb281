// Writes the keyword index: keywords_index [FILE] (standard output without FILE).
#include "executor/KeywordIndex.h"

#include <QFile>
#include <cstdio>

int main(int argc, char** argv)
{
    // The text is encoded once, as UTF-8, for both outputs. The file below is opened without the
    // Text flag, so Qt leaves the line ends as they are.
    const QByteArray text = KeywordIndexMarkdown().toUtf8();
    if (argc < 2) {
        std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
        return 0;
    }
    QFile f(QString::fromLocal8Bit(argv[1]));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "keywords_index: cannot write %s\n", argv[1]);
        return 1;
    }
    f.write(text);
    return 0;
}
