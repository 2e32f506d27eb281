// Array storage: the nine pools, their creation, the declarers with the
// placement rule, the element readers, writers and addresses, freeing, and
// the block that ADR_VARTAB gives.
//
// Placement: in each dimension d a new array's base is 1 + the sum of the
// extent fields of dimension d (of its element type) over every entry before
// it. Freeing keeps that true for every live array: each later array of the
// freed entry's element types moves down by the freed entry's extents, in
// whichever pool it lives. So the arrays of one pool never overlap, and a
// block cleared for a new array lies past all of them.
#include "evaluator/Variables.h"
#include "evaluator/VariablesIndex.h"

#include "core/Error.h"
#include "core/Form1.h"
#include "platform/Text.h"

#include <algorithm>
#include <cstring>
#include <new>

StoreArray<int32_t>& Dyn_Tab_Int1 = vars::Bloc().Int1;
StoreArray<StoreString>& Dyn_Tab_String1 = vars::Bloc().String1;
StoreArray<double>& Dyn_Tab_Real1 = vars::Bloc().Real1;
StoreArray<StoreArray<int32_t>>& Dyn_Tab_Int2 = vars::Bloc().Int2;
StoreArray<StoreArray<StoreString>>& Dyn_Tab_String2 = vars::Bloc().String2;
StoreArray<StoreArray<double>>& Dyn_Tab_Real2 = vars::Bloc().Real2;
StoreArray<StoreArray<StoreArray<int32_t>>>& Dyn_Tab_Int3 = vars::Bloc().Int3;
StoreArray<StoreArray<StoreArray<StoreString>>>& Dyn_Tab_String3 = vars::Bloc().String3;
StoreArray<StoreArray<StoreArray<double>>>& Dyn_Tab_Real3 = vars::Bloc().Real3;

bool Dyn_Tab_Int1_Cree = false, Dyn_Tab_String1_Cree = false, Dyn_Tab_Real1_Cree = false;
bool Dyn_Tab_Int2_Cree = false, Dyn_Tab_String2_Cree = false, Dyn_Tab_Real2_Cree = false;
bool Dyn_Tab_Int3_Cree = false, Dyn_Tab_String3_Cree = false, Dyn_Tab_Real3_Cree = false;

void Efface_Drapeaux_Dyn_Tab() {
    Dyn_Tab_Int1_Cree = Dyn_Tab_String1_Cree = Dyn_Tab_Real1_Cree = false;
    Dyn_Tab_Int2_Cree = Dyn_Tab_String2_Cree = Dyn_Tab_Real2_Cree = false;
    Dyn_Tab_Int3_Cree = Dyn_Tab_String3_Cree = Dyn_Tab_Real3_Cree = false;
}

