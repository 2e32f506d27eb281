// Array storage: placement, growth, index checks, readers and writers,
// freeing, refused declarations.
#include "StoreFixture.h"

#include <iterator>
#include <map>
#include <random>
#include <vector>

namespace {

// Fixture for the array tests. Each Dim helper creates the pool of one element type and rank, then
// declares the array and returns the declarer's result. The placement the tests expect follows one
// rule: an array's base in a dimension is 1 plus the extents, in that dimension, of the earlier
// arrays of the same element type, whatever their rank.
class ArrayStorage : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        Reset();
    }
    // DIM as the executor runs it: the pool first, then the declarer.
    bool DimInt1(const QString& n, int32_t a) { Form1->Create_Dyn_Tab_Int1(); return Declare_Tableau_Int1(n, a); }
    bool DimInt2(const QString& n, int32_t a, int32_t b) { Form1->Create_Dyn_Tab_Int2(); return Declare_Tableau_Int2(n, a, b); }
    bool DimInt3(const QString& n, int32_t a, int32_t b, int32_t c) { Form1->Create_Dyn_Tab_Int3(); return Declare_Tableau_Int3(n, a, b, c); }
    bool DimReal1(const QString& n, int32_t a) { Form1->Create_Dyn_Tab_Real1(); return Declare_Tableau_Real1(n, a); }
    bool DimReal2(const QString& n, int32_t a, int32_t b) { Form1->Create_Dyn_Tab_Real2(); return Declare_Tableau_Real2(n, a, b); }
    bool DimStr1(const QString& n, int32_t a) { Form1->Create_Dyn_Tab_String1(); return Declare_Tableau_String1(n, a); }
    bool DimStr2(const QString& n, int32_t a, int32_t b) { Form1->Create_Dyn_Tab_String2(); return Declare_Tableau_String2(n, a, b); }
    bool DimStr3(const QString& n, int32_t a, int32_t b, int32_t c) { Form1->Create_Dyn_Tab_String3(); return Declare_Tableau_String3(n, a, b, c); }
    bool DimReal3(const QString& n, int32_t a, int32_t b, int32_t c) { Form1->Create_Dyn_Tab_Real3(); return Declare_Tableau_Real3(n, a, b, c); }

    // Checks that the last read raised the error, then clears flag and text. Without the clearing,
    // a following read that wrongly raised nothing would still pass on the old error.
    void ExpectIndexOverflow(const char* text = "Index overflow") {
        EXPECT_EQ(Erreur_Evaluation, 1);
        EXPECT_EQ(Texte_Erreur_Evaluation, QString::fromUtf8(text));
        Erreur_Evaluation = 0;
        Texte_Erreur_Evaluation.clear();
    }
};

TEST_F(ArrayStorage, FirstArraysArePlacedFromBaseOne) {
    // The pool has to exist before its cells can be dirtied, so the two steps of DimInt1 run
    // separately here.
    Form1->Create_Dyn_Tab_Int1();
    for (int32_t i = 0; i < 20; ++i) Dyn_Tab_Int1[i] = 99; // what an earlier run left
    ASSERT_TRUE(Declare_Tableau_Int1("a%", 10));
    Tableau_Variables& a = Entry("A%");
    EXPECT_EQ(a.Var_Typ, 4);
    EXPECT_EQ(a.Tab_Var_Int, 1);
    // DIM 10 allows indices 0 to 10, hence an extent of 11 occupying cells 1 to 11.
    EXPECT_EQ(a.Tab_Max_Int, 11);
    EXPECT_EQ(Dyn_Tab_Int1[0], 99);
    // The declarer clears one cell beyond the array, cell 12, but leaves cells 0 and 13 alone.
    for (int32_t i = 1; i <= 12; ++i) EXPECT_EQ(Dyn_Tab_Int1[i], 0) << i;
    EXPECT_EQ(Dyn_Tab_Int1[13], 99);
    ASSERT_TRUE(DimInt1("B%", 5));
    // 1 + 11, right behind the cells of A%.
    EXPECT_EQ(Entry("B%").Tab_Var_Int, 12);
    // In this fixture the first declared variable lands in table entry 56, a number later tests
    // also rely on.
    EXPECT_EQ(Index("A%"), 56);
    EXPECT_EQ(Index("B%"), 57);
}

TEST_F(ArrayStorage, ArraysOfMoreDimensionsLeaveGapsInTheOneDimensionPool) {
    ASSERT_TRUE(DimInt2("M%", 3, 4));
    EXPECT_EQ(Entry("M%").Tab_Var_Int, 1);
    EXPECT_EQ(Entry("M%").Tab_Var_Int2, 1);
    // Extents are stored as bound plus one: 3 and 4 become 4 and 5.
    EXPECT_EQ(Entry("M%").Tab_Max_Int, 4);
    EXPECT_EQ(Entry("M%").Tab_Max_Int2, 5);
    ASSERT_TRUE(DimInt1("V%", 2));
    // M% lives in another pool, yet its first extent of 4 still counts: 1 + 4 = 5, which leaves
    // cells 1 to 4 of the one-dimension pool unused.
    EXPECT_EQ(Entry("V%").Tab_Var_Int, 5);
    // Another element type counts nothing: its extents are zero here.
    ASSERT_TRUE(DimReal1("R", 3));
    EXPECT_EQ(Entry("R").Tab_Var_Rel, 1);
    // A second 2-dimension array lies block-diagonally after the first.
    ASSERT_TRUE(DimInt2("N%", 1, 1));
    // First base: 1 + 4 (M%) + 3 (V%) = 8. Second base: 1 + 5 (M%) = 6, as V% has no second
    // extent.
    EXPECT_EQ(Entry("N%").Tab_Var_Int, 8);
    EXPECT_EQ(Entry("N%").Tab_Var_Int2, 6);
}

