// The variable table: clearing, growth, scalar declarations, name checks,
// the scoped lookup and its index, index checks, and the scalar readers,
// writers and addresses.
#include "evaluator/Variables.h"
#include "evaluator/SystemVariables.h"
#include "evaluator/VariablesIndex.h"

#include "core/DNoyau.h"
#include "core/Form1.h"
#include "platform/Text.h"

#include <algorithm>
#include <functional>
#include <new>
#include <unordered_map>
#include <vector>

namespace vars {

Bloc_Variables& Bloc() {
    static Bloc_Variables* bloc = [] {
        auto* b = new (plat::ArenaAllocate(sizeof(Bloc_Variables))) Bloc_Variables();
        b->Nbre = 1;
        return b;
    }();
    return *bloc;
}

} // namespace vars

StoreArray<Tableau_Variables>& Table_Variables = vars::Bloc().Table;
int32_t& Nbre_Variables = vars::Bloc().Nbre;
int32_t (&Adresses_Tableaux)[10] = vars::Bloc().Adresses;

namespace vars {

// ---- Hashing and keys ------------------------------------------------------

uint64_t HashUpper(uint64_t h, const QString& s) {
    const char16_t* p = reinterpret_cast<const char16_t*>(s.constData());
    for (qsizetype i = 0, n = s.size(); i < n; ++i) h = HashUnit(h, UpperUnit(p[i]));
    return h;
}

uint64_t HashExact(uint64_t h, const QString& s) {
    const char16_t* p = reinterpret_cast<const char16_t*>(s.constData());
    for (qsizetype i = 0, n = s.size(); i < n; ++i) h = HashUnit(h, p[i]);
    return h;
}

static uint64_t HashUnits(const char16_t* p, int32_t n) {
    uint64_t h = HashStart;
    for (int32_t i = 0; i < n; ++i) h = HashUnit(h, p[i]);
    return h;
}

Cle Cle_Globale(const QString& name) {
    return Cle{nullptr, &name, true, HashUpper(HashStart, name)};
}

Cle Cle_Portee(const QString& prefix, const QString& name, bool upper) {
    uint64_t h = HashUnit(HashExact(HashStart, prefix), u'!');
    h = upper ? HashUpper(h, name) : HashExact(h, name);
    return Cle{&prefix, &name, upper, h};
}

static bool Egal(const StoreString& nom, const Cle& key) {
    const int32_t len = nom.Length();
    const char16_t* u = nom.Units();
    int32_t at = 0;
    if (key.prefix) {
        const int32_t pn = int32_t(key.prefix->size());
        if (len != pn + 1 + key.name->size()) return false;
        const char16_t* p = reinterpret_cast<const char16_t*>(key.prefix->constData());
        for (int32_t i = 0; i < pn; ++i)
            if (u[i] != p[i]) return false;
        if (u[pn] != u'!') return false;
        at = pn + 1;
    } else if (len != key.name->size()) {
        return false;
    }
    const char16_t* q = reinterpret_cast<const char16_t*>(key.name->constData());
    const int32_t qn = int32_t(key.name->size());
    if (key.upper) {
        for (int32_t i = 0; i < qn; ++i)
            if (u[at + i] != UpperUnit(q[i])) return false;
    } else {
        for (int32_t i = 0; i < qn; ++i)
            if (u[at + i] != q[i]) return false;
    }
    return true;
}

// ---- The index --------------------------------------------------------------

namespace {
struct Index {
    std::unordered_map<uint64_t, std::vector<int32_t>> buckets; // ascending entries
    std::vector<uint64_t> hashOf;                               // by entry, 0 unused
    std::vector<bool> present;
};
Index& Idx() {
    static Index* idx = new Index;
    return *idx;
}
} // namespace

// Generation_Variables: bumped by every change of the index below.
uint64_t generation = 1;

// The last changes of the table's names, entry g % kJournal for the change
// that made generation g: a kept lookup a few generations old is brought up
// to date from them instead of being done again (a routine's locals come and
// go at the end of the table at every call).
struct Changement {
    enum Sorte : uint8_t { Ajout, Retrait, Coupe, Vide } sorte = Vide;
    int32_t index = 0;  // the entry added or removed; the length cut to
    uint64_t hash = 0;  // an added name: the hash of its whole name
    uint64_t prefixe = 0; // and of its part before the first "!"
    bool portee = false; // an added name holds a "!" (a routine's own)
};
constexpr uint64_t kJournal = 64;
// A kept lookup is brought up to date over this many changes at most (a
// lookup done again costs about as much).
constexpr uint64_t kRattrapeMax = 16;
Changement journal[kJournal];

static void Note(const Changement& c) {
    ++generation;
    journal[generation % kJournal] = c;
}

// Takes entry index out of its bucket (indices of the others unchanged).
static void Detache(Index& x, int32_t index) {
    auto it = x.buckets.find(x.hashOf[size_t(index)]);
    if (it != x.buckets.end()) {
        std::erase(it->second, index);
        if (it->second.empty()) x.buckets.erase(it);
    }
    x.present[size_t(index)] = false;
}

void Index_Ajoute(int32_t index) {
    Index& x = Idx();
    if (size_t(index) >= x.hashOf.size()) {
        x.hashOf.resize(size_t(index) + 1, 0);
        x.present.resize(size_t(index) + 1, false);
    }
    if (x.present[size_t(index)]) Detache(x, index);
    const StoreString& nom = Table_Variables[index].Var_Nom;
    const uint64_t h = HashUnits(nom.Units(), nom.Length());
    {
        const char16_t* u = nom.Units();
        int32_t bang = 0;
        while (bang < nom.Length() && u[bang] != u'!') ++bang;
        const bool portee = bang < nom.Length();
        Note(Changement{Changement::Ajout, index, h, portee ? HashUnits(u, bang) : 0, portee});
    }
    auto& list = x.buckets[h];
    // Entries are added at the end of the table, so the list stays sorted.
    auto pos = list.end();
    while (pos != list.begin() && *(pos - 1) > index) --pos;
    list.insert(pos, index);
    x.hashOf[size_t(index)] = h;
    x.present[size_t(index)] = true;
}

void Index_Retire(int32_t index) {
    Note(Changement{Changement::Retrait, index, 0, 0, false});
    Index& x = Idx();
    if (size_t(index) < x.present.size() && x.present[size_t(index)]) Detache(x, index);
    // The last entry (a routine's local, mostly) moves nothing.
    bool apres = false;
    for (size_t i = size_t(index) + 1; i < x.present.size() && !apres; ++i) apres = x.present[i];
    if (apres)
        for (auto& [h, list] : x.buckets)
            for (int32_t& e : list)
                if (e > index) --e;
    if (size_t(index) < x.hashOf.size()) {
        x.hashOf.erase(x.hashOf.begin() + index);
        x.present.erase(x.present.begin() + index);
    }
}

void Index_Coupe(int32_t length) {
    Note(Changement{Changement::Coupe, std::max(length, 0), 0, 0, false});
    Index& x = Idx();
    for (size_t i = size_t(std::max(length, 0)); i < x.present.size(); ++i) {
        if (x.present[i]) Detache(x, int32_t(i));
    }
    if (size_t(std::max(length, 0)) < x.present.size()) {
        x.hashOf.resize(size_t(std::max(length, 0)));
        x.present.resize(size_t(std::max(length, 0)));
    }
}

void Index_Vide() {
    Note(Changement{});
    Index& x = Idx();
    x.buckets.clear();
    x.hashOf.clear();
    x.present.clear();
}

int32_t Index_Trouve(const Cle& key) {
    const Index& x = Idx();
    auto it = x.buckets.find(key.hash);
    if (it == x.buckets.end()) return 0;
    const int32_t limit = std::min(Nbre_Variables, Table_Variables.Length());
    for (int32_t e : it->second) {
        if (e >= limit) break;
        if (Egal(Table_Variables[e].Var_Nom, key)) return e;
    }
    return 0;
}

int32_t Trouve(const QString& name) { return Trouve(name, HashUpper(HashStart, name)); }

int32_t Trouve(const QString& name, uint64_t globalHash) {
    if (Form1) {
        if (Form1->SUB_Execution) {
            if (int32_t e = Index_Trouve(Cle_Portee(Form1->SUB_Name, name, true))) return e;
        }
        if (Form1->FNC_Execution) {
            if (int32_t e = Index_Trouve(Cle_Portee(Form1->FNC_Name, name, true))) return e;
        }
    }
    return Index_Trouve(Cle{nullptr, &name, true, globalHash});
}

} // namespace vars

