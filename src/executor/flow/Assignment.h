// The assignment statement: a variable or an array element, "=", an
// expression.
#pragma once
#include <QString>

enum class Resultat_Affectation {
    Faite,                       // assigned, or an error was raised
    Pas_Affectation,             // no assignment: try the label line next
    Pas_Affectation_Sans_Label,  // no assignment: go on with the SUB call
};

// Tries the statement as an assignment: cible is the text before its first
// "=" in capitals, trimmed; expression the text after it as written.
Resultat_Affectation Essaie_Affectation(const QString& cible, const QString& expression);

// Cuts text at its first comma at parenthesis depth 0; false when there is
// none.
bool Coupe_Indice(const QString& texte, QString& gauche, QString& droite);