TEST_F(ArrayStorage, PoolsAreCreatedOncePerRun) {
    ASSERT_TRUE(DimInt2("M%", 1, 1));
    EXPECT_TRUE(Dyn_Tab_Int2_Cree);
    EXPECT_EQ(Dyn_Tab_Int2.Length(), 201);
    EXPECT_EQ(Dyn_Tab_Int2[200].Length(), 201);
    // This value acts as a marker: it would be lost if the second creation rebuilt the pool.
    Affecte_Tableau_Int2(Index("M%"), 1, 1, 5);
    Form1->Create_Dyn_Tab_Int2(); // a second DIM of the kind: nothing happens
    EXPECT_EQ(Valeur_Tableau_Int2("M%", 1, 1), 5);
    Efface_Drapeaux_Dyn_Tab();
    EXPECT_FALSE(Dyn_Tab_Int2_Cree);
}

TEST_F(ArrayStorage, OneElementArray) {
    // A bound of 0 still gives one element, index 0; index 1 is the first one refused.
    ASSERT_TRUE(DimReal1("A", 0));
    EXPECT_EQ(Valeur_Tableau_Real1("A", 0), 0.0);
    EXPECT_EQ(Erreur_Evaluation, 0);
    EXPECT_EQ(Valeur_Tableau_Real1("A", 1), 0.0);
    ExpectIndexOverflow();
}

TEST_F(ArrayStorage, IndexOverflowInBothLanguages) {
    ASSERT_TRUE(DimStr1("A$", 3));
    EXPECT_EQ(Valeur_Tableau_String1("A$", 3), QString());
    EXPECT_EQ(Erreur_Evaluation, 0);
    // A refused read returns the empty value of its type as well as raising the error, so callers
    // have to look at Erreur_Evaluation to tell it from a real empty element.
    EXPECT_EQ(Valeur_Tableau_String1("A$", 4), QString());
    ExpectIndexOverflow();
    // Langue selects the language of the message; with 2 the French text is expected.
    Langue = 2;
    EXPECT_EQ(Valeur_Tableau_String1("A$", -1), QString());
    ExpectIndexOverflow("Dépassement d'indice");
    // The address functions signal a bad index by returning 0 together with the error.
    EXPECT_EQ(Adresse_Tableau_String1("A$", 9), 0);
    ExpectIndexOverflow("Dépassement d'indice");
    // An unknown name: empty value, no error.
    EXPECT_EQ(Valeur_Tableau_Int1("NONE%", 0), 0);
    EXPECT_EQ(Erreur_Evaluation, 0);
}

TEST_F(ArrayStorage, IndexChecks) {
    ASSERT_TRUE(DimInt1("A%", 10));
    ASSERT_TRUE(DimReal2("M", 2, 3));
    ASSERT_TRUE(DimStr3("C$", 1, 2, 3));
    Declare_Variable_Real("X");
    // ok is the expected answer of the check alone. A true answer doesn't promise that a read
    // works: the scalar X passes with index 0 here, while the next test shows Valeur_Tableau_Real1
    // refusing it.
    struct Case { int dims; const char* name; int32_t i, j, k; bool ok; };
    const Case cases[] = {
        {1, "A%", 0, 0, 0, true},   {1, "A%", 10, 0, 0, true},  {1, "A%", -1, 0, 0, false},
        {1, "A%", 11, 0, 0, false}, {1, "NONE", 0, 0, 0, false},
        {2, "M", 2, 3, 0, true},    {2, "M", 3, 0, 0, false},   {2, "M", 0, 4, 0, false},
        {2, "M", 0, -1, 0, false},  {3, "C$", 1, 2, 3, true},   {3, "C$", 1, 2, 4, false},
        {3, "C$", 2, 0, 0, false},  {3, "C$", INT32_MIN, 0, 0, false},
        // Another number of dimensions: every bound is 0.
        {2, "A%", 0, 0, 0, true},   {2, "A%", 1, 0, 0, false},  {1, "M", 1, 0, 0, false},
        {1, "X", 0, 0, 0, true},    {1, "X", 1, 0, 0, false},   {3, "A%", 0, 0, 1, false},
    };
    // The number of indices picks the function under test; unused indices in a case are 0 and are
    // not passed on.
    for (const Case& c : cases) {
        const bool got = c.dims == 1 ? Controle_Indice1(c.name, c.i)
                       : c.dims == 2 ? Controle_Indice2(c.name, c.i, c.j)
                                     : Controle_Indice3(c.name, c.i, c.j, c.k);
        EXPECT_EQ(got, c.ok) << c.dims << " " << c.name << " " << c.i << "," << c.j << "," << c.k;
    }
}

