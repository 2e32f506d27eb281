#include "platform/Fonts.h"

#include <QFontInfo>
#include <gtest/gtest.h>

TEST(Fonts, TheOriginalFamiliesHaveFixedStandIns)
{
    EXPECT_EQ(plat::SubstituteFamily("Tahoma"), "DejaVu Sans");
    EXPECT_EQ(plat::SubstituteFamily("courier new"), "DejaVu Sans Mono");
    EXPECT_EQ(plat::SubstituteFamily("Verdana"), "Verdana");
    const QFont f = plat::DefaultFont();
    EXPECT_EQ(f.family(), "DejaVu Sans");
    EXPECT_EQ(f.pointSize(), 8);
    EXPECT_EQ(QFontInfo(f).family(), "DejaVu Sans");
}
