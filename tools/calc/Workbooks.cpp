/*
 * Carries out the spreadsheet requests on LibreOffice documents through UNO and keeps the list of
 * workbooks that the requests number. A request's target goes from workbook number to worksheet to
 * range, and cells() or single() turns 1-based positions into the office's 0-based ones. Calls to
 * the office are costly, so single plain texts gather in a pending row and value reads go through
 * blocks of cells fetched at once. Both depend on order: write() drops the blocks before it
 * changes anything, value() sends the pending row before it reads, and the other requests start
 * with settle(). A failed pending write waits in deferred and is thrown by the next settle().
 * Closed documents are noted by the watcher from another thread, and prune() takes them off the
 * list on the request thread.
 */
#include "Workbooks.h"
#include "Instance.h"

#include "platform/spreadsheet/A1Reference.h"
#include "platform/spreadsheet/CalcProtocol.h"

#include <com/sun/star/beans/XMultiPropertySet.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/beans/XPropertyState.hpp>
#include <com/sun/star/container/XEnumeration.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/container/XNamed.hpp>
#include <com/sun/star/document/MacroExecMode.hpp>
#include <com/sun/star/document/UpdateDocMode.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XFrame.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/io/IOException.hpp>
#include <com/sun/star/lang/DisposedException.hpp>
#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/lang/XMultiServiceFactory.hpp>
#include <com/sun/star/sheet/AddressConvention.hpp>
#include <com/sun/star/sheet/FormulaLanguage.hpp>
#include <com/sun/star/sheet/FormulaMapGroup.hpp>
#include <com/sun/star/sheet/FormulaResult.hpp>
#include <com/sun/star/sheet/XFormulaOpCodeMapper.hpp>
#include <com/sun/star/sheet/XCellRangeAddressable.hpp>
#include <com/sun/star/sheet/XCellRangeData.hpp>
#include <com/sun/star/sheet/XCellRangeFormula.hpp>
#include <com/sun/star/sheet/XCellRangeReferrer.hpp>
#include <com/sun/star/sheet/XFormulaTokens.hpp>
#include <com/sun/star/sheet/XSpreadsheetView.hpp>
#include <com/sun/star/sheet/XSpreadsheets.hpp>
#include <com/sun/star/table/CellContentType.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/util/NumberFormat.hpp>
#include <com/sun/star/util/XCloseable.hpp>
#include <com/sun/star/util/XModifiable.hpp>
#include <com/sun/star/util/XNumberFormatTypes.hpp>
#include <com/sun/star/util/XNumberFormatsSupplier.hpp>
#include <com/sun/star/awt/XWindow.hpp>
#include <cppuhelper/implbase1.hxx>
#include <osl/file.hxx>

#include <algorithm>
#include <charconv>
#include <unistd.h>

using namespace css::uno;

// Documents closed from anywhere (the user, the office): their disposing
// notes arrive on a bridge thread and are taken by the next request.
class ClosedWatcher : public cppu::WeakImplHelper1<css::lang::XEventListener> {
public:
    // Notes the source and leaves the list of books alone: a request may be holding a reference
    // into that list at this moment, and the list itself has no lock.
    void SAL_CALL disposing(const css::lang::EventObject& e) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        closed.push_back(e.Source);
    }
    // The documents closed since the last look, held so that no other
    // object can take their place in memory before they are compared.
    std::vector<Reference<XInterface>> take()
    {
        std::lock_guard<std::mutex> lock(mutex);
        std::vector<Reference<XInterface>> r;
        // Swapping empties the shared list in one step. The caller then compares and releases the
        // references after the mutex is free, so no UNO release happens under the lock.
        r.swap(closed);
        return r;
    }

private:
    std::mutex mutex;
    std::vector<Reference<XInterface>> closed;
};

