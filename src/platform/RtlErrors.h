// Exceptions of the run-time library layer. Their messages are French, as the
// messages of the library the interpreter was written against were.
#pragma once
#include <QString>
#include <stdexcept>

namespace rtl {

// Base of every run-time library exception; carries a QString message.
class Exception : public std::runtime_error {
public:
    explicit Exception(const QString& message)
        : std::runtime_error(message.toStdString()), msg(message) {}
    const QString& Message() const { return msg; }
private:
    QString msg;
};

// An index outside a string list.
class EListError : public Exception {
public:
    using Exception::Exception;
};

// A text that is not a number of the kind asked for.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// A file that cannot be created, opened, read or written.
class EInOutError : public Exception {
public:
    using Exception::Exception;
};

} // namespace rtl
