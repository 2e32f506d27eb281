// Whole programs run in process with a main window: the window-object
// commands and the functions that read them.
#pragma once
#include "unit/executor/ProgramFixture.h"

#include "core/DObjOS.h"
#include "core/MainWindow.h"
#include "core/ObjetsWindows.h"

#include <QCoreApplication>
#include <memory>

class CommandsTest : public ProgramTest {
protected:
    std::unique_ptr<TMainWindow> window;
    void SetUp() override
    {
        ProgramTest::SetUp();
        window = std::make_unique<TMainWindow>();
        Form1->Window = window.get();
        Form1->StandAlone = false;
    }
    void TearDown() override
    {
        Objet_Win_Delete_All();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Form1->Window = nullptr;
        window.reset();
        ProgramTest::TearDown();
    }
    template <class W> W* Objet(int n) { return qobject_cast<W*>(Table_Obj_Windows[size_t(n)].Win_Int); }
};