namespace {

// The arguments for both a new and an opened document; add() passes an empty url, which no
// extension test matches. Macros are not run and links are not updated, so loading does not stop
// for a question about either.
Sequence<css::beans::PropertyValue> loadArguments(bool hidden, const std::string& url)
{
    std::vector<css::beans::PropertyValue> p = {
        Property("Hidden", Any(hidden)),
        Property("MacroExecutionMode", Any(css::document::MacroExecMode::NEVER_EXECUTE)),
        Property("UpdateDocMode", Any(css::document::UpdateDocMode::NO_UPDATE)),
    };
    std::string lower = url;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (lower.size() > 4 && lower.compare(lower.size() - 4, 4, ".csv") == 0) {
        // Comma, double quote, UTF-8, from line 1: no import dialog.
        p.push_back(Property("FilterName", Any(OUString("Text - txt - csv (StarCalc)"))));
        // save() writes .csv files with the same options, so a file written here is read back with
        // the same separator, quote and character set.
        p.push_back(Property("FilterOptions", Any(OUString("44,34,76,1"))));
    }
    return Seq(p);
}

// Closes a document and drops its unsaved changes. No UNO exception leaves this function, so
// closeAll() can go on to the next document after one that fails.
void closeDocument(const Reference<XInterface>& doc)
{
    try {
        Reference<css::util::XModifiable> m(doc, UNO_QUERY);
        // With the modified flag cleared, closing has no changes to ask the user about.
        if (m.is())
            m->setModified(false);
        Reference<css::util::XCloseable> c(doc, UNO_QUERY);
        // A close can be vetoed by a listener, which arrives as an exception; the outer handler
        // then disposes of the document directly. A DisposedException means that it is already
        // gone and nothing is left to do.
        if (c.is())
            c->close(true);
        else
            Reference<css::lang::XComponent>(doc, UNO_QUERY_THROW)->dispose();
    } catch (const css::lang::DisposedException&) {
    } catch (const css::uno::Exception&) {
        try {
            Reference<css::lang::XComponent>(doc, UNO_QUERY_THROW)->dispose();
        } catch (const css::uno::Exception&) {
        }
    }
}

std::string lowerExtension(const std::string& url)
{
    const size_t slash = url.rfind('/');
    const size_t dot = url.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return std::string();
    std::string e = url.substr(dot);
    std::transform(e.begin(), e.end(), e.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return e;
}

// The errors of a formula that does not read (invalid character, missing
// pair, bracket, operator or operand, too long), as opposed to a result
// such as #DIV/0!.
bool syntaxError(sal_Int32 e)
{
    return e == 501 || (e >= 506 && e <= 512) || e == 520;
}

// The most cells one write fills, so that the office answers well within
// the interpreter's wait: a whole column of a value (a few seconds), a whole
// row of a formula (the office compiles and computes each cell's formula).
constexpr int64_t kValuesMax = a1::kRows;
constexpr int64_t kFormulasMax = a1::kColumns;

// The shortest text that reads back as the same double, whatever the locale: 0.1 gives "0.1", with
// a point. The buffer is far longer than such a text can be, so the result always fits.
std::string numberText(double d)
{
    char buffer[64];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, d);
    return std::string(buffer, r.ptr);
}

} // namespace

Workbooks::Workbooks(Instance& instance) : instance(instance)
{
    // The raw pointer gives access to take(), which the listener interface lacks; the reference in
    // listener owns the object. Watcher is therefore valid as long as listener is held.
    watcher = new ClosedWatcher;
    listener = watcher;
}

Workbooks::~Workbooks() = default;

// Removes the books whose documents have closed. The later ones move down: when workbook 1 of 3
// closes, the former 2 answers to 1. This erases from the vector, so no Book reference obtained
// earlier may be used after it.
void Workbooks::prune()
{
    for (const Reference<XInterface>& gone : watcher->take())
        books.erase(std::remove_if(books.begin(), books.end(),
                                   [&gone](const Book& b) { return b.identity.get() == gone.get(); }),
                    books.end());
}

Workbooks::Book& Workbooks::book(int32_t w)
{
    // Pruned before the range check, so that the number counts open workbooks. The reference
    // returned stays good until the list next changes.
    prune();
    if (w < 1 || w > int32_t(books.size()))
        throw Failure("Workbooks(" + std::to_string(w) + "): there are " + std::to_string(books.size()) +
                      " open workbooks");
    return books[size_t(w - 1)];
}

Reference<css::sheet::XSpreadsheet> Workbooks::sheet(Book& b, int32_t s)
{
    // The worksheets are fetched at the first use and kept with the Book, so later requests need
    // no call to the office to find one.
    if (b.sheets.empty()) {
        Reference<css::container::XIndexAccess> all(b.doc->getSheets(), UNO_QUERY_THROW);
        const sal_Int32 n = all->getCount();
        for (sal_Int32 i = 0; i < n; ++i)
            b.sheets.emplace_back(all->getByIndex(i), UNO_QUERY_THROW);
    }
    if (s < 1 || s > int32_t(b.sheets.size()))
        throw Failure("Worksheets(" + std::to_string(s) + "): the workbook has " + std::to_string(b.sheets.size()) +
                      " worksheets");
    return b.sheets[size_t(s - 1)];
}