using vars::Trouve;

// ---- Table ------------------------------------------------------------------

void Dimensionne_Table_Variables() {
    const int32_t length = (Form1 ? Form1->NB_VAR : 68) + 1;
    Table_Variables.SetLength(length);
    vars::Index_Coupe(length);
    if (Nbre_Variables > length) Nbre_Variables = length;
}

void Init_Table_Variables() {
    Nbre_Variables = 1;
    vars::Index_Vide();
    const int32_t last = std::min(Form1 ? Form1->NB_VAR : 68, Table_Variables.Length() - 1);
    for (int32_t i = 1; i <= last; ++i) {
        Tableau_Variables& e = Table_Variables[i];
        e.Var_Nom.Clear();
        e.Var_Rng.Clear();
        e.Var_Str.Clear();
        e.Var_Typ = 0;
        e.Var_Int = 0;
        e.Var_Rel = 0.0;
    }
}

bool Agrandit_Table_Variables() {
    if (Form1 && Nbre_Variables >= Form1->NB_VAR) {
        Form1->NB_VAR = Nbre_Variables;
        Table_Variables.SetLength(Nbre_Variables + 2);
    } else if (Table_Variables.Length() <= Nbre_Variables) {
        Table_Variables.SetLength(Nbre_Variables + 2); // never sized: keep the entry in reach
    }
    return true;
}

