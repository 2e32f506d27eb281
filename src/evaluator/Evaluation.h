// The evaluator's entry points: numbers, texts and conditions from the text
// of an expression, the pre-passes that prepare its tokens, and the two
// routines the executor calls on assignment targets and printed numbers.
//
// State shared with the executor: Form1->SL_Express holds the tokens left
// by the last evaluation (one item, the value as text, after a success) and
// Types_Express their letters; Erreur_Evaluation and Texte_Erreur_Evaluation
// (core/Error.h) report a failure. Each entry point clears both before it
// starts. A token that does not convert where a number is read (an unknown
// name, a text, a fraction read as an integer) fails the evaluation with the
// flag set and no reason, as an expression that no rule reduces does.
#pragma once
#include <QString>
#include <cstdint>

// One type letter per item of Form1->SL_Express.
extern QString Types_Express;

// The value of a numeric expression as a 64-bit real; 0 with
// Erreur_Evaluation set on failure. A single number left by a success is
// published to SL_Express only when an evaluator step reads the list, or by
// Publie_Express (Corrige_Separateur_Resultat publishes it first);
// Types_Express is set at once. Anything else is published at once.
double Evalue_Numerique(const QString& expression);
// The same, for a value that is only stored (an assignment's).
double Evalue_Numerique_A_Stocker(const QString& expression);
// Publishes the result that a numeric evaluation kept, unless an
// evaluation or a reset has written Types_Express since.
void Publie_Express();
// The value of an expression as text (a number as its number text); empty
// with Erreur_Evaluation set on failure. A text computed directly is
// published as a numeric result is.
void Evalue_Chaine(const QString& expression, QString& resultat);
// The truth of a condition; false with Erreur_Evaluation set on failure. A
// logical value computed directly is published as a numeric result is.
bool Evalue_Logique(const QString& expression);

// An assignment target taken apart: the upper-cased name, its type code
// 1..12, its table index, up to three evaluated and checked indices (0 for
// those it has not) and the failure message. True on success.
bool Analyse_Variable_Cible(const QString& cible, QString& nom, int32_t& type, int32_t& index,
                            int32_t& i, int32_t& j, int32_t& k, QString& message);

// With the comma separator in force, the first "," of SL_Express item 0
// becomes "." (PRINT applies it to a numeric result).
void Corrige_Separateur_Resultat();

// The steps of an evaluation, on Form1->SL_Express and Types_Express.
void Prepare_Expression(const QString& expression);
void Type_Arguments_ADR();
void Substitue_Variables();
void Enleve_Guillemets();
void Corrige_Separateurs_Nombres();
// The first "," becomes "." with the point separator in force, the first
// "." becomes "," with the comma; nombre is corrected in place and copied to
// corrige.
void Corrige_Separateur_Decimal(QString& nombre, QString& corrige);
void Reduit_Expression();
void Reduit_Expression_Logique();

// Forgets the prepared token lists of expressions seen before (they are
// also rebuilt by themselves whenever the separator or the declared
// function names change).
void Oublie_Expressions_Preparees();