// Puts a loaded document on the list, where it takes the highest number. With fresh set it first
// gets its starting worksheets.
void Workbooks::adopt(const Reference<css::lang::XComponent>& component, bool fresh)
{
    Book b;
    b.doc.set(component, UNO_QUERY);
    if (!b.doc.is()) {
        // A file of another kind, such as a text document, loads without error but has no
        // spreadsheet interface. It is closed here, or it would stay open in the office with no
        // number to reach it by.
        closeDocument(component);
        throw Failure("the file is not a spreadsheet");
    }
    if (fresh) {
        // Three worksheets, Sheet1 to Sheet3, whatever the office's language.
        Reference<css::sheet::XSpreadsheets> sheets = b.doc->getSheets();
        Reference<css::container::XIndexAccess> all(sheets, UNO_QUERY_THROW);
        Reference<css::container::XNamed>(all->getByIndex(0), UNO_QUERY_THROW)->setName("Sheet1");
        // Starts at the count that the office already made: with one sheet, Sheet2 goes in at
        // index 1 and Sheet3 at index 2; with three or more, nothing is inserted.
        for (sal_Int32 i = all->getCount(); i < 3; ++i)
            sheets->insertNewByName("Sheet" + OUString::number(i + 1), sal_Int16(i));
        // Renaming and inserting marked the document as modified. Without this, closing an
        // untouched new workbook would ask whether to save it.
        Reference<css::util::XModifiable>(b.doc, UNO_QUERY_THROW)->setModified(false);
    }
    // UNO compares objects by their XInterface, so this is the pointer that prune() can match
    // against the source of a closing note.
    b.identity.set(b.doc, UNO_QUERY);
    Reference<css::lang::XComponent>(b.doc, UNO_QUERY_THROW)->addEventListener(listener);
    prune();
    books.push_back(std::move(b));
}

void Workbooks::settle()
{
    // The blocks go first, because the request that follows may change cells; value() therefore
    // avoids settle() unless a failure is waiting.
    blocks.clear();
    blockSheets.clear();
    flush();
    if (!deferred.empty()) {
        const std::string why = std::move(deferred);
        // Emptied before the throw, so that a failure is reported once and the request after it
        // runs normally.
        deferred.clear();
        throw Failure(why);
    }
}

// Sends the pending row in one call. A UNO failure is kept in deferred and not thrown, because the
// input loop also calls this between requests, outside its try block, where an exception would end
// the process.
void Workbooks::flush()
{
    if (row.texts.empty())
        return;
    // The row is taken out and reset before the office is called. If the call fails, the same
    // texts are not sent a second time and pending() is already false.
    PendingRow p = std::move(row);
    row = PendingRow();
    try {
        // The range must have exactly as many columns as there are texts: three texts from column
        // 2 cover columns 2 to 4, both ends included.
        Reference<css::table::XCellRange> r = p.sheet->getCellRangeByPosition(
            p.column0, p.row, p.column0 + sal_Int32(p.texts.size()) - 1, p.row);
        Reference<css::sheet::XCellRangeFormula>(r, UNO_QUERY_THROW)
            ->setFormulaArray(Seq(std::vector<Sequence<OUString>>{Seq(p.texts)}));
    } catch (const css::lang::DisposedException&) {
        deferred = "The spreadsheet application has ended (" + CaughtMessage() + ")";
    } catch (const css::uno::Exception&) {
        deferred = CaughtMessage();
    }
}

bool Workbooks::queue(const Reference<css::sheet::XSpreadsheet>& s, const CellAddress& at, const OUString& text)
{
    constexpr size_t kRowMax = 256;
    // A text continues the row when it is on the same sheet and row, in the very next column, and
    // the row is not full. With three texts from column 2, column 5 is accepted; writing column 4
    // again is refused. A refusal changes nothing, so the caller can settle and try again.
    if (!row.texts.empty() &&
        (row.sheet.get() != s.get() || row.row != at.Row ||
         row.column0 + int32_t(row.texts.size()) != at.Column || row.texts.size() >= kRowMax))
        return false;
    if (row.texts.empty()) {
        row.sheet = s;
        row.row = at.Row;
        row.column0 = at.Column;
    }
    row.texts.push_back(text);
    return true;
}

