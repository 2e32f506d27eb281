/*
 * Checks how a launch request is taken apart: parameters are split into a list, mail parts are
 * encoded into a URL, and a name is resolved to a program, a document or nothing. Nothing is
 * started here.
 */
#include "platform/Launch.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(Launch, ParametersSplitAtBlanksWithQuotesGrouping)
{
    // Only double quotes group, even inside a word, and an empty pair gives an empty parameter.
    // Single quotes and shell characters stay ordinary text.
    const struct { const char* text; QStringList want; } cases[] = {
        {"", {}},
        {"  a   b ", {"a", "b"}},
        {"a;b $(rm -rf x) `id`", {"a;b", "$(rm", "-rf", "x)", "`id`"}},
        {"\"c d\" e\"f g\"h", {"c d", "ef gh"}},
        {"'x y' \"\"", {"'x", "y'", ""}},
        {"tab\there", {"tab", "here"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(plat::SplitParameters(QString::fromUtf8(c.text)), c.want) << c.text;
}

TEST(Launch, MailUrlEncodesEveryPart)
{
    EXPECT_EQ(plat::MailUrl("me@example.com", "", ""), "mailto:me@example.com?subject=&body=");
    // The & in the body becomes %26, so it cannot begin another field of the URL.
    EXPECT_EQ(plat::MailUrl("me@example.com", "Hi there", "x&bcc=evil@example.com\r\nnext"),
              "mailto:me@example.com?subject=Hi%20there&body=x%26bcc%3Devil%40example.com%0D%0Anext");
    EXPECT_EQ(plat::MailUrl("a?cc=b@c", "é", "%"), "mailto:a%3Fcc%3Db@c?subject=%C3%A9&body=%25");
}

TEST(Launch, TargetsAreProgramsCommandsDocumentsOrUrls)
{
    QTemporaryDir dir;
    const QString old = QDir::currentPath();
    // The relative names below are looked up in the current folder. It belongs to the whole
    // process, so it is put back at the end.
    QDir::setCurrent(dir.path());
    QFile doc("Notes.txt");
    ASSERT_TRUE(doc.open(QIODevice::WriteOnly));
    doc.close();
    QFile prog("run.sh");
    ASSERT_TRUE(prog.open(QIODevice::WriteOnly));
    prog.write("#!/bin/sh\n");
    prog.close();
    // The execute permission is what lets run.sh count as a program.
    prog.setPermissions(prog.permissions() | QFile::ExeOwner);
    using K = plat::LaunchTarget;
    const struct { const char* name; K::Kind kind; } cases[] = {
        {"notes.TXT", K::Document}, {"\"Notes.txt\"", K::Document}, {"run.sh", K::Program},
        {"sh", K::Program}, {"https://example.com/x?y", K::Document}, {"mailto:a@b", K::Document},
        {"missing.exe", K::None}, {"", K::None}, {"sh; rm x", K::None}, {"$(id)", K::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(plat::ResolveLaunch(QString::fromUtf8(c.name)).kind, c.kind) << c.name;
    EXPECT_EQ(plat::ResolveLaunch("sh").path, "/usr/bin/sh");
    QDir::setCurrent(old);
}