// Appends an entry named name (upper-cased) of type code typ; the caller
// sets the value or the array fields.
Tableau_Variables& Nouvelle_Entree(const QString& name, int32_t typ) {
    Agrandit_Table_Variables();
    Tableau_Variables& e = Table_Variables[Nbre_Variables];
    e.Var_Nom.Set(rtl::UpperCase(name));
    e.Var_Typ = typ;
    vars::Index_Ajoute(Nbre_Variables);
    return e;
}

bool Declare_Variable_Int(const QString& name) {
    Nouvelle_Entree(name, VT_Int).Var_Int = 0;
    ++Nbre_Variables;
    return true;
}

bool Declare_Variable_String(const QString& name) {
    Nouvelle_Entree(name, VT_String).Var_Str.Clear();
    ++Nbre_Variables;
    return true;
}

bool Declare_Variable_Real(const QString& name) {
    Nouvelle_Entree(name, VT_Real).Var_Rel = 0.0;
    ++Nbre_Variables;
    return true;
}

// ---- Names ------------------------------------------------------------------

static bool Lettre(char16_t c) { return c >= u'A' && c <= u'Z'; }
static bool Chiffre(char16_t c) { return c >= u'0' && c <= u'9'; }

bool Syntaxe_Variable(const QString& name) {
    const qsizetype n = name.size();
    if (n == 0) return false;
    const char16_t* p = reinterpret_cast<const char16_t*>(name.constData());
    if (n == 1) return Lettre(vars::UpperUnit(p[0]));
    if (n > (Form1 ? Form1->NB_CAR : 200)) return false;
    if (!Lettre(vars::UpperUnit(p[0]))) return false;
    for (qsizetype i = 1; i < n - 1; ++i) {
        const char16_t c = vars::UpperUnit(p[i]);
        if (!Lettre(c) && !Chiffre(c) && c != u'_') return false;
    }
    const char16_t last = vars::UpperUnit(p[n - 1]);
    return Lettre(last) || Chiffre(last) || last == u'_' || last == u'$' || last == u'%';
}

// ---- Lookups ----------------------------------------------------------------

bool Cherche_Variable(const QString& name, int32_t& index) {
    const int32_t e = Trouve(name);
    if (e) index = e;
    return e != 0;
}

// a and b are one string (same data, same length), else compared.
static inline bool Meme_Nom(const QString& a, const QString& b) {
    return (a.constData() == b.constData() && a.size() == b.size()) || a == b;
}

namespace vars {

// The kept lookup of name, found at generation memo.generation in the scope
// it records (the running one), brought up to date with the changes since:
// an entry removed before it moves it down one place; the entry itself
// removed or cut off, the table cleared, or a name added that a scope tried
// before the plain name may now find (prefix "!" name) ends it. A name added
// without "!" never comes before an entry already found: the scoped names
// are tried first and the first of equal names wins. False when the memo
// cannot be kept.
static bool Rattrape(Recherche_Variable& memo, const QString& name) {
    if (memo.generation == 0 || generation - memo.generation > kRattrapeMax) return false;
    int32_t index = memo.index;
    for (uint64_t g = memo.generation + 1; g <= generation; ++g) {
        const Changement& c = journal[g % kJournal];
        switch (c.sorte) {
        case Changement::Ajout:
            if (!c.portee || (!memo.sub && !memo.fnc)) break;
            if (!memo.cles) {
                memo.cleSub = memo.sub ? Cle_Portee(memo.subName, name, true).hash : 0;
                memo.cleFnc = memo.fnc ? Cle_Portee(memo.fncName, name, true).hash : 0;
                memo.cles = true;
            }
            if ((memo.sub && c.hash == memo.cleSub) || (memo.fnc && c.hash == memo.cleFnc)) return false;
            break;
        case Changement::Retrait:
            if (c.index == index) return false;
            if (c.index < index) --index;
            break;
        case Changement::Coupe:
            if (index >= c.index) return false;
            break;
        case Changement::Vide:
            return false;
        }
    }
    memo.index = index;
    memo.generation = generation;
    return true;
}

} // namespace vars

