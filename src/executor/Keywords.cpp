// Typed access to the keyword table and the lookup by first word.
#include "executor/Keywords.h"

#include <array>
#include <cstring>

namespace {

constexpr KeywordInfo kRows[] = {
#define TV_KEYWORD(code, keyword, form, group, note) \
    {code, keyword, ArgForm::form, KeywordGroup::group, note},
#include "executor/KeywordTable.def"
};
constexpr int kRowCount = int(sizeof kRows / sizeof kRows[0]);

// Longest keyword: BUTTON_PICTURE_TARGET_IS_PICTURE.
constexpr int kMaxKeywordLength = 32;

// Open-addressing hash table from a keyword's text to its rows: the row of
// the keyword standing alone and the row of the keyword taking text (PRINT,
// REM and ' have both). Built once, never changed.
class KeywordIndex {
public:
    KeywordIndex()
    {
        for (int i = 0; i < kRowCount; ++i) {
            const KeywordInfo& r = kRows[i];
            Slot& s = slotFor(r.keyword, int(std::strlen(r.keyword)));
            s.keyword = r.keyword;
            s.length = int(std::strlen(r.keyword));
            // The first row of a (keyword, kind) pair is the one recognised:
            // IF takes text as 2001; the recognition turns it into 2002.
            int& row = r.form == ArgForm::Alone ? s.alone : s.text;
            if (row < 0)
                row = i;
        }
    }

    struct Slot {
        const char* keyword = nullptr;
        int length = 0;
        int alone = -1;
        int text = -1;
    };

    const Slot* find(QStringView word) const
    {
        const int n = int(word.size());
        if (n == 0 || n > kMaxKeywordLength)
            return nullptr;
        unsigned h = hash(word);
        for (;;) {
            const Slot& s = table_[h & kMask];
            if (!s.keyword)
                return nullptr;
            if (s.length == n && same(s.keyword, word))
                return &s;
            ++h;
        }
    }

private:
    static constexpr unsigned kSize = 2048;   // a power of two, about 4x the keywords
    static constexpr unsigned kMask = kSize - 1;
    std::array<Slot, kSize> table_{};

    static unsigned hash(QStringView w)
    {
        unsigned h = 2166136261u;
        for (QChar c : w)
            h = (h ^ c.unicode()) * 16777619u;
        return h;
    }
    static unsigned hash(const char* k, int n)
    {
        unsigned h = 2166136261u;
        for (int i = 0; i < n; ++i)
            h = (h ^ static_cast<unsigned char>(k[i])) * 16777619u;
        return h;
    }
    static bool same(const char* k, QStringView w)
    {
        for (qsizetype i = 0; i < w.size(); ++i)
            if (w[i].unicode() != static_cast<unsigned char>(k[i]))
                return false;
        return true;
    }
    Slot& slotFor(const char* k, int n)
    {
        unsigned h = hash(k, n);
        for (;;) {
            Slot& s = table_[h & kMask];
            if (!s.keyword || (s.length == n && std::strncmp(s.keyword, k, size_t(n)) == 0))
                return s;
            ++h;
        }
    }
};

const KeywordIndex& Index()
{
    static const KeywordIndex index;
    return index;
}

} // namespace

const KeywordInfo* KeywordRows() { return kRows; }
int KeywordRowCount() { return kRowCount; }

const char* ArgFormName(ArgForm form)
{
    switch (form) {
    case ArgForm::Alone: return "alone";
    case ArgForm::Text: return "text";
    case ArgForm::Rest: return "rest";
    case ArgForm::Arg1: return "1";
    case ArgForm::Arg2: return "2";
    case ArgForm::Arg3: return "3";
    case ArgForm::Arg4: return "4";
    case ArgForm::Arg5: return "5";
    case ArgForm::For: return "FOR";
    }
    return "?";
}

int ArgFormCount(ArgForm form)
{
    switch (form) {
    case ArgForm::Arg1: return 1;
    case ArgForm::Arg2: return 2;
    case ArgForm::Arg3: return 3;
    case ArgForm::Arg4: return 4;
    case ArgForm::Arg5: return 5;
    default: return 0;
    }
}

