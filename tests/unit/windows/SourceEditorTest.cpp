// The source editor: what its creation sets up, and how the synedit target
// steers the font, colour and visibility commands to its parts.
#include "unit/windows/CommandsFixture.h"

#include "controls/SynTolvaneSyn.h"
#include "core/Form1.h"
#include "executor/windows/EditText.h"
#include "executor/windows/ItemLists.h"
#include "executor/windows/TextKinds.h"
#include "platform/SynEdit.h"

#include <QPointer>
#include <QTextBlock>
#include <QTextLayout>

namespace {

// Reaches an editor and its highlighter by the same object number, and reads the colours laid over
// the text. The tests run commands through the inherited fixture and then look at the live
// controls.
class SourceEditorTest : public CommandsTest {
protected:
    TSynEdit* Editeur(int n) { return Objet<TSynEdit>(n); }
    // The highlighter has a list of its own, indexed by the number of its editor. An empty slot
    // gives null, as does an object of another class.
    TSynTolvaneSyn* Surligneur(int n) { return qobject_cast<TSynTolvaneSyn*>(Liste_TSynTolvaneSyn[size_t(n)]); }

    // The colour of the format over position pos of line bloc.
    static QColor Couleur(TSynEdit* e, int bloc, int pos)
    {
        // Highlighting lives in the additional formats of each line's layout, not in the text's
        // own character formats, so it is read there. Ranges are half open: start 0 with length 5
        // covers positions 0 to 4.
        for (const QTextLayout::FormatRange& f : e->document()->findBlockByNumber(bloc).layout()->formats())
            if (pos >= f.start && pos < f.start + f.length)
                return f.format.foreground().color();
        // No range covers the position. The invalid colour equals no valid one, so a comparison
        // with an expected colour fails.
        return QColor();
    }
};

TEST_F(SourceEditorTest, ANewEditorHasItsHighlighterSearchEngineFontsAndGutter)
{
    ASSERT_EQ(Run("SYNEDIT 3\nEND"), "");
    TSynEdit* e = Editeur(3);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->geometry(), QRect(0, 0, 418, 211));
    EXPECT_EQ(Liste_TSynEdit[3], e);
    ASSERT_NE(Surligneur(3), nullptr);
    EXPECT_EQ(e->Highlighter(), Surligneur(3));
    EXPECT_EQ(static_cast<QObject*>(e->SearchEngine()), Liste_TSynEditSearch[3]);
    EXPECT_EQ(e->font().family(), QStringLiteral("DejaVu Sans Mono"));
    EXPECT_EQ(e->font().pointSize(), 10);
    EXPECT_EQ(e->GutterFont().family(), QStringLiteral("DejaVu Sans Mono"));
    EXPECT_EQ(e->GutterFont().pointSize(), 10);
    EXPECT_TRUE(e->GutterVisible());
    EXPECT_EQ(e->GutterDigitCount(), 5);
    EXPECT_EQ(e->GutterFontColor(), QColor(128, 128, 0));
    EXPECT_EQ(e->GutterColor(), e->palette().color(QPalette::Base));
    // Five digits alone do not fill the gutter: its width must exceed five nines in the gutter
    // font.
    EXPECT_GT(e->GutterWidth(), 5 * QFontMetrics(e->GutterFont()).horizontalAdvance(u'9'));
    EXPECT_TRUE(e->toPlainText().isEmpty());
    // No SYNEDIT_TARGET command has run here, so 6 is the target in force by default.
    EXPECT_EQ(Form1->Target_Synedit, 6);
}

