/*
 * Exercises the table of numbered window objects through registration, deletion and reset. Cree
 * registers an object under a number with a kind and, if given, a container; deleting it must keep
 * the table entry, the list of its kind and the counters in step. Deleting a container takes its
 * contents along, except that a menu item merely detaches its items. Number 0 is the main form,
 * which is not counted and cannot be deleted. Platform objects outlive their entry until deferred
 * deletions are delivered.
 */
#include "WindowsFixture.h"

#include <QPointer>

TEST_F(WindowsTest, MainFormIsAlwaysAnObjectAndEveryOtherNumberStartsFree)
{
    EXPECT_FALSE(Not_Object_Win(0));
    for (int32_t n = 1; n <= Form1->NB_TWN; ++n)
        ASSERT_TRUE(Not_Object_Win(n)) << n;
    EXPECT_EQ(Nbre_Obj_Windows, 0);
}

TEST_F(WindowsTest, RegistrationWritesNumberKindAndClearsBindings)
{
    Cree(4, 2);
    // Leaves traces in the entry, to prove that the next object under number 4 does not inherit
    // them: the binding returns to -1 and the click to 0.
    Table_Obj_Windows[4].Win_Clk = 17;
    Table_Obj_Windows[4].Win_Ock = 1;
    Objet_Win_Delete(4);
    EXPECT_TRUE(Not_Object_Win(4));
    Cree(4, 3);
    const Tableau_Obj_Windows& e = Table_Obj_Windows[4];
    EXPECT_EQ(e.Win_Num, 4);
    EXPECT_EQ(e.Win_Typ, 3);
    EXPECT_EQ(e.Win_Clk, -1);
    EXPECT_EQ(e.Win_Ock, 0);
    // The counters follow the kind: the deleted object of kind 2 is taken off and the new one of
    // kind 3 added.
    EXPECT_EQ(Nbre_W03, 1);
    EXPECT_EQ(Nbre_W02, 0);
}

TEST_F(WindowsTest, DeletingAFormDeletesWhatItContainsDepthFirst)
{
    Cree(2, 7);        // form
    Cree(3, 2, 2);     // button on the form
    Cree(4, 23, 2);    // group box on the form
    Cree(5, 10, 4);    // check box in the group box
    Cree(6, 2, 0);     // button on the main form
    ASSERT_EQ(Nbre_Obj_Windows, 5);
    Objet_Win_Delete(2);
    EXPECT_EQ(Nbre_Obj_Windows, 1);
    for (int n : {2, 3, 4, 5})
        EXPECT_TRUE(Not_Object_Win(n)) << n;
    EXPECT_FALSE(Not_Object_Win(6));
    EXPECT_EQ(Liste_TForm[2], nullptr);
    EXPECT_EQ(Liste_TCheckBox[5], nullptr);
    EXPECT_EQ(Table_Obj_Windows[3].Win_Per, -1);
}

TEST_F(WindowsTest, DeleteAllSkipsObjectsDeletedWithTheirContainer)
{
    Cree(2, 7);
    Cree(3, 2, 2);
    Cree(9, 28);
    // Deleting form 2 also takes button 3, whose number then comes up already free. Counting it
    // off twice would push the counters below zero.
    Objet_Win_Delete_All();
    EXPECT_EQ(Nbre_Obj_Windows, 0);
    EXPECT_EQ(Nbre_W07, 0);
    EXPECT_EQ(Nbre_W02, 0);
    EXPECT_EQ(Nbre_W28, 0);
}

TEST_F(WindowsTest, DeletingAMenuItemDetachesItsItems)
{
    Cree(1, 12);       // main menu
    Cree(2, 13, 1);    // item of the menu
    Cree(40, 13, 2);   // item of item 2, numbered above NB_W12
    Objet_Win_Delete(2);
    EXPECT_TRUE(Not_Object_Win(2));
    EXPECT_FALSE(Not_Object_Win(40));
    EXPECT_EQ(Table_Obj_Windows[40].Win_Per, -1);
    // Puts the detached item into the main menu by hand. Unlike an item, a main menu deletes what
    // it contains.
    Table_Obj_Windows[40].Win_Per = 1;
    Objet_Win_Delete(1);
    EXPECT_TRUE(Not_Object_Win(40));
}

