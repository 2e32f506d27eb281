// The dispatch table, built once from the registered handler groups.
#include "executor/HandlerTable.h"

#include "core/Error.h"
#include "executor/Keywords.h"

#include <array>
#include <cstring>

// HandlerGroups.def is expanded twice: here into extern declarations, in kGroups into their
// addresses, so a name listed there without a matching TV_REGISTER_HANDLERS fails at link time.
#define TV_HANDLER_GROUP(Name) extern const HandlerGroup HandlerGroup_##Name;
#include "executor/HandlerGroups.def"

namespace {

const HandlerGroup* const kGroups[] = {
#define TV_HANDLER_GROUP(Name) &HandlerGroup_##Name,
#include "executor/HandlerGroups.def"
};

// Codes index the arrays directly, hence the extra entry in each; a higher code in
// KeywordTable.def needs this limit raised, as the constructor's first loop does not check it.
constexpr int32_t kMaxKeywordCode = 32001;

struct Table {
    std::array<Handler, kMaxKeywordCode + 1> handler{};
    std::array<const char*, kMaxKeywordCode + 1> file{};
    Handler declared = nullptr;
    const char* declaredFile = nullptr;

    Table()
    {
        // Must run before the groups, whose rows then overwrite this default; a code that is no
        // keyword and has no row stays nullptr.
        for (int i = 0; i < KeywordRowCount(); ++i)
            handler[size_t(KeywordRows()[i].code)] = Handler_Not_Built;
        for (const HandlerGroup* g : kGroups) {
            const char* f = g->file;
            // ".../src/executor/flow/Jumps.cpp" becomes "executor/flow/Jumps.cpp"; a path without
            // "src/" is kept whole.
            if (const char* s = std::strstr(f, "src/"))
                f = s + 4;
            for (int i = 0; i < g->count; ++i) {
                const HandlerRow& r = g->rows[i];
                // 99999 lies beyond the arrays, so its handler and file have fields of their own.
                if (r.code == kCodeDeclaredCommand) {
                    declared = r.handler;
                    declaredFile = f;
                } else if (r.code > 0 && r.code <= kMaxKeywordCode) {
                    // If two rows carry the same code, the later one in group order wins.
                    handler[size_t(r.code)] = r.handler;
                    file[size_t(r.code)] = f;
                }
            }
        }
    }
};

Table& TheTable()
{
    static Table table;
    return table;
}

} // namespace

Handler HandlerOf(int32_t code)
{
    const Table& t = TheTable();
    if (code > 0 && code <= kMaxKeywordCode)
        return t.handler[size_t(code)];
    return code == kCodeDeclaredCommand ? t.declared : nullptr;
}

const char* HandlerFileOf(int32_t code)
{
    const Table& t = TheTable();
    if (code > 0 && code <= kMaxKeywordCode)
        return t.file[size_t(code)];
    return code == kCodeDeclaredCommand ? t.declaredFile : nullptr;
}

const HandlerGroup* const* HandlerGroups(int& count)
{
    count = int(std::size(kGroups));
    return kGroups;
}

Handler Installe_Handler(int32_t code, Handler h)
{
    // Changes the table that HandlerOf reads, so the new handler applies from the next lookup; a
    // code outside 1 to kMaxKeywordCode, 99999 included, changes nothing and gives nullptr.
    Table& t = TheTable();
    if (code <= 0 || code > kMaxKeywordCode)
        return nullptr;
    const Handler avant = t.handler[size_t(code)];
    if (!h) {
        // Back to the registered row, or the shared handler.
        static const Table registered;
        h = registered.handler[size_t(code)];
    }
    t.handler[size_t(code)] = h;
    return avant;
}

void Handler_Not_Built()
{
    Erreur_Execution(32);
}

void Handler_No_Effect() {}

// Statements that are recognised and change nothing: comments with text,
// JJD, and the two codes that have no handler of their own (DLL_PROCEDURE,
// 2D_FILL_SOLID). REM and ' standing alone and DATA never get here.
static const HandlerRow kNoEffectRows[] = {
    {3001, Handler_No_Effect},
    {3005, Handler_No_Effect},
    {4008, Handler_No_Effect},
    {13015, Handler_No_Effect},
    {13023, Handler_No_Effect},
};
TV_REGISTER_HANDLERS(NoEffect, kNoEffectRows)
