/*
 * Loads whole files into memory and turns their bytes into lines. The type and size checks are
 * made on the open descriptor, so they concern the very file that is read. Sources are decoded as
 * UTF-8 whatever they hold, while includes go through a mark test, then a strict UTF-8 attempt,
 * then the ANSI fallback.
 */
#include "builder/TextFiles.h"
#include "platform/Encoding.h"
#include <QFile>
#include <QStringDecoder>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

std::optional<QByteArray> ReadRegularFile(const QString& path, qint64 maxSize)
{
    if (path.isEmpty())
        return std::nullopt;
    // O_NONBLOCK: opening a FIFO must not wait for a writer.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat st;
    std::optional<QByteArray> result;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && (maxSize < 0 || st.st_size <= maxSize)) {
        QByteArray bytes;
        bytes.reserve(qsizetype(st.st_size));
        char block[1 << 16];
        bool ok = true;
        for (;;) {
            const ssize_t n = ::read(fd, block, sizeof block);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                ok = false;
                break;
            }
            if (n == 0)
                break;
            bytes.append(block, qsizetype(n));
            // The file can grow after fstat, so the limit is checked again on what was really
            // read; a negative maxSize means no limit.
            if (maxSize >= 0 && bytes.size() > maxSize) {
                ok = false;
                break;
            }
        }
        if (ok)
            result = std::move(bytes);
    }
    ::close(fd);
    return result;
}

QStringList SourceTextLines(const QByteArray& bytes)
{
    const bool bom = bytes.startsWith("\xEF\xBB\xBF");
    return rtl::SplitLines(QString::fromUtf8(bytes.constData() + (bom ? 3 : 0), bytes.size() - (bom ? 3 : 0)));
}

namespace {

bool hasBom(const QByteArray& b)
{
    return b.startsWith("\xEF\xBB\xBF") || b.startsWith("\xFF\xFE") || b.startsWith("\xFE\xFF");
}

} // namespace

QStringList IncludeTextLines(const QByteArray& bytes)
{
    if (hasBom(bytes))
        return rtl::SplitLines(rtl::DecodeWithBom(bytes));
    // Stateless makes a sequence cut off at the end of the bytes count as an error instead of
    // being held for a next call.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    // decode() converts only when its result is stored, so the QString must exist before
    // hasError() is asked.
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return rtl::SplitLines(text);
    return rtl::SplitLines(rtl::DecodeAnsi(bytes));
}

QString CannotOpenMessage(const QString& name)
{
    return QStringLiteral("Impossible d'ouvrir le fichier \"") + name + QLatin1Char('"');
}
