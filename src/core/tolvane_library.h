/* The interpreter's interface for user libraries (C). A library that a
 * Tolvane program loads may call these functions of the running
 * interpreter; they are exported by the interpreter executable itself, so a
 * library links without any import library and resolves them when it is
 * loaded.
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
 * it must lie below 4 GiB (for example mmap with MAP_32BIT) and must not
 * overlap a region registered before. Returns 1 when registered, 0 when
 * refused. Call from the thread that runs the program (the library's
 * entry points are called on it). */
int tolvane_register_region(uint32_t address, uint32_t size);

/* Removes a region registered by tolvane_register_region (by its start
 * address). Returns 1 when removed, 0 when there was none. */
int tolvane_unregister_region(uint32_t address);

#ifdef __cplusplus
}
#endif

#endif
