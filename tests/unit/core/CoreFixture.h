// A fresh interpreter state for each test: a new TForm1 with its tables at
// the start capacities, the error globals cleared, message boxes and editor
// reports recorded.
#pragma once
#include "core/DNoyau.h"
#include "core/EditorLink.h"
#include "core/Form1.h"
#include "platform/Application.h"
#include "support/RecordingDialogs.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

class RecordingEditor : public TEditorLink {
public:
    QStringList reports;
    void Send(const QString& report) override { reports << report; }
};

class CoreTest : public ::testing::Test {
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
        Programme_Arrete = 0;
        Erreur_Separation = 0;
        Erreur_Evaluation = 0;
        Texte_Erreur_Evaluation.clear();
        Erreur_Goto_Actif = 0;
        Erreur_Goto_Ligne = 0;
        Erreur_Numero = 0;
        Erreur_Message.clear();
        Erreur_Ligne.clear();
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
        SetEditorLink(nullptr);
        Form1 = nullptr;
    }

    // Loads the source lines and runs the comment passes and the split.
    void Prepare(const QStringList& lines)
    {
        Form1->SL_Source.Clear();
        for (const QString& l : lines)
            Form1->SL_Source.Add(l);
        Form1->SL_Ligne_Source.Clear();
        Form1->SL_Num_Ligne_Source.Clear();
        Supprime_Commentaires_REM();
        Supprime_Commentaires_Apostrophe();
        Form1->Traite_Lignes_Multiples_Source();
    }

    // The statement list as "stmt@line | stmt@line ...".
    static QString Statements()
    {
        QStringList parts;
        for (int i = 0; i < Form1->SL_Ligne_Source.Count(); ++i)
            parts << Form1->SL_Ligne_Source[i] + QLatin1Char('@') + Form1->SL_Num_Ligne_Source[i];
        return parts.join(QStringLiteral(" | "));
    }

    // A statement list given directly (for the passes after the split).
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

// Lets gtest print QStrings in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