TEST_F(SourceEditorTest, TheTargetChoosesWhatTheFontColourAndShowCommandsChange)
{
    // Editor 2 gets the same text but no later command names it, so it shows whether a change to
    // editor 1 leaks.
    ASSERT_EQ(Run("SYNEDIT 1\nSYNEDIT 2\nTEXT 1, \"print x\"\nTEXT 2, \"print x\"\nEND"), "");
    TSynEdit* e = Editeur(1);
    TSynTolvaneSyn* h = Surligneur(1);
    e->show();
    // Pending events, such as showing and highlighting, are handled before the formats are read.
    QCoreApplication::processEvents();
    EXPECT_EQ(Couleur(e, 0, 0), QColor(0, 0, 255));

    // Keywords of editor 1 only; the editor's background, font and
    // visibility stay.
    const QFont avant = e->font();
    const QColor fond = e->palette().color(QPalette::Base);
    // FONT_SIZE, FONT_NAME, COLOR and HIDE must also pass without a report under this target,
    // although they leave the editor's own font, background and visibility as they were.
    for (const char* s : {"SYNEDIT_TARGET_IS_KEYWORD", "FONT_COLOR 1, 255, 0, 0", "FONT_BOLD 1", "FONT_SIZE 1, 30",
                          "FONT_NAME 1, \"Tahoma\"", "COLOR 1, 10, 20, 30", "HIDE 1"})
        Execute(QString::fromLatin1(s));
    EXPECT_TRUE(editor.reports.isEmpty());
    EXPECT_EQ(h->KeyAttri()->Foreground(), QColor(255, 0, 0));
    EXPECT_EQ(h->KeyAttri()->Style(), fsBold);
    // The model alone is not enough: the text already laid out must carry the new keyword colour
    // too.
    EXPECT_EQ(Couleur(e, 0, 0), QColor(255, 0, 0));
    EXPECT_EQ(Surligneur(2)->KeyAttri()->Foreground(), QColor(0, 0, 255));
    EXPECT_EQ(e->font(), avant);
    EXPECT_EQ(e->palette().color(QPalette::Base), fond);
    EXPECT_FALSE(e->isHidden());

    // The target stays in force until another command changes it, so the font command after it
    // needs only the editor's number.
    Execute("SYNEDIT_TARGET_IS_STRING");
    Execute("FONT_ITALIC 1");
    EXPECT_EQ(h->StringAttri()->Style(), fsItalic);
    Execute("SYNEDIT_TARGET_IS_COMMENT");
    Execute("FONT_COLOR 1, 1, 2, 3");
    EXPECT_EQ(h->CommentAttri()->Foreground(), QColor(1, 2, 3));
    // Colouring comments leaves the red given to the keywords earlier in place.
    EXPECT_EQ(h->KeyAttri()->Foreground(), QColor(255, 0, 0));

    // The gutter: its font, font colour, background and line numbers.
    Execute("SYNEDIT_TARGET_IS_GUTTER");
    Execute("FONT_COLOR 1, 4, 5, 6");
    Execute("FONT_SIZE 1, 14");
    Execute("COLOR 1, 7, 8, 9");
    EXPECT_EQ(e->GutterFontColor(), QColor(4, 5, 6));
    EXPECT_EQ(e->GutterFont().pointSize(), 14);
    EXPECT_EQ(e->GutterColor(), QColor(7, 8, 9));
    // The size 14 went to the gutter only; the text keeps its 10 points.
    EXPECT_EQ(e->font().pointSize(), 10);
    Execute("HIDE 1");
    EXPECT_FALSE(e->GutterVisible());
    // A hidden gutter gives its space back, so its width is exactly 0 while the editor stays
    // visible.
    EXPECT_EQ(e->GutterWidth(), 0);
    EXPECT_FALSE(e->isHidden());
    Execute("SHOW 1");
    EXPECT_TRUE(e->GutterVisible());

    // No command sets 4: nothing changes, nothing fails.
    Form1->Target_Synedit = 4;
    Execute("FONT_COLOR 1, 9, 9, 9");
    Execute("COLOR 1, 9, 9, 9");
    Execute("HIDE 1");
    EXPECT_TRUE(editor.reports.isEmpty());
    EXPECT_FALSE(e->isHidden());
    EXPECT_TRUE(e->GutterVisible());

    // The editor itself; SHOW_ALL and HIDE_ALL always show or hide it.
    Execute("SYNEDIT_TARGET_IS_OBJECT");
    Execute("FONT_SIZE 1, 12");
    Execute("COLOR 1, 1, 1, 1");
    EXPECT_EQ(e->font().pointSize(), 12);
    EXPECT_EQ(e->palette().color(QPalette::Base), QColor(1, 1, 1));
    Execute("HIDE 1");
    EXPECT_TRUE(e->isHidden());
    // Under this target HIDE 1 left the editor visible above, so it can show that the _ALL
    // commands do not depend on the target.
    Execute("SYNEDIT_TARGET_IS_KEYWORD");
    Execute("SHOW_ALL");
    EXPECT_FALSE(e->isHidden());
    Execute("HIDE_ALL");
    EXPECT_TRUE(e->isHidden());
}

