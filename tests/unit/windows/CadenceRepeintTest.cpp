// The pacing of a form's repaints: outside its scope every repaint that the
// event queue asks for happens; inside it a form is repainted at most once
// a frame, and what waits is painted at the end of the frame.
#include "core/CadenceRepeint.h"
#include "core/ObjetsWindowsClasses.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

class TCompteur final : public QWidget {
public:
    using QWidget::QWidget;
    int peintures = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++peintures; }
};

class CadenceRepeintTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        forme.resize(200, 100);
        compteur = new TCompteur(&forme);
        compteur->setGeometry(10, 10, 50, 20);
        forme.show();
        Attend_Peinture(0);
    }
    // Processes messages until the counter has more paints than avant (or
    // a few seconds have passed).
    void Attend_Peinture(int avant)
    {
        QElapsedTimer t;
        t.start();
        while (compteur->peintures == avant && t.elapsed() < 5000) {
            QCoreApplication::processEvents();
            QThread::msleep(2);
        }
    }
    TFormWindow forme;
    TCompteur* compteur = nullptr;
};

TEST_F(CadenceRepeintTest, OutsideItsScopeEveryRequestedRepaintHappens)
{
    const int avant = compteur->peintures;
    for (int i = 0; i < 20; ++i) {
        compteur->update();
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(compteur->peintures, avant + 20);
}

TEST_F(CadenceRepeintTest, InsideItRepaintsComeOnceAFrameAndTheLastOneIsNotLost)
{
    int avant = compteur->peintures;
    QElapsedTimer t;
    {
        const TCadenceRepeint::Portee cadence;
        t.start();
        for (int i = 0; i < 200; ++i) {
            compteur->move(10 + i % 7, 10);
            QCoreApplication::processEvents();
        }
        // A frame is 16 ms: one repaint to begin with and one per frame.
        EXPECT_LE(compteur->peintures - avant, t.elapsed() / 16 + 2);
        // What waits is painted at the end of its frame.
        avant = compteur->peintures;
        compteur->update();
        QCoreApplication::processEvents();
        Attend_Peinture(avant);
        EXPECT_GT(compteur->peintures, avant);
    }
    EXPECT_EQ(compteur->pos(), QPoint(10 + 199 % 7, 10));
    // A repaint asked for directly is painted at once.
    avant = compteur->peintures;
    compteur->repaint();
    EXPECT_EQ(compteur->peintures, avant + 1);
}

} // namespace
