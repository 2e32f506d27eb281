// The rule by which PRINT tells a string item from a numeric one.
#pragma once
#include <QString>

// True for an item that starts with a double quote, or that has at least
// two characters, does not start with a digit and, from its second
// character, meets a "$" before any character other than a letter, a digit
// or "_". Every other item is numeric.
bool Est_Item_Chaine(const QString& item);
