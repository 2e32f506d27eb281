// Cell references as a spreadsheet program writes them: "B2", "$c$10",
// "A1:C3". Plain C++ without Qt, so that the office helper program uses the
// same reader as the interpreter.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace a1 {

// The grid: 1,048,576 rows of 16,384 columns.
inline constexpr int32_t kRows = 1048576;
inline constexpr int32_t kColumns = 16384;

// A rectangle of cells, counted from 0, corners included.
struct Rect {
    int32_t column0 = 0, row0 = 0, column1 = 0, row1 = 0;
    bool single() const { return column0 == column1 && row0 == row1; }
    int64_t count() const { return int64_t(column1 - column0 + 1) * (row1 - row0 + 1); }
};

enum class Kind {
    Cells,    // a cell or a rectangle: rect holds it
    Name,     // not a cell reference but a possible defined name
    Invalid,  // neither: error says why
};

// Reads a reference: letters in any case, each part optionally "$"-marked,
// rows from 1, one ":" between two corners in any order. A text shaped as a
// cell reference but outside the grid ("ZZZZ1", "A0") is Invalid; a text of
// letters, digits, "_", "." and "\" that starts with a letter, "_" or "\"
// is a Name; anything else ("", "1A", "Sheet2!A1") is Invalid.
Kind Parse(std::string_view text, Rect& rect, std::string& error);

// The text of cell (column, row), counted from 0: "C2".
std::string CellName(int32_t column, int32_t row);

} // namespace a1
