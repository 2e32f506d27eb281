// The parallel port through its library (PARALLEL_ON ... PARALLEL_OFF).
#pragma once
#include <cstdint>

// The library's Inp32 for port (the caller checks Parallel_On and the range).
int32_t Parallel_Inp(int32_t port);
// Frees the library whenever one is loaded, also one kept after a missing
// entry, and clears Parallel_On (the reset, CHAIN, PARALLEL_ON).
void Parallel_Libere();
