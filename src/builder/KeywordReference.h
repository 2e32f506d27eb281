// The keyword reference of the builder's "KEYWORDS" resource, put on the
// clipboard: the sorted keyword list, or one keyword's help page as HTML.
#pragma once
#include <QString>

namespace plat { class ResourceReader; }

// -L. False (its message shown) when the job failed.
bool ProduceKeywordList(const plat::ResourceReader& own);
// -K: the page of keyword (compared as written), French or English.
bool ProduceKeywordPage(bool french, const QString& keyword, const plat::ResourceReader& own);
