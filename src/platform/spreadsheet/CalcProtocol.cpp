/*
 * Packs text fields into one line and takes it apart again. Line escapes the backslashes, tabs and
 * line ends inside each field, so a raw tab can only separate fields and a raw newline only end
 * the line; Split reverses this on a line whose final newline is already removed. Integer and
 * Number convert single fields.
 */
#include "platform/spreadsheet/CalcProtocol.h"

#include <charconv>

namespace calcproto {

std::string Escape(std::string_view field)
{
    std::string r;
    r.reserve(field.size());
    for (char c : field) {
        switch (c) {
        case '\\': r += "\\\\"; break;
        case '\t': r += "\\t"; break;
        case '\n': r += "\\n"; break;
        case '\r': r += "\\r"; break;
        default: r += c;
        }
    }
    return r;
}

std::string Line(const std::vector<std::string>& fields)
{
    std::string r;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i)
            r += '\t';
        r += Escape(fields[i]);
    }
    r += '\n';
    return r;
}

bool Split(std::string_view line, std::vector<std::string>& fields)
{
    // Even an empty line yields one empty field, so fields[0] exists after the call.
    fields.assign(1, std::string());
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '\t') {
            fields.emplace_back();
            continue;
        }
        if (c != '\\') {
            fields.back() += c;
            continue;
        }
        // A backslash with nothing after it fails the line; fields then holds what was read so
        // far.
        if (++i == line.size())
            return false;
        switch (line[i]) {
        case '\\': fields.back() += '\\'; break;
        case 't': fields.back() += '\t'; break;
        case 'n': fields.back() += '\n'; break;
        case 'r': fields.back() += '\r'; break;
        default: return false;
        }
    }
    return true;
}

namespace {

// from_chars reads the whole field or nothing, in no locale.
template <class T> bool Whole(std::string_view field, T& value)
{
    T v{};
    const char* end = field.data() + field.size();
    const auto r = std::from_chars(field.data(), end, v);
    // "12x" stops before end and is refused; value then keeps what it held.
    if (field.empty() || r.ec != std::errc() || r.ptr != end)
        return false;
    value = v;
    return true;
}

} // namespace

bool Integer(std::string_view field, int32_t& value) { return Whole(field, value); }

bool Number(std::string_view field, double& value) { return Whole(field, value); }

} // namespace calcproto
