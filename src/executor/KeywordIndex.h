// The keyword index (src/executor/KEYWORDS.md): every keyword with its code,
// argument form, group, handler file and whether its handler is built.
// Written by tools/keywords; a unit test checks the checked-in file.
#pragma once
#include <QString>

QString KeywordIndexMarkdown();
