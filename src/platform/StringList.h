// The string lists (SL_ lists) of the interpreter: an ordered list of texts
// whose out-of-range access raises EListError.
#pragma once
#include "platform/RtlErrors.h"
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace rtl {

class TStringList {
public:
    int Count() const { return int(items.size()); }
    bool IsEmpty() const { return items.empty(); }

    // Checked access: an index outside 0..Count-1 raises EListError.
    const QString& Get(int index) const { check(index); return items[size_t(index)]; }
    void Put(int index, const QString& s) { check(index); items[size_t(index)] = s; touch(); }
    const QString& operator[](int index) const { return Get(index); }
    // The mutable item: counts as a change of the list (see Stamp).
    QString& operator[](int index) { check(index); touch(); return items[size_t(index)]; }

    int Add(const QString& s) { items.push_back(s); touch(); return Count() - 1; }
    // index may be Count (appends); anything else outside raises EListError.
    void Insert(int index, const QString& s);
    void Delete(int index) { check(index); items.erase(items.begin() + index); touch(); }
    void Clear() { items.clear(); touch(); }

    // A value that changes with every change of the list and that no other
    // list had: an index built over the items stays valid while it stays.
    uint64_t Stamp() const { return stamp; }
    // Index of the first item equal to s, compared without regard to ASCII
    // case; -1 when absent.
    int IndexOf(const QString& s) const;

    // All items joined with CR LF, each followed by one.
    QString Text() const;
    // Replaces the items by the lines of text (CR LF, CR or LF).
    void SetText(const QString& text);

    QStringList ToQStringList() const { return QStringList(items.begin(), items.end()); }

    auto begin() const { return items.begin(); }
    auto end() const { return items.end(); }

private:
    // The range test inline, the exception out of line.
    void check(int index) const
    {
        if (size_t(index) >= items.size())
            fail(index);
    }
    [[noreturn]] void fail(int index) const;
    void touch() { stamp = NewStamp(); }
    static uint64_t NewStamp();
    std::vector<QString> items;
    uint64_t stamp = NewStamp();
};

} // namespace rtl