TEST_F(ArrayStorage, ReadersOfAnotherShapeNeverReachThePools) {
    ASSERT_TRUE(DimInt1("A%", 10));
    ASSERT_TRUE(DimReal2("M", 2, 3));
    Declare_Variable_Real("X");
    // Index 0,0 passes Controle_Indice2 for A%, so the writer has to compare the shape itself.
    Affecte_Tableau_Int2(Index("A%"), 0, 0, 5); // wrong shape: nothing written
    EXPECT_EQ(Valeur_Tableau_Int1("A%", 0), 0);
    // The reader also refuses on shape, although the bounds alone would let 0,0 through.
    EXPECT_EQ(Valeur_Tableau_Int2("A%", 0, 0), 0);
    ExpectIndexOverflow();
    EXPECT_EQ(Valeur_Tableau_Real1("M", 0), 0.0);
    ExpectIndexOverflow();
    EXPECT_EQ(Valeur_Tableau_Real3("M", 0, 0, 0), 0.0);
    ExpectIndexOverflow();
    EXPECT_EQ(Valeur_Tableau_Real1("X", 0), 0.0);
    ExpectIndexOverflow();
    EXPECT_EQ(Adresse_Tableau_Int3("A%", 0, 0, 0), 0);
    ExpectIndexOverflow();
    // Writers given indices outside the array write nothing.
    std::vector<int32_t> before(Dyn_Tab_Int1.Data(), Dyn_Tab_Int1.Data() + Dyn_Tab_Int1.Length());
    // Index 11 is one past the end and maps to cell 12, which exists in the pool, so only the
    // array's own bound can stop the write. INT32_MAX would overflow if it were added to the base
    // before being checked.
    Affecte_Tableau_Int1(Index("A%"), 11, 7);
    Affecte_Tableau_Int1(Index("A%"), -1, 7);
    Affecte_Tableau_Int1(Index("A%"), INT32_MAX, 7);
    // Table indices that name no array: 0, one far beyond the table and a negative one.
    Affecte_Tableau_Int1(0, 0, 7);
    Affecte_Tableau_Int1(100000, 0, 7);
    Affecte_Tableau_Int1(-3, 0, 7);
    std::vector<int32_t> after(Dyn_Tab_Int1.Data(), Dyn_Tab_Int1.Data() + Dyn_Tab_Int1.Length());
    // Comparing the whole pool, not just A%, catches a stray write into cells that belong to no
    // array.
    EXPECT_EQ(before, after);
}

// Named functions serve as the reference for the ones that take a table index, a rank and an index
// list. Both paths must agree on value and on error, for good indices as well as for wrong ranks
// and scalars.
TEST_F(ArrayStorage, ReadersAndChecksByTableIndexAgreeWithTheNamedOnes) {
    ASSERT_TRUE(DimInt1("A%", 4));
    ASSERT_TRUE(DimReal1("R", 3));
    ASSERT_TRUE(DimStr1("S$", 2));
    ASSERT_TRUE(DimInt2("M%", 2, 3));
    ASSERT_TRUE(DimReal3("C", 1, 2, 3));
    Declare_Variable_Int("X%");
    // Elements get distinct values that are not zero, so reading a neighbour or an empty value
    // can't pass for the right one.
    for (int32_t i = 0; i <= 4; ++i) Affecte_Tableau_Int1(Index("A%"), i, 10 + i);
    for (int32_t i = 0; i <= 3; ++i) Affecte_Tableau_Real1(Index("R"), i, 0.5 + i);
    for (int32_t i = 0; i <= 2; ++i) Affecte_Tableau_String1(Index("S$"), i, QString("s%1").arg(i));
    Affecte_Tableau_Int2(Index("M%"), 2, 3, 23);
    Affecte_Tableau_Real3(Index("C"), 1, 2, 3, 1.25);
    // rang is the number of indices used, which may differ on purpose from the rank the array was
    // declared with.
    struct Case { const char* name; int rang; int32_t i, j, k; };
    const Case cases[] = {
        {"A%", 1, 0, 0, 0}, {"A%", 1, 4, 0, 0}, {"A%", 1, 5, 0, 0}, {"A%", 1, -1, 0, 0},
        {"A%", 1, INT32_MIN, 0, 0}, {"A%", 1, INT32_MAX, 0, 0}, {"A%", 2, 0, 0, 0}, {"A%", 2, 1, 0, 0},
        {"R", 1, 3, 0, 0}, {"R", 1, 4, 0, 0}, {"S$", 1, 2, 0, 0}, {"S$", 1, 3, 0, 0},
        {"M%", 2, 2, 3, 0}, {"M%", 2, 3, 3, 0}, {"M%", 1, 0, 0, 0}, {"M%", 1, 1, 0, 0},
        {"C", 3, 1, 2, 3}, {"C", 3, 1, 2, 4}, {"C", 1, 0, 0, 0}, {"X%", 1, 0, 0, 0}, {"X%", 1, 1, 0, 0},
    };
    for (const Case& c : cases) {
        const int32_t e = Index(c.name);
        const int32_t ix[3] = {c.i, c.j, c.k};
        const bool named = c.rang == 1 ? Controle_Indice1(c.name, c.i)
                         : c.rang == 2 ? Controle_Indice2(c.name, c.i, c.j)
                                       : Controle_Indice3(c.name, c.i, c.j, c.k);
        // ix holds three numbers in each case, but only the first c.rang of them are given to the
        // named check it is compared with.
        EXPECT_EQ(Controle_Indices(e, c.rang, ix), named) << c.name << " " << c.rang << " " << c.i;
        // Runs one case both ways. The error of the first read is saved and cleared before the
        // second, otherwise the second would inherit it and the comparison of the flags would
        // prove nothing.
        const auto read = [&](auto byIndex, auto byName1, auto byName2, auto byName3) {
            const auto got = byIndex(e, c.rang, ix);
            const int err = Erreur_Evaluation;
            Erreur_Evaluation = 0;
            const auto want = c.rang == 1 ? byName1(c.name, c.i) : c.rang == 2 ? byName2(c.name, c.i, c.j)
                                                                               : byName3(c.name, c.i, c.j, c.k);
            EXPECT_EQ(got, want) << c.name << " " << c.rang << " " << c.i;
            EXPECT_EQ(err, Erreur_Evaluation) << c.name << " " << c.rang << " " << c.i;
            Erreur_Evaluation = 0;
        };
        // Readers of the three element types run on each case, so a type mismatch, such as an
        // integer read of R, must also end the same way by index and by name.
        read(Valeur_Element_Int, Valeur_Tableau_Int1, Valeur_Tableau_Int2, Valeur_Tableau_Int3);
        read(Valeur_Element_Real, Valeur_Tableau_Real1, Valeur_Tableau_Real2, Valeur_Tableau_Real3);
        read(Valeur_Element_String, Valeur_Tableau_String1, Valeur_Tableau_String2, Valeur_Tableau_String3);
    }
    // Entries that are no array at all: the empty value and the error.
    const int32_t ix[3] = {0, 0, 0};
    // Entry 0, a negative entry, the first one past the table and one far past it: each has to be
    // refused before the table is read.
    for (int32_t e : {0, -1, Table_Variables.Length(), 1 << 20}) {
        EXPECT_EQ(Valeur_Element_Int(e, 1, ix), 0) << e;
        ExpectIndexOverflow();
        EXPECT_EQ(Valeur_Element_Real(e, 1, ix), 0.0) << e;
        ExpectIndexOverflow();
        EXPECT_EQ(Valeur_Element_String(e, 1, ix), QString()) << e;
        ExpectIndexOverflow();
    }
    // Unlike a scalar's entry, which accepts index 0, entry 0 fails the check.
    EXPECT_FALSE(Controle_Indices(0, 1, ix));
    // A valid entry with the same index list still reads normally, so the refusals above left
    // nothing behind.
    EXPECT_EQ(Valeur_Element_Int(Index("A%"), 1, ix), 10);
    EXPECT_EQ(Valeur_Element_String(Index("S$"), 1, ix), "s0");
}

