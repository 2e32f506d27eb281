// tolvane-calc: the office helper of the interpreter's spreadsheet
// commands. It starts a private LibreOffice instance, proves that Calc
// works, answers "ok <process group> <profile>" (or "error <why>") and then
// serves one request a line on standard input (docs/spreadsheet.md). When
// its input closes (the interpreter ended or crashed), a headless instance
// is ended; a visible one is left to the user and its profile removed when
// the user ends it.
//
//   tolvane-calc [--headless]
#include "Instance.h"
#include "Workbooks.h"

#include "platform/spreadsheet/CalcProtocol.h"

#include <com/sun/star/lang/DisposedException.hpp>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <poll.h>
#include <unistd.h>

namespace {

int stopPipe[2] = {-1, -1};

void onTerminate(int)
{
    const char c = 0;
    (void)!write(stopPipe[1], &c, 1);
}

bool reply(const std::vector<std::string>& fields)
{
    const std::string line = calcproto::Line(fields);
    size_t done = 0;
    while (done < line.size()) {
        const ssize_t n = ::write(1, line.data() + done, line.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += size_t(n);
    }
    return true;
}

int32_t number(const std::vector<std::string>& f, size_t i)
{
    if (i >= f.size())
        throw Failure("Missing field in the request");
    int32_t n = 0;
    if (!calcproto::Integer(f[i], n))
        throw Failure("Not a number: " + f[i]);
    return n;
}

// get|set w s value|formula range ADDRESS|cells R C [TEXT]: the target and
// the index of the field after it.
CellTarget target(const std::vector<std::string>& f, size_t& next)
{
    CellTarget t;
    t.workbook = number(f, 1);
    t.sheet = number(f, 2);
    if (f.size() > 5 && f[4] == "range") {
        t.address = f[5];
        next = 6;
    } else if (f.size() > 6 && f[4] == "cells") {
        t.byCells = true;
        t.row = number(f, 5);
        t.column = number(f, 6);
        next = 7;
    } else {
        throw Failure("Malformed cell request");
    }
    return t;
}

// One request; the answer's fields after "ok". quit is set by "quit".
std::vector<std::string> serve(Workbooks& books, const std::vector<std::string>& f)
{
    const std::string& verb = f[0];
    if (verb == "visible") {
        books.setVisible(f.size() > 1 && f[1] == "1");
    } else if (verb == "add") {
        books.add();
    } else if (verb == "open" && f.size() > 1) {
        books.open(f[1]);
    } else if (verb == "close") {
        books.closeAll();
    } else if (verb == "select") {
        books.select(number(f, 1), number(f, 2));
    } else if (verb == "get" && f.size() > 3) {
        size_t next = 0;
        const CellTarget t = target(f, next);
        if (f[3] == "formula")
            return {calcproto::kText, books.formula(t)};
        const auto v = books.value(t);
        return {v.first, v.second};
    } else if (verb == "set" && f.size() > 3) {
        size_t next = 0;
        const CellTarget t = target(f, next);
        if (next >= f.size())
            throw Failure("Missing text in the request");
        books.write(t, f[next]);
    } else if (verb == "save" && f.size() > 2) {
        std::string why;
        if (books.save(number(f, 1), f[2], why))
            return {"saved"};
        return {"failed", why};
    } else {
        throw Failure("Unknown request: " + verb);
    }
    return {};
}

// Closes every workbook whatever fails: the instance is ending.
void closeQuietly(Workbooks& books)
{
    try {
        books.closeAll();
    } catch (...) {
    }
    books.discardAll();
}

// Lines of standard input; false at its end or when asked to stop. Pending
// writes go to the office when no request comes for a moment.
bool nextLine(std::string& buffer, std::string& line, Workbooks& books)
{
    for (;;) {
        const size_t eol = buffer.find('\n');
        if (eol != std::string::npos) {
            line = buffer.substr(0, eol);
            buffer.erase(0, eol + 1);
            return true;
        }
        pollfd fds[2] = {{0, POLLIN, 0}, {stopPipe[0], POLLIN, 0}};
        const int ready = poll(fds, 2, books.pending() ? 20 : -1);
        if (ready < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (ready == 0) {
            books.flush();
            continue;
        }
        if (fds[1].revents)
            return false;
        char chunk[65536];
        const ssize_t n = read(0, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        buffer.append(chunk, size_t(n));
    }
}

} // namespace

int main(int argc, char** argv)
{
    bool headless = false;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--headless") == 0)
            headless = true;
    // The interpreter's end shows as the end of the input; a terminal's
    // interrupt is the interpreter's to handle.
    signal(SIGPIPE, SIG_IGN);
    signal(SIGINT, SIG_IGN);
    signal(SIGHUP, SIG_IGN);
    if (pipe(stopPipe) == 0)
        signal(SIGTERM, onTerminate);

    Instance instance;
    try {
        instance.start(headless);
    } catch (const std::exception& e) {
        reply({calcproto::kError, e.what()});
        _exit(1);
    }
    reply({calcproto::kOk, std::to_string(instance.group()), instance.profile()});

    Workbooks books(instance);
    std::string buffer, line;
    std::vector<std::string> fields;
    bool quit = false;
    while (!quit && nextLine(buffer, line, books)) {
        std::vector<std::string> answer;
        try {
            if (!calcproto::Split(line, fields))
                throw Failure("Malformed request");
            if (fields[0] == "quit") {
                closeQuietly(books);
                instance.end(8000);
                quit = true;
                answer = {calcproto::kOk};
            } else {
                answer = serve(books, fields);
                answer.insert(answer.begin(), calcproto::kOk);
            }
        } catch (const Failure& e) {
            answer = {calcproto::kError, e.what()};
        } catch (const css::lang::DisposedException&) {
            answer = {calcproto::kError, "The spreadsheet application has ended (" + CaughtMessage() + ")"};
        } catch (const css::uno::Exception&) {
            answer = {calcproto::kError, CaughtMessage()};
        } catch (const std::exception& e) {
            answer = {calcproto::kError, e.what()};
        }
        if (!reply(answer))
            break;
    }
    if (!quit) {
        if (instance.headless()) {
            closeQuietly(books);
            instance.end(8000);
        } else {
            instance.waitForUser();
        }
    }
    // The bridge may be gone with the office: no destructors run over it.
    _exit(0);
}
