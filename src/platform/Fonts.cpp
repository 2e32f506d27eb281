#include "platform/Fonts.h"
#include "platform/Text.h"

namespace plat {

namespace {

struct Substitution {
    const char* family;     // as the original platform names it
    const char* substitute; // what draws it here
};

const Substitution kSubstitutions[] = {
    {"TAHOMA", "DejaVu Sans"},
    {"COURIER NEW", "DejaVu Sans Mono"},
};

} // namespace

QString SubstituteFamily(const QString& family)
{
    const QString key = rtl::UpperCase(rtl::Trim(family));
    for (const Substitution& s : kSubstitutions)
        if (key == QLatin1String(s.family))
            return QString::fromLatin1(s.substitute);
    return family;
}

QFont MakeFont(const QString& family, int pointSize)
{
    QFont f(SubstituteFamily(family));
    if (pointSize > 0)
        f.setPointSize(pointSize);
    // Without hinting differences the same text has the same width on every
    // machine that has the family.
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::PreferDefault);
    return f;
}

QFont DefaultFont()
{
    return MakeFont(QStringLiteral("Tahoma"), 8);
}

} // namespace plat
