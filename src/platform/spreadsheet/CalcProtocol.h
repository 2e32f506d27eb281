// The line protocol between the interpreter and the office helper program
// (docs/spreadsheet.md): one request a line, one answer a line, fields
// separated by tabs, every field escaped. Plain C++ without Qt, shared by
// both ends.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace calcproto {

// "\" as "\\", tab as "\t", line feed as "\n", carriage return as "\r".
std::string Escape(std::string_view field);

// The fields escaped, joined by tabs, ended by a line feed.
std::string Line(const std::vector<std::string>& fields);

// A line without its line feed split into its fields and unescaped. False
// for an unknown escape or a "\" at the end.
bool Split(std::string_view line, std::vector<std::string>& fields);

// A field that is a whole number in the range of int32_t, in decimal
// digits with an optional "-" and nothing else; false otherwise.
bool Integer(std::string_view field, int32_t& value);

// A field that is a number as std::to_chars writes it (a point, whatever
// the locale in force); false for anything else.
bool Number(std::string_view field, double& value);

// The first field of an answer.
inline constexpr const char* kOk = "ok";
inline constexpr const char* kError = "error";

// The kinds of a cell's value in a "get" answer: ok, kind, text.
inline constexpr const char* kEmpty = "empty";
inline constexpr const char* kNumber = "number";  // the text is the shortest exact decimal form
inline constexpr const char* kText = "text";

} // namespace calcproto
