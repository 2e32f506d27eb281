/*
 * Keeps one process-wide factory, consulted at each start, so replacing it leaves applications
 * already started untouched.
 */
#include "platform/spreadsheet/Spreadsheet.h"
#include "platform/spreadsheet/CalcClient.h"

namespace plat {

namespace {
SpreadsheetFactory& factory()
{
    static SpreadsheetFactory f;
    return f;
}
} // namespace

std::unique_ptr<Spreadsheet> StartSpreadsheet()
{
    if (factory())
        return factory()();
    return StartCalc();
}

void SetSpreadsheetFactory(SpreadsheetFactory f)
{
    factory() = std::move(f);
}

} // namespace plat