void Workbooks::setVisible(bool v)
{
    settle();
    // A headless instance has no windows to show. Returning before visible is set also keeps its
    // later documents loading as hidden.
    if (instance.headless())
        return;
    // Kept for documents still to come: add() and open() load them hidden or shown according to
    // it.
    visible = v;
    prune();
    for (Book& b : books) {
        Reference<css::frame::XModel> model(b.doc, UNO_QUERY_THROW);
        Reference<css::frame::XController> c = model->getCurrentController();
        if (c.is() && c->getFrame().is())
            c->getFrame()->getContainerWindow()->setVisible(v);
    }
}

void Workbooks::add()
{
    // Settled first, so that the failure of an earlier write is reported before a new workbook
    // exists and takes a number.
    settle();
    Reference<css::lang::XComponent> doc = instance.desktop()->loadComponentFromURL(
        "private:factory/scalc", "_blank", 0, loadArguments(!visible, std::string()));
    adopt(doc, true);
}

void Workbooks::open(const std::string& url)
{
    settle();
    OUString path;
    // Gives a missing file a clear message before the office tries it. A URL that does not convert
    // to a system path skips this test and is left to the loader.
    if (osl::FileBase::getSystemPathFromFileURL(U(url), path) == osl::FileBase::E_None &&
        access(S(path).c_str(), F_OK) != 0)
        throw Failure("the file does not exist");
    Reference<css::lang::XComponent> doc;
    try {
        doc = instance.desktop()->loadComponentFromURL(U(url), "_blank", 0, loadArguments(!visible, url));
    } catch (const css::lang::DisposedException&) {
        // Passed on unchanged, since it means that the office has gone and not that the file is
        // bad; the request loop has its own answer for it. This handler must stand before the
        // general one, which would catch it too.
        throw;
    } catch (const css::uno::Exception&) {
        throw Failure("the file cannot be opened (" + CaughtMessage() + ")");
    }
    // The loader can also report failure by returning nothing, without an exception.
    if (!doc.is())
        throw Failure("the file cannot be opened");
    adopt(doc, false);
}

// A waiting write failure is thrown by settle() before any document is closed, and the list then
// stays as it was.
void Workbooks::closeAll()
{
    settle();
    prune();
    std::vector<Book> closing;
    // The list is emptied before the first close. The closing notes that these documents cause
    // find no entry at the next prune(), and new workbooks are numbered from 1 again.
    closing.swap(books);
    for (Book& b : closing)
        closeDocument(b.doc);
}

void Workbooks::discardAll()
{
    // Uses flush() and not settle(), because a waiting failure must not stop the instance from
    // ending.
    flush();
    try {
        // Walks the desktop's own components and not the list of books, so documents that the user
        // opened in this instance are covered too. A UNO error ends the walk quietly.
        Reference<css::container::XEnumeration> e = instance.desktop()->getComponents()->createEnumeration();
        while (e->hasMoreElements()) {
            Reference<css::util::XModifiable> m(e->nextElement(), UNO_QUERY);
            if (m.is())
                m->setModified(false);
        }
    } catch (const css::uno::Exception&) {
    }
}

void Workbooks::select(int32_t w, int32_t s)
{
    settle();
    Book& b = book(w);
    // Looked up before the view, so a wrong sheet number is an error even when the document has no
    // view to switch.
    Reference<css::sheet::XSpreadsheet> target = sheet(b, s);
    Reference<css::frame::XModel> model(b.doc, UNO_QUERY_THROW);
    Reference<css::sheet::XSpreadsheetView> view(model->getCurrentController(), UNO_QUERY);
    if (view.is())
        view->setActiveSheet(target);
}

