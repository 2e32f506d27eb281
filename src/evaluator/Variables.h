// The variable store: the table of every variable of a running program, the
// nine pools that hold array elements, and the routines that declare, look
// up, read, write, address and free variables.
//
// Everything lives in the arena below 2 GiB, laid out as user libraries see
// it: an entry is 104 bytes (offsets below), strings and arrays are 32-bit
// references (evaluator/VariablesStore.h). Code outside this unit reads
// entries (Var_Nom, Var_Typ ...) but changes them only through the routines
// declared here.
//
// Names are matched after upper-casing the ASCII letters; a name is looked up
// with the running SUB's prefix ("S!NAME"), then the running FNC's, then as
// a global; the first declared entry of a name wins.
#pragma once
#include "core/Form1.h"
#include "evaluator/VariablesStore.h"
#include <QString>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

// Type codes of Var_Typ.
enum : int32_t {
    VT_Int = 1, VT_String = 2, VT_Real = 3,
    VT_Int1 = 4, VT_String1 = 5, VT_Real1 = 6,
    VT_Int2 = 7, VT_String2 = 8, VT_Real2 = 9,
    VT_Int3 = 10, VT_String3 = 11, VT_Real3 = 12,
};

struct Tableau_Variables {
    StoreString Var_Nom;        //   0 name, upper case
    int32_t Var_Typ;            //   4 type code 1..12, 0 when cleared
    StoreString Var_Rng;        //   8 set by no routine
    int32_t Var_Int;            //  12 value of an integer scalar
    StoreString Var_Str;        //  16 value of a string scalar
    int32_t Var_Unused;         //  20
    double Var_Rel;             //  24 value of a real scalar
    int32_t Tab_Var_Int;        //  32 base of dimension 1 (integer arrays)
    int32_t Tab_Var_Str;        //  36
    int32_t Tab_Var_Rel;        //  40
    int32_t Tab_Var_Int2;       //  44 base of dimension 2
    int32_t Tab_Var_Str2;       //  48
    int32_t Tab_Var_Rel2;       //  52
    int32_t Tab_Var_Int3;       //  56 base of dimension 3
    int32_t Tab_Var_Str3;       //  60
    int32_t Tab_Var_Rel3;       //  64
    int32_t Tab_Max_Int;        //  68 extent (declared size + 1) of dimension 1
    int32_t Tab_Max_Str;        //  72
    int32_t Tab_Max_Rel;        //  76
    int32_t Tab_Max_Int2;       //  80 extent of dimension 2
    int32_t Tab_Max_Str2;       //  84
    int32_t Tab_Max_Rel2;       //  88
    int32_t Tab_Max_Int3;       //  92 extent of dimension 3
    int32_t Tab_Max_Str3;       //  96
    int32_t Tab_Max_Rel3;       // 100
};
static_assert(sizeof(Tableau_Variables) == 104);
static_assert(offsetof(Tableau_Variables, Var_Rel) == 24);
static_assert(offsetof(Tableau_Variables, Tab_Max_Rel3) == 100);

inline void StoreRelease(Tableau_Variables& e) noexcept {
    e.Var_Nom.Clear(); e.Var_Rng.Clear(); e.Var_Str.Clear();
}

// The table: entry 0 never used; entries 1 .. Nbre_Variables - 1 declared.
// The table reference, the count, the directory and the nine pool
// references stand in one block of the arena (Adresse_Bloc_Variables), so
// these names are references into it.
extern StoreArray<Tableau_Variables>& Table_Variables;
extern int32_t& Nbre_Variables;
// The directory of the block: [0] the block, [1..9] the addresses of the
// pool references (integer, real, string for 1, 2 and 3 dimensions).
extern int32_t (&Adresses_Tableaux)[10];

// The nine pools of array elements.
extern StoreArray<int32_t>& Dyn_Tab_Int1;
extern StoreArray<StoreString>& Dyn_Tab_String1;
extern StoreArray<double>& Dyn_Tab_Real1;
extern StoreArray<StoreArray<int32_t>>& Dyn_Tab_Int2;
extern StoreArray<StoreArray<StoreString>>& Dyn_Tab_String2;
extern StoreArray<StoreArray<double>>& Dyn_Tab_Real2;
extern StoreArray<StoreArray<StoreArray<int32_t>>>& Dyn_Tab_Int3;
extern StoreArray<StoreArray<StoreArray<StoreString>>>& Dyn_Tab_String3;
extern StoreArray<StoreArray<StoreArray<double>>>& Dyn_Tab_Real3;
// A pool was sized in the current run (cleared by the reset).
extern bool Dyn_Tab_Int1_Cree, Dyn_Tab_String1_Cree, Dyn_Tab_Real1_Cree;
extern bool Dyn_Tab_Int2_Cree, Dyn_Tab_String2_Cree, Dyn_Tab_Real2_Cree;
extern bool Dyn_Tab_Int3_Cree, Dyn_Tab_String3_Cree, Dyn_Tab_Real3_Cree;
// Clears the nine creation flags (the reset's last step).
void Efface_Drapeaux_Dyn_Tab();

