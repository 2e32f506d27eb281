/*
 * Folds the ASCII letters of both texts, which keeps lengths, so found positions fit the original.
 */
#include "platform/SynEditSearch.h"
#include "platform/Text.h"

qsizetype TSynEditSearch::FindFirst(const QString& text, const QString& pattern, qsizetype start)
{
    if (start < 0 || start > text.size())
        return -1;
    return rtl::UpperCase(text).indexOf(rtl::UpperCase(pattern), start);
}
