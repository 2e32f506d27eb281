// The spreadsheet application on this platform: the office helper program
// tolvane-calc (tools/calc), started by QProcess, which drives a private
// LibreOffice Calc instance and answers the line protocol of
// docs/spreadsheet.md. The interpreter links no office library: a missing
// office, a crashed bridge or a killed instance is an automation failure.
#pragma once
#include "platform/spreadsheet/Spreadsheet.h"

#include <QStringList>
#include <memory>

namespace plat {

// Starts the helper (found beside the interpreter, in ../lib/tolvane or on
// PATH) and waits until its instance has proved that Calc works; throws
// rtl::Exception when it cannot. The instance is headless when the
// interpreter has no screen.
std::unique_ptr<Spreadsheet> StartCalc();

// The helper program, or the empty text when there is none.
QString CalcHelperPath();

} // namespace plat