// Nine arrays, one for each pairing of three element types and three ranks, are alive together.
// Writing at the highest index of each shows whether the last element of one shape disturbs
// another.
TEST_F(ArrayStorage, ElementsOfEveryShapeRoundTrip) {
    ASSERT_TRUE(DimInt1("I1%", 4));
    ASSERT_TRUE(DimStr1("S1$", 4));
    ASSERT_TRUE(DimReal1("R1", 4));
    ASSERT_TRUE(DimInt2("I2%", 2, 3));
    ASSERT_TRUE(DimStr2("S2$", 2, 3));
    ASSERT_TRUE(DimReal2("R2", 2, 3));
    ASSERT_TRUE(DimInt3("I3%", 1, 2, 3));
    ASSERT_TRUE(DimStr3("S3$", 1, 2, 3));
    ASSERT_TRUE(DimReal3("R3", 1, 2, 3));
    Affecte_Tableau_Int1(Index("I1%"), 4, -7);
    Affecte_Tableau_String1(Index("S1$"), 4, "four");
    Affecte_Tableau_Real1(Index("R1"), 4, 4.5);
    Affecte_Tableau_Int2(Index("I2%"), 2, 3, 23);
    Affecte_Tableau_String2(Index("S2$"), 2, 3, "two-three");
    Affecte_Tableau_Real2(Index("R2"), 2, 3, 2.3);
    Affecte_Tableau_Int3(Index("I3%"), 1, 2, 3, 123);
    Affecte_Tableau_String3(Index("S3$"), 1, 2, 3, QString::fromUtf8("un-deux-trois é"));
    Affecte_Tableau_Real3(Index("R3"), 1, 2, 3, -1.23);
    // Lower case on purpose: names are found regardless of case.
    EXPECT_EQ(Valeur_Tableau_Int1("i1%", 4), -7);
    EXPECT_EQ(Valeur_Tableau_String1("S1$", 4), "four");
    EXPECT_EQ(Valeur_Tableau_Real1("R1", 4), 4.5);
    EXPECT_EQ(Valeur_Tableau_Int2("I2%", 2, 3), 23);
    EXPECT_EQ(Valeur_Tableau_String2("S2$", 2, 3), "two-three");
    EXPECT_EQ(Valeur_Tableau_Real2("R2", 2, 3), 2.3);
    EXPECT_EQ(Valeur_Tableau_Int3("I3%", 1, 2, 3), 123);
    EXPECT_EQ(Valeur_Tableau_String3("S3$", 1, 2, 3), QString::fromUtf8("un-deux-trois é"));
    EXPECT_EQ(Valeur_Tableau_Real3("R3", 1, 2, 3), -1.23);
    // An element never written still has its cleared value.
    EXPECT_EQ(Valeur_Tableau_Real3("R3", 0, 0, 0), 0.0);
    EXPECT_EQ(Erreur_Evaluation, 0);
    // Addresses point at the elements.
    EXPECT_EQ(*reinterpret_cast<int32_t*>(plat::ArenaPointer(uint32_t(Adresse_Tableau_Int2("I2%", 2, 3)))), 23);
    // Addresses are 32-bit arena numbers, so ArenaPointer has to turn them into real pointers
    // before they can be dereferenced.
    EXPECT_EQ(*reinterpret_cast<double*>(plat::ArenaPointer(uint32_t(Adresse_Tableau_Real3("R3", 1, 2, 3)))), -1.23);
    // For strings the address leads to the UTF-16 characters themselves, not to the pool's cell.
    const char16_t* s = reinterpret_cast<const char16_t*>(plat::ArenaPointer(uint32_t(Adresse_Tableau_String1("S1$", 4))));
    EXPECT_EQ(QString(reinterpret_cast<const QChar*>(s), 4), "four");
    EXPECT_EQ(Adresse_Tableau_String1("S1$", 0), 0); // the empty string is nil
}

