// A fresh interpreter for each test, with a scripted statement executor in
// place of the command executor. The script performs, for a handful of
// statements, what the command executor does to the shared state:
//
//   END                 stops the program
//   GOTO name           jumps to the statement "name:"
//   RETURN              ends a dispatched event handler, else pops Table_Gos
//   IF T THEN rest      one-line IF, condition true: rest runs as second call
//   IF F THEN rest      one-line IF, condition false
//   ERROR n             run-time error n
//   TERMINATE, CHAIN    end the loop as those commands do
//   TRACE_ON file       opens the trace
//   THROW               an exception that no command catches
//   anything else       only recorded
//
// Tests can add their own statements through `on`.
#pragma once
#include "core/DNoyau.h"
#include "core/EditorLink.h"
#include "core/Error.h"
#include "core/Events.h"
#include "core/Form1.h"
#include "core/SourceIntake.h"
#include "core/StatementLoop.h"
#include "core/Trace.h"
#include "evaluator/Variables.h"
#include "platform/Application.h"
#include "platform/RtlErrors.h"
#include "platform/Text.h"
#include "support/RecordingDialogs.h"

#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>

class RecordingEditor : public TEditorLink {
public:
    QStringList reports;
    void Send(const QString& report) override { reports << report; }
};

class MainFormTest : public ::testing::Test {
protected:
    std::unique_ptr<TForm1> form;
    RecordingDialogs dialogs;
    RecordingEditor editor;
    // "index:statement" of every executor call, in order.
    QStringList ran;
    // Statements of a test's own (by upper-cased first word).
    std::map<QString, std::function<void()>> on;

    void SetUp() override
    {
        form = std::make_unique<TForm1>();
        Form1 = form.get();
        SetEditorLink(&editor);
        Langue = 1;
        Programme_Arrete = 0;
        Analyse_En_Cours = 0;
        Source_Editeur_En_Attente = false;
        Trace_On = 0;
        Nbre_Gos = 0;
        Form1->Dimensionne_Tableaux_Dynamiques();
        Init_Evenements();
        Installe_Executeur([this] { Execute(); });
    }

    void TearDown() override
    {
        Installe_Executeur(nullptr);
        if (Fichier_Trace.Ouvert())
            Fichier_Trace.Ferme();
        Trace_On = 0;
        SetEditorLink(nullptr);
        Form1 = nullptr;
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

    // Runs the loop over stmts from statement 0.
    void Run(const QStringList& stmts)
    {
        Statements(stmts);
        Form1->Num_Ligne_Source = 0;
        Form1->Ligne_A_Executer = stmts.isEmpty() ? QString() : stmts[0];
        Form1->Analyse_From_Ligne_Source();
    }

    static void Source(const QStringList& lines)
    {
        Form1->SL_Source.Clear();
        for (const QString& l : lines)
            Form1->SL_Source.Add(l);
    }

    static int Index_Of(const QString& stmt)
    {
        for (int i = 0; i < Form1->SL_Ligne_Source.Count(); ++i)
            if (rtl::UpperCase(Form1->SL_Ligne_Source[i]) == stmt)
                return i;
        return -1;
    }

    void Execute()
    {
        TForm1& f = *Form1;
        const QString s = f.Ligne_A_Executer;
        ran << QString::number(f.Num_Ligne_Source) + QLatin1Char(':') + s;
        const QString u = rtl::UpperCase(s);
        const QString mot = u.section(QLatin1Char(' '), 0, 0);
        const QString reste = s.section(QLatin1Char(' '), 1);
        if (auto it = on.find(mot); it != on.end()) {
            it->second();
        } else if (u == QLatin1String("END")) {
            Programme_Arrete = 1;
        } else if (mot == QLatin1String("GOTO")) {
            f.Num_Ligne_Source = Index_Of(rtl::UpperCase(reste) + QLatin1Char(':'));
        } else if (u == QLatin1String("RETURN")) {
            if (f.Evenement && Nbre_Gos == Profondeur_Gos_Evenement) {
                Programme_Arrete = 1;
                f.Evenement = false;
            } else if (Nbre_Gos > 0) {
                f.Num_Ligne_Source = Table_Gos[size_t(Nbre_Gos)].Var_Gos;
                Nbre_Gos -= 1;
            }
        } else if (u.startsWith(QLatin1String("IF ")) && u.contains(QLatin1String(" THEN "))) {
            const int p = int(u.indexOf(QLatin1String(" THEN ")));
            if (u.mid(3, p - 3) == QLatin1String("T")) {
                f.Then_A_traiter = true;
                f.Ligne_A_Executer = s.mid(p + 6);
            }
        } else if (mot == QLatin1String("ERROR")) {
            Erreur_Execution(reste.toInt());
        } else if (u == QLatin1String("TERMINATE")) {
            f.StandAlone = true;
            f.Nbre_Lignes_Source = 0;
            f.Num_Ligne_Source = 9999999;
            f.SL_Source_A_Traiter = false;
            f.Action_Terminate = true;
        } else if (mot == QLatin1String("CHAIN")) {
            Source(reste.split(QLatin1Char('|')));
            f.StandAlone = true;
            f.Nbre_Lignes_Source = 0;
            f.Num_Ligne_Source = 9999999;
            f.SL_Source_A_Traiter = true;
        } else if (mot == QLatin1String("TRACE_ON")) {
            Trace_On = 1;
            Fichier_Trace.Ouvre(reste);
            Fichier_Trace.Ecrit_Ligne(QStringLiteral("*** TRACE ON ***"));
        } else if (u == QLatin1String("THROW")) {
            throw rtl::EConvertError(QStringLiteral("'X' n'est pas une valeur en virgule flottante correcte"));
        }
    }
};

// Lets gtest print QStrings in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os)
{
    *os << '[' << l.join(QStringLiteral(" | ")).toStdString() << ']';
}
