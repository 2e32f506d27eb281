// Programs that draw, run in process with a main window shown offscreen
// after a reset; sprites are freed after each test as well.
#pragma once
#include "unit/windows/CommandsFixture.h"

#include "core/ObjetsWindowsClasses.h"

class DrawingTest : public CommandsTest {
protected:
    void SetUp() override
    {
        CommandsTest::SetUp();
        Form1->Init_Analyseur_De_Ligne();
        window->show();
    }
    void TearDown() override
    {
        Form1->SPRITE_Delete_All();
        CommandsTest::TearDown();
    }
};
