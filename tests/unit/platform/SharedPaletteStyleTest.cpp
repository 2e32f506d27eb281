// The application's style draws controls of equal colours with one palette.
#include "platform/SharedPaletteStyle.h"

#include <QCommonStyle>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QStyleOption>
#include <gtest/gtest.h>

#include <vector>

namespace {

// A base style that notes the identity of the palette it is given.
class NotingStyle final : public QCommonStyle {
public:
    std::vector<qint64>* keys = nullptr;
    void drawPrimitive(PrimitiveElement, const QStyleOption* o, QPainter*, const QWidget*) const override
    {
        keys->push_back(o->palette.cacheKey());
    }
};

QPalette WithWindowText(const QColor& c)
{
    QPalette p;
    p.setColor(QPalette::WindowText, c);
    return p;
}

} // namespace

TEST(SharedPaletteStyle, ControlsOfAWindowWithItsOwnColoursShareOnePalette)
{
    QWidget form;
    form.setPalette(WithWindowText(Qt::black));
    QPushButton a(&form), b(&form);
    // Each control of such a window has a palette of its own.
    ASSERT_NE(a.palette().cacheKey(), b.palette().cacheKey());
    EXPECT_EQ(plat::SharedPalette(a.palette()).cacheKey(), plat::SharedPalette(b.palette()).cacheKey());
    EXPECT_TRUE(plat::SharedPalette(a.palette()) == a.palette());
}

TEST(SharedPaletteStyle, OtherColoursAndTheColourGroupAreKept)
{
    QPalette red = WithWindowText(Qt::red), black = WithWindowText(Qt::black);
    EXPECT_NE(plat::SharedPalette(red).cacheKey(), plat::SharedPalette(black).cacheKey());
    EXPECT_EQ(plat::SharedPalette(red).color(QPalette::WindowText), QColor(Qt::red));
    red.setCurrentColorGroup(QPalette::Inactive);
    EXPECT_EQ(plat::SharedPalette(red).currentColorGroup(), QPalette::Inactive);
    // Many sets of colours: each still gets its own colours back.
    for (int i = 0; i < 100; ++i) {
        const QColor c(i, 0, 0);
        EXPECT_EQ(plat::SharedPalette(WithWindowText(c)).color(QPalette::WindowText), c) << i;
    }
}

TEST(SharedPaletteStyle, TheStyleDrawsWithTheSharedPaletteAndGivesTheOptionItsOwnBack)
{
    std::vector<qint64> keys;
    auto* base = new NotingStyle;
    base->keys = &keys;
    plat::SharedPaletteStyle style(base);
    QImage image(10, 10, QImage::Format_ARGB32);
    QPainter painter(&image);
    QStyleOption first, second;
    first.palette = WithWindowText(Qt::blue);
    second.palette = WithWindowText(Qt::blue);
    const qint64 own = second.palette.cacheKey();
    ASSERT_NE(first.palette.cacheKey(), own);
    style.drawPrimitive(QStyle::PE_PanelButtonCommand, &first, &painter);
    style.drawPrimitive(QStyle::PE_PanelButtonCommand, &second, &painter);
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0], keys[1]);
    EXPECT_EQ(second.palette.cacheKey(), own);
}
