// The handler table: command code -> handler. Each handler file lists its
// handlers as rows and registers the list under a group name; the groups
// are named once in HandlerGroups.def. A code without a row dispatches to
// the shared handler of commands not built yet (error 32).
//
// Adding handlers in a new file:
//
//     static void Cmd_BEEP() { ... }
//     static const HandlerRow kRows[] = {
//         {4006, Cmd_BEEP},
//     };
//     TV_REGISTER_HANDLERS(Sound, kRows)
//
// and one line TV_HANDLER_GROUP(Sound) in HandlerGroups.def.
#pragma once
#include <cstdint>
#include <iterator>

using Handler = void (*)();

struct HandlerRow {
    int32_t code;
    Handler handler;
};

struct HandlerGroup {
    const char* file;        // the source file that holds the rows
    const HandlerRow* rows;
    int count;
};

#define TV_REGISTER_HANDLERS(Name, rowsArray)                                   \
    extern const HandlerGroup HandlerGroup_##Name;                              \
    const HandlerGroup HandlerGroup_##Name{__FILE__, rowsArray, int(std::size(rowsArray))};

// The handler of a code: the registered one, the shared "not built" handler
// for a keyword's code without a row, nullptr for a code that no keyword has
// (99999 included: the declared-command handler registers under it).
Handler HandlerOf(int32_t code);

// The handler of every keyword whose command is not built yet: error 32
// "Illegal instruction".
void Handler_Not_Built();
// The handler of the codes that are recognised and do nothing.
void Handler_No_Effect();

// For the keyword index: the file registering code's handler (relative to
// src/, e.g. "executor/flow/Jumps.cpp"), or nullptr when not built.
const char* HandlerFileOf(int32_t code);

// All registered groups (for tests: no code registered twice).
const HandlerGroup* const* HandlerGroups(int& count);

// For tests: puts h in place of code's handler (nullptr: back to the
// registered one) and returns the handler it replaced.
Handler Installe_Handler(int32_t code, Handler h);
