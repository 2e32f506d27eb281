// The device commands run as programs in process, with the recording double
// of the sound devices writing to a private log.
#pragma once
#include "unit/windows/CommandsFixture.h"

#include <QFile>
#include <QTemporaryDir>

class DevicesTest : public CommandsTest {
protected:
    QTemporaryDir dossier;
    QString journal;
    void SetUp() override
    {
        CommandsTest::SetUp();
        journal = dossier.filePath(QStringLiteral("media.log"));
        qputenv("TOLVANE_MEDIA_LOG", journal.toLocal8Bit());
    }
    void TearDown() override
    {
        Run(QString());   // the reset closes what a program left open
        CommandsTest::TearDown();
        qunsetenv("TOLVANE_MEDIA_LOG");
    }
    // The lines of the log.
    QStringList Log()
    {
        QFile f(journal);
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
            return {};
        return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }
    // The log with each message's time taken off ("00643C90").
    QStringList Messages()
    {
        QStringList l = Log();
        for (QString& s : l)
            if (s.contains(u' ') && s[0].isDigit())
                s = s.section(u' ', 1);
        return l;
    }
    // The report without its line ("(50)"), or "".
    QString Report(const QString& statement)
    {
        Execute(statement);
        const QString r = editor.reports.join("|");
        const qsizetype slash = r.indexOf(u'/');
        return Head(slash < 0 ? r : r.mid(slash + 1));
    }
};
