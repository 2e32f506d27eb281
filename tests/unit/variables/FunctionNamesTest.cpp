// The two classes of built-in function names.
#include "StoreFixture.h"

#include "core/DNoyau.h"
#include "evaluator/FunctionNames.h"

#include <cstring>
#include <set>
#include <string>

namespace {

using FunctionNames = StoreTest;

TEST_F(FunctionNames, ListsAreSortedDisjointAndComplete) {
    // The counts are fixed here, so adding or removing a name means changing both the number and
    // the set size checked below.
    EXPECT_EQ(Nombre_Fonctions_F, 149);
    EXPECT_EQ(Nombre_Fonctions_W, 53);
    std::set<std::string> f(Liste_Fonctions_F, Liste_Fonctions_F + Nombre_Fonctions_F);
    std::set<std::string> w(Liste_Fonctions_W, Liste_Fonctions_W + Nombre_Fonctions_W);
    // A set drops duplicates, so a size equal to the count proves that the names are distinct.
    EXPECT_EQ(f.size(), 149u);
    EXPECT_EQ(w.size(), 53u);
    for (const auto& n : f) EXPECT_EQ(w.count(n), 0u) << n;
    // Strictly rising in strcmp order, which compares bytes, so the place of characters such as $
    // and _ matters when a name is inserted.
    for (int i = 1; i < Nombre_Fonctions_F; ++i) EXPECT_LT(std::strcmp(Liste_Fonctions_F[i - 1], Liste_Fonctions_F[i]), 0);
    for (int i = 1; i < Nombre_Fonctions_W; ++i) EXPECT_LT(std::strcmp(Liste_Fonctions_W[i - 1], Liste_Fonctions_W[i]), 0);
}

TEST_F(FunctionNames, Classes) {
    // f and w are the expected answers of the two class checks. Case is ignored, but the $ belongs
    // to the name: LEFT is only in the first class and LEFT$ only in the second. Prefixes (LEF)
    // and longer names (LEFT$X) match nothing.
    struct Case { const char* name; bool f, w; };
    const Case cases[] = {
        {"sin", true, false}, {"Sin", true, false}, {"SIN", true, false}, {"SIN$", false, false},
        {"HEX", false, true}, {"HEX$", false, true}, {"ITEM_INDEX", true, false}, {"ITEM_INDEX$", false, true},
        {"LEFT", true, false}, {"LEFT$", false, true}, {"LEF", false, false}, {"LEFT$X", false, false},
        {"WRAP_VALUE", true, false}, {"VARIABLE", false, true}, {"ABS", true, false}, {"", false, false},
        {"mid$", false, true}, {"A", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Is_Fonction_F(c.name), c.f) << c.name;
        EXPECT_EQ(Is_Fonction_W(c.name), c.w) << c.name;
    }
}

TEST_F(FunctionNames, DeclaredDllFunctionsBelongToBothClasses) {
    // Three empty slots; the declared name goes into slot 1, and a count of 1 makes it visible.
    Fct_Nom.assign(3, QString());
    Nbre_Fonctions_DLL = 0;
    EXPECT_FALSE(Is_Fonction_F("myfn"));
    EXPECT_FALSE(Is_Fonction_W("myfn"));
    Fct_Nom[1] = "MYFN";
    Nbre_Fonctions_DLL = 1;
    EXPECT_TRUE(Is_Fonction_F("myfn"));
    EXPECT_TRUE(Is_Fonction_W("MyFn"));
    EXPECT_TRUE(Is_Nom_De_Fonction("myfn", 4));
    // Only slots 0 to 2 exist, so following a count of 5 would read past the end.
    Nbre_Fonctions_DLL = 5; // a count beyond the column is not followed
    EXPECT_TRUE(Is_Fonction_F("MYFN"));
    // These are globals, so they are emptied again for the tests that follow.
    Nbre_Fonctions_DLL = 0;
    Fct_Nom.clear();
}

TEST_F(FunctionNames, DeclarationKindsThatAreTested) {
    // A function name is refused for kinds 4 and 9 and accepted for the other kinds listed. The
    // name counts as a whole: S!SIN is allowed even for kind 4.
    struct Case { const char* name; int32_t kind; bool refused; };
    const Case cases[] = {
        {"LEFT", 3, false}, {"LEFT", 4, true}, {"MAX", 6, false}, {"MAX", 9, true},
        {"HEX$", 4, true}, {"HEX$", 2, false}, {"SIN", 12, false}, {"S!SIN", 4, false},
        {"ABC", 4, false}, {"ABC", 9, false},
    };
    for (const Case& c : cases) EXPECT_EQ(Is_Nom_De_Fonction(c.name, c.kind), c.refused) << c.name << " " << c.kind;
}

} // namespace