TEST_F(ArrayStorage, GrowthPastTheStartCapacity) {
    ASSERT_TRUE(DimInt1("A%", 300));
    // The highest cell in use is 301 (base 1, extent 301). The recorded capacity becomes that
    // number and the pool gets two cells more, 303.
    EXPECT_EQ(Form1->NB_TI1, 301);
    EXPECT_EQ(Dyn_Tab_Int1.Length(), 303);
    ASSERT_TRUE(DimInt1("B%", 5));
    // Base 1 + 301 = 302, and 6 elements end at cell 307, which gives a capacity of 307 and a
    // length of 309.
    EXPECT_EQ(Entry("B%").Tab_Var_Int, 302);
    EXPECT_EQ(Form1->NB_TI1, 307);
    EXPECT_EQ(Dyn_Tab_Int1.Length(), 309);
    // Lands in cell 307, the highest one in use, so the move below has to carry the very end of
    // the array.
    Affecte_Tableau_Int1(Index("B%"), 5, 7);
    Libere_Variable(Index("A%"));
    EXPECT_EQ(Valeur_Tableau_Int1("B%", 5), 7);
    // With A% gone nothing precedes B%, so its base falls from 302 to 1 and its contents move with
    // it.
    EXPECT_EQ(Entry("B%").Tab_Var_Int, 1);
}

TEST_F(ArrayStorage, TwoDimensionGrowthRule) {
    // Both dimensions reached: one resize to (h1 + 2) x (h2 + 2).
    ASSERT_TRUE(DimReal2("BIG", 250, 300));
    // Extents 251 and 301 from base 1 make 251 and 301 the highest positions, so the pool becomes
    // 253 rows of 303 cells.
    EXPECT_EQ(Form1->NB_T2R1, 251);
    EXPECT_EQ(Form1->NB_T2R2, 301);
    EXPECT_EQ(Dyn_Tab_Real2.Length(), 253);
    EXPECT_EQ(Dyn_Tab_Real2[252].Length(), 303);
    // Only the first dimension passed: it alone is raised; rows keep one length.
    ASSERT_TRUE(DimInt2("TALL%", 400, 3));
    EXPECT_EQ(Form1->NB_T2I1, 401);
    // The second dimension needs only 4, so its capacity of 200 stays.
    EXPECT_EQ(Form1->NB_T2I2, 200);
    EXPECT_EQ(Dyn_Tab_Int2.Length(), 403);
    // Rows that existed before the growth are resized too: each has 200 + 2 cells, the same as the
    // new ones.
    for (int32_t i = 0; i < Dyn_Tab_Int2.Length(); ++i) ASSERT_EQ(Dyn_Tab_Int2[i].Length(), 202) << i;
    Affecte_Tableau_Int2(Index("TALL%"), 400, 3, 9);
    EXPECT_EQ(Valeur_Tableau_Int2("TALL%", 400, 3), 9);
}

TEST_F(ArrayStorage, FreeKeepsLaterArraysAndNewOnesClear) {
    ASSERT_TRUE(DimInt1("A%", 5));
    ASSERT_TRUE(DimInt1("B%", 5));
    for (int32_t i = 0; i <= 5; ++i) {
        Affecte_Tableau_Int1(Index("A%"), i, 100 + i);
        Affecte_Tableau_Int1(Index("B%"), i, 200 + i);
    }
    // B% slides from base 7 to base 1, because the 6 elements of A% no longer count.
    Libere_Variable(Index("A%"));
    EXPECT_FALSE(Is_Variable("A%"));
    for (int32_t i = 0; i <= 5; ++i) EXPECT_EQ(Valeur_Tableau_Int1("B%", i), 200 + i);
    ASSERT_TRUE(DimInt1("C%", 5));
    for (int32_t i = 0; i <= 5; ++i) {
        // C% gets base 1 + 6 = 7, the cells B% occupied before it moved. Reading 0 shows that the
        // old 200 to 205 were cleared.
        EXPECT_EQ(Valeur_Tableau_Int1("C%", i), 0);
        Affecte_Tableau_Int1(Index("C%"), i, -1);
    }
    // Repeated after C% was filled with -1, to show that the two arrays share no cell.
    for (int32_t i = 0; i <= 5; ++i) EXPECT_EQ(Valeur_Tableau_Int1("B%", i), 200 + i);
    // Redeclared under the freed name: a new, cleared array.
    ASSERT_TRUE(DimInt1("A%", 2));
    EXPECT_EQ(Valeur_Tableau_Int1("A%", 2), 0);
}

