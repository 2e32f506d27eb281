#include "platform/LocaleFormats.h"
#include <QLocale>
#include <QRegularExpression>

namespace plat {

namespace {

// Removes the time-zone fields ("t" to "tttt") of a Qt time format, with the
// blanks that separated them.
QString withoutTimeZone(QString f)
{
    static const QRegularExpression tz(QStringLiteral("\\s*t+\\s*"));
    f.replace(tz, QStringLiteral(" "));
    return f.trimmed();
}

} // namespace

QString ShortDateFormat()
{
    const QString env = qEnvironmentVariable("TOLVANE_DATE_FORMAT");
    if (!env.isEmpty())
        return env;
    return QLocale::system().dateFormat(QLocale::ShortFormat);
}

QString LongTimeFormat()
{
    const QString env = qEnvironmentVariable("TOLVANE_TIME_FORMAT");
    if (!env.isEmpty())
        return env;
    return withoutTimeZone(QLocale::system().timeFormat(QLocale::LongFormat));
}

QString DateText(const QDate& d)
{
    return QLocale::system().toString(d, ShortDateFormat());
}

QString TimeText(const QTime& t)
{
    return QLocale::system().toString(t, LongTimeFormat());
}

} // namespace plat