// The lookup when the memo does not hold; kept out of the quick check so
// that the check stays small.
[[gnu::noinline]] static bool Cherche_Et_Retient(const QString& name, int32_t& index, Recherche_Variable& memo,
                                                 bool sub, bool fnc) {
    if (memo.sub == sub && memo.fnc == fnc && (!sub || Meme_Nom(memo.subName, Form1->SUB_Name))
        && (!fnc || Meme_Nom(memo.fncName, Form1->FNC_Name)) && vars::Rattrape(memo, name)) {
        memo.globale = sub || fnc ? 0 : memo.generation;
        index = memo.index;
        return true;
    }
    const int32_t e = Trouve(name);
    if (!e) {
        memo.generation = memo.globale = 0;
        return false;
    }
    index = e;
    memo.generation = vars::generation;
    memo.globale = sub || fnc ? 0 : memo.generation;
    memo.index = e;
    memo.sub = sub;
    memo.fnc = fnc;
    memo.subName = sub ? Form1->SUB_Name : QString();
    memo.fncName = fnc ? Form1->FNC_Name : QString();
    memo.cles = false;
    return true;
}

bool Entrees_Ajoutees_Depuis(uint64_t depuis, const QString& prefixe, std::vector<int32_t>& entrees) {
    using vars::Changement;
    entrees.clear();
    if (depuis == 0 || depuis > vars::generation || vars::generation - depuis >= vars::kJournal) return false;
    const uint64_t h = vars::HashExact(vars::HashStart, prefixe);
    for (uint64_t g = depuis + 1; g <= vars::generation; ++g) {
        const Changement& c = vars::journal[g % vars::kJournal];
        switch (c.sorte) {
        case Changement::Ajout:
            if (c.portee && c.prefixe == h) entrees.push_back(c.index);
            break;
        case Changement::Retrait:
            std::erase(entrees, c.index);
            for (int32_t& e : entrees)
                if (e > c.index) --e;
            break;
        case Changement::Coupe:
            std::erase_if(entrees, [&](int32_t e) { return e >= c.index; });
            break;
        case Changement::Vide:
            entrees.clear();
            break;
        }
    }
    std::sort(entrees.begin(), entrees.end(), std::greater<int32_t>());
    entrees.erase(std::unique(entrees.begin(), entrees.end()), entrees.end());
    return true;
}

bool Cherche_Variable_Retenue(const QString& name, int32_t& index, Recherche_Variable& memo) {
    const bool sub = Form1 && Form1->SUB_Execution;
    const bool fnc = Form1 && Form1->FNC_Execution;
    if (memo.generation == vars::generation && memo.sub == sub && memo.fnc == fnc
        && (!sub || Meme_Nom(memo.subName, Form1->SUB_Name)) && (!fnc || Meme_Nom(memo.fncName, Form1->FNC_Name))) {
        index = memo.index;
        return true;
    }
    return Cherche_Et_Retient(name, index, memo, sub, fnc);
}

bool Is_Variable(const QString& name) { return Trouve(name) != 0; }

int32_t Type_Variable(const QString& name) {
    const int32_t e = Trouve(name);
    return e ? Table_Variables[e].Var_Typ : 0;
}

bool Cherche_Variable_SUB(const QString& name, int32_t& index) {
    const int32_t e = vars::Index_Trouve(vars::Cle_Portee(Form1 ? Form1->SUB_Name : QString(), name, false));
    if (e) index = e;
    return e != 0;
}

bool Cherche_Variable_FNC(const QString& name, int32_t& index) {
    const int32_t e = vars::Index_Trouve(vars::Cle_Portee(Form1 ? Form1->FNC_Name : QString(), name, false));
    if (e) index = e;
    return e != 0;
}

