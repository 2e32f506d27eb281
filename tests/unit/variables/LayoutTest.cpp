// The store as a user library sees it: raw memory below 2 GiB.
#include "StoreFixture.h"

#include "platform/Arena.h"

#include <cstring>

namespace {

// Reads the variable store by address and byte offset instead of through C++ members, so a change
// of layout shows up here. SetUp ends with Reset, which declares the system variables first; a
// test's own entries therefore begin at index 56.
class Layout : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        Reset();
    }
    // The bytes are copied out with memcpy, so the address needs no particular alignment for T.
    template <class T> static T At(uint32_t address, uint32_t offset = 0) {
        EXPECT_TRUE(plat::IsAccessible(address + offset, sizeof(T))) << std::hex << address << "+" << offset;
        T v;
        std::memcpy(&v, plat::ArenaPointer(address + offset), sizeof(T));
        return v;
    }
    // A text reference points at its first UTF-16 unit. The unit count sits in the 4 bytes before
    // it and a zero unit follows the text: "héllo" has count 5 and its terminator at byte 10.
    // Reference 0 stands for the empty text.
    static QString TextAt(uint32_t ref) {
        if (ref == 0) return QString();
        const int32_t n = At<int32_t>(ref - 4);
        EXPECT_EQ(At<char16_t>(ref, uint32_t(2 * n)), 0) << "terminator";
        return QString(reinterpret_cast<const QChar*>(plat::ArenaPointer(ref)), n);
    }
    // Nonzero and below 2^31, so the address also fits a signed 32-bit integer without turning
    // negative.
    static bool Low(uint32_t a) { return a > 0 && a < 0x80000000u; }
};

TEST_F(Layout, EntriesAre104BytesWithTheirFieldsAtFixedOffsets) {
    Declare_Variable_Int("I%");
    Declare_Variable_String("S$");
    Declare_Variable_Real("R");
    Affecte_Variable_Int(Index("I%"), -42);
    Affecte_Variable_String(Index("S$"), QString::fromUtf8("héllo"));
    Affecte_Variable_Real(Index("R"), 2.5);
    const uint32_t table = Table_Variables.Reference();
    ASSERT_TRUE(Low(table));
    // Like a text, the table keeps its element count in the 4 bytes before element 0.
    EXPECT_EQ(At<int32_t>(table - 4), Table_Variables.Length());
    // Element 0 takes up space too, so entry 56 starts 56 * 104 = 5824 bytes after the reference.
    const uint32_t i = table + 104 * uint32_t(Index("I%"));
    const uint32_t s = table + 104 * uint32_t(Index("S$"));
    const uint32_t r = table + 104 * uint32_t(Index("R"));
    EXPECT_EQ(TextAt(At<uint32_t>(i, 0)), "I%");
    EXPECT_EQ(At<int32_t>(i, 4), 1);
    EXPECT_EQ(At<int32_t>(i, 12), -42);
    EXPECT_EQ(At<int32_t>(s, 4), 2);
    EXPECT_EQ(TextAt(At<uint32_t>(s, 16)), QString::fromUtf8("héllo"));
    EXPECT_EQ(At<int32_t>(At<uint32_t>(s, 16) - 4), 5);
    EXPECT_EQ(At<int32_t>(r, 4), 3);
    // The 4-byte string reference ends at 20, but the double starts at 24, a multiple of 8.
    EXPECT_EQ(At<double>(r, 24), 2.5);
    EXPECT_EQ(At<uint32_t>(r, 8), 0u); // Var_Rng: nil
    // The addresses of ADR.
    EXPECT_EQ(uint32_t(Adresse_Variable_Int("I%")), i + 12);
    EXPECT_EQ(uint32_t(Adresse_Variable_Real("R")), r + 24);
    // For a string the address is that of the text itself, not of the field at 16 that refers to
    // it. For numbers it is the field inside the entry.
    EXPECT_EQ(uint32_t(Adresse_Variable_String("S$")), At<uint32_t>(s, 16));
    EXPECT_EQ(Adresse_Variable_Int("NONE%"), 0);
    // A library writes through the address; the program reads the value.
    *static_cast<int32_t*>(plat::ArenaPointer(uint32_t(Adresse_Variable_Int("I%")))) = 77;
    EXPECT_EQ(Valeur_Variable_Int("I%"), 77);
}

