// A text field copied on first read: what it reads is what a copy made at
// once would hold, whatever happens to the string it stood for afterwards.
#include "core/TexteDiffere.h"

#include <gtest/gtest.h>

TEST(TexteDiffere, ReadsTheStringItStandsFor)
{
    TTexte_Differe champ;
    EXPECT_TRUE(champ.isEmpty());
    const QString a = QString::fromLatin1("PRINT A"); // heap data, counted
    champ.Designe(a);
    EXPECT_EQ(champ.Vue(), a);
    EXPECT_EQ(champ.size(), a.size());
    EXPECT_FALSE(champ.isEmpty());
    const QString& lu = champ;
    EXPECT_EQ(lu, a);
    EXPECT_TRUE(lu.isSharedWith(a));   // the copy shares the string's data
}

TEST(TexteDiffere, KeepsItsTextWhenTheStringChangesAfterFixe)
{
    TTexte_Differe champ;
    QString source = QStringLiteral("FOR I = 1 TO 10");
    champ.Designe(source);
    champ.Fixe();
    source = QStringLiteral("NEXT I");
    EXPECT_EQ(champ.Texte(), QStringLiteral("FOR I = 1 TO 10"));
    EXPECT_EQ(champ.Vue(), QStringLiteral("FOR I = 1 TO 10"));
}

TEST(TexteDiffere, AnAssignmentOrClearReplacesWhatItStoodFor)
{
    TTexte_Differe champ;
    const QString a = QStringLiteral("a");
    champ.Designe(a);
    champ = QStringLiteral("b");
    EXPECT_EQ(champ.Texte(), QStringLiteral("b"));
    champ.Designe(a);
    champ.clear();
    EXPECT_TRUE(champ.Texte().isEmpty());
    EXPECT_TRUE(champ.Vue().isEmpty());
    // Standing for a string again after a read reads the new one.
    const QString c = QStringLiteral("c");
    champ.Designe(a);
    EXPECT_EQ(champ.Texte(), a);
    champ.Designe(c);
    EXPECT_EQ(champ.Texte(), c);
}