// QPlainTextEdit can emit textChanged for formatting as well as for edits, so a recolour could
// pass for a change by the user.
TEST_F(SourceEditorTest, ARecolourIsNoChangeOfTheText)
{
    ASSERT_EQ(Run("SYNEDIT 1\nTEXT 1, \"print 1\"\nEND"), "");
    TSynEdit* e = Editeur(1);
    int changes = 0;
    // Connected after the program has set the text, so that first change is not counted.
    QObject::connect(e, &QPlainTextEdit::textChanged, e, [&changes] { ++changes; });
    QCoreApplication::processEvents();
    Execute("SYNEDIT_TARGET_IS_KEYWORD");
    Execute("FONT_COLOR 1, 1, 1, 1");
    Execute("FONT_UNDERLINE 1");
    // Work queued by the recolour gets its chance to emit a signal before the count is checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(changes, 0);
    // A real edit must still count, exactly once; this also proves that the connection works and
    // the 0 above means something.
    Execute("ITEM_ADD 1, \"end\"");
    EXPECT_EQ(changes, 1);
}

TEST_F(SourceEditorTest, DeletingAnEditorFreesItsThreeObjectsAndItsNumber)
{
    ASSERT_EQ(Run("SYNEDIT 1\nEND"), "");
    // A QPointer turns null when its object is destroyed, so it can tell a freed object from one
    // merely taken out of its list.
    QPointer<QObject> editeur = Liste_TSynEdit[1], surligneur = Liste_TSynTolvaneSyn[1],
                      moteur = Liste_TSynEditSearch[1];
    Execute("DELETE 1");
    EXPECT_EQ(Liste_TSynEdit[1], nullptr);
    EXPECT_EQ(Liste_TSynTolvaneSyn[1], nullptr);
    EXPECT_EQ(Liste_TSynEditSearch[1], nullptr);
    // The list slots are empty at once, but the objects go through deferred deletion. No event
    // loop runs here, so those events are sent by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(editeur.isNull());
    EXPECT_TRUE(surligneur.isNull());
    EXPECT_TRUE(moteur.isNull());
    // Number 1 must be free for an object of any kind, here a button.
    Execute("BUTTON 1");
    EXPECT_TRUE(editor.reports.isEmpty());
}

