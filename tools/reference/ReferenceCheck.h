// The check of the keyword reference's data against the interpreter's
// tables: every problem, each with the name of its record.
#pragma once
#include "ReferenceSource.h"

namespace ref {

// Problems of the data: the reading's own, names the tables do not know or
// that have no record (nor stand in the pending list), missing texts in
// either language, a syntax without the parameters of its form or rule,
// unknown see-also names, error numbers and phrases, bare "<", ">" or "&".
QStringList CheckSource(const Source& source);

// The arguments of a syntax line after its name, split at top-level commas:
// "2D_LINE x1,y1,x2,y2" has 4, "LEFT$(T,N)" 2, "CLS" 0.
int SyntaxArgumentCount(const QString& name, const QString& syntax, bool function);

} // namespace ref
