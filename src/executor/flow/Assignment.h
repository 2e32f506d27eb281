// The assignment statement: a variable or an array element, "=", an
// expression.
#pragma once
#include <QString>
#include <cstdint>

enum class Resultat_Affectation {
    Faite,                       // assigned, or an error was raised
    Pas_Affectation,             // no assignment: try the label line next
    Pas_Affectation_Sans_Label,  // no assignment: go on with the SUB call
};

// Tries the statement as an assignment: cible is the text before its first
// "=" in capitals, trimmed; expression the text after it as written.
Resultat_Affectation Essaie_Affectation(const QString& cible, const QString& expression);

// The same for a statement that keeps its target's lookup in memo (one
// target per memo) and its expression also trimmed (expressionNette, what
// a numeric target evaluates; a string target evaluates expression as
// written).
struct Recherche_Variable;
Resultat_Affectation Essaie_Affectation(const QString& cible, const QString& expression,
                                        const QString& expressionNette, Recherche_Variable& memo);

// Evaluates expression for a variable of kind type (VT_Int ... VT_Real3) and
// stores the value into it, at indices i, j, k for an array element; an
// evaluation that fails raises error 29 (52 for a string) and stores nothing.
void Affecte_Expression(int32_t index, int32_t type, const QString& expression,
             int32_t i = 0, int32_t j = 0, int32_t k = 0);

// Cuts text at its first comma at parenthesis depth 0; false when there is
// none.
bool Coupe_Indice(const QString& texte, QString& gauche, QString& droite);