// Resolves a target to a range, tried in this order: row and column, an A1 reference, a defined
// name. The sheet number must be valid in all three cases, even for a name whose cells are on
// another sheet.
Workbooks::Cells Workbooks::cells(Book& b, const CellTarget& t)
{
    Reference<css::sheet::XSpreadsheet> s = sheet(b, t.sheet);
    Cells c;
    c.origin.Sheet = sal_Int16(t.sheet - 1);
    if (t.byCells) {
        if (t.row < 1 || t.row > a1::kRows || t.column < 1 || t.column > a1::kColumns)
            throw Failure("Cells(" + std::to_string(t.row) + ", " + std::to_string(t.column) +
                          ") is outside the worksheet");
        // From the protocol's count to the office's: Cells(3, 2) becomes row 2, column 1. The size
        // keeps its default of one by one.
        c.origin.Column = t.column - 1;
        c.origin.Row = t.row - 1;
        c.range = s->getCellRangeByPosition(c.origin.Column, c.origin.Row, c.origin.Column, c.origin.Row);
        return c;
    }
    a1::Rect r;
    std::string error;
    switch (a1::Parse(t.address, r, error)) {
    case a1::Kind::Cells:
        c.origin.Column = r.column0;
        c.origin.Row = r.row0;
        // Both corners belong to the rectangle, hence the 1: B2:D5 has columns 1 to 3 and rows 1
        // to 4, so 3 columns and 4 rows.
        c.columns = r.column1 - r.column0 + 1;
        c.rows = r.row1 - r.row0 + 1;
        c.range = s->getCellRangeByPosition(r.column0, r.row0, r.column1, r.row1);
        return c;
    case a1::Kind::Invalid:
        throw Failure(error);
    case a1::Kind::Name:
        break;
    }
    // A defined name of the workbook, in any case.
    Reference<css::beans::XPropertySet> props(b.doc, UNO_QUERY_THROW);
    Reference<css::container::XNameAccess> names(props->getPropertyValue("NamedRanges"), UNO_QUERY_THROW);
    const OUString wanted = U(t.address);
    for (const OUString& n : names->getElementNames()) {
        if (!n.equalsIgnoreAsciiCase(wanted))
            continue;
        Reference<css::sheet::XCellRangeReferrer> referrer(names->getByName(n), UNO_QUERY_THROW);
        // Comes back empty for a name that stands for something other than a range of cells, such
        // as a constant; the target then fails like an unknown name.
        c.range = referrer->getReferredCells();
        if (!c.range.is())
            break;
        const css::table::CellRangeAddress a =
            Reference<css::sheet::XCellRangeAddressable>(c.range, UNO_QUERY_THROW)->getRangeAddress();
        // Taken from the range itself, as a name may refer to a sheet other than the one in the
        // request. Formulas are parsed relative to this address.
        c.origin = CellAddress(a.Sheet, a.StartColumn, a.StartRow);
        c.columns = a.EndColumn - a.StartColumn + 1;
        c.rows = a.EndRow - a.StartRow + 1;
        return c;
    }
    throw Failure("\"" + t.address + "\" is neither a cell reference nor a defined name");
}

// Finds the one cell of a target and sets at to its 0-based address, which formula() needs to
// print relative references. A range or a name that covers several cells is refused.
Reference<css::table::XCell> Workbooks::single(Book& b, const CellTarget& t, CellAddress& at)
{
    if (t.byCells) {
        // The direct way for the matrix readers: one call for the cell.
        Reference<css::sheet::XSpreadsheet> s = sheet(b, t.sheet);
        if (t.row < 1 || t.row > a1::kRows || t.column < 1 || t.column > a1::kColumns)
            throw Failure("Cells(" + std::to_string(t.row) + ", " + std::to_string(t.column) +
                          ") is outside the worksheet");
        at = CellAddress(sal_Int16(t.sheet - 1), t.column - 1, t.row - 1);
        return s->getCellByPosition(at.Column, at.Row);
    }
    const Cells c = cells(b, t);
    if (c.columns != 1 || c.rows != 1)
        throw Failure("The range \"" + t.address + "\" has several cells: read one at a time");
    at = c.origin;
    return c.range->getCellByPosition(0, 0);
}

// One parser for each workbook, made by the document's own factory at the first use and configured
// once. The same settings serve write(), which parses, and formula(), which prints, so a formula
// is read and given back in one notation.
Reference<css::sheet::XFormulaParser> Workbooks::parser(Book& b)
{
    if (!b.parser.is()) {
        Reference<css::lang::XMultiServiceFactory> f(b.doc, UNO_QUERY_THROW);
        b.parser.set(f->createInstance("com.sun.star.sheet.FormulaParser"), UNO_QUERY_THROW);
        Reference<css::beans::XPropertySet> p(b.parser, UNO_QUERY_THROW);
        p->setPropertyValue("FormulaConvention", Any(css::sheet::AddressConvention::XL_A1));
        p->setPropertyValue("CompileEnglish", Any(true));
        // Excel's English names and separators ("," between arguments).
        Reference<css::sheet::XFormulaOpCodeMapper> mapper(f->createInstance("com.sun.star.sheet.FormulaOpCodeMapper"),
                                                           UNO_QUERY_THROW);
        p->setPropertyValue("OpCodeMap", Any(mapper->getAvailableMappings(css::sheet::FormulaLanguage::XL_ENGLISH,
                                                                          css::sheet::FormulaMapGroup::ALL_EXCEPT_SPECIAL)));
    }
    return b.parser;
}