TEST_F(Layout, ArrayFieldsAtTheirOffsets) {
    Form1->Create_Dyn_Tab_Real2();
    ASSERT_TRUE(Declare_Tableau_Real2("M", 3, 4));
    const uint32_t e = Table_Variables.Reference() + 104 * uint32_t(Index("M"));
    EXPECT_EQ(At<int32_t>(e, 4), 9);
    EXPECT_EQ(At<int32_t>(e, 40), 1);  // Tab_Var_Rel
    EXPECT_EQ(At<int32_t>(e, 52), 1);  // Tab_Var_Rel2
    // The maxima hold the declared bound plus one, as indices start at 0: 3 gives 4 and 4 gives 5.
    EXPECT_EQ(At<int32_t>(e, 76), 4);  // Tab_Max_Rel
    EXPECT_EQ(At<int32_t>(e, 88), 5);  // Tab_Max_Rel2
    // Zero only because the fixture empties the table before sizing it; Init_Table_Variables by
    // itself keeps array fields.
    EXPECT_EQ(At<int32_t>(e, 68), 0);  // Tab_Max_Int
}

TEST_F(Layout, TheBlockOfAdrVartab) {
    const double first = Valeur_Variable_Real("ADR_VARTAB");
    // The address travels as a real, so it is converted to an integer before use.
    const uint32_t block = uint32_t(int32_t(first));
    ASSERT_TRUE(Low(block));
    // Asking again gives the same block, so a library may keep the address.
    EXPECT_EQ(Valeur_Variable_Real("ADR_VARTAB"), first);
    EXPECT_EQ(At<uint32_t>(block, 0), Table_Variables.Reference());
    EXPECT_EQ(At<int32_t>(block, 4), Nbre_Variables);
    EXPECT_EQ(At<uint32_t>(block, 8), block);
    // The directory lists integer, real, string; the references stand
    // integer, string, real.
    const uint32_t directory[9] = {48, 56, 52, 60, 68, 64, 72, 80, 76};
    // Each directory word holds the address of a slot, not a pool reference. For k = 1 the word at
    // 16 holds block + 56, the slot of Dyn_Tab_Real1.
    for (int k = 0; k < 9; ++k) EXPECT_EQ(At<uint32_t>(block, 12 + 4 * uint32_t(k)), block + directory[k]) << k;
    const uint32_t refs[9] = {Dyn_Tab_Int1.Reference(), Dyn_Tab_String1.Reference(), Dyn_Tab_Real1.Reference(),
                              Dyn_Tab_Int2.Reference(), Dyn_Tab_String2.Reference(), Dyn_Tab_Real2.Reference(),
                              Dyn_Tab_Int3.Reference(), Dyn_Tab_String3.Reference(), Dyn_Tab_Real3.Reference()};
    // The slots lie 4 bytes apart from 48: k = 4 gives 64 for Dyn_Tab_String2 and k = 8 gives 80
    // for Dyn_Tab_Real3.
    for (int k = 0; k < 9; ++k) EXPECT_EQ(At<uint32_t>(block, 48 + 4 * uint32_t(k)), refs[k]) << k;
    // The count follows declarations.
    Declare_Variable_Real("X");
    // The count rises from 56 to 57 without ADR_VARTAB being read again.
    EXPECT_EQ(At<int32_t>(block, 4), 57);
}

