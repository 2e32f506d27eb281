/* The interpreter's interface for user libraries (C). A library that a
 * Tolvane program loads may call these functions of the running
 * interpreter; they are exported by the interpreter executable itself, so a
 * library links without any import library and resolves them when it is
 * loaded.
 *
 * How the interpreter calls a library:
 * - A program names "NAME.dll"; the interpreter loads NAME.dll, NAME.so or
 *   libNAME.so (from the current folder, the interpreter's folder, then the
 *   loader's search path), with RTLD_NOW | RTLD_LOCAL. Exports are found by
 *   their exact name.
 * - DLL_CALL0 .. DLL_CALL6 and functions declared with FUNCTION call
 *   int32_t f(int32_t, ...) with 0 to 6 arguments, whatever types FUNCTION
 *   declares; the result is read as a signed 32-bit integer.
 * - A command declared with COMMAND calls void f(...) with one argument per
 *   declared letter: "I" an int32_t (the number rounded, a half to even),
 *   "R" a double, "S" a const char* to the text in UTF-8, NUL-terminated,
 *   valid during the call only.
 * - STDCALL and CDECL declarations are called the same way: the platform's
 *   C calling convention.
 * - Addresses that ADR hands out are positive 32-bit numbers: cast them to
 *   a pointer (intptr_t) to read or write the variable in place: an
 *   int32_t, a double, or a text's UTF-16 units (its length, an int32_t,
 *   stands just before them and must not be changed).
 * - A fault in a call (a signal such as SIGSEGV, or a C++ exception) does
 *   not end the interpreter: a DLL_CALL or a command ends the statement
 *   through the handler of unexpected exceptions, a declared function
 *   fails with "Error in function".
 */
#ifndef TOLVANE_LIBRARY_H
#define TOLVANE_LIBRARY_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Posts the user event (message 4024) to the interpreter's main form. It
 * takes effect once the interpreter handles its messages: when the program
 * bound a label with ON_USER_EVENT, wparam and lparam become
 * USER_EVENT_WPARAM and USER_EVENT_LPARAM and the label runs as an event;
 * otherwise the event is ignored. May be called from any thread. Returns 1
 * when the event was posted, 0 when no interpreter runs. */
int tolvane_post_user_event(int32_t wparam, int32_t lparam);

/* Makes size bytes from the 32-bit address reachable by PEEK, POKE and the
 * addresses a program hands to libraries. The memory stays the library's;
 * it must lie below 2 GiB (for example mmap with MAP_32BIT) and must not
 * overlap a region registered before. Returns 1 when registered, 0 when
 * refused. Call from the thread that runs the program (the library's
 * entry points are called on it): a region registered while the library
 * is loaded or called is removed when the interpreter frees the library. */
int tolvane_register_region(uint32_t address, uint32_t size);

/* Removes a region registered by tolvane_register_region (by its start
 * address). Returns 1 when removed, 0 when there was none. */
int tolvane_unregister_region(uint32_t address);

#ifdef __cplusplus
}
#endif

#endif
