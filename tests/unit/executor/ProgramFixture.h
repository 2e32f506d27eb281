// Runs whole programs in process: a fresh TForm1, the source given as text,
// the core's preparation and statement loop, the executor. Reports to the
// editor and message boxes are recorded; variables are read back from the
// variable table after the run.
#pragma once
#include "core/DNoyau.h"
#include "core/Error.h"
#include "core/Events.h"
#include "core/Form1.h"
#include "core/Trace.h"
#include "evaluator/Variables.h"
#include "executor/Execute_Ligne.h"
#include "platform/NumberText.h"
#include "support/FreshForm.h"

#include <QStringList>

class ProgramTest : public FreshFormTest {
protected:
    void SetUp() override
    {
        rtl::FormatSettings.DecimalSeparator = QLatin1Char('.');
        FreshFormTest::SetUp();
    }

    void TearDown() override
    {
        FreshFormTest::TearDown();
        rtl::FormatSettings.DecimalSeparator = QLatin1Char('.');
    }

    // Prepares and runs the program; returns the reports sent to the editor,
    // joined by " | " (empty when the program ran without error).
    QString Run(const QString& source)
    {
        editor.reports.clear();
        Form1->SL_Source.SetText(source);
        Form1->Analyse_Source();
        return editor.reports.join(QStringLiteral(" | "));
    }

    // Runs one more statement in the state the last run left, as the
    // statement loop would (index idx).
    void Execute(const QString& statement, int32_t idx = 0)
    {
        editor.reports.clear();
        Programme_Arrete = 0;
        Form1->Then_A_traiter = false;
        Form1->Num_Ligne_Source = idx;
        Form1->Ligne_A_Executer = statement;
        Execute_Ligne();
    }

    // The report's line and error number, "3/(28)", or the empty text.
    static QString Head(const QString& report)
    {
        const qsizetype p = report.indexOf(u')');
        return p < 0 ? report : report.left(p + 1);
    }

    static int32_t Int(const char* name) { return Valeur_Variable_Int(QString::fromLatin1(name)); }
    static double Real(const char* name) { return Valeur_Variable_Real(QString::fromLatin1(name)); }
    static QString Str(const char* name) { return Valeur_Variable_String(QString::fromLatin1(name)); }
    static bool Exists(const char* name) { return Is_Variable(QString::fromLatin1(name)); }
};