TEST_F(Layout, PoolsAsALibraryWalksThem) {
    Form1->Create_Dyn_Tab_Int1();
    Form1->Create_Dyn_Tab_String2();
    Form1->Create_Dyn_Tab_Real3();
    ASSERT_TRUE(Declare_Tableau_Int1("A%", 4));
    ASSERT_TRUE(Declare_Tableau_String2("B$", 1, 2));
    ASSERT_TRUE(Declare_Tableau_Real3("C", 1, 1, 1));
    Affecte_Tableau_Int1(Index("A%"), 2, 12);
    Affecte_Tableau_String2(Index("B$"), 1, 2, "xy");
    Affecte_Tableau_Real3(Index("C"), 1, 0, 1, 0.5);
    const uint32_t block = uint32_t(Adresse_Bloc_Variables());
    // 1 dimension: elements, count before element 0.
    const uint32_t int1 = At<uint32_t>(At<uint32_t>(block, 12));
    EXPECT_EQ(At<int32_t>(int1 - 4), Dyn_Tab_Int1.Length());
    const int32_t baseA = Entry("A%").Tab_Var_Int;
    // Tab_Var_Int is the pool position of A%(0), so A%(2) lies two 4-byte elements further on.
    EXPECT_EQ(At<int32_t>(int1, 4 * uint32_t(baseA + 2)), 12);
    // 2 dimensions: row references.
    const uint32_t str2 = At<uint32_t>(block, 64);
    const Tableau_Variables& b = Entry("B$");
    const uint32_t row = At<uint32_t>(str2, 4 * uint32_t(b.Tab_Var_Str + 1));
    // A row is an array of its own, with its own count before element 0.
    EXPECT_EQ(At<int32_t>(row - 4), Dyn_Tab_String2[0].Length());
    EXPECT_EQ(TextAt(At<uint32_t>(row, 4 * uint32_t(b.Tab_Var_Str2 + 2))), "xy");
    // 3 dimensions: references to arrays of row references.
    const uint32_t real3 = At<uint32_t>(block, 80);
    const Tableau_Variables& c = Entry("C");
    const uint32_t plane = At<uint32_t>(real3, 4 * uint32_t(c.Tab_Var_Rel + 1));
    const uint32_t row3 = At<uint32_t>(plane, 4 * uint32_t(c.Tab_Var_Rel2 + 0));
    // Only the last level holds values, 8 bytes each; the two levels above hold 4-byte references.
    EXPECT_EQ(At<double>(row3, 8 * uint32_t(c.Tab_Var_Rel3 + 1)), 0.5);
    EXPECT_TRUE(Low(row3));
}

TEST_F(Layout, RegistryCoversTheStoreOnly) {
    Declare_Variable_String("S$");
    Affecte_Variable_String(Index("S$"), "abc");
    const uint32_t s = uint32_t(Adresse_Variable_String("S$"));
    // The block spans the 4-byte count, three characters and the terminator: 4 + 4 * 2 = 12 bytes.
    EXPECT_TRUE(plat::IsAccessible(s - 4, 4 + 8));
    EXPECT_FALSE(plat::IsAccessible(0x1000, 4));
    EXPECT_FALSE(plat::IsAccessible(0, 1));
    // A freed block is no longer accessible.
    Affecte_Variable_String(Index("S$"), QString(5000, QChar('z')));
    // The longer text went into another block, so an address taken before an assignment must be
    // asked for again.
    EXPECT_FALSE(plat::IsAccessible(s, 2));
    // Regions registered by a library.
    static char buffer[64];
    const uint64_t at = reinterpret_cast<uintptr_t>(buffer);
    // The registry takes 32-bit addresses. In a process that loads its static data above 4 GiB,
    // this part is skipped.
    if (at + sizeof buffer < (uint64_t(1) << 32)) {
        EXPECT_TRUE(plat::RegisterRegion(uint32_t(at), sizeof buffer));
        EXPECT_TRUE(plat::IsAccessible(uint32_t(at) + 8, 8));
        EXPECT_FALSE(plat::RegisterRegion(uint32_t(at) + 4, 4)); // overlaps
        EXPECT_TRUE(plat::UnregisterRegion(uint32_t(at)));
        EXPECT_FALSE(plat::IsAccessible(uint32_t(at) + 8, 8));
    }
}

} // namespace
