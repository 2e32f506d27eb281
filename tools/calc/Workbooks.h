// The workbooks that the interpreter created or opened through this
// instance, in that order, and what the protocol's requests do on them.
// Workbook i is the i-th of them still open; one the user closes leaves the
// list. Worksheets are counted from 1 in the workbook's order.
#pragma once
#include "Uno.h"

#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/lang/XEventListener.hpp>
#include <com/sun/star/sheet/XFormulaParser.hpp>
#include <com/sun/star/sheet/XSpreadsheet.hpp>
#include <com/sun/star/sheet/XSpreadsheetDocument.hpp>
#include <com/sun/star/table/CellAddress.hpp>
#include <com/sun/star/table/XCell.hpp>
#include <com/sun/star/util/XNumberFormats.hpp>

#include <map>
#include <memory>
#include <mutex>
#include <vector>

class Instance;
class ClosedWatcher;

// Range(address) or Cells(row, column) of a worksheet.
struct CellTarget {
    int32_t workbook = 0, sheet = 0;
    bool byCells = false;
    std::string address;
    int32_t row = 0, column = 0;
};

class Workbooks {
public:
    explicit Workbooks(Instance& instance);
    ~Workbooks();

    void setVisible(bool visible);
    void add();
    void open(const std::string& url);
    void closeAll();
    void select(int32_t workbook, int32_t sheet);
    // A Value read: kind (calcproto's kEmpty, kNumber, kText) and text.
    std::pair<const char*, std::string> value(const CellTarget& t);
    std::string formula(const CellTarget& t);
    void write(const CellTarget& t, const std::string& text);
    // False (why set) when the file could not be written.
    bool save(int32_t workbook, const std::string& url, std::string& why);
    // Every document of the instance marked unmodified, so that ending it
    // asks nothing.
    void discardAll();

private:
    struct Book {
        css::uno::Reference<css::sheet::XSpreadsheetDocument> doc;
        css::uno::Reference<css::uno::XInterface> identity;
        std::vector<css::uno::Reference<css::sheet::XSpreadsheet>> sheets;  // empty until used
        css::uno::Reference<css::sheet::XFormulaParser> parser;
        css::uno::Reference<css::util::XNumberFormats> formats;
        std::map<int32_t, int16_t> formatTypes;
    };
    // The cells of a target: the range, its first cell's address, its size.
    struct Cells {
        css::uno::Reference<css::table::XCellRange> range;
        css::table::CellAddress origin;
        int32_t columns = 1, rows = 1;
    };
    void prune();
    Book& book(int32_t w);
    css::uno::Reference<css::sheet::XSpreadsheet> sheet(Book& b, int32_t s);
    Cells cells(Book& b, const CellTarget& t);
    css::uno::Reference<css::table::XCell> single(Book& b, const CellTarget& t, css::table::CellAddress& at);
    css::uno::Reference<css::sheet::XFormulaParser> parser(Book& b);
    int16_t formatType(Book& b, int32_t key);
    sal_Int32 logicalFormat(Book& b);
    void adopt(const css::uno::Reference<css::lang::XComponent>& component, bool fresh);

    Instance& instance;
    bool visible = false;
    std::vector<Book> books;
    css::uno::Reference<css::lang::XEventListener> listener;
    ClosedWatcher* watcher = nullptr;
};
