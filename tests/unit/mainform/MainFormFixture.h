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
#include "support/FreshForm.h"

#include <QStringList>
#include <functional>
#include <map>

class MainFormTest : public FreshFormTest {
protected:
    // "index:statement" of every executor call, in order.
    QStringList ran;
    // Statements of a test's own (by upper-cased first word).
    std::map<QString, std::function<void()>> on;

    void SetUp() override
    {
        FreshFormTest::SetUp();
        Analyse_En_Cours = 0;
        Source_Editeur_En_Attente = false;
        Init_Evenements();
        Installe_Executeur([this] { Execute(); });
    }

    void TearDown() override
    {
        Installe_Executeur(nullptr);
        FreshFormTest::TearDown();
    }

    // Runs the loop over stmts from statement 0.
    void Run(const QStringList& stmts)
    {
        Statements(stmts);
        Form1->Num_Ligne_Source = 0;
        Form1->Ligne_A_Executer = stmts.isEmpty() ? QString() : stmts[0];
        Form1->Analyse_From_Ligne_Source();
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