TEST_F(WindowsTest, DeletingA2DSceneFreesItsSprites)
{
    Cree(3, 27);
    Cree(4, 27);
    for (int i : {1, 2, 5}) {
        // The sprite table and list must have room for index i before they are written.
        Agrandit_Sprites(i);
        // Sprites 1 and 2 belong to scene 3 and sprite 5 to scene 4, so deleting scene 3 leaves
        // one.
        Table_Objets_SPRITE[size_t(i)] = {i, i == 5 ? 4 : 3, 1};
        Liste_TSprite[size_t(i)] = new QObject;
        Nbre_Objets_SPRITE += 1;
    }
    Objet_Win_Delete(3);
    EXPECT_EQ(Nbre_Objets_SPRITE, 1);
    EXPECT_EQ(Liste_TSprite[1], nullptr);
    EXPECT_EQ(Table_Objets_SPRITE[2].SPT_Num, 0);
    EXPECT_EQ(Table_Objets_SPRITE[5].SPT_Num, 5);
    Objet_Win_Delete(4);
    EXPECT_EQ(Nbre_Objets_SPRITE, 0);
}

TEST_F(WindowsTest, TargetsNamingADeletedObjectGoBackToTheMainForm)
{
    Cree(2, 7);
    Cree(3, 4, 2);
    Cree(4, 3, 2);
    // The targets name form 2 and two objects inside it, so deleting the form invalidates them
    // together.
    Form1->Target_Obj_Win = 2;
    Form1->Print_Vers_Objet = 3;
    Form1->Print_Vers_Type_Objet = 4;
    Form1->Source_Input_Obj_Win = 4;
    Form1->Source_Input_Obj_Win_Type = 3;
    Form1->Target_Obj_2D = 2;
    Objet_Win_Delete_All();
    EXPECT_EQ(Form1->Target_Obj_Win, 0);
    EXPECT_EQ(Form1->Print_Vers_Objet, 0);
    // Printing falls back to the main form, whose kind is 7, while an input source of 0 has kind
    // 0.
    EXPECT_EQ(Form1->Print_Vers_Type_Objet, 7);
    EXPECT_EQ(Form1->Source_Input_Obj_Win, 0);
    EXPECT_EQ(Form1->Source_Input_Obj_Win_Type, 0);
    EXPECT_EQ(Form1->Target_Obj_2D, 0);
}

TEST_F(WindowsTest, APlatformObjectIsFreedOnlyOnceControlReturnsToTheEventLoop)
{
    QPointer<QObject> o = Cree(5, 2);
    Objet_Win_Delete(5);
    // The object still exists but its tag is already -1. Deferring the deletion lets a handler of
    // that same object finish first.
    ASSERT_TRUE(o);
    EXPECT_EQ(Tag_De(o), -1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(o);
}

TEST_F(WindowsTest, DeletingAFreeNumberOrTheMainFormChangesNothing)
{
    Cree(2, 2);
    Objet_Win_Delete(7);
    Objet_Win_Delete(0);
    EXPECT_EQ(Nbre_Obj_Windows, 1);
}

TEST_F(WindowsTest, InitTableFreesEntriesButKeepsTheMainForm)
{
    QObject principale;
    // The main form's entry points to a local object for this test and is cleared again at the
    // end, before that object goes out of scope.
    Table_Obj_Windows[0].Win_Int = &principale;
    Cree(2, 2);
    Form1->Target_Obj_Win = 2;
    QObject* bouton = Liste_TButton[2];
    Init_Table_Win();
    EXPECT_TRUE(Not_Object_Win(2));
    EXPECT_EQ(Table_Obj_Windows[0].Win_Int, &principale);
    EXPECT_EQ(Form1->Target_Obj_Win, 0);
    EXPECT_EQ(Form1->Target_Synedit, 1);
    // The reset freed the table entry but not the button, so the test clears the list slot and
    // deletes the button itself.
    Liste_TButton[2] = nullptr;
    delete bouton;
    Table_Obj_Windows[0].Win_Int = nullptr;
}