TEST_F(ArrayStorage, FreeOfStringArraysMovesTheTexts) {
    ASSERT_TRUE(DimStr1("A$", 2));
    ASSERT_TRUE(DimStr1("B$", 2));
    ASSERT_TRUE(DimStr2("M$", 1, 1));
    ASSERT_TRUE(DimStr2("N$", 1, 1));
    Affecte_Tableau_String1(Index("A$"), 0, "a0");
    Affecte_Tableau_String1(Index("B$"), 0, "b0");
    Affecte_Tableau_String1(Index("B$"), 2, "b2");
    Affecte_Tableau_String2(Index("M$"), 1, 1, "m11");
    Affecte_Tableau_String2(Index("N$"), 0, 1, "n01");
    Affecte_Tableau_String2(Index("N$"), 1, 0, "n10");
    // Taken once the texts are stored, so the drop checked below comes from the two frees.
    const size_t before = plat::ArenaBytesInUse();
    Libere_Variable(Index("A$"));
    Libere_Variable(Index("M$"));
    EXPECT_LT(plat::ArenaBytesInUse(), before);
    EXPECT_EQ(Valeur_Tableau_String1("B$", 0), "b0");
    // Elements that were never set must stay empty after the move, without picking up a text from
    // the array that was there before.
    EXPECT_EQ(Valeur_Tableau_String1("B$", 1), "");
    EXPECT_EQ(Valeur_Tableau_String1("B$", 2), "b2");
    EXPECT_EQ(Valeur_Tableau_String2("N$", 0, 1), "n01");
    EXPECT_EQ(Valeur_Tableau_String2("N$", 1, 0), "n10");
    // M$ held its text at this same index, so an incomplete move would show m11 here.
    EXPECT_EQ(Valeur_Tableau_String2("N$", 1, 1), "");
    // The rule's bases: B$ still counts in the first dimension.
    EXPECT_EQ(Entry("B$").Tab_Var_Str, 1);
    // 1 + 3 (B$) = 4. In the second dimension nothing is left before N$, hence 1.
    EXPECT_EQ(Entry("N$").Tab_Var_Str, 4);
    EXPECT_EQ(Entry("N$").Tab_Var_Str2, 1);
}

// A 3-dimension pool at its start capacity holds its two levels of
// references and the rows that arrays use, not all of its cells.
TEST_F(ArrayStorage, AThreeDimensionPoolHoldsTheRowsInUse) {
    // Read before the first three-dimension DIM, so the difference includes the creation of the
    // pool itself.
    const size_t before = plat::ArenaBytesInUse();
    ASSERT_TRUE(DimReal3("C", 1, 1, 1));
    EXPECT_LT(plat::ArenaBytesInUse() - before, size_t(2) << 20);
    // At the start capacity each level is one longer than its recorded capacity; the two spare
    // cells seen in the growth tests come only with a resize.
    const int32_t n = Form1->NB_T3R1 + 1;
    EXPECT_EQ(Dyn_Tab_Real3.Length(), n);
    EXPECT_EQ(Dyn_Tab_Real3[n - 1].Length(), Form1->NB_T3R2 + 1);
    EXPECT_EQ(Dyn_Tab_Real3[0][0].Length(), Form1->NB_T3R3 + 1);
    // The farthest row belongs to no array and therefore has no storage, while row 0,0 does have
    // some.
    EXPECT_FALSE(Dyn_Tab_Real3[n - 1][n - 1].Assigned());
    const Tableau_Variables& c = Entry("C");
    for (int32_t i = 0; i <= 1; ++i)
        for (int32_t j = 0; j <= 1; ++j) {
            // Rows that C reaches are allocated at full length, even though C uses only two cells
            // of each.
            EXPECT_EQ(Dyn_Tab_Real3[c.Tab_Var_Rel + i][c.Tab_Var_Rel2 + j].Length(), Form1->NB_T3R3 + 1);
            // The value encodes the position, for instance 101 for C(1,0,1), so a mixed-up index
            // is visible.
            for (int32_t k = 0; k <= 1; ++k) Affecte_Tableau_Real3(Index("C"), i, j, k, 100 * i + 10 * j + k);
        }
    // A larger array, then the first freed: the second moves down into rows
    // the first did not use, and grows the pool in every dimension.
    ASSERT_TRUE(DimReal3("D", 2, 250, 3));
    for (int32_t j = 0; j <= 250; ++j) Affecte_Tableau_Real3(Index("D"), 2, j, 3, j);
    // Checked before any free: growing the pool for D must have preserved the contents of C.
    for (int32_t i = 0; i <= 1; ++i)
        for (int32_t j = 0; j <= 1; ++j)
            for (int32_t k = 0; k <= 1; ++k) EXPECT_EQ(Valeur_Tableau_Real3("C", i, j, k), 100 * i + 10 * j + k);
    Libere_Variable(Index("C"));
    // The second base of D was 1 + 2 = 3 behind C and is 1 after the free. Rows at the new
    // position may have no storage yet, so the move has to provide it.
    EXPECT_EQ(Entry("D").Tab_Var_Rel2, 1);
    for (int32_t j = 0; j <= 250; ++j) EXPECT_EQ(Valeur_Tableau_Real3("D", 2, j, 3), j) << j;
    // Not written by the test, so it must still be 0 after the move and not show what C left in
    // those cells.
    EXPECT_EQ(Valeur_Tableau_Real3("D", 0, 0, 0), 0.0);
    const size_t rows = size_t(Dyn_Tab_Real3.Length()) * size_t(Dyn_Tab_Real3[0].Length());
    size_t held = 0;
    for (int32_t i = 0; i < Dyn_Tab_Real3.Length(); ++i)
        for (int32_t j = 0; j < Dyn_Tab_Real3[i].Length(); ++j)
            if (Dyn_Tab_Real3[i][j].Assigned()) {
                ++held;
                // Rows allocated at different times, before and after the growth, must end up with
                // one common length.
                EXPECT_EQ(Dyn_Tab_Real3[i][j].Length(), Dyn_Tab_Real3[0][0].Length());
            }
    // Fewer than half of the possible rows have storage, even after growth and a move.
    EXPECT_LT(held, rows / 2);
}

