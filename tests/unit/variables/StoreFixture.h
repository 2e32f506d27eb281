// A fresh variable store for each test: a new TForm1 at the start
// capacities, a table without fields left by earlier tests, the error
// globals cleared and an ON_ERROR_GOTO trap set, so that a raised error is
// recorded in Erreur_Numero instead of being reported.
#pragma once
#include "core/EditorLink.h"
#include "core/Error.h"
#include "core/Form1.h"
#include "evaluator/SystemVariables.h"
#include "evaluator/Variables.h"

#include <QString>
#include <gtest/gtest.h>
#include <memory>

class SilentEditor : public TEditorLink {
public:
    void Send(const QString&) override {}
};

class StoreTest : public ::testing::Test {
protected:
    std::unique_ptr<TForm1> form;
    SilentEditor editor;

    void SetUp() override {
        form = std::make_unique<TForm1>();
        Form1 = form.get();
        SetEditorLink(&editor);
        // Small 3D capacities keep the 3D pools quick to create.
        for (int32_t TForm1::*c : {&TForm1::NB_T3I1, &TForm1::NB_T3I2, &TForm1::NB_T3I3,
                                   &TForm1::NB_T3C1, &TForm1::NB_T3C2, &TForm1::NB_T3C3,
                                   &TForm1::NB_T3R1, &TForm1::NB_T3R2, &TForm1::NB_T3R3})
            Form1->*c = 20;
        Table_Variables.SetLength(0);
        Dimensionne_Table_Variables();
        Init_Table_Variables();
        Efface_Drapeaux_Dyn_Tab();
        Langue = 1;
        Erreur_Evaluation = 0;
        Texte_Erreur_Evaluation.clear();
        Erreur_Numero = 0;
        Erreur_Message.clear();
        Erreur_Ligne.clear();
        Erreur_Goto_Actif = 1;
        Erreur_Goto_Ligne = 0;
        Programme_Arrete = 0;
        Form1->SL_Num_Ligne_Source.Add(QStringLiteral("1"));
    }

    void TearDown() override {
        Erreur_Goto_Actif = 0;
        SetEditorLink(nullptr);
        Form1 = nullptr;
    }

    // The reset's part of the store: cleared table, system variables.
    void Reset() {
        Dimensionne_Table_Variables();
        Init_Table_Variables();
        Declare_Variables_Systeme();
        Efface_Drapeaux_Dyn_Tab();
    }

    static int32_t Index(const QString& name) {
        int32_t i = -1;
        return Cherche_Variable(name, i) ? i : 0;
    }
    static Tableau_Variables& Entry(const QString& name) { return Table_Variables[Index(name)]; }

    void EnterSub(const QString& s) { Form1->SUB_Execution = true; Form1->SUB_Name = s; }
    void EnterFnc(const QString& f) { Form1->FNC_Execution = true; Form1->FNC_Name = f; }
    void Leave() { Form1->SUB_Execution = Form1->FNC_Execution = false; }
};
