// The core tests' fixture: a fresh interpreter for each test, with the
// preparation passes run on a source and the statement list read back.
#pragma once
#include "core/DNoyau.h"
#include "core/Form1.h"
#include "platform/Application.h"
#include "support/FreshForm.h"

#include <QStringList>

class CoreTest : public FreshFormTest {
protected:
    // Loads the source lines and runs the comment passes and the split.
    void Prepare(const QStringList& lines)
    {
        Source(lines);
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
    using FreshFormTest::Statements;
};
