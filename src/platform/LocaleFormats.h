// The system locale's short date and long time formats, as texts of dates
// and times. TOLVANE_DATE_FORMAT and TOLVANE_TIME_FORMAT (Qt format strings)
// override them, so that tests see fixed texts.
#pragma once
#include <QDate>
#include <QString>
#include <QTime>

namespace plat {

// The short date format of the system locale as a Qt format string.
QString ShortDateFormat();
// The long time format (with seconds, no time-zone name) as a Qt format string.
QString LongTimeFormat();

QString DateText(const QDate& d);
QString TimeText(const QTime& t);

} // namespace plat
