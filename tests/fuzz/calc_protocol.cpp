// The answers of the office helper as the interpreter reads them: the bytes
// are what the helper wrote, taken a line at a time up to each line feed.
// A line that splits into fields must join back to the same fields; a field
// read as a whole number or as a number must be written back as the same
// value.
#include "support/FuzzSupport.h"

#include "platform/spreadsheet/CalcProtocol.h"

#include <charconv>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

namespace {

void Field(const std::string& f)
{
    int32_t n = 0;
    if (calcproto::Integer(f, n)) {
        fuzz::Check(f.find_first_not_of("-0123456789") == std::string::npos, "a whole number with other characters");
        int32_t again = 0;
        fuzz::Check(calcproto::Integer(std::to_string(n), again) && again == n, "a whole number does not read back");
    }
    double x = 0;
    if (calcproto::Number(f, x)) {
        char text[64];
        const auto r = std::to_chars(text, text + sizeof text, x);
        fuzz::Check(r.ec == std::errc(), "a number cannot be written");
        double again = 0;
        fuzz::Check(calcproto::Number(std::string_view(text, size_t(r.ptr - text)), again) &&
                        (again == x || (std::isnan(again) && std::isnan(x))),
                    "a number does not read back");
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    size_t start = 0;
    while (start < bytes.size()) {
        size_t eol = bytes.find('\n', start);
        if (eol == std::string_view::npos)
            eol = bytes.size();
        const std::string_view line = bytes.substr(start, eol - start);
        start = eol + 1;
        std::vector<std::string> fields;
        if (!calcproto::Split(line, fields))
            continue;
        fuzz::Check(!fields.empty(), "a line split into no field");
        const std::string joined = calcproto::Line(fields);
        fuzz::Check(!joined.empty() && joined.back() == '\n' &&
                        joined.find('\n') == joined.size() - 1,
                    "a joined line holds a line feed of its own");
        std::vector<std::string> again;
        fuzz::Check(calcproto::Split(std::string_view(joined).substr(0, joined.size() - 1), again) && again == fields,
                    "the fields of a line do not join back");
        for (const std::string& f : fields)
            Field(f);
    }
    return 0;
}
