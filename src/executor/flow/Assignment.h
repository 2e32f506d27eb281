// The assignment statement: a variable or an array element, "=", an
// expression.
#pragma once
#include "evaluator/Variables.h"
#include <QString>
#include <cstdint>

enum class Resultat_Affectation {
    Faite,                       // assigned, or an error was raised
    Pas_Affectation,             // no assignment: try the label line next
    Pas_Affectation_Sans_Label,  // no assignment: go on with the SUB call
};

// What an assignment statement's text decides, kept with the statement's
// analysis: its parts, and what its runs find out about the target once
// (its kind, the array's name and index texts, the target's lookup).
struct Affectation {
    Affectation() = default;
    // cible: the text before the first "=" in capitals, trimmed; expression:
    // the text after it as written.
    Affectation(QString cible, QString expression);

    QString cible, expression;
    QString expressionNette;     // expression trimmed: what a numeric target evaluates
    Recherche_Variable memo;     // the target's (the array's) lookup
    // The target examined (on the first run, again when the name length
    // limit it was checked with changes).
    int32_t nbCar = -1;
    bool element = false;        // cible ends with ")"
    bool parenthese = false;     // an element whose text holds "("
    bool syntaxe = false;        // the variable's (array's) name is well formed
    QString nom, indices;        // an element's array name and the text between its parentheses
    QString indice;              // indices trimmed (the evaluator trims its text first)
    // The index texts cut at their commas for two and three dimensions and
    // trimmed, on first need: -1 not cut yet, 0 no comma to cut at, 1 cut.
    int8_t coupe2 = -1, coupe3 = -1;
    QString partie2[2], partie3[3];
};

// Tries the statement as an assignment.
Resultat_Affectation Essaie_Affectation(Affectation& a);

// Evaluates expression for a variable of kind type (VT_Int ... VT_Real3) and
// stores the value into it, at indices i, j, k for an array element; an
// evaluation that fails raises error 29 (52 for a string) and stores nothing.
void Affecte_Expression(int32_t index, int32_t type, const QString& expression,
             int32_t i = 0, int32_t j = 0, int32_t k = 0);

// Cuts text at its first comma at parenthesis depth 0; false when there is
// none.
bool Coupe_Indice(const QString& texte, QString& gauche, QString& droite);
