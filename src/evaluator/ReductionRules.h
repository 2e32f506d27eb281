// The rewrite rules of the evaluator and the two reduction loops. Each rule
// looks at the first occurrence of its pattern, rewrites at most one place
// and marks the expression changed.
#pragma once

class Expression;

// Operator, parenthesis, concatenation and array-element rules.
void Reduit_Division(Expression& e);
void Reduit_Multiplication(Expression& e);
void Reduit_Addition(Expression& e);
void Reduit_Soustraction(Expression& e);
void Reduit_Parentheses(Expression& e);
void Reduit_Concatenation(Expression& e);
void Reduit_Element_Tableau1(Expression& e);
void Reduit_Element_Tableau2(Expression& e);
void Reduit_Element_Tableau3(Expression& e);

// Logical rules.
void Reduit_Comparaison(Expression& e);
void Reduit_Comparaison_Texte(Expression& e);
void Reduit_ET(Expression& e);
void Reduit_OU(Expression& e);
void Reduit_NON(Expression& e);
void Reduit_Parentheses_Logiques(Expression& e);

// The arithmetic and text loop: rounds of every rule in their fixed order
// until a round changes nothing or a rule failed.
void Boucle_Arithmetique(Expression& e);
// The arithmetic loop, then (without a failure) the logical loop.
void Boucle_Logique(Expression& e);