namespace {

// ---- Element types, fields and capacities ------------------------------------

using vars::Base;
using vars::EltOf;
using vars::Extent;

// The type code of an array of element type elt and rank r.
constexpr int32_t TypeCode(int elt, int rank) { return VT_Int1 + 3 * (rank - 1) + elt; }

using Capacity = int32_t TForm1::*;
// [rank - 1][elt][d]
constexpr Capacity Capacities[3][3][3] = {
    {{&TForm1::NB_TI1}, {&TForm1::NB_TC1}, {&TForm1::NB_TR1}},
    {{&TForm1::NB_T2I1, &TForm1::NB_T2I2}, {&TForm1::NB_T2C1, &TForm1::NB_T2C2}, {&TForm1::NB_T2R1, &TForm1::NB_T2R2}},
    {{&TForm1::NB_T3I1, &TForm1::NB_T3I2, &TForm1::NB_T3I3},
     {&TForm1::NB_T3C1, &TForm1::NB_T3C2, &TForm1::NB_T3C3},
     {&TForm1::NB_T3R1, &TForm1::NB_T3R2, &TForm1::NB_T3R3}},
};

int32_t& Cap(int rank, int elt, int d) {
    static int32_t fallback[3][3][3] = {};
    if (!Form1) {
        int32_t& f = fallback[rank - 1][elt][d];
        if (f == 0) f = 200;
        return f;
    }
    return Form1->*Capacities[rank - 1][elt][d];
}

bool* const CreationFlags[3][3] = {
    {&Dyn_Tab_Int1_Cree, &Dyn_Tab_String1_Cree, &Dyn_Tab_Real1_Cree},
    {&Dyn_Tab_Int2_Cree, &Dyn_Tab_String2_Cree, &Dyn_Tab_Real2_Cree},
    {&Dyn_Tab_Int3_Cree, &Dyn_Tab_String3_Cree, &Dyn_Tab_Real3_Cree},
};

// ---- Pools --------------------------------------------------------------------

template <class T, int R> struct PoolOf { using type = StoreArray<typename PoolOf<T, R - 1>::type>; };
template <class T> struct PoolOf<T, 1> { using type = StoreArray<T>; };
template <class T, int R> using Pool = typename PoolOf<T, R>::type;

template <class T, int R> Pool<T, R>& ThePool() {
    vars::Bloc_Variables& b = vars::Bloc();
    if constexpr (R == 1) {
        if constexpr (EltOf<T> == 0) return b.Int1; else if constexpr (EltOf<T> == 1) return b.String1; else return b.Real1;
    } else if constexpr (R == 2) {
        if constexpr (EltOf<T> == 0) return b.Int2; else if constexpr (EltOf<T> == 1) return b.String2; else return b.Real2;
    } else {
        if constexpr (EltOf<T> == 0) return b.Int3; else if constexpr (EltOf<T> == 1) return b.String3; else return b.Real3;
    }
}

// The cell at the given pool indices, nullptr outside the pool.
template <class T> T* Cell(StoreArray<T>& p, int32_t i) {
    return (i >= 0 && i < p.Length()) ? &p[i] : nullptr;
}
template <class T> T* Cell(StoreArray<StoreArray<T>>& p, int32_t i, int32_t j) {
    return (i >= 0 && i < p.Length()) ? Cell(p[i], j) : nullptr;
}
template <class T> T* Cell(StoreArray<StoreArray<StoreArray<T>>>& p, int32_t i, int32_t j, int32_t k) {
    return (i >= 0 && i < p.Length()) ? Cell(p[i], j, k) : nullptr;
}
template <class T, int R> T* CellAt(Pool<T, R>& p, const int32_t* ix) {
    if constexpr (R == 1) return Cell(p, ix[0]);
    else if constexpr (R == 2) return Cell(p, ix[0], ix[1]);
    else return Cell(p, ix[0], ix[1], ix[2]);
}

// Lengths of a pool per dimension (rows all have one length).
template <class A> void Lengths(A& p, int32_t* out, int rank) {
    out[0] = p.Length();
    if (rank == 1) return;
    if constexpr (!std::is_arithmetic_v<std::remove_reference_t<decltype(p[0])>> &&
                  !std::is_same_v<std::remove_reference_t<decltype(p[0])>, StoreString>) {
        if (out[0] > 0) Lengths(p[0], out + 1, rank - 1);
        else for (int d = 1; d < rank; ++d) out[d] = 0;
    }
}

// Gives every dimension its length, keeping elements; false (and the pool
// as it was) when the arena cannot hold it.
template <class T> bool SetLengths(StoreArray<T>& p, const int32_t* len) {
    return p.TrySetLength(len[0]);
}
template <class T> bool SetLengths(StoreArray<StoreArray<T>>& p, const int32_t* len) {
    if (!p.TrySetLength(len[0])) return false;
    for (int32_t i = 0; i < len[0]; ++i)
        if (!SetLengths(p[i], len + 1)) return false;
    return true;
}
// A 3-dimension pool holds its rows (the third dimension) only where an
// array's cells lie, and row [0][0], whose length is the pool's third
// length: the others stay empty references until an array covers them, so
// that a pool at its start capacity takes the memory of its two reference
// levels only. The rows it holds have the pool's length.
template <class T> bool SetLengths(StoreArray<StoreArray<StoreArray<T>>>& p, const int32_t* len) {
    if (!p.TrySetLength(len[0])) return false;
    for (int32_t i = 0; i < len[0]; ++i) {
        StoreArray<StoreArray<T>>& plane = p[i];
        if (!plane.TrySetLength(len[1])) return false;
        for (int32_t j = 0; j < len[1]; ++j) {
            StoreArray<T>& row = plane[j];
            if ((row.Assigned() || (i == 0 && j == 0)) && !row.TrySetLength(len[2])) return false;
        }
    }
    return true;
}

// Gives the rows [lo[0]..hi[0]][lo[1]..hi[1]] of a 3-dimension pool that
// are still empty the pool's third length; false when the arena cannot.
// Pools of fewer dimensions hold every row already.
template <class A> bool HoldRows(A&, const int64_t*, const int64_t*) { return true; }
template <class T> bool HoldRows(StoreArray<StoreArray<StoreArray<T>>>& p, const int64_t* lo, const int64_t* hi) {
    if (p.Length() == 0 || p[0].Length() == 0) return true;
    const int32_t n = p[0][0].Length();
    for (int64_t i = std::max<int64_t>(lo[0], 0); i <= hi[0] && i < p.Length(); ++i) {
        StoreArray<StoreArray<T>>& plane = p[int32_t(i)];
        for (int64_t j = std::max<int64_t>(lo[1], 0); j <= hi[1] && j < plane.Length(); ++j)
            if (!plane[int32_t(j)].Assigned() && !plane[int32_t(j)].TrySetLength(n)) return false;
    }
    return true;
}

template <class T, int R> bool ResizePool(Pool<T, R>& p, const int32_t* want) {
    int32_t old[3] = {0, 0, 0};
    Lengths(p, old, R);
    // Grow first (may fail), then cut (never fails), so that a failure can
    // go back to the old lengths.
    int32_t grow[3];
    bool cut = false;
    for (int d = 0; d < R; ++d) {
        grow[d] = std::max(old[d], want[d]);
        cut = cut || want[d] < old[d];
    }
    if (!SetLengths(p, grow)) {
        SetLengths(p, old);
        return false;
    }
    if (cut) SetLengths(p, want);
    return true;
}

// ---- Moving and clearing cells ---------------------------------------------------

template <class T> void Zero(T& c) {
    if constexpr (std::is_same_v<T, StoreString>) c.Clear(); else c = T();
}
template <class T> void MoveCell(T* dst, T* src) {
    if constexpr (std::is_same_v<T, StoreString>) {
        if (dst == src) return;
        dst->Clear();
        std::memcpy(static_cast<void*>(dst), static_cast<const void*>(src), sizeof(T));
        std::memset(static_cast<void*>(src), 0, sizeof(T));
    } else {
        *dst = *src;
    }
}

// Calls f(ix) for every index tuple of the block lo[d] .. hi[d] (included),
// in ascending order.
template <int R, class F> void ForBlock(const int64_t* lo, const int64_t* hi, F&& f) {
    int32_t ix[3] = {0, 0, 0};
    for (int64_t i = lo[0]; i <= hi[0]; ++i) {
        ix[0] = int32_t(i);
        if constexpr (R == 1) f(ix);
        else for (int64_t j = lo[1]; j <= hi[1]; ++j) {
            ix[1] = int32_t(j);
            if constexpr (R == 2) f(ix);
            else for (int64_t k = lo[2]; k <= hi[2]; ++k) { ix[2] = int32_t(k); f(ix); }
        }
    }
}

template <class T, int R> void ClearBlock(const int64_t* lo, const int64_t* hi) {
    Pool<T, R>& p = ThePool<T, R>();
    ForBlock<R>(lo, hi, [&](const int32_t* ix) { if (T* c = CellAt<T, R>(p, ix)) Zero(*c); });
}

// ---- Declaration ---------------------------------------------------------------

bool Refuse() {
    Erreur_Execution(39);
    return false;
}

void CreatePool(int rank, int elt);

template <class T, int R> bool Declare(const QString& name, const int32_t* sizes) {
    constexpr int elt = EltOf<T>;
    int64_t count = 1;
    for (int d = 0; d < R; ++d) {
        if (sizes[d] < -1) return Refuse();
        count *= int64_t(sizes[d]) + 1;
    }
    if (count > INT32_MAX) return Refuse();

    // Bases by the placement rule.
    int64_t base[3], high[3];
    const int32_t last = std::min(Nbre_Variables, Table_Variables.Length());
    for (int d = 0; d < R; ++d) {
        int64_t sum = 0;
        for (int32_t e = 1; e < last; ++e) sum += Extent(Table_Variables[e], elt, d);
        base[d] = 1 + sum;
        high[d] = base[d] + sizes[d];
        if (base[d] < 1 || high[d] + 2 > INT32_MAX) return Refuse();
    }

    if (!*CreationFlags[R - 1][elt]) CreatePool(R, elt);
    Pool<T, R>& pool = ThePool<T, R>();

    // Capacities and lengths by the growth rule.
    int32_t cap[3], len[3] = {0, 0, 0};
    for (int d = 0; d < R; ++d) cap[d] = Cap(R, elt, d);
    Lengths(pool, len, R);
    bool all = true, any = false;
    for (int d = 0; d < R; ++d) all = all && high[d] + 1 >= cap[d];
    if (R == 1 || all) {
        if (all) {
            for (int d = 0; d < R; ++d) cap[d] = int32_t(high[d]);
            any = true;
        }
    } else {
        for (int d = 0; d < R; ++d)
            if (high[d] >= cap[d]) { cap[d] = int32_t(high[d]); any = true; }
    }
    int32_t want[3];
    for (int d = 0; d < R; ++d) {
        want[d] = any ? cap[d] + 2 : len[d];
        want[d] = std::max<int32_t>(want[d], int32_t(high[d]) + 2); // room for the cleared block
    }
    // A pool beyond what the arena can ever hold is refused before any of it
    // is allocated.
    int64_t bytes = sizeof(T);
    for (int d = 0; d < R; ++d) bytes *= want[d];
    if (bytes > int64_t(plat::ArenaMaxBlock)) return Refuse();
    bool same = true;
    for (int d = 0; d < R; ++d) same = same && want[d] == len[d];
    if (!same && !ResizePool<T, R>(pool, want)) return Refuse();
    for (int d = 0; d < R; ++d) Cap(R, elt, d) = cap[d];
    {
        int64_t cleared[3];
        for (int d = 0; d < R; ++d) cleared[d] = high[d] + 1;
        if (!HoldRows(pool, base, cleared)) return Refuse();
    }

    // The entry.
    Agrandit_Table_Variables();
    Tableau_Variables& e = Table_Variables[Nbre_Variables];
    e.Var_Nom.Set(rtl::UpperCase(name));
    e.Var_Typ = TypeCode(elt, R);
    const int setDims = R == 3 ? 3 : 2; // a 1- or 2-dimension array leaves the third extents
    for (int d = 0; d < setDims; ++d)
        for (int t = 0; t < 3; ++t) Extent(e, t, d) = 0;
    for (int d = 0; d < R; ++d) {
        Extent(e, elt, d) = sizes[d] + 1;
        Base(e, elt, d) = int32_t(base[d]);
    }
    int64_t clearHigh[3];
    for (int d = 0; d < R; ++d) clearHigh[d] = high[d] + 1;
    ClearBlock<T, R>(base, clearHigh);
    vars::Index_Ajoute(Nbre_Variables);
    ++Nbre_Variables;
    return true;
}

// ---- Access ------------------------------------------------------------------

void IndexError() {
    Erreur_Evaluation = 1;
    Texte_Erreur_Evaluation = Langue == 2 ? QStringLiteral("Dépassement d'indice") : QStringLiteral("Index overflow");
}

// The cell of element ix of entry e when e is an array of this kind and every
// index is in range; nullptr otherwise.
template <class T, int R> T* ElementOf(int32_t e, const int32_t* ix) {
    if (e <= 0 || e >= Table_Variables.Length()) return nullptr;
    Tableau_Variables& v = Table_Variables[e];
    constexpr int elt = EltOf<T>;
    if (v.Var_Typ != TypeCode(elt, R)) return nullptr;
    int32_t at[3];
    for (int d = 0; d < R; ++d) {
        if (ix[d] < 0 || ix[d] >= Extent(v, elt, d)) return nullptr;
        at[d] = Base(v, elt, d) + ix[d];
    }
    return CellAt<T, R>(ThePool<T, R>(), at);
}

template <class T, int R> T* Lookup(const QString& name, const int32_t* ix, bool& found) {
    const int32_t e = vars::Trouve(name);
    found = e != 0;
    if (!found) return nullptr;
    T* c = ElementOf<T, R>(e, ix);
    if (!c) IndexError();
    return c;
}

template <class T, int R> auto Read(const QString& name, const int32_t* ix) {
    bool found;
    T* c = Lookup<T, R>(name, ix, found);
    if constexpr (std::is_same_v<T, StoreString>) return c ? c->ToQString() : QString();
    else return c ? *c : T();
}

template <class T, int R> auto ReadAt(int32_t e, const int32_t* ix) {
    T* c = ElementOf<T, R>(e, ix);
    if (!c) IndexError();
    if constexpr (std::is_same_v<T, StoreString>) return c ? c->ToQString() : QString();
    else return c ? *c : T();
}

template <class T> auto ReadAtRank(int32_t e, int rang, const int32_t* ix) {
    return rang == 1 ? ReadAt<T, 1>(e, ix) : rang == 2 ? ReadAt<T, 2>(e, ix) : ReadAt<T, 3>(e, ix);
}

template <class T, int R> int32_t Address(const QString& name, const int32_t* ix) {
    bool found;
    T* c = Lookup<T, R>(name, ix, found);
    if (!c) return 0;
    if constexpr (std::is_same_v<T, StoreString>) return int32_t(c->Reference());
    else return int32_t(plat::ArenaAddress(c));
}

template <class T, int R, class V> void Write(int32_t index, const int32_t* ix, const V& value) {
    if (T* c = ElementOf<T, R>(index, ix)) {
        if constexpr (std::is_same_v<T, StoreString>) c->Set(value); else *c = value;
    }
}

// ---- Pool creation -----------------------------------------------------------------

template <class T, int R> void CreateTyped() {
    constexpr int elt = EltOf<T>;
    int32_t want[3];
    for (int d = 0; d < R; ++d) want[d] = Cap(R, elt, d) + 1;
    if (ResizePool<T, R>(ThePool<T, R>(), want)) *CreationFlags[R - 1][elt] = true;
}

void CreatePool(int rank, int elt) {
    switch (3 * (rank - 1) + elt) {
    case 0: CreateTyped<int32_t, 1>(); break;
    case 1: CreateTyped<StoreString, 1>(); break;
    case 2: CreateTyped<double, 1>(); break;
    case 3: CreateTyped<int32_t, 2>(); break;
    case 4: CreateTyped<StoreString, 2>(); break;
    case 5: CreateTyped<double, 2>(); break;
    case 6: CreateTyped<int32_t, 3>(); break;
    case 7: CreateTyped<StoreString, 3>(); break;
    case 8: CreateTyped<double, 3>(); break;
    }
}

// ---- Freeing -------------------------------------------------------------------

// Moves every array of this pool declared after entry a down by a's extents
// (of element type elt, in the pool's dimensions).
template <class T, int R> void Shift(int32_t a, const int32_t* shift) {
    constexpr int elt = EltOf<T>;
    bool none = true;
    for (int d = 0; d < R; ++d) none = none && shift[d] == 0;
    if (none) return;
    Pool<T, R>& p = ThePool<T, R>();
    const int32_t last = std::min(Nbre_Variables, Table_Variables.Length());
    for (int32_t k = a + 1; k < last; ++k) {
        Tableau_Variables& v = Table_Variables[k];
        if (v.Var_Typ != TypeCode(elt, R)) continue;
        int64_t lo[3], hi[3];
        for (int d = 0; d < R; ++d) { lo[d] = 0; hi[d] = int64_t(Extent(v, elt, d)) - 1; }
        int32_t from[3];
        for (int d = 0; d < R; ++d) from[d] = Base(v, elt, d);
        {
            int64_t to[3], toHigh[3];
            for (int d = 0; d < R; ++d) { to[d] = int64_t(from[d]) - shift[d]; toHigh[d] = to[d] + hi[d]; }
            // A row that cannot be had leaves the cells moved there out:
            // only when the arena is exhausted.
            HoldRows(p, to, toHigh);
        }
        ForBlock<R>(lo, hi, [&](const int32_t* ix) {
            int32_t s[3], t[3];
            for (int d = 0; d < R; ++d) { s[d] = from[d] + ix[d]; t[d] = s[d] - shift[d]; }
            T* src = CellAt<T, R>(p, s);
            T* dst = CellAt<T, R>(p, t);
            if (src && dst) MoveCell(dst, src);
            else if (dst) Zero(*dst);
        });
        for (int d = 0; d < R; ++d) Base(v, elt, d) = from[d] - shift[d];
    }
}

template <class T, int R> void ClearArray(Tableau_Variables& v) {
    constexpr int elt = EltOf<T>;
    int64_t lo[3], hi[3];
    for (int d = 0; d < R; ++d) {
        lo[d] = Base(v, elt, d);
        hi[d] = lo[d] + int64_t(Extent(v, elt, d)) - 1;
    }
    ClearBlock<T, R>(lo, hi);
}

template <class T> void ShiftAll(int32_t a, Tableau_Variables& v) {
    constexpr int elt = EltOf<T>;
    int32_t s[3];
    for (int d = 0; d < 3; ++d) s[d] = std::max(Extent(v, elt, d), 0);
    Shift<T, 1>(a, s);
    Shift<T, 2>(a, s);
    Shift<T, 3>(a, s);
}

} // namespace