// ---- Element cells ---------------------------------------------------------

namespace vars {

// Element types: 0 integer, 1 string, 2 real (the order of the entry's fields).
template <class T>
constexpr int EltOf = std::is_same_v<T, int32_t> ? 0 : std::is_same_v<T, StoreString> ? 1 : 2;

// Base and extent fields of element type elt, dimension d (0..2). The entry
// keeps them as two runs of nine, dimension-major.
inline int32_t& Base(Tableau_Variables& e, int elt, int d) {
    return *reinterpret_cast<int32_t*>(reinterpret_cast<char*>(&e) + offsetof(Tableau_Variables, Tab_Var_Int) + 4 * (3 * d + elt));
}
inline int32_t& Extent(Tableau_Variables& e, int elt, int d) {
    return *reinterpret_cast<int32_t*>(reinterpret_cast<char*>(&e) + offsetof(Tableau_Variables, Tab_Max_Int) + 4 * (3 * d + elt));
}

template <class T> StoreArray<T>& Pool1();
template <> inline StoreArray<int32_t>& Pool1<int32_t>() { return Dyn_Tab_Int1; }
template <> inline StoreArray<StoreString>& Pool1<StoreString>() { return Dyn_Tab_String1; }
template <> inline StoreArray<double>& Pool1<double>() { return Dyn_Tab_Real1; }

// The cell of element i of entry e when e is a one-dimension array of
// element type T and i is in range; nullptr otherwise.
template <class T> [[gnu::always_inline]] inline T* Element1(int32_t e, int32_t i) {
    if (e <= 0 || e >= Table_Variables.Length()) return nullptr;
    Tableau_Variables& v = Table_Variables[e];
    constexpr int elt = EltOf<T>;
    if (v.Var_Typ != VT_Int1 + elt || i < 0 || i >= Extent(v, elt, 0)) return nullptr;
    const int32_t at = Base(v, elt, 0) + i;
    StoreArray<T>& p = Pool1<T>();
    return (at >= 0 && at < p.Length()) ? &p[at] : nullptr;
}

} // namespace vars

// ---- Table and scalars -----------------------------------------------------

// Sizes Table_Variables to Form1->NB_VAR + 1 entries (entries above are
// dropped, new ones zero). Called by TForm1::Dimensionne_Tableaux_Dynamiques.
void Dimensionne_Table_Variables();
// Nbre_Variables := 1; names, types and scalar values of entries 1..NB_VAR
// cleared; bases and extents kept.
void Init_Table_Variables();
// Grows the table when Nbre_Variables >= NB_VAR; always true.
bool Agrandit_Table_Variables();
// Append a scalar entry named name (upper-cased) with a zero value; true.
bool Declare_Variable_Int(const QString& name);
bool Declare_Variable_String(const QString& name);
bool Declare_Variable_Real(const QString& name);

// The name is a valid variable name.
bool Syntaxe_Variable(const QString& name);

// Scoped lookup; true with the entry's index when found.
bool Cherche_Variable(const QString& name, int32_t& index);

namespace vars { extern uint64_t generation; }
// Changes with every change of the table's names: a declaration, a removal,
// the table cut or cleared (never 0).
inline uint64_t Generation_Variables() { return vars::generation; }

// A lookup that one place of a program keeps for its one name: the entry
// found stays the answer while the table's names (Generation_Variables) and
// the scope (running SUB and FNC, their names) are those it was found with.
struct Recherche_Variable {
    uint64_t generation = 0;   // 0: nothing kept
    uint64_t globale = 0;      // generation when found with no SUB or FNC running, else 0
    int32_t index = 0;
    bool sub = false, fnc = false;
    QString subName, fncName;
    // The scoped names the lookup tries first, hashed when first needed.
    bool cles = false;
    uint64_t cleSub = 0, cleFnc = 0;
};
// Cherche_Variable, answered from memo while it holds (memo refreshed when
// not); a name not found is looked up again every time. A memo serves one
// name only.
bool Cherche_Variable_Retenue(const QString& name, int32_t& index, Recherche_Variable& memo);
// The same, the commonest case answered here: a global name kept in this
// generation of the table while no SUB or FNC runs.
inline bool Cherche_Variable(const QString& name, int32_t& index, Recherche_Variable& memo) {
    if (memo.globale == vars::generation && (!Form1 || (!Form1->SUB_Execution && !Form1->FNC_Execution))) {
        index = memo.index;
        return true;
    }
    return Cherche_Variable_Retenue(name, index, memo);
}

