// A fresh interpreter for each test: a new TForm1 made the current Form1,
// its tables at the start capacities, the globals of a run cleared, message
// boxes and editor reports recorded. Fixtures of their own derive from it
// and call its SetUp and TearDown around what they add.
#pragma once
#include "core/DNoyau.h"
#include "core/EditorLink.h"
#include "core/Error.h"
#include "core/Form1.h"
#include "core/Trace.h"
#include "support/QtPrinters.h"
#include "support/RecordingDialogs.h"
#include "support/RecordingEditor.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

class FreshFormTest : public ::testing::Test {
protected:
    std::unique_ptr<TForm1> form;
    RecordingDialogs dialogs;
    RecordingEditor editor;

    void SetUp() override
    {
        form = std::make_unique<TForm1>();
        Form1 = form.get();
        SetEditorLink(&editor);
        Langue = 1;
        Efface_Globales_Erreur();
        Trace_On = 0;
        Reste_Ligne.clear();
        Nbre_Gos = 0;
        Profondeur_SUB = 0;
        Profondeur_FNC = 0;
        Form1->Dimensionne_Tableaux_Dynamiques();
    }

    void TearDown() override
    {
        if (Fichier_Trace.Ouvert())
            Fichier_Trace.Ferme();
        Trace_On = 0;
        Langue = 1;
        SetEditorLink(nullptr);
        Form1 = nullptr;
    }

    // The source lines as received from the editor.
    static void Source(const QStringList& lines)
    {
        Form1->SL_Source.Clear();
        for (const QString& l : lines)
            Form1->SL_Source.Add(l);
    }

    // A prepared statement list, statement i from source line i + 1.
    static void Statements(const QStringList& stmts)
    {
        Form1->SL_Ligne_Source.Clear();
        Form1->SL_Num_Ligne_Source.Clear();
        for (int i = 0; i < stmts.size(); ++i) {
            Form1->SL_Ligne_Source.Add(stmts[i]);
            Form1->SL_Num_Ligne_Source.Add(QString::number(i + 1));
        }
        Form1->Nbre_Lignes_Source = int(stmts.size()) - 1;
    }
};