// ---- Public routines -----------------------------------------------------------------

void TForm1::Create_Dyn_Tab_Int1() { if (!Dyn_Tab_Int1_Cree) CreatePool(1, 0); }
void TForm1::Create_Dyn_Tab_String1() { if (!Dyn_Tab_String1_Cree) CreatePool(1, 1); }
void TForm1::Create_Dyn_Tab_Real1() { if (!Dyn_Tab_Real1_Cree) CreatePool(1, 2); }
void TForm1::Create_Dyn_Tab_Int2() { if (!Dyn_Tab_Int2_Cree) CreatePool(2, 0); }
void TForm1::Create_Dyn_Tab_String2() { if (!Dyn_Tab_String2_Cree) CreatePool(2, 1); }
void TForm1::Create_Dyn_Tab_Real2() { if (!Dyn_Tab_Real2_Cree) CreatePool(2, 2); }
void TForm1::Create_Dyn_Tab_Int3() { if (!Dyn_Tab_Int3_Cree) CreatePool(3, 0); }
void TForm1::Create_Dyn_Tab_String3() { if (!Dyn_Tab_String3_Cree) CreatePool(3, 1); }
void TForm1::Create_Dyn_Tab_Real3() { if (!Dyn_Tab_Real3_Cree) CreatePool(3, 2); }

