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
#include <tuple>
#include <vector>

class Instance;
class ClosedWatcher;
using CellAddress = com::sun::star::table::CellAddress;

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

    // Plain texts written into consecutive cells of a row are answered at
    // once and sent to the office together: when the row breaks, before any
    // other request, or when no request came for a moment (flush). A
    // failure of such a write is the answer to the next request.
    bool pending() const { return !row.texts.empty(); }
    void flush();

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
    // Before a request: the pending row written, its failure thrown.
    void settle();
    // A Value read of one cell through a block of cells read at once; false
    // when the block cannot say (formats other than plain, errors).
    bool cached(Book& b, const css::uno::Reference<css::sheet::XSpreadsheet>& s, int32_t column, int32_t row,
                std::pair<const char*, std::string>& v);
    // A plain text for one cell, kept for the pending row; false when it
    // does not continue it.
    bool queue(const css::uno::Reference<css::sheet::XSpreadsheet>& s, const CellAddress& at, const OUString& text);

    struct PendingRow {
        css::uno::Reference<css::sheet::XSpreadsheet> sheet;
        int32_t row = 0, column0 = 0;
        std::vector<OUString> texts;
    };
    PendingRow row;
    std::string deferred;
    // Blocks of 32 x 32 cells read by the Value readers, until anything
    // else is requested.
    struct Block {
        css::uno::Sequence<css::uno::Sequence<css::uno::Any>> data;
        bool plain = false;  // every cell has a format that is neither logical nor a date or time
    };
    std::map<std::tuple<css::uno::XInterface*, int32_t, int32_t>, Block> blocks;
    std::vector<css::uno::Reference<css::sheet::XSpreadsheet>> blockSheets;  // keeps the keys alive

    Instance& instance;
    bool visible = false;
    std::vector<Book> books;
    css::uno::Reference<css::lang::XEventListener> listener;
    ClosedWatcher* watcher = nullptr;
};
