/*
 * Prints through Form1->Imprime and checks where the text goes and how the cursor moves. The
 * fixture points an environment variable at a temporary log, where each print adds a line with
 * object number, kind, x, y and text, separated by tabs. The target and the cursor are kept in
 * Form1 between calls, so each print starts where the last one ended. A second argument of 0 ends
 * the line, and 1 stays on it.
 */
#include "WindowsFixture.h"

#include "core/MainWindow.h"
#include "core/PrintOutput.h"

#include <QFile>
#include <QFontMetrics>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <cmath>

class PrintTest : public WindowsTest {
protected:
    QTemporaryDir dir;
    QString log;
    void SetUp() override
    {
        WindowsTest::SetUp();
        log = dir.filePath("print.log");
        // Set after the base set-up and removed before the base tear-down, so the log setting does
        // not leak into other tests.
        qputenv("TOLVANE_PRINT_LOG", log.toLocal8Bit());
    }
    void TearDown() override
    {
        qunsetenv("TOLVANE_PRINT_LOG");
        WindowsTest::TearDown();
    }
    QStringList Lignes()
    {
        QFile f(log);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        // Skipping empty parts drops only the piece after the last line end. A print of empty text
        // still has its tabs and is kept.
        return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    }
    // Makes a real widget and registers it under number n. Both the list of the kind and the
    // object table must be grown before their slots are written.
    template <class W> W* Controle(int32_t n, int32_t kind)
    {
        auto* w = new W;
        Agrandit_Type_Win(kind, n);
        Agrandit_Table_Obj_Windows(n);
        (*Listes_Du_Type(kind)[0])[size_t(n)] = w;
        Table_Obj_Windows[size_t(n)].Win_Int = w;
        Pose_Tag(w, n);
        Nouvel_Objet_Win(n, kind);
        return w;
    }
};

TEST_F(PrintTest, LinesOnTheMainFormAre14PixelsApart)
{
    for (const char* t : {"A", "B", "C"})
        Form1->Imprime(t, 0);
    EXPECT_EQ(Lignes(), QStringList({"0\t7\t0\t0\tA", "0\t7\t0\t14\tB", "0\t7\t0\t28\tC"}));
    // Three lines of 14 pixels bring the cursor to 42.
    EXPECT_EQ(Form1->Text_Y, 42);
    EXPECT_EQ(Form1->Text_X, 0);
}

TEST_F(PrintTest, ASemicolonKeepsTheLineAndAdvancesByTheTextWidth)
{
    Form1->Imprime("Hello", 1);
    // Measured with the font used for printing, since the cursor must advance by exactly this
    // width.
    const int w = QFontMetrics(Police_Impression()).horizontalAdvance("Hello");
    EXPECT_GT(w, 0);
    EXPECT_EQ(Form1->Text_X, w);
    // "World" continues at x = w on the same row and ends it. The empty print then takes row 14
    // from x = 0 and still moves the cursor down to 28.
    Form1->Imprime("World", 0);
    Form1->Imprime("", 0);
    EXPECT_EQ(Lignes(), QStringList({"0\t7\t0\t0\tHello", QString("0\t7\t%1\t0\tWorld").arg(w),
                                     "0\t7\t0\t14\t"}));
    EXPECT_EQ(Form1->Text_Y, 28);
}

TEST_F(PrintTest, ControlsTakeTheTextAndLeaveTheCursor)
{
    auto* memo = Controle<QPlainTextEdit>(2, 4);
    auto* liste = Controle<QListWidget>(3, 8);
    auto* edit = Controle<QLineEdit>(4, 3);
    // A cursor away from the origin would reveal any movement caused by printing into a control.
    Form1->Text_X = 5;
    Form1->Text_Y = 7;
    for (auto [n, k] : {std::pair{2, 4}, std::pair{3, 8}, std::pair{4, 3}}) {
        Form1->Print_Vers_Objet = n;
        Form1->Print_Vers_Type_Objet = k;
        Form1->Imprime("one", 0);
        Form1->Imprime("two", 1);
    }
    // The memo and the list add each text as a new line, but the line edit replaces its contents
    // and ends with "two".
    EXPECT_EQ(memo->toPlainText(), "one\ntwo");
    EXPECT_EQ(liste->count(), 2);
    EXPECT_EQ(liste->item(1)->text(), "two");
    EXPECT_EQ(edit->text(), "two");
    EXPECT_EQ(Form1->Text_X, 5);
    EXPECT_EQ(Form1->Text_Y, 7);
    EXPECT_EQ(Lignes().first(), "2\t4\t5\t7\tone");
}