#define TOLVANE_ARRAY_FAMILY(Suffix, T, V, R)                                                   \
    bool Declare_Tableau_##Suffix(const QString& name, TOLVANE_SIZES_##R) {                     \
        const int32_t s[3] = {TOLVANE_ARGS_##R(n, m, p)};                                       \
        return Declare<T, R>(name, s);                                                          \
    }                                                                                           \
    auto Valeur_Tableau_##Suffix(const QString& name, TOLVANE_INDICES_##R) -> V {               \
        const int32_t ix[3] = {TOLVANE_ARGS_##R(i, j, k)};                                      \
        return Read<T, R>(name, ix);                                                            \
    }                                                                                           \
    int32_t Adresse_Tableau_##Suffix(const QString& name, TOLVANE_INDICES_##R) {                \
        const int32_t ix[3] = {TOLVANE_ARGS_##R(i, j, k)};                                      \
        return Address<T, R>(name, ix);                                                         \
    }

#define TOLVANE_SIZES_1 int32_t n
#define TOLVANE_SIZES_2 int32_t n, int32_t m
#define TOLVANE_SIZES_3 int32_t n, int32_t m, int32_t p
#define TOLVANE_INDICES_1 int32_t i
#define TOLVANE_INDICES_2 int32_t i, int32_t j
#define TOLVANE_INDICES_3 int32_t i, int32_t j, int32_t k
#define TOLVANE_ARGS_1(a, b, c) a, 0, 0
#define TOLVANE_ARGS_2(a, b, c) a, b, 0
#define TOLVANE_ARGS_3(a, b, c) a, b, c

