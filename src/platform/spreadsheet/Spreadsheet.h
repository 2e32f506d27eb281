// The spreadsheet application that the EXCEL_ commands and readers drive,
// reduced to the members they call on it. Every member is one automation
// call chain; a failure of the application throws rtl::Exception with the
// application's message.
//
//   std::unique_ptr<plat::Spreadsheet> s = plat::StartSpreadsheet();
//   s->setVisible(true);
//   s->workbooksAdd();
//   s->write({1, 1, "B2"}, plat::CellProperty::Value, "12");
//
// StartSpreadsheet starts the office helper program (CalcClient.h) unless a
// test installed a factory of its own (the recording fake).
#pragma once
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

namespace plat {

enum class CellProperty { Value, Formula };

// Range(address) or Cells(row, column) of worksheet `sheet` of workbook
// `workbook`, the numbers passed on as given (counted from 1).
struct CellRef {
    int32_t workbook = 0;
    int32_t sheet = 0;
    QString address;       // Range(address) when byCells is false
    int32_t row = 0, column = 0;
    bool byCells = false;

    CellRef(int32_t workbook, int32_t sheet, QString address)
        : workbook(workbook), sheet(sheet), address(std::move(address)) {}
    CellRef(int32_t workbook, int32_t sheet, int32_t row, int32_t column)
        : workbook(workbook), sheet(sheet), row(row), column(column), byCells(true) {}
};

// What a Value read gives: nothing, a number, or a text (a text also for
// logical values, dates and errors, as the application shows them).
struct CellValue {
    enum class Kind { Empty, Number, Text } kind = Kind::Empty;
    double number = 0;
    QString text;
};

class Spreadsheet {
public:
    virtual ~Spreadsheet() = default;
    virtual void setVisible(bool visible) = 0;                     // visible := True
    virtual void quit() = 0;                                       // Quit
    virtual void workbooksAdd() = 0;                               // Workbooks.Add
    virtual void workbooksOpen(const QString& name) = 0;           // Workbooks.Open(name)
    virtual void workbooksClose() = 0;                             // Workbooks.Close
    virtual void selectSheet(int32_t workbook, int32_t sheet) = 0; // Workbooks(w).Worksheets.Item(s).Select
    virtual CellValue readValue(const CellRef& cell) = 0;          // ...Range(a).Value
    virtual QString readFormula(const CellRef& cell) = 0;          // ...Range(a).Formula
    virtual void write(const CellRef& cell, CellProperty property, const QString& text) = 0;
    // Workbooks(w) saved under name (the format from its extension); false
    // when the file could not be written.
    virtual bool saveAs(int32_t workbook, const QString& name) = 0;
};

// Starts the application; throws rtl::Exception when it cannot.
std::unique_ptr<Spreadsheet> StartSpreadsheet();

// Replaces what StartSpreadsheet starts (tests); an empty factory restores
// the office helper.
using SpreadsheetFactory = std::function<std::unique_ptr<Spreadsheet>()>;
void SetSpreadsheetFactory(SpreadsheetFactory factory);

} // namespace plat