TEST_F(PrintTest, APrintTargetThatWentFallsBackToTheMainForm)
{
    Controle<QPlainTextEdit>(2, 4);
    Form1->Print_Vers_Objet = 2;
    Form1->Print_Vers_Type_Objet = 4;
    // The entry is cleared behind the print state's back.
    Table_Obj_Windows[2] = Tableau_Obj_Windows{};
    Form1->Imprime("x", 0);
    // Printing notices that the entry is empty and resets the target, so the log names object 0 of
    // kind 7.
    EXPECT_EQ(Form1->Print_Vers_Objet, 0);
    EXPECT_EQ(Lignes(), QStringList({"0\t7\t0\t0\tx"}));
    // The entry was wiped by hand, but the memo is still in its list, so the test has to release
    // it.
    Liste_TMemo[2]->deleteLater();
    Liste_TMemo[2] = nullptr;
}

TEST_F(PrintTest, ClearPrintFreesThe3DTextsAndHomesTheCursor)
{
    // QPointer becomes null when its object is destroyed. No deferred events are delivered here,
    // so ClearPrint must delete both at once.
    QPointer<QObject> t = new QObject, p = new QObject;
    Form1->ImprList.push_back(t);
    Form1->PoliceList.push_back(p);
    Form1->Text_X = 3;
    Form1->Text_Y = 70;
    Form1->ClearPrint();
    EXPECT_FALSE(t);
    EXPECT_FALSE(p);
    EXPECT_TRUE(Form1->ImprList.empty());
    EXPECT_EQ(Form1->Text_X, 0);
    EXPECT_EQ(Form1->Text_Y, 0);
}

TEST_F(PrintTest, PrintingOnTheMainFormDrawsIntoItsBackingImage)
{
    TMainWindow fenetre;
    fenetre.resize(200, 100);
    fenetre.show();
    QCoreApplication::processEvents();
    Form1->Window = &fenetre;
    ASSERT_FALSE(fenetre.Canvas().isNull());
    fenetre.Canvas().fill(Qt::white);
    Form1->Text_Y = 30;
    Form1->Imprime("MMM", 0);
    // Counts dark pixels in the first 40 columns of a band of rows.
    auto sombres = [&](int y0, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < 40; ++x)
                if (qGray(fenetre.Canvas().pixel(x, y)) < 100)
                    ++n;
        return n;
    };
    // Text_Y is the top of the text, not its baseline: the ink lies in rows 30 to 43 and none in
    // rows 0 to 28.
    EXPECT_GT(sombres(30, 44), 0);
    EXPECT_EQ(sombres(0, 29), 0);
    // The window is local to the test, so Form1 must let go of it before it is destroyed.
    Form1->Window = nullptr;
}

TEST_F(PrintTest, ACursorFarOutsideOrNotANumberDrawsNothingAndStillMoves)
{
    TMainWindow fenetre;
    fenetre.resize(200, 100);
    Form1->Window = &fenetre;
    fenetre.Canvas().fill(Qt::white);
    const QImage avant = fenetre.Canvas();
    // None of these pairs fits in a pair of 32-bit integers, and converting such a double to int
    // is undefined. Even 3e9 is past the limit of 2147483647.
    struct Case { double x, y; } cases[] = {{1e300, -1e300}, {std::nan(""), 0}, {0, INFINITY}, {3e9, 10}};
    for (const Case& c : cases) {
        Form1->Text_X = c.x;
        Form1->Text_Y = c.y;
        Form1->Imprime("MMM", 1);
    }
    EXPECT_TRUE(fenetre.Canvas() == avant);
    Form1->Text_X = 0;
    Form1->Text_Y = 1e300;
    Form1->Imprime("MMM", 0);
    EXPECT_EQ(Form1->Text_X, 0);
    // A double this large cannot resolve 14, so the sum equals 1e300 itself. The check asks only
    // that the line feed leaves a usable value.
    EXPECT_EQ(Form1->Text_Y, 1e300 + 14);
    Form1->Window = nullptr;
}