// The type of a number format, remembered by key so that the office is asked once for each. It is
// a set of bits that can be combined, so callers must test it with & and not compare it with ==.
int16_t Workbooks::formatType(Book& b, int32_t key)
{
    const auto it = b.formatTypes.find(key);
    if (it != b.formatTypes.end())
        return it->second;
    if (!b.formats.is())
        b.formats = Reference<css::util::XNumberFormatsSupplier>(b.doc, UNO_QUERY_THROW)->getNumberFormats();
    sal_Int16 type = 0;
    b.formats->getByKey(key)->getPropertyValue("Type") >>= type;
    b.formatTypes[key] = type;
    return type;
}

sal_Int32 Workbooks::logicalFormat(Book& b)
{
    if (!b.formats.is())
        b.formats = Reference<css::util::XNumberFormatsSupplier>(b.doc, UNO_QUERY_THROW)->getNumberFormats();
    Reference<css::util::XNumberFormatTypes> types(b.formats, UNO_QUERY_THROW);
    // An empty Locale asks for the office's default one.
    return types->getStandardFormat(css::util::NumberFormat::LOGICAL, css::lang::Locale());
}

bool Workbooks::cached(Book& b, const Reference<css::sheet::XSpreadsheet>& s, int32_t column, int32_t row,
                       std::pair<const char*, std::string>& v)
{
    constexpr int32_t kSide = 32;
    // Integer division gives the top left corner of the block: column 70, row 5 lies in the block
    // that starts at column 64, row 0.
    const int32_t c0 = column / kSide * kSide, r0 = row / kSide * kSide;
    const auto key = std::make_tuple(static_cast<XInterface*>(s.get()), c0, r0);
    auto it = blocks.find(key);
    if (it == blocks.end()) {
        // Cut off at the edge of the worksheet, since asking for cells beyond it would be an
        // error.
        const int32_t c1 = std::min(c0 + kSide, a1::kColumns) - 1, r1 = std::min(r0 + kSide, a1::kRows) - 1;
        Reference<css::table::XCellRange> range = s->getCellRangeByPosition(c0, r0, c1, r1);
        Block block;
        block.data = Reference<css::sheet::XCellRangeData>(range, UNO_QUERY_THROW)->getDataArray();
        // One format for the whole block (none when they differ).
        sal_Int32 format = 0;
        // The data array holds bare numbers, in which a date or a logical value cannot be told
        // from a plain number. A block with mixed formats therefore stays not plain; it is stored
        // all the same, so its other cells go straight to the slower way without another fetch.
        const bool one = Reference<css::beans::XPropertyState>(range, UNO_QUERY_THROW)->getPropertyState("NumberFormat") !=
                         css::beans::PropertyState_AMBIGUOUS_VALUE;
        if (one && (Reference<css::beans::XPropertySet>(range, UNO_QUERY_THROW)->getPropertyValue("NumberFormat") >>= format)) {
            const int16_t type = formatType(b, format);
            block.plain = !(type & (css::util::NumberFormat::LOGICAL | css::util::NumberFormat::DATE |
                                    css::util::NumberFormat::TIME));
        }
        // The key holds the bare pointer of the sheet. Without this reference the sheet object
        // could be freed and another take its address, and the block would then answer for the
        // wrong sheet.
        blockSheets.push_back(s);
        it = blocks.emplace(key, std::move(block)).first;
    }
    const Block& block = it->second;
    if (!block.plain || row - r0 >= block.data.getLength() || column - c0 >= block.data[row - r0].getLength())
        return false;
    const Any& a = block.data[row - r0][column - c0];
    double d = 0;
    OUString text;
    // The number is tried first, then text. What is neither, such as an error, leaves by the last
    // return, and value() asks for the cell itself.
    if (a >>= d) {
        v = {calcproto::kNumber, numberText(d)};
        return true;
    }
    // An empty text is an empty cell (or a formula's empty result: the same
    // to the readers); an error has no value here.
    if ((a >>= text) && !text.isEmpty()) {
        v = {calcproto::kText, S(text)};
        return true;
    }
    if (a.getValueTypeClass() == TypeClass_STRING) {
        v = {calcproto::kEmpty, std::string()};
        return true;
    }
    return false;
}