// The entries added since generation depuis (Generation_Variables) whose
// name begins with prefixe and "!", where they stand now, highest first;
// false when the changes since then are no longer known.
bool Entrees_Ajoutees_Depuis(uint64_t depuis, const QString& prefixe, std::vector<int32_t>& entrees);

bool Is_Variable(const QString& name);
// Var_Typ of the entry found, 0 when none.
int32_t Type_Variable(const QString& name);
// Only the running SUB's (FNC's) own entry, name taken exactly as given.
bool Cherche_Variable_SUB(const QString& name, int32_t& index);
bool Cherche_Variable_FNC(const QString& name, int32_t& index);
// The name (upper-cased) is a parameter of Table_Sub[routine] (Table_Fnc).
bool Is_Parametre_SUB(const QString& name, int32_t routine);
bool Is_Parametre_FNC(const QString& name, int32_t routine);

// The array exists with that number of dimensions and every index lies in
// 0 .. its declared size.
bool Controle_Indice1(const QString& name, int32_t i);
bool Controle_Indice2(const QString& name, int32_t i, int32_t j);
bool Controle_Indice3(const QString& name, int32_t i, int32_t j, int32_t k);
// The same checks on the array at table index e (0: none), rang indices.
bool Controle_Indices_Rangs(int32_t e, int rang, const int32_t* ix);
// The same, a one-dimension array checked here.
inline bool Controle_Indices(int32_t e, int rang, const int32_t* ix) {
    if (rang == 1 && e) {
        Tableau_Variables& v = Table_Variables[e];
        if (const int elt = v.Var_Typ - VT_Int1; elt >= 0 && elt < 3)
            return ix[0] >= 0 && ix[0] < vars::Extent(v, elt, 0);
    }
    return Controle_Indices_Rangs(e, rang, ix);
}

// Readers of scalars. The string and real readers answer the system
// variables first (evaluator/SystemVariables.h).
int32_t Valeur_Variable_Int(const QString& name);
QString Valeur_Variable_String(const QString& name);
double Valeur_Variable_Real(const QString& name);

// Writers of scalars, by table index (an index outside the table writes
// nothing).
inline bool Entree_Valide(int32_t index) { return index > 0 && index < Table_Variables.Length(); }
inline void Affecte_Variable_Int(int32_t index, int32_t value) {
    if (Entree_Valide(index)) Table_Variables[index].Var_Int = value;
}
inline void Affecte_Variable_String(int32_t index, const QString& value) {
    if (Entree_Valide(index)) Table_Variables[index].Var_Str.Set(value);
}
inline void Affecte_Variable_Real(int32_t index, double value) {
    if (Entree_Valide(index)) Table_Variables[index].Var_Rel = value;
}

// Addresses for user libraries: of Var_Int / Var_Rel, or the string
// reference held in Var_Str; 0 when not found (or the empty string).
int32_t Adresse_Variable_Int(const QString& name);
int32_t Adresse_Variable_String(const QString& name);
int32_t Adresse_Variable_Real(const QString& name);

// ---- Arrays ----------------------------------------------------------------

// Declarers: n, m, p are the declared sizes (indices 0..n). True when
// declared. A size below -1, a count of elements beyond 32 bits or a pool
// that cannot be allocated is refused: run-time error 39 is raised through
// Erreur_Execution and the result is false (nothing declared).
bool Declare_Tableau_Int1(const QString& name, int32_t n);
bool Declare_Tableau_String1(const QString& name, int32_t n);
bool Declare_Tableau_Real1(const QString& name, int32_t n);
bool Declare_Tableau_Int2(const QString& name, int32_t n, int32_t m);
bool Declare_Tableau_String2(const QString& name, int32_t n, int32_t m);
bool Declare_Tableau_Real2(const QString& name, int32_t n, int32_t m);
bool Declare_Tableau_Int3(const QString& name, int32_t n, int32_t m, int32_t p);
bool Declare_Tableau_String3(const QString& name, int32_t n, int32_t m, int32_t p);
bool Declare_Tableau_Real3(const QString& name, int32_t n, int32_t m, int32_t p);

