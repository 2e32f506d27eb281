// Parallel-port libraries of the program tests: registers 0 to 1000 kept in
// memory, so that Inp32 reads back what Out32 wrote. Built a second time
// without Inp32 (a library that lacks an entry).
#include "tolvane/inpout32.h"

namespace {
int32_t registres[1001];
}

extern "C" void Out32(int32_t port, int32_t value)
{
    if (port >= 0 && port <= 1000)
        registres[port] = value & 0xFF;
}

#ifndef SANS_INP32
extern "C" int32_t Inp32(int32_t port) { return port >= 0 && port <= 1000 ? registres[port] : 255; }
#endif
