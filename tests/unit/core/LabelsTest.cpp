// Labels and the location of DATA statements.
#include "CoreFixture.h"

namespace {

// Checks the label table, the label syntax rule and the search for the first usable DATA
// statement. Init_Table_Labels runs before each test, and positions are 0-based statement indices.
class Labels : public CoreTest {
protected:
    void SetUp() override
    {
        CoreTest::SetUp();
        Init_Table_Labels();
    }
};

TEST_F(Labels, InsertedLabelsAreFoundExactly)
{
    EXPECT_TRUE(Form1->Insere_Label(QStringLiteral("START"), 4));
    EXPECT_TRUE(Form1->Insere_Label(QStringLiteral("LOOP"), 9));
    // The counter starts at 1 on an empty table, so two inserts leave 3.
    EXPECT_EQ(Nbre_Labels, 3);
    int32_t position = -7;
    EXPECT_TRUE(Form1->Is_Label(QStringLiteral("LOOP"), position));
    EXPECT_EQ(position, 9);
    // The odd value is put back so that a failed lookup can be seen to leave the position
    // untouched.
    position = -7;
    EXPECT_FALSE(Form1->Is_Label(QStringLiteral("loop"), position));
    EXPECT_EQ(position, -7);
    EXPECT_TRUE(Form1->Controle_Label(QStringLiteral("START")));
    EXPECT_FALSE(Form1->Controle_Label(QStringLiteral("STAR")));
    EXPECT_FALSE(Form1->Controle_Label(QString())); // entry 1 before any insert is not read
}

TEST_F(Labels, TableGrowsByCount)
{
    for (int i = 1; i <= 45; ++i)
        Form1->Insere_Label(QStringLiteral("L%1").arg(i), i);
    EXPECT_EQ(Nbre_Labels, 46);
    EXPECT_EQ(Form1->NB_LAB, 45);
    // Entry 0 and the spare entry after the 45 labels are counted too: 45 + 2 = 47.
    EXPECT_EQ(Table_Labels.size(), 47u);
    int32_t position = 0;
    EXPECT_TRUE(Form1->Is_Label(QStringLiteral("L45"), position));
    EXPECT_EQ(position, 45);
    Init_Table_Labels();
    EXPECT_FALSE(Form1->Is_Label(QStringLiteral("L1"), position));
}

TEST_F(Labels, SyntaxOfLabels)
{
    // A dollar sign is accepted at the end but not inside, and an accented letter is accepted
    // after the first character but not as the first.
    const struct { const char* name; bool ok; } cases[] = {
        {"ABC_1", true}, {"abc", true}, {"X$", true}, {"A$B", false}, {"", true},
        {"$", true}, {"ÉA", false}, {"AÉ", true}, {"A B", false}, {"A-B", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Form1->Syntaxe_Label(QString::fromUtf8(c.name)), c.ok) << c.name;
}

TEST_F(Labels, LabelLinesInTheSource)
{
    Statements({"a:", "B:", "b:", "PRINT 1", "X$:"});
    EXPECT_EQ(Form1->Cherche_Label_Dans_Source(QStringLiteral("A")), 0);
    // B: and b: are the same label, and a label found twice gives -2, not an index.
    EXPECT_EQ(Form1->Cherche_Label_Dans_Source(QStringLiteral("B")), -2);
    EXPECT_EQ(Form1->Cherche_Label_Dans_Source(QStringLiteral("C")), -1);
    EXPECT_EQ(Form1->Cherche_Label_Dans_Source(QStringLiteral("X$")), 4);
    EXPECT_EQ(Form1->Cherche_Label_Dans_Source(QString()), -1);
}

TEST_F(Labels, DataLocation)
{
    // The bare DATA at index 1 holds no values and is passed over, so the search stops at index 2.
    Statements({"PRINT 1", "DATA", "  data 1,\"a,B\"  ", "L:", "DATA 5", "M:"});
    Form1->Passe_De_Localisation_DATA(QString());
    EXPECT_TRUE(Form1->Data_Existe);
    EXPECT_EQ(Form1->Data_Premiere_Ligne, 2);
    EXPECT_EQ(Form1->Data_Ligne_Cours, 2);
    EXPECT_EQ(Form1->Data_Partie_Utile, QStringLiteral("1,\"a,B\""));
    EXPECT_EQ(Form1->Data_Premiere_Partie_Utile, QStringLiteral("1,\"a,B\""));

    Form1->Insere_Label(QStringLiteral("L"), 3);
    Form1->Insere_Label(QStringLiteral("M"), 5);
    Form1->Passe_De_Localisation_DATA(QStringLiteral("L"));
    // L stands at index 3, so the search reaches DATA 5 at index 4.
    EXPECT_EQ(Form1->Data_Premiere_Ligne, 4);
    EXPECT_EQ(Form1->Data_Partie_Utile, QStringLiteral("5"));

    // An undeclared label searches from the first statement.
    Form1->Passe_De_Localisation_DATA(QStringLiteral("NONE"));
    EXPECT_EQ(Form1->Data_Premiere_Ligne, 2);

    // No DATA after the label: only Data_Existe changes.
    Form1->Passe_De_Localisation_DATA(QStringLiteral("M"));
    EXPECT_FALSE(Form1->Data_Existe);
    EXPECT_EQ(Form1->Data_Premiere_Ligne, 2);
    EXPECT_EQ(Form1->Data_Partie_Utile, QStringLiteral("1,\"a,B\""));
}

TEST_F(Labels, ProgramWithoutData)
{
    Statements({"PRINT 1"});
    // Set beforehand so that the false below must come from the pass.
    Form1->Data_Existe = true;
    Form1->Passe_De_Localisation_DATA(QString());
    EXPECT_FALSE(Form1->Data_Existe);
}

} // namespace
