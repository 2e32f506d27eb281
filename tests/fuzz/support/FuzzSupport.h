// What every fuzz target shares: a Qt application (offscreen, message boxes
// to a log nobody reads) in a private temporary folder, and the rule on
// exceptions: those the platform raises for bad input (rtl::Exception and
// its kinds, which reach the handler of unexpected exceptions in a real
// run) are an answer; any other exception escapes to libFuzzer, which
// reports it and keeps the input.
#pragma once
#include "platform/RtlErrors.h"

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

namespace fuzz {

// Creates the application once, in a fresh temporary folder that becomes
// the current folder and holds the window bus. Call from
// LLVMFuzzerInitialize.
void Start();
// The private folder (absolute).
const QString& Folder();
// A path in the private folder.
QString Path(const char* name);
// Writes bytes to path (replacing it); aborts when it cannot.
void WriteFile(const QString& path, const QByteArray& bytes);
// Removes everything below path and leaves it an empty folder.
void EmptyFolder(const QString& path);

inline QByteArray Bytes(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

// Runs body; the platform's exceptions for bad input end it quietly.
template <class F> void Allowing(F&& body)
{
    try {
        body();
    } catch (const rtl::Exception&) {
    }
}

// Aborts with a message when a property of the code under test fails.
void Check(bool condition, const char* what);

} // namespace fuzz
