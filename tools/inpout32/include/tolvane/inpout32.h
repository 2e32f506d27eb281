/* The parallel-port library that PARALLEL_ON loads: libinpout32.so (or
   inpout32.so) with these two entries. A replacement library exports the
   same two. */
#ifndef TOLVANE_INPOUT32_H
#define TOLVANE_INPOUT32_H
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Writes value (its low byte) to the port register at address port. */
void Out32(int32_t port, int32_t value);
/* The value of the port register at address port. */
int32_t Inp32(int32_t port);

#ifdef __cplusplus
}
#endif
#endif