TEST_F(SourceEditorTest, TheGutterShowsLineNumbersInItsColours)
{
    // CR LF makes two lines, so the gutter has two numbers to draw, in yellow on blue.
    ASSERT_EQ(Run("SYNEDIT 1\nTEXT 1, \"a\" + CHR$(13) + CHR$(10) + \"b\"\nSYNEDIT_TARGET_IS_GUTTER\n"
                  "COLOR 1, 0, 0, 255\nFONT_COLOR 1, 255, 255, 0\nEND"),
              "");
    TSynEdit* e = Editeur(1);
    e->show();
    QCoreApplication::processEvents();
    const QImage g = e->GrabGutter();
    ASSERT_FALSE(g.isNull());
    EXPECT_EQ(g.width(), e->GutterWidth());
    int fond = 0, chiffres = 0;
    for (int y = 0; y < g.height(); ++y)
        for (int x = 0; x < g.width(); ++x) {
            const QColor c = g.pixelColor(x, y);
            // The background must match exactly, while digits get a tolerance for smoothed edges.
            // An even blend of yellow and blue, about (127, 127, 127), counts as neither.
            if (c == QColor(0, 0, 255))
                ++fond;
            else if (c.red() > 200 && c.green() > 200 && c.blue() < 60)
                ++chiffres;
        }
    EXPECT_GT(fond, g.width() * g.height() / 2);
    EXPECT_GT(chiffres, 5);
}

TEST_F(SourceEditorTest, TheEditorDrawsKeywordsStringsAndCommentsInTheirColours)
{
    // CHR$(34) is the double quote, so the second line holds a quoted ab followed by an apostrophe
    // comment.
    ASSERT_EQ(Run("SYNEDIT 1\nTEXT 1, \"PRINT\" + CHR$(13) + CHR$(10) + CHR$(34) + \"ab\" + CHR$(34) + \" ' c\"\nEND"), "");
    TSynEdit* e = Editeur(1);
    e->show();
    QCoreApplication::processEvents();
    const QImage image = e->viewport()->grab().toImage();
    int bleu = 0, vert = 0, jaune = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Each condition adds 1 or 0. The ranges are wide because smoothed glyph edges mix
            // with the background.
            bleu += c.blue() > 200 && c.red() < 80 && c.green() < 80;
            vert += c.green() > 90 && c.red() < 60 && c.blue() < 60;
            jaune += c.red() > 200 && c.green() > 200 && c.blue() < 80;
        }
    EXPECT_GT(bleu, 10);
    EXPECT_GT(vert, 10);
    EXPECT_GT(jaune, 5);
}

} // namespace

namespace {

// Texts at the limits: 10 MB in lines of 200,000 characters, quotes only,
// NUL and lone surrogates. Each is taken, counted, found in and shown.
TEST_F(SourceEditorTest, HugeTextsLongLinesAndOddCharactersStaySane)
{
    ASSERT_EQ(Run("SYNEDIT 1\nEND"), "");
    auto* e = Objet<TSynEdit>(1);
    e->show();
    QStringList lignes;
    // Even lines are letters and odd lines are quotes only: 13 and 12 lines, 5,000,000 characters
    // or 10 MB in UTF-16.
    for (int i = 0; i < 25; ++i)
        lignes << QString(200000, QLatin1Char(i % 2 ? '"' : 'a'));
    lignes << QStringLiteral("tail");
    const QChar etranges[] = {u'a', QChar(0), u'"', QChar(0xD800), u'\'', QChar(0xDC00), u'b'};
    // The length is given because the second character is NUL and must not end the string.
    lignes << QString(etranges, 7);
    const QString texte = lignes.join(QLatin1String("\r\n"));
    ASSERT_GT(texte.size(), 5'000'000);
    Ecrit_Texte_Controle(e, texte);
    QCoreApplication::processEvents();
    EXPECT_EQ(Nombre_Elements(e), 27);
    // The breaks must come back as CR LF, two characters each. The total is 5,000,000 + 4 + 7 + 26
    // * 2 = 5,000,063.
    EXPECT_EQ(Texte_Controle(e).size(), texte.size());
    EXPECT_EQ(Element(e, 26), QString(etranges, 7));
    // The search ignores case and counts from 0 with both break characters: 25 lines of 200,002
    // put "tail" at 5,000,050.
    EXPECT_EQ(Cherche_Texte(1, QStringLiteral("TAIL"), 0), 25 * 200002);
    // Scrolled to the end and drawn.
    e->moveCursor(QTextCursor::End);
    EXPECT_FALSE(e->grab().isNull());
}

} // namespace
