// What the builder's tests share: a temporary folder made current, a
// builder file carrying a small program as its "TOLVANE", and the boxes
// shown.
#pragma once
#include "support/RecordingDialogs.h"
#include "platform/ResourceReader.h"
#include "platform/ResourceUpdater.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class BuilderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        previous = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(dir.path()));
        own = MakeOwn(dir.filePath(QStringLiteral("own/stampel")));
    }
    void TearDown() override { QDir::setCurrent(previous); }

    // A builder file: some bytes, then the fixture program as "TOLVANE".
    static plat::ResourceReader MakeOwn(const QString& path)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        Write(path, "a builder's own image");
        plat::ResourceUpdater u;
        EXPECT_TRUE(u.Begin(path));
        EXPECT_TRUE(u.Update(QStringLiteral("#10"), QStringLiteral("TOLVANE"), 0, Interpreter()));
        EXPECT_TRUE(u.End());
        return plat::ResourceReader::FromFile(path);
    }

    static QByteArray Interpreter()
    {
        QFile f(QStringLiteral(FIXTURE_PROGRAM));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }

    static void Write(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
        f.write(bytes);
    }

    static QByteArray Read(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // The names in the current folder, hidden ones too.
    static QStringList Entries()
    {
        return QDir().entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    }

    QTemporaryDir dir;
    QString previous;
    plat::ResourceReader own;
    RecordingDialogs boxes;
};