TOLVANE_ARRAY_FAMILY(Int1, int32_t, int32_t, 1)
TOLVANE_ARRAY_FAMILY(String1, StoreString, QString, 1)
TOLVANE_ARRAY_FAMILY(Real1, double, double, 1)
TOLVANE_ARRAY_FAMILY(Int2, int32_t, int32_t, 2)
TOLVANE_ARRAY_FAMILY(String2, StoreString, QString, 2)
TOLVANE_ARRAY_FAMILY(Real2, double, double, 2)
TOLVANE_ARRAY_FAMILY(Int3, int32_t, int32_t, 3)
TOLVANE_ARRAY_FAMILY(String3, StoreString, QString, 3)
TOLVANE_ARRAY_FAMILY(Real3, double, double, 3)

int32_t Valeur_Element_Int_Rangs(int32_t e, int rang, const int32_t* ix) { return ReadAtRank<int32_t>(e, rang, ix); }
QString Valeur_Element_String_Rangs(int32_t e, int rang, const int32_t* ix) { return ReadAtRank<StoreString>(e, rang, ix); }
double Valeur_Element_Real_Rangs(int32_t e, int rang, const int32_t* ix) { return ReadAtRank<double>(e, rang, ix); }

void Affecte_Tableau_Int2(int32_t index, int32_t i, int32_t j, int32_t value) { const int32_t ix[3] = {i, j}; Write<int32_t, 2>(index, ix, value); }
void Affecte_Tableau_String2(int32_t index, int32_t i, int32_t j, const QString& value) { const int32_t ix[3] = {i, j}; Write<StoreString, 2>(index, ix, value); }
void Affecte_Tableau_Real2(int32_t index, int32_t i, int32_t j, double value) { const int32_t ix[3] = {i, j}; Write<double, 2>(index, ix, value); }
void Affecte_Tableau_Int3(int32_t index, int32_t i, int32_t j, int32_t k, int32_t value) { const int32_t ix[3] = {i, j, k}; Write<int32_t, 3>(index, ix, value); }
void Affecte_Tableau_String3(int32_t index, int32_t i, int32_t j, int32_t k, const QString& value) { const int32_t ix[3] = {i, j, k}; Write<StoreString, 3>(index, ix, value); }
void Affecte_Tableau_Real3(int32_t index, int32_t i, int32_t j, int32_t k, double value) { const int32_t ix[3] = {i, j, k}; Write<double, 3>(index, ix, value); }

