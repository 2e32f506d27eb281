// Shared pieces of the bus and resource tests: a private bus directory per
// test, waiting on the event loop with a bound, files as bytes.
#pragma once
#include "support/QtPrinters.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QString>
#include <gtest/gtest.h>
#include <ostream>
#include <unistd.h>

namespace bustest {

// Runs the event loop until done() holds or ms pass; true when it held.
template <class F> bool WaitFor(F done, int ms = 5000)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        ::usleep(1000);
    }
    return true;
}

inline QByteArray ReadBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// Every test gets its own bus directory, so that tests running in parallel
// never see each other's windows.
class PrivateBus : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        busDir = tmp.path() + QStringLiteral("/bus");
        qputenv("TOLVANE_BUS_DIR", QFile::encodeName(busDir));
    }
    void TearDown() override { qunsetenv("TOLVANE_BUS_DIR"); }
    QString File(const QString& name) const { return tmp.path() + QLatin1Char('/') + name; }

    QTemporaryDir tmp;
    QString busDir;
};

} // namespace bustest
