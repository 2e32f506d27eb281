// The 3D-object table's operations, and deletions that free every scene
// object once, chains or not.
#include "core/DObjOS.h"
#include "core/ObjetsWindows.h"
#include "core/PrObj3D.h"
#include "platform/scene3d/Element3D.h"
#include "support/FreshForm.h"

#include <QCoreApplication>
#include <algorithm>
#include <vector>

namespace {

// Runs small programs through Form1, then checks what the 3D-object table holds and which scene
// objects were freed. The table frees through the global function Libere_Objet_3D, replaced here
// by Compte, which notes each pointer in liberes before deleting it. SetUp installs it and resets
// the list and the table; TearDown deletes what is left while Compte is still in place, then puts
// the former function back. The noted pointers are dead and serve only for counting and comparing.
std::vector<void*> liberes;

void Compte(void* o)
{
    liberes.push_back(o);
    delete static_cast<TElement3D*>(o);
}

class Table3D : public FreshFormTest {
protected:
    void SetUp() override
    {
        FreshFormTest::SetUp();
        precedent = Libere_Objet_3D;
        Libere_Objet_3D = Compte;
        liberes.clear();
        Init_Table_3D();
    }
    void TearDown() override
    {
        Objet_3D_Delete_All();
        Objet_Win_Delete_All();
        // Frees what waits on deleteLater now, before the former function returns.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Libere_Objet_3D = precedent;
        FreshFormTest::TearDown();
    }
    void Lance(const QString& programme)
    {
        Source(programme.split(QLatin1Char('\n')));
        Form1->Analyse_Source();
        // A failed ASSERT leaves Lance only; the calling test goes on.
        ASSERT_TRUE(editor.reports.isEmpty()) << editor.reports.join(QLatin1Char('\n')).toStdString();
    }
    static bool Chacun_Une_Fois()
    {
        // Sorting a copy makes equal pointers neighbours, while liberes keeps the order of freeing
        // that the sky box test reads.
        std::vector<void*> v = liberes;
        std::sort(v.begin(), v.end());
        return std::adjacent_find(v.begin(), v.end()) == v.end();
    }
    void (*precedent)(void*) = nullptr;
};

TEST_F(Table3D, InitialisedTable)
{
    for (int32_t n = 1; n <= Form1->NB_T3D; ++n) {
        EXPECT_TRUE(Not_Object_3D(n)) << n;
        EXPECT_EQ(Table_Objets_3D[size_t(n)].O3D_Per, -1) << n;
    }
    EXPECT_FALSE(Not_Object_3D(0));  // entry 0 holds 0
    // Deleting an empty entry must not take the count below 0.
    Objet_3D_Delete(5);
    EXPECT_EQ(Nbre_Objets_3D, 0);
}

TEST_F(Table3D, ChainedObjectsAreFreedOnceByDeleteAll)
{
    Lance(QStringLiteral("SCENE3D 1\n3D_CUBE 1, 1\n3D_SPHERE 2, 1\n3D_CONE 3, 1, 1\n"
                         "3D_CHAIN 2, 1\n3D_CHAIN 3, 2\n3D_DELETE_ALL"));
    EXPECT_EQ(liberes.size(), 3u);
    EXPECT_TRUE(Chacun_Une_Fois());
    EXPECT_EQ(Nbre_Objets_3D, 0);
    // The chain fields stay: 3 is still recorded as chained to 2.
    EXPECT_TRUE(Table_Objets_3D[3].O3D_Chb);
    EXPECT_EQ(Table_Objets_3D[3].O3D_Cnp, 2);
}

TEST_F(Table3D, DeletingASceneFreesItsObjectsOnly)
{
    // Cube 3 goes to scene 2, so DELETE 1 may free only cubes 1 and 2, and 2 once although it is
    // also chained to 1.
    Lance(QStringLiteral("SCENE3D 1\nSCENE3D 2\n3D_CUBE 1, 1\n3D_CUBE 2, 1\n3D_CHAIN 2, 1\n"
                         "3D_TARGET_IS 2\n3D_CUBE 3, 1\nDELETE 1"));
    EXPECT_EQ(liberes.size(), 2u);
    EXPECT_TRUE(Chacun_Une_Fois());
    EXPECT_TRUE(Not_Object_3D(1));
    EXPECT_TRUE(Not_Object_3D(2));
    EXPECT_FALSE(Not_Object_3D(3));
    EXPECT_EQ(Table_Objets_3D[3].O3D_Per, 2);
    EXPECT_EQ(Nbre_Objets_3D, 1);
}

TEST_F(Table3D, SkyBoxFreesItsLibraryFirst)
{
    Lance(QStringLiteral("SCENE3D 1\n3D_SKYBOX 4"));
    // Read before the deletion, which clears the entry.
    void* bibliotheque = Liste_TGLMaterialLibrary[4];
    void* ciel = Liste_TGLSkyBox[4];
    ASSERT_TRUE(bibliotheque && ciel);
    Objet_3D_Delete(4);
    ASSERT_EQ(liberes.size(), 2u);
    EXPECT_EQ(liberes[0], bibliotheque);
    EXPECT_EQ(liberes[1], ciel);
    EXPECT_EQ(Nbre_Objets_3D, 0);
    EXPECT_EQ(Liste_TGLSkyBox[4], nullptr);
}

TEST_F(Table3D, TheResetFreesEverything)
{
    Lance(QStringLiteral("SCENE3D 1\n3D_CUBE 1, 1\n3D_CUBE 40, 1\n3D_CHAIN 1, 40"));
    EXPECT_EQ(Form1->NB_O3D, 40);
    // liberes is not cleared between programs: the 2 are the first one's cubes, freed by starting
    // another, which also brings NB_O3D from 40 back to 25.
    Lance(QStringLiteral("PRINT 1"));
    EXPECT_EQ(liberes.size(), 2u);
    EXPECT_TRUE(Chacun_Une_Fois());
    EXPECT_EQ(Form1->NB_O3D, 25);
    EXPECT_EQ(Nbre_Objets_3D, 0);
    EXPECT_FALSE(Table_Objets_3D[1].O3D_Chb);
}

} // namespace
