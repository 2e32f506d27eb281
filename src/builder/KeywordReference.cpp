#include "builder/KeywordReference.h"
#include <cstdio>

namespace {

bool notAvailable()
{
    std::fprintf(stderr, "stampel: this builder has no keyword reference\n");
    return false;
}

} // namespace

bool ProduceKeywordList(const plat::ResourceReader&)
{
    return notAvailable();
}

bool ProduceKeywordPage(bool, const QString&, const plat::ResourceReader&)
{
    return notAvailable();
}