// Freeing an array of one element type moves the later arrays of that type
// in every pool, so that the placement rule never puts a new array over one
// in use.
TEST_F(ArrayStorage, FreeAcrossRanksNeverLetsArraysOverlap) {
    // Bases before the free: M% at 1, V% at 1 + 4 = 5, T% at 1 + 4 + 3 = 8 in the first dimension
    // and 1 + 5 = 6 in the second.
    ASSERT_TRUE(DimInt2("M%", 3, 4));
    ASSERT_TRUE(DimInt1("V%", 2));
    ASSERT_TRUE(DimInt3("T%", 1, 1, 1));
    for (int32_t i = 0; i <= 2; ++i) Affecte_Tableau_Int1(Index("V%"), i, 10 + i);
    Affecte_Tableau_Int3(Index("T%"), 1, 1, 1, 111);
    Libere_Variable(Index("M%"));
    // V% has to move although the freed array lay in another pool. W% will get base 1 + 3 + 2 = 6;
    // had V% stayed in cells 5 to 7, the two would overlap.
    EXPECT_EQ(Entry("V%").Tab_Var_Int, 1);
    EXPECT_EQ(Entry("T%").Tab_Var_Int, 4);
    EXPECT_EQ(Entry("T%").Tab_Var_Int2, 1);
    ASSERT_TRUE(DimInt1("W%", 3));
    for (int32_t i = 0; i <= 3; ++i) Affecte_Tableau_Int1(Index("W%"), i, -1);
    for (int32_t i = 0; i <= 2; ++i) EXPECT_EQ(Valeur_Tableau_Int1("V%", i), 10 + i);
    EXPECT_EQ(Valeur_Tableau_Int3("T%", 1, 1, 1), 111);
    // The same trial in the two-dimension pool: writing N% must change neither V% nor T%.
    ASSERT_TRUE(DimInt2("N%", 2, 2));
    for (int32_t i = 0; i <= 2; ++i)
        for (int32_t j = 0; j <= 2; ++j) Affecte_Tableau_Int2(Index("N%"), i, j, -2);
    for (int32_t i = 0; i <= 2; ++i) EXPECT_EQ(Valeur_Tableau_Int1("V%", i), 10 + i);
    EXPECT_EQ(Valeur_Tableau_Int3("T%", 1, 1, 1), 111);
}

// A scalar declared where an array stood in an earlier run keeps that
// array's extents; freeing it must not let a new array overlap later ones.
TEST_F(ArrayStorage, StaleExtentsOfAnEarlierRun) {
    ASSERT_TRUE(DimInt1("A%", 10)); // entry 56
    Reset();
    Declare_Variable_Real("X");     // entry 56, extents of A% kept
    ASSERT_TRUE(DimInt1("B%", 5));
    // 1 + 11: the extent left in entry 56 counts, although a scalar now occupies it.
    EXPECT_EQ(Entry("B%").Tab_Var_Int, 12);
    for (int32_t i = 0; i <= 5; ++i) Affecte_Tableau_Int1(Index("B%"), i, 50 + i);
    Libere_Variable(Index("X"));
    // C% is the trap. If the free dropped the 11 from the count but left B% at base 12, C% would
    // get cells 7 to 12 and overwrite B%(0).
    ASSERT_TRUE(DimInt1("C%", 5));
    for (int32_t i = 0; i <= 5; ++i) Affecte_Tableau_Int1(Index("C%"), i, -1);
    for (int32_t i = 0; i <= 5; ++i) EXPECT_EQ(Valeur_Tableau_Int1("B%", i), 50 + i);
}