template <class Routine>
static bool Est_Parametre(const std::vector<Routine>& table, const QString& name, int32_t routine) {
    if (routine < 0 || size_t(routine) >= table.size()) return false;
    const Routine& r = table[size_t(routine)];
    const QString up = rtl::UpperCase(name);
    const int32_t n = std::min<int32_t>(r.Var_Nbr, PARAMETRES_MAX);
    for (int32_t i = 1; i <= n; ++i)
        if (r.Var_Nam[size_t(i)] == up) return true;
    return false;
}

bool Is_Parametre_SUB(const QString& name, int32_t routine) { return Est_Parametre(Table_Sub, name, routine); }
bool Is_Parametre_FNC(const QString& name, int32_t routine) { return Est_Parametre(Table_Fnc, name, routine); }

// ---- Index checks -------------------------------------------------------------

// Declared sizes (extent - 1) of the entry's dimensions for its element type.
static void Bornes(const Tableau_Variables& e, int32_t& b1, int32_t& b2, int32_t& b3) {
    switch (e.Var_Typ) {
    case VT_Int1: case VT_Int2: case VT_Int3:
        b1 = e.Tab_Max_Int - 1; b2 = e.Tab_Max_Int2 - 1; b3 = e.Tab_Max_Int3 - 1; return;
    case VT_String1: case VT_String2: case VT_String3:
        b1 = e.Tab_Max_Str - 1; b2 = e.Tab_Max_Str2 - 1; b3 = e.Tab_Max_Str3 - 1; return;
    case VT_Real1: case VT_Real2: case VT_Real3:
        b1 = e.Tab_Max_Rel - 1; b2 = e.Tab_Max_Rel2 - 1; b3 = e.Tab_Max_Rel3 - 1; return;
    default:
        b1 = b2 = b3 = 0;
    }
}

static bool Dans(int32_t i, int32_t bound) { return i >= 0 && i <= bound; }

bool Controle_Indices_Rangs(int32_t e, int rang, const int32_t* ix) {
    if (!e) return false;
    const Tableau_Variables& v = Table_Variables[e];
    int32_t b[3];
    Bornes(v, b[0], b[1], b[2]);
    // An array of another rank passes only with every index 0.
    const int32_t premier = VT_Int1 + 3 * (rang - 1);
    if (v.Var_Typ < premier || v.Var_Typ > premier + 2) b[0] = b[1] = b[2] = 0;
    for (int d = 0; d < rang; ++d)
        if (!Dans(ix[d], b[d])) return false;
    return true;
}

bool Controle_Indice1(const QString& name, int32_t i) {
    const int32_t ix[3] = {i, 0, 0};
    return Controle_Indices(Trouve(name), 1, ix);
}

bool Controle_Indice2(const QString& name, int32_t i, int32_t j) {
    const int32_t ix[3] = {i, j, 0};
    return Controle_Indices(Trouve(name), 2, ix);
}

bool Controle_Indice3(const QString& name, int32_t i, int32_t j, int32_t k) {
    const int32_t ix[3] = {i, j, k};
    return Controle_Indices(Trouve(name), 3, ix);
}

// ---- Scalar readers, writers and addresses ----------------------------------------

int32_t Valeur_Variable_Int(const QString& name) {
    const int32_t e = Trouve(name);
    return e ? Table_Variables[e].Var_Int : 0;
}

QString Valeur_Variable_String(const QString& name) {
    const uint64_t h = vars::HashUpper(vars::HashStart, name);
    if (const int32_t code = vars::Code_Systeme(name, h); code > 0 && Est_Systeme_String(code))
        return Valeur_Systeme_String(code);
    const int32_t e = Trouve(name, h);
    return e ? Table_Variables[e].Var_Str.ToQString() : QString();
}

double Valeur_Variable_Real(const QString& name) {
    const uint64_t h = vars::HashUpper(vars::HashStart, name);
    if (const int32_t code = vars::Code_Systeme(name, h); code > 0 && !Est_Systeme_String(code))
        return Valeur_Systeme_Real(code);
    const int32_t e = Trouve(name, h);
    return e ? Table_Variables[e].Var_Rel : 0.0;
}

int32_t Adresse_Variable_Int(const QString& name) {
    const int32_t e = Trouve(name);
    return e ? int32_t(plat::ArenaAddress(&Table_Variables[e].Var_Int)) : 0;
}

int32_t Adresse_Variable_String(const QString& name) {
    const int32_t e = Trouve(name);
    return e ? int32_t(Table_Variables[e].Var_Str.Reference()) : 0;
}

int32_t Adresse_Variable_Real(const QString& name) {
    const int32_t e = Trouve(name);
    return e ? int32_t(plat::ArenaAddress(&Table_Variables[e].Var_Rel)) : 0;
}
