/*
 * Reads cell references character by character and writes the names of single cells. Parse cuts
 * the text at the first colon and lets corner judge each side, which tells a part of the wrong
 * shape from one that is well formed but beyond the grid. From the two verdicts it makes a
 * rectangle, a possible name or an error text; rect is written only for Cells and error only for
 * Invalid.
 */
#include "platform/spreadsheet/A1Reference.h"

namespace a1 {

namespace {

bool letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool digit(char c) { return c >= '0' && c <= '9'; }

enum class Corner { Ok, Shape, Grid };

// One corner: [$]letters[$]digits, the whole text.
Corner corner(std::string_view t, int32_t& column, int32_t& row)
{
    size_t i = 0;
    if (i < t.size() && t[i] == '$')
        ++i;
    const size_t lettersFrom = i;
    int64_t c = 0;
    while (i < t.size() && letter(t[i])) {
        // Letters are digits 1 to 26 in base 26, and 0x20 folds them to lower case: "AB" gives 1 x
        // 26 + 2 = 28.
        c = c * 26 + ((t[i] | 0x20) - 'a' + 1);
        if (c > kColumns)
            c = kColumns + 1;  // stays beyond the grid however long
        ++i;
    }
    if (i == lettersFrom)
        return Corner::Shape;
    if (i < t.size() && t[i] == '$')
        ++i;
    const size_t digitsFrom = i;
    int64_t r = 0;
    while (i < t.size() && digit(t[i])) {
        r = r * 10 + (t[i] - '0');
        if (r > kRows)
            r = kRows + 1;
        ++i;
    }
    // "A0" passes here and is refused below as outside the grid; "A01" has the wrong shape, and
    // Parse then takes it as a name.
    if (i == digitsFrom || i != t.size() || (t[digitsFrom] == '0' && i - digitsFrom > 1))
        return Corner::Shape;
    if (c > kColumns || r < 1 || r > kRows)
        return Corner::Grid;
    column = int32_t(c - 1);
    row = int32_t(r - 1);
    return Corner::Ok;
}

bool nameShaped(std::string_view t)
{
    if (t.empty() || !(letter(t[0]) || t[0] == '_' || t[0] == '\\'))
        return false;
    for (char c : t)
        if (!(letter(c) || digit(c) || c == '_' || c == '.' || c == '\\'))
            return false;
    return true;
}

} // namespace

Kind Parse(std::string_view text, Rect& rect, std::string& error)
{
    const size_t colon = text.find(':');
    const std::string_view first = text.substr(0, colon);
    const std::string_view second = colon == std::string_view::npos ? first : text.substr(colon + 1);
    int32_t c0 = 0, r0 = 0, c1 = 0, r1 = 0;
    const Corner a = corner(first, c0, r0);
    const Corner b = colon == std::string_view::npos ? a : corner(second, c1, r1);
    if (colon == std::string_view::npos) {
        c1 = c0;
        r1 = r0;
    }
    if (a == Corner::Ok && b == Corner::Ok) {
        // "C3:A1" and "A1:C3" both give columns 0 to 2 and rows 0 to 2.
        rect = {std::min(c0, c1), std::min(r0, r1), std::max(c0, c1), std::max(r0, r1)};
        return Kind::Cells;
    }
    if ((a == Corner::Grid || b == Corner::Grid) && a != Corner::Shape && b != Corner::Shape) {
        error = "The reference \"" + std::string(text) + "\" is outside the worksheet";
        return Kind::Invalid;
    }
    if (colon == std::string_view::npos && a == Corner::Shape && nameShaped(text))
        return Kind::Name;
    error = "\"" + std::string(text) + "\" is not a cell reference";
    return Kind::Invalid;
}

std::string CellName(int32_t column, int32_t row)
{
    std::string letters;
    // No letter stands for zero, so 1 is taken off before each division: column 27 starts at c =
    // 28, gives B (27 % 26 = 1), then c = 1 gives A, hence "AB".
    for (int32_t c = column + 1; c > 0; c = (c - 1) / 26)
        letters.insert(letters.begin(), char('A' + (c - 1) % 26));
    return letters + std::to_string(row + 1);
}

} // namespace a1