namespace {
struct GroupText { const char* name; const char* folder; };
constexpr GroupText kGroups[] = {
    {"flow", "executor/flow/"},
    {"variables", "executor/flow/"},
    {"window objects", "executor/windows/"},
    {"source editor", "executor/windows/"},
    {"print and input", "executor/windows/"},
    {"events", "executor/windows/"},
    {"layout", "executor/windows/"},
    {"DLL", "executor/devices/"},
    {"text and fonts", "executor/windows/"},
    {"archives", "executor/devices/"},
    {"memory", "executor/devices/"},
    {"system", "executor/devices/"},
    {"state and appearance", "executor/windows/"},
    {"grid", "executor/windows/"},
    {"3D", "executor/scene3d/"},
    {"sound and MIDI", "executor/devices/"},
    {"ports", "executor/devices/"},
    {"Excel", "executor/devices/"},
    {"files", "executor/files/"},
    {"2D drawing", "executor/drawing/"},
    {"sprites", "executor/drawing/"},
    {"picture adjustment", "executor/drawing/"},
};
} // namespace

const char* KeywordGroupName(KeywordGroup group) { return kGroups[int(group)].name; }
const char* KeywordGroupFolder(KeywordGroup group) { return kGroups[int(group)].folder; }

int FindThenOutsideQuotes(QStringView upper)
{
    // A double quote flips the flag; every character read while it is set
    // counts as a blank, so the opening quote and the literal vanish and the
    // closing quote stays.
    bool inQuotes = false;
    const qsizetype n = upper.size();
    auto masked = [&](qsizetype i, bool flag) { return flag ? QChar(u' ') : upper[i]; };
    // Scan keeping the masked characters of a window of six.
    QChar window[6];
    int filled = 0;
    for (qsizetype i = 0; i < n; ++i) {
        if (upper[i] == u'"')
            inQuotes = !inQuotes;
        const QChar c = masked(i, inQuotes);
        if (filled < 6) {
            window[filled++] = c;
        } else {
            for (int k = 0; k < 5; ++k)
                window[k] = window[k + 1];
            window[5] = c;
        }
        if (filled == 6 && window[0] == u' ' && window[1] == u'T' && window[2] == u'H'
            && window[3] == u'E' && window[4] == u'N' && window[5] == u' ')
            return int(i - 5) + 2;   // 1-based position of the "T"
    }
    return 0;
}

KeywordMatch RecogniseKeyword(QStringView upper)
{
    KeywordMatch m;
    const qsizetype n = upper.size();
    const qsizetype blank = upper.indexOf(u' ');
    const KeywordIndex& index = Index();
    if (blank < 0) {
        const KeywordIndex::Slot* s = index.find(upper);
        if (s && s->alone >= 0)
            m.info = &kRows[s->alone];
    } else {
        // keyword, one blank, at least one more character
        const KeywordIndex::Slot* s = index.find(upper.left(blank));
        if (s && s->text >= 0 && n > blank + 1)
            m.info = &kRows[s->text];
    }
    if (!m.info)
        return m;
    m.code = m.info->code;
    if (m.code == kCodeBlockIf) {
        m.thenPos = FindThenOutsideQuotes(upper);
        if (m.thenPos > 0) {
            m.code = kCodeOneLineIf;
            m.info = KeywordByCode(kCodeOneLineIf);
        }
    }
    m.leaveAtOnce = m.code == kCodeData || (m.code == kCodeComment && m.info->form == ArgForm::Alone);
    return m;
}

const KeywordInfo* KeywordByCode(int32_t code)
{
    static const auto byCode = [] {
        // Codes run from 2001 to 32001; a direct array keeps it one load.
        std::array<int16_t, 33000> a;
        a.fill(-1);
        for (int i = kRowCount - 1; i >= 0; --i)
            a[size_t(kRows[i].code)] = int16_t(i);
        return a;
    }();
    if (code < 0 || code >= int32_t(byCode.size()) || byCode[size_t(code)] < 0)
        return nullptr;
    return &kRows[byCode[size_t(code)]];
}
