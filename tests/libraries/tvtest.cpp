// A user library of every calling shape, for the tests: integers in and out,
// values written through addresses a program hands in, a declared command
// with an integer, a real and a text, the user event, a registered region
// and faults of each kind.
#include "tolvane_library.h"
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <sys/mman.h>

// The interpreter's interface, weak so that the library also loads into a
// process that does not export it (unit tests).
extern "C" {
#pragma weak tolvane_post_user_event
#pragma weak tolvane_register_region
#pragma weak tolvane_unregister_region
}

namespace {
template <class T> T* at(int32_t address) { return reinterpret_cast<T*>(static_cast<intptr_t>(address)); }
}

extern "C" {

// Integers: each argument weighted by its position, so that the order shows.
int32_t tv_zero() { return 42; }
int32_t tv_one(int32_t a) { return -a; }
int32_t tv_add(int32_t a, int32_t b) { return a + b; }
int32_t tv_sum3(int32_t a, int32_t b, int32_t c) { return a + 10 * b + 100 * c; }
int32_t tv_sum4(int32_t a, int32_t b, int32_t c, int32_t d) { return a + 10 * b + 100 * c + 1000 * d; }
int32_t tv_sum5(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e)
{
    return a + 10 * b + 100 * c + 1000 * d + 10000 * e;
}
int32_t tv_sum6(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e, int32_t f)
{
    return a + 10 * b + 100 * c + 1000 * d + 10000 * e + 100000 * f;
}

// Through addresses: an integer variable, a real one, a text's UTF-16 units.
int32_t tv_set_int(int32_t address, int32_t v)
{
    const int32_t old = *at<int32_t>(address);
    *at<int32_t>(address) = v;
    return old;
}
int32_t tv_double_real(int32_t address)
{
    *at<double>(address) *= 2;
    return 1;
}
// Upper-cases the a to z of a text in place; returns its first unit.
int32_t tv_upper_text(int32_t address, int32_t length)
{
    char16_t* u = at<char16_t>(address);
    for (int32_t i = 0; i < length; ++i)
        if (u[i] >= u'a' && u[i] <= u'z')
            u[i] = char16_t(u[i] - 32);
    return u[0];
}

// A declared command "IRS": writes what it received to tvtest.log.
void tv_record(int32_t i, double r, const char* s)
{
    if (FILE* f = std::fopen("tvtest.log", "a")) {
        std::fprintf(f, "I=%d R=%g S=%s\n", i, r, s);
        std::fclose(f);
    }
}
void tv_nothing() {}

// The user event.
int32_t tv_post(int32_t w, int32_t l)
{
    return tolvane_post_user_event ? tolvane_post_user_event(w, l) : -1;
}

// A region of the library's own below 2 GiB, bytes 1, 2, 3 ...; its address.
int32_t tv_region(int32_t size)
{
    void* p = mmap(nullptr, size_t(size), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_32BIT, -1, 0);
    if (p == MAP_FAILED)
        return 0;
    for (int32_t i = 0; i < size; ++i)
        static_cast<unsigned char*>(p)[i] = static_cast<unsigned char>(i + 1);
    const auto a = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p));
    if (!tolvane_register_region || !tolvane_register_region(a, uint32_t(size)))
        return -1;
    return int32_t(a);
}

// Faults.
int32_t tv_segv()
{
    volatile int32_t* p = nullptr;
    *p = 1;
    return 0;
}
int32_t tv_abort()
{
    std::abort();
}
int32_t tv_throw()
{
    throw std::runtime_error("thrown by tv_throw");
}
int32_t tv_fpu()
{
    // Leaves the floating-point state changed: the interpreter restores it.
    unsigned short cw = 0x007f & ~0x0001; // invalid-operation traps enabled
    __asm__ volatile("fldcw %0" : : "m"(cw));
    return 7;
}

} // extern "C"
