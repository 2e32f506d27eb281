// Capacities, the sizing of the tables, the growth rules and the return
// stacks.
#include "CoreFixture.h"
#include "core/DObj3D.h"
#include "core/DObjOS.h"
#include "core/Growth.h"
#include "evaluator/Variables.h"

namespace {

// The tables are indexed from 1 with slot 0 unused by the numbering, so a size here is the
// capacity plus one: NB_SUB 5 gives 6 entries, NB_SPT 20 gives 21. Later growth does not keep this
// margin everywhere, which the growth tests below pin down.
TEST_F(CoreTest, StartCapacities)
{
    EXPECT_EQ(Form1->NB_VAR, 68);
    EXPECT_EQ(Form1->NB_W07, 35);
    EXPECT_EQ(Form1->NB_W(7), 35);
    EXPECT_EQ(Form1->NB_FNC, 50);
    EXPECT_EQ(Form1->NB_SUB, 5);
    EXPECT_EQ(Form1->NB_GOS, 5);
    EXPECT_EQ(Form1->NB_CAR, 200);
    EXPECT_EQ(Form1->NB_T3R3, 200);
    EXPECT_EQ(Form1->NB_CA, 40);
    EXPECT_EQ(Form1->NB_EXEL_FIC, 2);
    EXPECT_EQ(Form1->NB_SPT, 20);
    EXPECT_EQ(Form1->NB_FCT_DLL, 50);
    EXPECT_EQ(Table_Variables.Length(), 69);
    EXPECT_EQ(Table_Gos.size(), 6u);
    EXPECT_EQ(Table_Labels.size(), 41u);
    EXPECT_EQ(Table_Sub.size(), 6u);
    EXPECT_EQ(Table_Fnc.size(), 51u);
    EXPECT_EQ(Lignes_CASE.size(), 41u);
    // The CASE values form a square, 41 rows of 41 entries; row 40 is the last valid index and so
    // shows that the inner tables were sized too.
    EXPECT_EQ(Valeurs_CASE[40].size(), 41u);
    EXPECT_EQ(Table_Fichiers_Texte.size(), 6u);
    EXPECT_EQ(Fichiers_Texte.size(), 6u);
    EXPECT_EQ(Table_Fichiers_Excel.size(), 3u);
    EXPECT_EQ(Fct_Nom.size(), 51u);
    EXPECT_EQ(Com_Convention.size(), 51u);
    EXPECT_EQ(Lib_Instance.size(), 51u);
    EXPECT_EQ(Table_Obj_Windows.size(), 36u);
    EXPECT_EQ(Liste_TButton.size(), 36u);
    EXPECT_EQ(Liste_TTimer_Scene.size(), 36u);
    EXPECT_EQ(Liste_TSynEditSearch.size(), 36u);
    EXPECT_EQ(Table_Objets_SPRITE.size(), 21u);
    EXPECT_EQ(Table_Objets_3D.size(), 26u);
    EXPECT_EQ(Liste_TGLPlane.size(), 26u);
}

// Growth by number makes the requested number itself a valid index: 100 gives 101 entries. The
// lists of a window type and the table of window objects have separate capacities, so a caller
// that needs object 100 has to grow both.
TEST_F(CoreTest, GrowthByNumberAndBackAtTheNextSizing)
{
    Agrandit_Type_Win(2, 100);
    Agrandit_Table_Obj_Windows(100);
    EXPECT_EQ(Form1->NB_W02, 100);
    EXPECT_EQ(Form1->NB_TWN, 100);
    EXPECT_EQ(Liste_TButton.size(), 101u);
    // The TEdit list belongs to another type and must stay at its start size.
    EXPECT_EQ(Liste_TEdit.size(), 36u);
    // This one is an assertion because the next lines index entry 100.
    ASSERT_EQ(Table_Obj_Windows.size(), 101u);
    // Entries added by growth are not plain zeros: the two event fields start at -1 while the
    // number is 0.
    EXPECT_EQ(Table_Obj_Windows[100].Win_Per, -1);
    EXPECT_EQ(Table_Obj_Windows[100].Win_Clk, -1);
    EXPECT_EQ(Table_Obj_Windows[100].Win_Num, 0);

    // A number within the capacity changes nothing.
    Agrandit_Type_Win(2, 50);
    EXPECT_EQ(Form1->NB_W02, 100);

    // Sizing again shrinks as well as grows, so what a program enlarged does not carry over.
    Form1->Dimensionne_Tableaux_Dynamiques();
    EXPECT_EQ(Form1->NB_W02, 35);
    EXPECT_EQ(Form1->NB_TWN, 35);
    EXPECT_EQ(Liste_TButton.size(), 36u);
    EXPECT_EQ(Table_Obj_Windows.size(), 36u);
}

TEST_F(CoreTest, SceneCapacityGrowsTheNinePerSceneLists)
{
    // The lists of type 1 share one capacity and have to reach 40 + 1 entries together; one left
    // behind would be indexed past its end.
    Agrandit_Type_Win(1, 40);
    for (auto* list : Listes_Du_Type(1))
        EXPECT_EQ(list->size(), 41u);
    EXPECT_EQ(Listes_Du_Type(1).size(), 9u);
    EXPECT_EQ(Listes_Du_Type(46).size(), 3u);
    // A type may have no list at all, so code that walks the result must accept an empty one.
    EXPECT_TRUE(Listes_Du_Type(44).empty());
}

// The two entries kept are 0 and 1. Entry 1 still has type 2 after the sizing, while entry 2 loses
// its type 3 and is back to the start values, with -1 in Win_Per.
TEST_F(CoreTest, SizingKeepsTheFirstTwoWindowEntries)
{
    Table_Obj_Windows[1].Win_Num = 1;
    Table_Obj_Windows[1].Win_Typ = 2;
    Table_Obj_Windows[2].Win_Num = 2;
    Table_Obj_Windows[2].Win_Typ = 3;
    Form1->Dimensionne_Tableaux_Dynamiques();
    EXPECT_EQ(Table_Obj_Windows[1].Win_Typ, 2);
    EXPECT_EQ(Table_Obj_Windows[2].Win_Typ, 0);
    EXPECT_EQ(Table_Obj_Windows[2].Win_Per, -1);
}

TEST_F(CoreTest, SpriteFileAnd3DGrowth)
{
    // A mark in the last entry of the start table shows that growth keeps the old contents.
    Table_Objets_SPRITE[20].SPT_Num = 20;
    Agrandit_Sprites(30);
    EXPECT_EQ(Form1->NB_SPT, 30);
    // Sprites and files grow to the number plus two, not plus one: 30 gives 32 entries, though the
    // start size for 20 was 21.
    EXPECT_EQ(Table_Objets_SPRITE.size(), 32u);
    EXPECT_EQ(Liste_TSprite.size(), 32u);
    EXPECT_EQ(Table_Objets_SPRITE[20].SPT_Num, 20);

    Agrandit_Fichiers_Texte(9);
    EXPECT_EQ(Form1->NB_FIC, 9);
    EXPECT_EQ(Table_Fichiers_Texte.size(), 11u);
    EXPECT_EQ(Fichiers_Texte.size(), 11u);
    Agrandit_Fichiers_Binaires(6);
    EXPECT_EQ(Flux_Fichiers_Binaires.size(), 8u);
    Agrandit_Fichiers_Excel(3);
    EXPECT_EQ(Table_Fichiers_Excel.size(), 5u);

    Agrandit_Objets_3D(40);
    EXPECT_EQ(Form1->NB_O3D, 40);
    EXPECT_EQ(Form1->NB_T3D, 40);
    // The 3D tables keep the margin of one, 40 + 1, and the two 3D capacities move together.
    EXPECT_EQ(Table_Objets_3D.size(), 41u);
    for (auto* list : Listes_3D())
        EXPECT_EQ(list->size(), 41u);

    Agrandit_Librairies(60);
    EXPECT_EQ(Form1->NB_LIB, 60);
    EXPECT_EQ(Lib_Fichier.size(), 61u);
    Agrandit_Commandes(51);
    EXPECT_EQ(Com_Nom.size(), 52u);
    EXPECT_EQ(Fct_Nom.size(), 51u); // the function table has its own capacity
    // The DLL functions and the program's own functions both start at 50 but grow apart: 55 here
    // leaves NB_FNC alone.
    Agrandit_Fonctions_DLL(55);
    EXPECT_EQ(Form1->NB_FCT_DLL, 55);
    EXPECT_EQ(Form1->NB_FNC, 50);
}

// Growth by count acts as soon as the count reaches the capacity, not when it passes it. Count 4
// with capacity 5 does nothing; count 5 keeps the capacity at 5 yet resizes to 5 + 2 = 7; count 6
// gives capacity 6 and 8 entries.
TEST(GrowthRules, ByCount)
{
    std::vector<int> table(6);
    int32_t capacity = 5;
    EXPECT_FALSE(Agrandit_Par_Compte(table, capacity, 4));
    EXPECT_EQ(table.size(), 6u);
    EXPECT_TRUE(Agrandit_Par_Compte(table, capacity, 5));
    EXPECT_EQ(capacity, 5);
    EXPECT_EQ(table.size(), 7u);
    EXPECT_TRUE(Agrandit_Par_Compte(table, capacity, 6));
    EXPECT_EQ(capacity, 6);
    EXPECT_EQ(table.size(), 8u);
}

// Growth by number acts when the number exceeds the capacity, so 35 in 35 is refused. The third
// argument is the margin added to the number: 36 + 1 = 37 entries, 40 + 2 = 42. Old values stay
// and new ones are zero.
TEST(GrowthRules, ByNumber)
{
    std::vector<int> a(36, 7), b(36);
    int32_t capacity = 35;
    EXPECT_FALSE(Agrandit_Par_Numero(capacity, 35, 1, a, b));
    EXPECT_TRUE(Agrandit_Par_Numero(capacity, 36, 1, a, b));
    EXPECT_EQ(capacity, 36);
    EXPECT_EQ(a.size(), 37u);
    EXPECT_EQ(b.size(), 37u);
    EXPECT_EQ(a[35], 7);
    EXPECT_EQ(a[36], 0);
    EXPECT_TRUE(Agrandit_Par_Numero(capacity, 40, 2, a));
    EXPECT_EQ(a.size(), 42u);
}

// The stack follows the rule by count: four pushes leave 6 entries, the fifth makes 7 and the
// sixth 8. A push stores the current source line at its depth.
TEST_F(CoreTest, GosubStackGrowsByCountAndStopsAt999)
{
    for (int depth = 1; depth <= 4; ++depth) {
        Form1->Num_Ligne_Source = depth * 10;
        ASSERT_TRUE(Empile_Retour_Gos());
    }
    EXPECT_EQ(Table_Gos.size(), 6u);
    // Set here to show that a push clears it.
    Form1->Ligne_Multiple = true;
    ASSERT_TRUE(Empile_Retour_Gos()); // the fifth
    EXPECT_FALSE(Form1->Ligne_Multiple);
    EXPECT_EQ(Form1->NB_GOS, 5);
    EXPECT_EQ(Table_Gos.size(), 7u);
    ASSERT_TRUE(Empile_Retour_Gos()); // the sixth
    EXPECT_EQ(Form1->NB_GOS, 6);
    EXPECT_EQ(Table_Gos.size(), 8u);
    EXPECT_EQ(Table_Gos[2].Var_Gos, 20);

    while (Nbre_Gos < 999)
        ASSERT_TRUE(Empile_Retour_Gos());
    EXPECT_TRUE(editor.reports.isEmpty());
    // A refused push leaves the depth at 999, stops the program and makes one report.
    EXPECT_FALSE(Empile_Retour_Gos()); // the 1000th
    EXPECT_EQ(Nbre_Gos, 999);
    EXPECT_EQ(Programme_Arrete, 1);
    EXPECT_EQ(editor.reports,
              QStringList{QStringLiteral("-1/(27) Too much nested GOSUB or EVENTS (more than 1000)")});
}

// SUB and FNC calls have separate stacks and depths, and both take 1000 entries where GOSUB takes
// 999. Push i stores line i at index i, so entry 1000 holds 1000.
TEST_F(CoreTest, RoutineStacksRefuseTheThousandAndFirstCall)
{
    for (int i = 1; i <= 1000; ++i) {
        Form1->Num_Ligne_Source = i;
        ASSERT_TRUE(Empile_Retour_SUB());
        ASSERT_TRUE(Empile_Retour_FNC());
    }
    EXPECT_EQ(Pile_Retour_SUB[1000], 1000);
    EXPECT_FALSE(Empile_Retour_SUB());
    EXPECT_FALSE(Empile_Retour_FNC());
    EXPECT_EQ(Profondeur_SUB, 1000);
    EXPECT_EQ(Profondeur_FNC, 1000);
    // One report from each of the two refused pushes.
    EXPECT_EQ(editor.reports.size(), 2);
}

} // namespace