TEST_F(ArrayStorage, RandomDeclarationsAndFreesKeepArraysApart) {
    // A fixed seed makes the sequence repeatable, so a failing step can be reproduced.
    std::mt19937 rng(7);
    std::map<QString, int32_t> tag; // name -> value written into every element
    // Raised with each new array, so no array name is used twice.
    int serial = 0;
    // Reads back each element of the arrays still alive and compares it with the array's tag. Run
    // after each step, it points to the declaration or free that caused an overlap.
    auto check = [&] {
        for (auto& [name, value] : tag) {
            const int32_t e = Index(name);
            ASSERT_GT(e, 0);
            const Tableau_Variables& v = Table_Variables[e];
            // Bounds come from the table entry, so an array declared with -1 has extent 0 and is
            // passed over.
            for (int32_t i = 0; i < v.Tab_Max_Int; ++i) {
                // Type 4 is the one-dimension integer array and type 7 the two-dimension one; what
                // remains in tag has three dimensions.
                if (v.Var_Typ == 4) ASSERT_EQ(Valeur_Tableau_Int1(name, i), value) << name.toStdString();
                else if (v.Var_Typ == 7) for (int32_t j = 0; j < v.Tab_Max_Int2; ++j)
                    ASSERT_EQ(Valeur_Tableau_Int2(name, i, j), value) << name.toStdString();
                else for (int32_t j = 0; j < v.Tab_Max_Int2; ++j) for (int32_t k = 0; k < v.Tab_Max_Int3; ++k)
                    ASSERT_EQ(Valeur_Tableau_Int3(name, i, j, k), value) << name.toStdString();
            }
        }
    };
    for (int step = 0; step < 200; ++step) {
        // Half of the draws declare and half free, except that an empty tag always leads to a
        // declaration.
        const int op = int(rng() % 6);
        if (op < 3 || tag.empty()) {
            const QString name = QStringLiteral("A%1%").arg(serial++);
            const int rank = 1 + int(rng() % 3);
            // n runs from -1 to 2, so arrays without elements occur as well; m and p run from 0 to
            // 2.
            const int32_t n = int32_t(rng() % 4) - 1, m = int32_t(rng() % 3), p = int32_t(rng() % 3);
            ASSERT_TRUE(rank == 1 ? DimInt1(name, n) : rank == 2 ? DimInt2(name, n, m) : DimInt3(name, n, m, p));
            if (rng() % 3 == 0) Declare_Variable_Real(QStringLiteral("S%1").arg(serial)); // scalars in between
            // Different for each step and never 0, so neither another array's value nor a cleared
            // cell can pass for it.
            const int32_t e = Index(name), value = step + 1;
            for (int32_t i = 0; i <= n; ++i)
                for (int32_t j = 0; j <= (rank > 1 ? m : 0); ++j)
                    for (int32_t k = 0; k <= (rank > 2 ? p : 0); ++k) {
                        if (rank == 1) Affecte_Tableau_Int1(e, i, value);
                        else if (rank == 2) Affecte_Tableau_Int2(e, i, j, value);
                        else Affecte_Tableau_Int3(e, i, j, k, value);
                    }
            tag[name] = value;
        } else {
            auto it = tag.begin();
            std::advance(it, rng() % tag.size());
            Libere_Variable(Index(it->first));
            tag.erase(it);
            // Now and then a random entry between 56 and Nbre_Variables - 1 goes as well, which
            // may be a scalar or an array still listed in tag.
            if (rng() % 4 == 0 && Nbre_Variables > 57) Libere_Variable(56 + int32_t(rng() % uint32_t(Nbre_Variables - 56)));
            // Drops arrays removed by the random free above, since check expects each listed name
            // to exist.
            for (auto t = tag.begin(); t != tag.end();) t = Is_Variable(t->first) ? std::next(t) : tag.erase(t);
        }
        check();
        // A failed ASSERT inside the lambda only leaves the lambda, so the loop has to stop
        // itself.
        if (HasFatalFailure()) return;
    }
}

TEST_F(ArrayStorage, RefusedSizesRaiseError39) {
    struct Case { int rank; int32_t n, m, p; };
    const Case refused[] = {
        {1, -2, 0, 0}, {1, INT32_MIN, 0, 0}, {2, 3, -5, 0}, {3, 1, 1, -2},
        {2, 100000, 100000, 0},       // more elements than 32 bits hold
        {3, 2000, 2000, 2000},
        {1, INT32_MAX, 0, 0},
        {1, 600000000, 0, 0},         // more than the arena can hold
        {2, 20000, 20000, 0},
    };
    for (const Case& c : refused) {
        const int32_t before = Nbre_Variables;
        // Cleared for each case, or the 39 of the previous case would satisfy the check.
        Erreur_Numero = 0;
        const bool ok = c.rank == 1 ? DimInt1("Z%", c.n) : c.rank == 2 ? DimInt2("Z%", c.n, c.m) : DimInt3("Z%", c.n, c.m, c.p);
        EXPECT_FALSE(ok) << c.rank << ": " << c.n << "," << c.m << "," << c.p;
        EXPECT_EQ(Erreur_Numero, 39);
        // A refused declaration leaves no half-made entry: the count is unchanged and the name
        // unknown.
        EXPECT_EQ(Nbre_Variables, before);
        EXPECT_FALSE(Is_Variable("Z%"));
    }
    // The store still works afterwards.
    ASSERT_TRUE(DimInt1("OK%", 3));
    Affecte_Tableau_Int1(Index("OK%"), 3, 3);
    EXPECT_EQ(Valeur_Tableau_Int1("OK%", 3), 3);
}

TEST_F(ArrayStorage, SizeMinusOneGivesAnArrayWithoutIndex) {
    ASSERT_TRUE(DimInt1("E%", -1));
    // The extent is -1 + 1 = 0, so even index 0 is outside.
    EXPECT_EQ(Entry("E%").Tab_Max_Int, 0);
    EXPECT_FALSE(Controle_Indice1("E%", 0));
    EXPECT_EQ(Valeur_Tableau_Int1("E%", 0), 0);
    ExpectIndexOverflow();
    ASSERT_TRUE(DimInt1("F%", 2));
    // An empty array takes no room, so the next one gets the same base, 1.
    EXPECT_EQ(Entry("F%").Tab_Var_Int, 1);
}

TEST_F(ArrayStorage, LocalsOfARoutine) {
    EnterSub("S");
    // Declared under its qualified name. While the routine is active the plain name T finds it;
    // after Leave only S!T does, and the contents are still there.
    ASSERT_TRUE(DimReal1("S!T", 3));
    Affecte_Tableau_Real1(Index("T"), 3, 3.5);
    EXPECT_EQ(Valeur_Tableau_Real1("t", 3), 3.5);
    EXPECT_TRUE(Controle_Indice1("T", 3));
    Leave();
    EXPECT_FALSE(Controle_Indice1("T", 3));
    EXPECT_EQ(Valeur_Tableau_Real1("S!T", 3), 3.5);
}

} // namespace
