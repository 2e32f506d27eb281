// Font families of the original platform and what stands in for them here,
// so that text is drawn, and measured, the same on every machine.
#pragma once
#include <QFont>
#include <QString>

namespace plat {

// The family that stands in for a family a program or a default names:
// "Tahoma" gives "DejaVu Sans", "Courier New" "DejaVu Sans Mono"; any other
// family is kept as it is.
QString SubstituteFamily(const QString& family);

// A font of the given family (substituted) and size in points.
QFont MakeFont(const QString& family, int pointSize);

// The default font of forms and controls: "Tahoma", 8 points.
QFont DefaultFont();

} // namespace plat