void Libere_Variable(int32_t a) {
    const int32_t last = std::min(Nbre_Variables, Table_Variables.Length());
    if (a <= 0 || a >= last) return;
    Tableau_Variables& v = Table_Variables[a];
    switch (v.Var_Typ) {
    case VT_Int1: ClearArray<int32_t, 1>(v); break;
    case VT_String1: ClearArray<StoreString, 1>(v); break;
    case VT_Real1: ClearArray<double, 1>(v); break;
    case VT_Int2: ClearArray<int32_t, 2>(v); break;
    case VT_String2: ClearArray<StoreString, 2>(v); break;
    case VT_Real2: ClearArray<double, 2>(v); break;
    case VT_Int3: ClearArray<int32_t, 3>(v); break;
    case VT_String3: ClearArray<StoreString, 3>(v); break;
    case VT_Real3: ClearArray<double, 3>(v); break;
    default: break;
    }
    // Keep every later array at the base the placement rule gives it.
    ShiftAll<int32_t>(a, v);
    ShiftAll<StoreString>(a, v);
    ShiftAll<double>(a, v);

    vars::Index_Retire(a);
    StoreRelease(v);
    std::memmove(static_cast<void*>(&Table_Variables[a]), static_cast<const void*>(&Table_Variables[a + 1]),
                 size_t(last - 1 - a) * sizeof(Tableau_Variables));
    // The slot left behind keeps a copy of the last entry's fields but owns
    // no string.
    Tableau_Variables& tail = Table_Variables[last - 1];
    std::memset(static_cast<void*>(&tail.Var_Nom), 0, 4);
    std::memset(static_cast<void*>(&tail.Var_Rng), 0, 4);
    std::memset(static_cast<void*>(&tail.Var_Str), 0, 4);
    --Nbre_Variables;
}

int32_t Adresse_Bloc_Variables() {
    vars::Bloc_Variables& b = vars::Bloc();
    b.Adresses[0] = int32_t(plat::ArenaAddress(&b));
    const void* order[9] = {&b.Int1, &b.Real1, &b.String1, &b.Int2, &b.Real2, &b.String2, &b.Int3, &b.Real3, &b.String3};
    for (int i = 0; i < 9; ++i) b.Adresses[i + 1] = int32_t(plat::ArenaAddress(order[i]));
    return b.Adresses[0];
}
