/*
 * Logs each call before resolving its workbook, sheet or reference, so a call that fails on a bad
 * index is still in the record. The record is shared with the test, while the workbooks belong to
 * the object and vanish with it. Both forms of reference become one inclusive rectangle counted
 * from 0, which reads and writes apply to a sheet's sparse map of texts.
 */
#include "platform/spreadsheet/RecordingSpreadsheet.h"
#include "platform/RtlErrors.h"
#include "platform/spreadsheet/A1Reference.h"

namespace plat {

RecordingSpreadsheet::RecordingSpreadsheet(std::shared_ptr<Record> record) : record(std::move(record)) {}

void RecordingSpreadsheet::Install(std::shared_ptr<Record> record)
{
    // The lambda holds its own shared_ptr, so the record lives as long as the factory does; each
    // start gets a new object without workbooks.
    SetSpreadsheetFactory([record]() -> std::unique_ptr<Spreadsheet> {
        // Counted before the failure test, so a refused start counts too.
        ++record->started;
        if (record->failStart)
            throw rtl::Exception(QStringLiteral("The spreadsheet application is not installed"));
        return std::make_unique<RecordingSpreadsheet>(record);
    });
}

void RecordingSpreadsheet::log(const QString& call)
{
    record->calls << call;
    // Every string starts with the empty one, so without the isEmpty test an unset failOn would
    // make each call throw.
    if (!record->failOn.isEmpty() && call.startsWith(record->failOn))
        throw rtl::Exception(QStringLiteral("Automation failure in ") + call);
}

// The reference points into the vector: adding or clearing workbooks invalidates it.
RecordingSpreadsheet::Workbook& RecordingSpreadsheet::workbook(int32_t w)
{
    if (w < 1 || w > int32_t(workbooks.size()))
        throw rtl::Exception(QStringLiteral("Workbook %1 does not exist").arg(w));
    return workbooks[size_t(w - 1)];
}

RecordingSpreadsheet::Sheet& RecordingSpreadsheet::sheet(int32_t w, int32_t s)
{
    Workbook& b = workbook(w);
    if (s < 1 || s > int32_t(b.sheets.size()))
        throw rtl::Exception(QStringLiteral("Worksheet %1 does not exist").arg(s));
    return b.sheets[size_t(s - 1)];
}

QString RecordingSpreadsheet::chain(const CellRef& c, CellProperty property)
{
    QString r = QStringLiteral("Workbooks(%1).Worksheets(%2).").arg(c.workbook).arg(c.sheet);
    r += c.byCells ? QStringLiteral("Cells(%1, %2)").arg(c.row).arg(c.column)
                   : QStringLiteral("Range(\"%1\")").arg(c.address);
    return r + (property == CellProperty::Value ? QStringLiteral(".Value") : QStringLiteral(".Formula"));
}

RecordingSpreadsheet::Cells RecordingSpreadsheet::cells(const CellRef& c, const QString& call)
{
    Sheet& s = sheet(c.workbook, c.sheet);
    if (c.byCells) {
        if (c.row < 1 || c.row > a1::kRows || c.column < 1 || c.column > a1::kColumns)
            throw rtl::Exception(QStringLiteral("Cells(%1, %2) is outside the worksheet").arg(c.row).arg(c.column));
        // Cells takes the row first, the rectangle the column: Cells(2, 3) gives column 2, row 1
        // at both corners.
        return {&s, c.column - 1, c.row - 1, c.column - 1, c.row - 1};
    }
    a1::Rect r;
    std::string error;
    // A reference that parses to something other than cells also throws, with the parser's message
    // if there is one.
    if (a1::Parse(c.address.toStdString(), r, error) != a1::Kind::Cells)
        throw rtl::Exception(error.empty() ? QStringLiteral("No such name in ") + call : QString::fromStdString(error));
    return {&s, r.column0, r.row0, r.column1, r.row1};
}

void RecordingSpreadsheet::setVisible(bool visible)
{
    log(visible ? QStringLiteral("visible := True") : QStringLiteral("visible := False"));
}

void RecordingSpreadsheet::quit()
{
    // When log throws, the workbooks stay as they were.
    log(QStringLiteral("Quit"));
    workbooks.clear();
}

void RecordingSpreadsheet::workbooksAdd()
{
    log(QStringLiteral("Workbooks.Add"));
    workbooks.emplace_back();
}

void RecordingSpreadsheet::workbooksOpen(const QString& name)
{
    log(QStringLiteral("Workbooks.Open(\"%1\")").arg(name));
    // The file is not read: whatever the name, the new workbook has three empty sheets.
    workbooks.emplace_back();
}

void RecordingSpreadsheet::workbooksClose()
{
    log(QStringLiteral("Workbooks.Close"));
    workbooks.clear();
}

void RecordingSpreadsheet::selectSheet(int32_t w, int32_t s)
{
    log(QStringLiteral("Workbooks(%1).Worksheets.Item(%2).Select").arg(w).arg(s));
    // Called for its range checks alone, so that active changes only when both numbers exist.
    sheet(w, s);
    workbook(w).active = s - 1;
}

CellValue RecordingSpreadsheet::readValue(const CellRef& c)
{
    const QString call = chain(c, CellProperty::Value);
    log(call);
    const Cells z = cells(c, call);
    if (z.column0 != z.column1 || z.row0 != z.row1)
        throw rtl::Exception(QStringLiteral("A range of several cells has no single value"));
    // find, unlike operator[], adds no cell when the place was never written.
    const auto it = z.sheet->find({z.row0, z.column0});
    CellValue v;
    // A cell holding an empty text reads as Empty, like one never written.
    if (it == z.sheet->end() || it->second.isEmpty())
        return v;
    bool nombre = false;
    const double d = it->second.toDouble(&nombre);
    if (nombre) {
        v.kind = CellValue::Kind::Number;
        v.number = d;
    } else {
        v.kind = CellValue::Kind::Text;
        v.text = it->second;
    }
    return v;
}

QString RecordingSpreadsheet::readFormula(const CellRef& c)
{
    const QString call = chain(c, CellProperty::Formula);
    log(call);
    const Cells z = cells(c, call);
    if (z.column0 != z.column1 || z.row0 != z.row1)
        throw rtl::Exception(QStringLiteral("A range of several cells has no single formula"));
    const auto it = z.sheet->find({z.row0, z.column0});
    return it == z.sheet->end() ? QString() : it->second;
}

void RecordingSpreadsheet::write(const CellRef& c, CellProperty property, const QString& text)
{
    const QString call = chain(c, property);
    // arg applies to the suffix before the join, so a "%1" inside the address is left alone.
    log(call + QStringLiteral(" := \"%1\"").arg(text));
    const Cells z = cells(c, call);
    // Both properties store into the same map, so the last write wins; "A1:B2" fills four cells.
    for (int32_t r = z.row0; r <= z.row1; ++r)
        for (int32_t k = z.column0; k <= z.column1; ++k)
            (*z.sheet)[{r, k}] = text;
}

bool RecordingSpreadsheet::saveAs(int32_t w, const QString& name)
{
    log(QStringLiteral("Workbooks(%1).SaveAs(\"%2\")").arg(w).arg(name));
    // Throws for an unknown workbook; failSave, by contrast, gives false without an exception.
    workbook(w);
    return !record->failSave;
}

} // namespace plat
