// An in-memory spreadsheet application for tests: it logs every call as
// the automation chain it stands for,
//
//   Workbooks.Add
//   Workbooks(1).Worksheets(2).Range("B2").Value := "12"
//   Workbooks(1).Worksheets(1).Cells(2, 3).Formula
//
// keeps the texts written into its cells, and fails as the application does
// (an index beyond its workbooks or worksheets, a malformed reference) or
// where a test asks it to. A Value read gives a number for a text that reads
// as one with a point, the text otherwise.
#pragma once
#include "platform/spreadsheet/Spreadsheet.h"

#include <QStringList>
#include <map>
#include <memory>
#include <vector>

namespace plat {

class RecordingSpreadsheet : public Spreadsheet {
public:
    // What the tests look at; it outlives the application.
    struct Record {
        QStringList calls;
        // A call whose log line starts with this text throws instead of
        // running (after it is logged).
        QString failOn;
        int started = 0;
        bool failStart = false;  // the application cannot be started
        bool failSave = false;   // saveAs cannot write its file
        int released = 0;        // applications let go (destroyed)
    };
    explicit RecordingSpreadsheet(std::shared_ptr<Record> record);
    ~RecordingSpreadsheet() override { ++record->released; }

    // Installs a factory that makes RecordingSpreadsheets sharing record.
    static void Install(std::shared_ptr<Record> record);

    void setVisible(bool visible) override;
    void quit() override;
    void workbooksAdd() override;
    void workbooksOpen(const QString& name) override;
    void workbooksClose() override;
    void selectSheet(int32_t workbook, int32_t sheet) override;
    CellValue readValue(const CellRef& cell) override;
    QString readFormula(const CellRef& cell) override;
    void write(const CellRef& cell, CellProperty property, const QString& text) override;
    bool saveAs(int32_t workbook, const QString& name) override;

private:
    using Sheet = std::map<std::pair<int32_t, int32_t>, QString>;  // (row, column) from 0
    struct Workbook {
        std::vector<Sheet> sheets = std::vector<Sheet>(3);
        int active = 0;
    };
    void log(const QString& call);
    Workbook& workbook(int32_t w);
    Sheet& sheet(int32_t w, int32_t s);
    // The cells of a reference; throws for a malformed one.
    struct Cells { Sheet* sheet; int32_t column0, row0, column1, row1; };
    Cells cells(const CellRef& cell, const QString& call);
    static QString chain(const CellRef& cell, CellProperty property);

    std::shared_ptr<Record> record;
    std::vector<Workbook> workbooks;
};

} // namespace plat
