/*
 * The parts of the string list that are not inline: the range error, change stamps, insertion,
 * search and conversion to and from one text; Insert and SetText finish by taking a new stamp.
 */
#include "platform/StringList.h"
#include "platform/Encoding.h"
#include "platform/Text.h"

namespace rtl {

void TStringList::fail(int index) const
{
    throw EListError(QStringLiteral("Index de liste hors limites (%1)").arg(index));
}

uint64_t TStringList::NewStamp()
{
    static uint64_t next = 0;
    return ++next;
}

void TStringList::Insert(int index, const QString& s)
{
    if (index < 0 || index > Count())
        throw EListError(QStringLiteral("Index de liste hors limites (%1)").arg(index));
    items.insert(items.begin() + index, s);
    touch();
}

int TStringList::IndexOf(const QString& s) const
{
    for (int i = 0; i < Count(); ++i)
        if (SameText(items[size_t(i)], s))
            return i;
    return -1;
}

QString TStringList::Text() const
{
    QString r;
    // Items "a" and "b" give "a\r\nb\r\n"; an empty list gives an empty text.
    for (const QString& s : items) {
        r += s;
        r += QStringLiteral("\r\n");
    }
    return r;
}

void TStringList::SetText(const QString& text)
{
    items.clear();
    for (const QString& line : SplitLines(text))
        items.push_back(line);
    touch();
}

} // namespace rtl
