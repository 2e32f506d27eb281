// What every part of the office helper shares: the UNO namespace, string
// conversions, and the failure that becomes an "error" answer.
#pragma once
#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/uno/Sequence.hxx>
#include <rtl/ustring.hxx>

#include <stdexcept>
#include <string>

#include <vector>

namespace css = com::sun::star;
using rtl::OUString;
using rtl::OUStringToOString;

// A sequence of the elements given.
template <class T>
css::uno::Sequence<T> Seq(const std::vector<T>& v)
{
    return css::uno::Sequence<T>(v.data(), sal_Int32(v.size()));
}

inline OUString U(const std::string& s) { return OUString::fromUtf8(s.c_str()); }
inline std::string S(const OUString& s) { return OUStringToOString(s, RTL_TEXTENCODING_UTF8).getStr(); }

// A failure the answer reports with this message.
struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

inline css::beans::PropertyValue Property(const char* name, const css::uno::Any& value)
{
    css::beans::PropertyValue p;
    p.Name = OUString::createFromAscii(name);
    p.Value = value;
    return p;
}

// The message of the UNO exception being handled (its type when it has
// none).
std::string CaughtMessage();