// Reads through a block where it can, else from the cell itself with its kind and format. Names,
// positions outside the worksheet and cells that the block cannot answer for take the second way,
// where single() also gives the error messages.
std::pair<const char*, std::string> Workbooks::value(const CellTarget& t)
{
    // The pending row must reach the office before the read. Only flush() is used, so that the
    // blocks survive from one read to the next; settle() follows when there is a failure to throw.
    flush();
    if (!deferred.empty())
        settle();
    Book& b = book(t.workbook);
    // The direct way for single cells: through the block they are in.
    {
        a1::Rect r;
        std::string error;
        const bool one = t.byCells ? (t.row >= 1 && t.row <= a1::kRows && t.column >= 1 && t.column <= a1::kColumns)
                                   : (a1::Parse(t.address, r, error) == a1::Kind::Cells && r.single());
        std::pair<const char*, std::string> v;
        if (one && cached(b, sheet(b, t.sheet), t.byCells ? t.column - 1 : r.column0, t.byCells ? t.row - 1 : r.row0, v))
            return v;
    }
    CellAddress at;
    Reference<css::table::XCell> cell = single(b, t, at);
    // One call for the kind (of a formula's result), the result kind (an
    // error shows as VALUE) and the format; the result is computed first,
    // so a formula's format is the one it gave itself.
    Reference<css::beans::XMultiPropertySet> props(cell, UNO_QUERY_THROW);
    // In alphabetical order, as XMultiPropertySet asks. The values come back in the same order, so
    // the indexes below depend on this list.
    const Sequence<OUString> names =
        Seq(std::vector<OUString>{"CellContentType", "FormulaResultType2", "NumberFormat"});
    const Sequence<Any> v = props->getPropertyValues(names);
    css::table::CellContentType kind = css::table::CellContentType_EMPTY;
    sal_Int32 result = 0, key = 0;
    v[0] >>= kind;
    v[1] >>= result;
    v[2] >>= key;
    auto text = [&] { return S(Reference<css::text::XText>(cell, UNO_QUERY_THROW)->getString()); };
    if (kind == css::table::CellContentType_EMPTY)
        return {calcproto::kEmpty, std::string()};
    // An error is answered with the text that the cell shows, such as #DIV/0!, because its numeric
    // value means nothing to the reader.
    if (kind == css::table::CellContentType_TEXT || result == css::sheet::FormulaResult::ERROR)
        return {calcproto::kText, text()};
    const int16_t type = formatType(b, key);
    // Spelled out here and not taken from the display, so the words do not change with the
    // office's language.
    if (type & css::util::NumberFormat::LOGICAL)
        return {calcproto::kText, cell->getValue() != 0 ? "True" : "False"};
    // Given as displayed, since the stored value is a bare count of days.
    if (type & (css::util::NumberFormat::DATE | css::util::NumberFormat::TIME))
        return {calcproto::kText, text()};
    return {calcproto::kNumber, numberText(cell->getValue())};
}

std::string Workbooks::formula(const CellTarget& t)
{
    settle();
    Book& b = book(t.workbook);
    CellAddress at;
    Reference<css::table::XCell> cell = single(b, t, at);
    switch (cell->getType()) {
    case css::table::CellContentType_EMPTY: return std::string();
    case css::table::CellContentType_TEXT: return S(Reference<css::text::XText>(cell, UNO_QUERY_THROW)->getString());
    case css::table::CellContentType_FORMULA: {
        const Sequence<css::sheet::FormulaToken> tokens =
            Reference<css::sheet::XFormulaTokens>(cell, UNO_QUERY_THROW)->getTokens();
        // The printed tokens have no equals sign, so it is put back here, as write() takes it off
        // before parsing. The address is needed because relative references are stored as offsets
        // from the cell.
        return "=" + S(parser(b)->printFormula(tokens, at));
    }
    default: return S(cell->getFormula());
    }
}