// Element readers: the element; an index out of range sets Erreur_Evaluation
// with "Index overflow" and gives 0 / "" / 0.0; an unknown name gives the
// empty value without an error.
int32_t Valeur_Tableau_Int1(const QString& name, int32_t i);
QString Valeur_Tableau_String1(const QString& name, int32_t i);
double Valeur_Tableau_Real1(const QString& name, int32_t i);
int32_t Valeur_Tableau_Int2(const QString& name, int32_t i, int32_t j);
QString Valeur_Tableau_String2(const QString& name, int32_t i, int32_t j);
double Valeur_Tableau_Real2(const QString& name, int32_t i, int32_t j);
int32_t Valeur_Tableau_Int3(const QString& name, int32_t i, int32_t j, int32_t k);
QString Valeur_Tableau_String3(const QString& name, int32_t i, int32_t j, int32_t k);
double Valeur_Tableau_Real3(const QString& name, int32_t i, int32_t j, int32_t k);
// The readers above on the array at table index e, rang indices (the
// index found for the name by Cherche_Variable).
int32_t Valeur_Element_Int_Rangs(int32_t e, int rang, const int32_t* ix);
QString Valeur_Element_String_Rangs(int32_t e, int rang, const int32_t* ix);
double Valeur_Element_Real_Rangs(int32_t e, int rang, const int32_t* ix);
// The same, an element of a one-dimension array read here.
inline int32_t Valeur_Element_Int(int32_t e, int rang, const int32_t* ix) {
    if (rang == 1)
        if (const int32_t* c = vars::Element1<int32_t>(e, ix[0])) return *c;
    return Valeur_Element_Int_Rangs(e, rang, ix);
}
inline QString Valeur_Element_String(int32_t e, int rang, const int32_t* ix) {
    if (rang == 1)
        if (const StoreString* c = vars::Element1<StoreString>(e, ix[0])) return c->ToQString();
    return Valeur_Element_String_Rangs(e, rang, ix);
}
inline double Valeur_Element_Real(int32_t e, int rang, const int32_t* ix) {
    if (rang == 1)
        if (const double* c = vars::Element1<double>(e, ix[0])) return *c;
    return Valeur_Element_Real_Rangs(e, rang, ix);
}

// Element addresses (the string members: the element's string reference);
// 0 on failure, with the readers' error.
int32_t Adresse_Tableau_Int1(const QString& name, int32_t i);
int32_t Adresse_Tableau_String1(const QString& name, int32_t i);
int32_t Adresse_Tableau_Real1(const QString& name, int32_t i);
int32_t Adresse_Tableau_Int2(const QString& name, int32_t i, int32_t j);
int32_t Adresse_Tableau_String2(const QString& name, int32_t i, int32_t j);
int32_t Adresse_Tableau_Real2(const QString& name, int32_t i, int32_t j);
int32_t Adresse_Tableau_Int3(const QString& name, int32_t i, int32_t j, int32_t k);
int32_t Adresse_Tableau_String3(const QString& name, int32_t i, int32_t j, int32_t k);
int32_t Adresse_Tableau_Real3(const QString& name, int32_t i, int32_t j, int32_t k);

// Element writers, by table index and indices. Callers check the indices
// first; an index outside the array writes nothing.
inline void Affecte_Tableau_Int1(int32_t index, int32_t i, int32_t value) {
    if (int32_t* c = vars::Element1<int32_t>(index, i)) *c = value;
}
inline void Affecte_Tableau_String1(int32_t index, int32_t i, const QString& value) {
    if (StoreString* c = vars::Element1<StoreString>(index, i)) c->Set(value);
}
inline void Affecte_Tableau_Real1(int32_t index, int32_t i, double value) {
    if (double* c = vars::Element1<double>(index, i)) *c = value;
}
void Affecte_Tableau_Int2(int32_t index, int32_t i, int32_t j, int32_t value);
void Affecte_Tableau_String2(int32_t index, int32_t i, int32_t j, const QString& value);
void Affecte_Tableau_Real2(int32_t index, int32_t i, int32_t j, double value);
void Affecte_Tableau_Int3(int32_t index, int32_t i, int32_t j, int32_t k, int32_t value);
void Affecte_Tableau_String3(int32_t index, int32_t i, int32_t j, int32_t k, const QString& value);
void Affecte_Tableau_Real3(int32_t index, int32_t i, int32_t j, int32_t k, double value);

// Removes entry index: an array's elements leave its pool, later arrays keep
// their elements, later entries move down one place.
void Libere_Variable(int32_t index);

// True when the size bytes from address are bytes of values that a program
// may overwrite: an integer or real scalar, the elements of an integer or
// real array, the UTF-16 units of a string value (not its length word), or
// a region a user library registered. Never the table's references, the
// ADR_VARTAB block or the reference arrays of strings and dimensions.
bool Octets_De_Valeurs(uint32_t address, uint32_t size);

// The block that ADR_VARTAB gives: refreshes its directory and answers its
// address (a positive 32-bit value).
int32_t Adresse_Bloc_Variables();
