/*
 * Loads a small test library and calls its exports through plat::CallInt32, checking results,
 * reported faults and the state left behind. Loaded holds the library for the length of a test,
 * and its call method finds an export by name and runs it. The other tests load and free by hand,
 * to see what freeing does to registered regions and which file names are found.
 */
#include "platform/Arena.h"
#include "platform/Library.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <xmmintrin.h>

namespace {

struct Loaded {
    plat::Library* lib = plat::LoadLibrary(QStringLiteral(TOLVANE_TEST_LIBRARY));
    ~Loaded() { plat::FreeLibrary(lib); }
    // Without out the call is expected to succeed; with it the caller judges the outcome itself,
    // as the fault test does.
    int32_t call(const char* name, std::initializer_list<int32_t> args, plat::CallOutcome* out = nullptr)
    {
        void* fn = plat::FindExport(lib, QString::fromLatin1(name));
        EXPECT_NE(fn, nullptr) << name;
        int32_t r = 0;
        const plat::CallOutcome o = plat::CallInt32(lib, fn, std::data(args), int(args.size()), r);
        if (out)
            *out = o;
        else
            EXPECT_TRUE(o.ok) << name << ": " << o.fault.toStdString();
        return r;
    }
};

TEST(Library, CallsEveryIntegerShape)
{
    Loaded l;
    ASSERT_NE(l.lib, nullptr);
    EXPECT_EQ(l.call("tv_zero", {}), 42);
    EXPECT_EQ(l.call("tv_one", {-7}), 7);
    // The sum 2147483648 does not fit in 32 signed bits and comes back as the lowest value.
    EXPECT_EQ(l.call("tv_add", {2147483647, 1}), int32_t(0x80000000u));
    // The digits show the order of the arguments: swapping two of them would change the number.
    EXPECT_EQ(l.call("tv_sum6", {1, 2, 3, 4, 5, 6}), 654321);
    EXPECT_EQ(plat::FindExport(l.lib, "TV_ZERO"), nullptr); // exact case
    EXPECT_EQ(plat::FindExport(l.lib, ""), nullptr);
}

TEST(Library, FaultsComeBackAsFailedCalls)
{
    Loaded l;
    ASSERT_NE(l.lib, nullptr);
    const struct { const char* name; const char* fault; } cases[] = {
        {"tv_segv", "SIGSEGV"}, {"tv_abort", "SIGABRT"}, {"tv_throw", "thrown by tv_throw"},
        {"tv_segv", "SIGSEGV"}, // the guard serves again
    };
    for (const auto& c : cases) {
        plat::CallOutcome o;
        l.call(c.name, {}, &o);
        EXPECT_FALSE(o.ok) << c.name;
        EXPECT_EQ(o.fault, QString::fromLatin1(c.fault));
    }
    // After the faults the same loaded library still answers normally.
    EXPECT_EQ(l.call("tv_zero", {}), 42);
}

TEST(Library, FloatingPointControlIsRestored)
{
    Loaded l;
    unsigned short before = 0, after = 0;
    // The x87 control word and MXCSR are separate registers, so both are saved and compared.
    __asm__ volatile("fnstcw %0" : "=m"(before));
    const unsigned mxcsr = _mm_getcsr();
    EXPECT_EQ(l.call("tv_fpu", {}), 7);
    __asm__ volatile("fnstcw %0" : "=m"(after));
    EXPECT_EQ(after, before);
    EXPECT_EQ(_mm_getcsr(), mxcsr);
}

TEST(Library, RegionsGoWithTheirLibrary)
{
    // Not held by Loaded, because the library has to be freed before the last check.
    plat::Library* lib = plat::LoadLibrary(QStringLiteral(TOLVANE_TEST_LIBRARY));
    ASSERT_NE(lib, nullptr);
    // Registered without the interpreter's export: the region is registered
    // by hand under the library, as tolvane_register_region does in a call.
    EXPECT_TRUE(plat::RegisterRegion(0x10000000u, 4096, lib));
    EXPECT_TRUE(plat::IsAccessible(0x10000000u, 4096));
    // 0x7fffff00 + 0x200 is 0x80000100, which lies beyond 0x80000000.
    EXPECT_FALSE(plat::RegisterRegion(0x7fffff00u, 0x200, lib)); // past 2 GiB
    plat::FreeLibrary(lib);
    EXPECT_FALSE(plat::IsAccessible(0x10000000u, 1));
}

TEST(Library, NamesFoundInTheCurrentFolderAsDll)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QFile::copy(QStringLiteral(TOLVANE_TEST_LIBRARY), dir.filePath("libtvtest.so")));
    const QString old = QDir::currentPath();
    QDir::setCurrent(dir.path());
    // A .dll name in either case leads to the lib*.so file, while the bare "tvtest" below finds
    // nothing.
    for (const char* name : {"tvtest.dll", "TVTEST.DLL", "libtvtest.so", "./libtvtest.so"}) {
        plat::Library* lib = plat::LoadLibrary(QString::fromLatin1(name));
        EXPECT_NE(lib, nullptr) << name;
        plat::FreeLibrary(lib);
    }
    for (const char* name : {"nothere.dll", "", "tvtest"})
        EXPECT_EQ(plat::LoadLibrary(QString::fromLatin1(name)), nullptr) << name;
    // Later tests in this process rely on the folder they started in.
    QDir::setCurrent(old);
}

} // namespace