// Plain text for a single cell is queued and answered before the office sees it. Formulas, logical
// values, ranges and names go to the office at once, so their failures belong to this request.
void Workbooks::write(const CellTarget& t, const std::string& text)
{
    // The blocks would be out of date after this write. They are dropped by hand and not by
    // settle(), which would also send the pending row that this text may continue.
    blocks.clear();
    blockSheets.clear();
    const bool isFormula = !text.empty() && text[0] == '=';
    const OUString plain = U(text);
    // A logical value keeps the logical format, so that it reads back as
    // "True" or "False".
    const bool logical = plain.equalsIgnoreAsciiCase("TRUE") || plain.equalsIgnoreAsciiCase("FALSE");
    // A waiting failure also closes this way: the settle() further down then throws it, and the
    // new text is not written.
    if (!isFormula && !logical && deferred.empty()) {
        // A plain text for one cell joins the pending row.
        Book& b = book(t.workbook);
        a1::Rect r;
        std::string error;
        CellAddress at(sal_Int16(t.sheet - 1), 0, 0);
        bool one = false;
        if (t.byCells) {
            // A position outside the worksheet is not queued; it goes on to cells(), which refuses
            // it with a message.
            one = t.row >= 1 && t.row <= a1::kRows && t.column >= 1 && t.column <= a1::kColumns;
            at.Column = t.column - 1;
            at.Row = t.row - 1;
        } else if (a1::Parse(t.address, r, error) == a1::Kind::Cells && r.single()) {
            one = true;
            at.Column = r.column0;
            at.Row = r.row0;
        }
        if (one) {
            const Reference<css::sheet::XSpreadsheet> s = sheet(b, t.sheet);
            if (queue(s, at, plain))
                return;
            // Sends the row that this text does not continue. If that fails, the throw comes
            // before this text is queued; otherwise the row is now empty and the second queue()
            // cannot refuse.
            settle();
            queue(s, at, plain);
            return;
        }
    }
    settle();
    Book& b = book(t.workbook);
    const Cells c = cells(b, t);
    // Widened to 64 bits before the multiplication, because the product of two 32-bit sizes can
    // overflow and slip under the limit.
    const int64_t count = int64_t(c.rows) * c.columns;
    const int64_t most = isFormula ? kFormulasMax : kValuesMax;
    if (count > most)
        throw Failure("The range \"" + t.address + "\" has " + std::to_string(count) + " cells: write at most " +
                      std::to_string(most) + (isFormula ? " formulas" : " values") + " at a time");
    OUString stored = plain;
    if (isFormula) {
        // Excel's notation, read at the first cell; the office's own text
        // of it then fills the range, so that every cell holds the formula
        // as if it had been read at its own address.
        Reference<css::table::XCell> first = c.range->getCellByPosition(0, 0);
        // Kept to put the cell back if the formula turns out to be unreadable, as the test works
        // by storing it in the cell itself.
        const OUString before = first->getFormula();
        const Sequence<css::sheet::FormulaToken> tokens = parser(b)->parseFormula(U(text.substr(1)), c.origin);
        Reference<css::sheet::XFormulaTokens>(first, UNO_QUERY_THROW)->setTokens(tokens);
        // Other errors, such as a division by zero, are results of a readable formula and are left
        // in the cell.
        if (syntaxError(first->getError())) {
            first->setFormula(before);
            throw Failure("The formula \"" + text + "\" cannot be read");
        }
        // The tokens set above are already the finished write for a single cell.
        if (count == 1)
            return;
        stored = first->getFormula();
    }
    // One call for the whole range; its rows share one sequence.
    const Sequence<OUString> line(std::vector<OUString>(size_t(c.columns), stored).data(), c.columns);
    Sequence<Sequence<OUString>> rows(c.rows);
    // The array must match the shape of the range: for 2 columns by 3 rows, a line of 2 texts used
    // 3 times.
    std::fill(rows.getArray(), rows.getArray() + c.rows, line);
    Reference<css::sheet::XCellRangeFormula>(c.range, UNO_QUERY_THROW)->setFormulaArray(rows);
    if (logical)
        Reference<css::beans::XPropertySet>(c.range, UNO_QUERY_THROW)
            ->setPropertyValue("NumberFormat", Any(logicalFormat(b)));
}

// Saves in the format that the extension names; any other extension, or none, gets the Excel 2007
// format. Storing under the url makes it the document's own location from then on.
bool Workbooks::save(int32_t w, const std::string& url, std::string& why)
{
    settle();
    Book& b = book(w);
    const std::string e = lowerExtension(url);
    std::vector<css::beans::PropertyValue> p = {Property("Overwrite", Any(true))};
    if (e == ".xls") {
        p.push_back(Property("FilterName", Any(OUString("MS Excel 97"))));
    } else if (e == ".ods") {
        p.push_back(Property("FilterName", Any(OUString("calc8"))));
    } else if (e == ".csv") {
        p.push_back(Property("FilterName", Any(OUString("Text - txt - csv (StarCalc)"))));
        p.push_back(Property("FilterOptions", Any(OUString("44,34,76,1"))));
    } else {
        p.push_back(Property("FilterName", Any(OUString("Calc MS Excel 2007 XML"))));
    }
    // An IOException becomes a false result with its reason. Other exceptions, such as that of an
    // office that has gone, pass through to the request loop and are answered as errors.
    try {
        Reference<css::frame::XStorable>(b.doc, UNO_QUERY_THROW)
            ->storeAsURL(U(url), Seq(p));
    } catch (const css::io::IOException&) {
        why = CaughtMessage();
        return false;
    }
    return true;
}
