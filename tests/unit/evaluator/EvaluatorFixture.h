// A fresh interpreter state for evaluator tests: a new TForm1 with its tables
// at the start capacities, the variable table reset with the system
// variables, the point as separator, radians, English reasons.
#pragma once
#include "core/DNoyau.h"
#include "core/Error.h"
#include "core/Form1.h"
#include "evaluator/Evaluation.h"
#include "evaluator/SystemVariables.h"
#include "evaluator/Variables.h"
#include "platform/NumberText.h"
#include "platform/RtlErrors.h"

#include <gtest/gtest.h>
#include <memory>

class EvaluatorTest : public ::testing::Test {
protected:
    std::unique_ptr<TForm1> form;

    void SetUp() override
    {
        form = std::make_unique<TForm1>();
        Form1 = form.get();
        Langue = 1;
        Erreur_Evaluation = 0;
        Texte_Erreur_Evaluation.clear();
        Separateur_Decimal_Point = 1;
        rtl::FormatSettings.DecimalSeparator = QLatin1Char('.');
        Nbre_Fonctions_DLL = 0;
        Form1->Dimensionne_Tableaux_Dynamiques();
        Init_Table_Variables();
        Declare_Variables_Systeme();
    }

    void TearDown() override
    {
        Separateur_Decimal_Point = 1;
        rtl::FormatSettings.DecimalSeparator = QLatin1Char('.');
        Form1 = nullptr;
    }

    static void Virgule()
    {
        Separateur_Decimal_Point = 0;
        rtl::FormatSettings.DecimalSeparator = QLatin1Char(',');
    }

    static void Int(const char* name, int32_t v)
    {
        int32_t i;
        if (!Cherche_Variable(QString::fromUtf8(name), i)) {
            Declare_Variable_Int(QString::fromUtf8(name));
            Cherche_Variable(QString::fromUtf8(name), i);
        }
        Affecte_Variable_Int(i, v);
    }
    static void Real(const char* name, double v)
    {
        int32_t i;
        if (!Cherche_Variable(QString::fromUtf8(name), i)) {
            Declare_Variable_Real(QString::fromUtf8(name));
            Cherche_Variable(QString::fromUtf8(name), i);
        }
        Affecte_Variable_Real(i, v);
    }
    static void Str(const char* name, const QString& v)
    {
        int32_t i;
        if (!Cherche_Variable(QString::fromUtf8(name), i)) {
            Declare_Variable_String(QString::fromUtf8(name));
            Cherche_Variable(QString::fromUtf8(name), i);
        }
        Affecte_Variable_String(i, v);
    }

    // The outcome of an evaluation as one text: the value; "!" and the
    // reason on a failure; "#conversion" should a conversion error leave it
    // (the entry points turn them into failures).
    static QString Outcome(bool failed, const QString& value)
    {
        if (failed)
            return QStringLiteral("!") + Texte_Erreur_Evaluation;
        return value;
    }
    static QString Chaine(const QString& expr)
    {
        try {
            QString r;
            Evalue_Chaine(expr, r);
            return Outcome(Erreur_Evaluation, r);
        } catch (const rtl::EConvertError&) {
            return QStringLiteral("#conversion");
        }
    }
    // Evalue_Numerique, then the text of SL_Express item 0 (published).
    static QString Numerique(const QString& expr)
    {
        try {
            Evalue_Numerique(expr);
            Publie_Express();
            return Outcome(Erreur_Evaluation, Form1->SL_Express.Count() ? Form1->SL_Express[0] : QString());
        } catch (const rtl::EConvertError&) {
            return QStringLiteral("#conversion");
        }
    }
    static QString Logique(const QString& expr)
    {
        try {
            const bool v = Evalue_Logique(expr);
            return Outcome(Erreur_Evaluation, v ? QStringLiteral("T") : QStringLiteral("F"));
        } catch (const rtl::EConvertError&) {
            return QStringLiteral("#conversion");
        }
    }
    // The tokens of the last evaluation as "letter:text" joined by blanks.
    static QString Tokens()
    {
        Publie_Express();
        QStringList parts;
        for (int i = 0; i < Form1->SL_Express.Count(); ++i)
            parts << QString(Types_Express[i]) + QLatin1Char(':') + Form1->SL_Express[i];
        return parts.join(QLatin1Char(' '));
    }
};

struct Case {
    const char* expr;
    const char* want;
};

// Lets gtest print QStrings in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
