// Cutting an expression into tokens: each token one item of the list and one
// letter of the pattern (evaluator/Expression.h).
#pragma once
#include <QString>

class Expression;

// Appends the tokens of text to e. False when the text holds, outside
// quotes, a character of no class (the tokens cut so far stay).
bool Decoupe(const QString& text, Expression& e);

// The same, appending to Form1->SL_Express and Types_Express.
bool Decoupe_Expression(const QString& text);
