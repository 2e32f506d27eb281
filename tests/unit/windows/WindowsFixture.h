// A fresh interpreter state for the window-object, event and print tests:
// tables at their start sizes, no object but the main form, statements run
// by a scripted executor.
#pragma once
#include "core/DNoyau.h"
#include "core/DObjOS.h"
#include "core/Error.h"
#include "core/Events.h"
#include "core/Form1.h"
#include "core/ObjetsWindows.h"
#include "core/StatementLoop.h"

#include <QCoreApplication>
#include <QObject>
#include <gtest/gtest.h>

class WindowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Form1 = new TForm1;
        Form1->Dimensionne_Tableaux_Dynamiques();
        Init_Table_Win();
        Init_Evenements();
        Nbre_Gos = 0;
        Programme_Arrete = 0;
        Erreur_Goto_Actif = 0;
        Form1->StandAlone = false; // reports go to the editor link: none here
    }

    void TearDown() override
    {
        Installe_Executeur(nullptr);
        Objet_Win_Delete_All();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete Form1;
        Form1 = nullptr;
    }

    // Registers a plain object n of the given kind under parent.
    QObject* Cree(int32_t n, int32_t kind, int32_t parent = 0)
    {
        Agrandit_Type_Win(kind, n);
        Agrandit_Table_Obj_Windows(n);
        auto* o = new QObject;
        for (std::vector<QObject*>* l : Listes_Du_Type(kind))
            (*l)[size_t(n)] = o;
        Table_Obj_Windows[size_t(n)].Win_Per = parent;
        Table_Obj_Windows[size_t(n)].Win_Int = o;
        Pose_Tag(o, n);
        Nouvel_Objet_Win(n, kind);
        return o;
    }

    // A program of statements (index 0 on).
    void Programme(std::initializer_list<const char*> lignes)
    {
        Form1->SL_Ligne_Source.Clear();
        Form1->SL_Num_Ligne_Source.Clear();
        int i = 1;
        for (const char* l : lignes) {
            Form1->SL_Ligne_Source.Add(QString::fromUtf8(l));
            Form1->SL_Num_Ligne_Source.Add(QString::number(i++));
        }
        Form1->Nbre_Lignes_Source = Form1->SL_Ligne_Source.Count() - 1;
    }
};
