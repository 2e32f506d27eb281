// The reasons an evaluation fails, in English and French, and the one
// routine that reports them.
#pragma once
#include <QString>

// X(code, English, French)
#define TOLVANE_EVAL_ERRORS(X)                                                                         \
    X(Fonction, "Error in function", "Erreur dans une fonction")                                       \
    X(ObjetHorsLimites, "OBJECT number out of range", "Numéro d'OBJET hors limites")                   \
    X(ObjetInexistant, "OBJECT does not exist (not created)", "L'OBJET n'existe pas (pas créé)")       \
    X(ObjetMauvaisType, "Not successful function for this kind of OBJECT",                             \
      "Fonction non applicable pour ce type d'OBJET")                                                  \
    X(ValeurNegative, "Function call with negative value",                                             \
      "Appel interdit d'une fonction avec valeur négative")                                            \
    X(ValeurNegativeOuNulle, "Function call with negative or zero value",                              \
      "Appel interdit d'une fonction avec valeur négative ou nulle")                                   \
    X(CaractereInvalide, "Function call with invalid character",                                       \
      "Appel d'une fonction avec caractère invalide")                                                  \
    X(ValeurSup255, "Function call with value greater than 255",                                       \
      "Appel interdit d'une fonction avec valeur supérieure à 255")                                    \
    X(ValeurSup10000, "Function call with value greater than 10000",                                   \
      "Appel interdit d'une fonction avec valeur supérieure à 10000")                                  \
    X(PositionInf1, "Position must be greater than or equal to 1",                                     \
      "La position doit être supérieure ou égale à 1")                                                 \
    X(Valeur1A2000, "Value must be between 1 and 2000", "La valeur doit être comprise entre 1 et 2000") \
    X(VariableNonDeclaree, "Not defined variable (DIM)", "Variable non déclarée (DIM)")                \
    X(PasDeDLL, "No DLL loaded", "Pas de DLL chargée")                                                 \
    X(FichierHorsLimites, "FILE number out of range", "Numéro de FICHIER hors limites")                \
    X(FichierNonDefini, "FILE number not defined", "Numéro de FICHIER non défini")                     \
    X(FichierPasEnLecture, "FILE number not used for reading", "Numéro de FICHIER non utilisé en lecture") \
    X(AucunFichier, "No FILE opened", "Aucun FICHIER ouvert")                                          \
    X(ExcelAbsent, "Excel not running", "Excel non démarré")                                           \
    X(Objet3DHorsLimites, "3D OBJECT number out of range", "Numéro d'OBJET 3D hors limites")           \
    X(Objet3DInexistant, "3D OBJECT does not exist (not created)", "L'OBJET 3D n'existe pas (pas créé)") \
    X(SpriteHorsLimites, "SPRITE number out of range", "Numéro de SPRITE hors limites")                \
    X(SpriteInexistant, "SPRITE does not exist (not created)", "Le SPRITE n'existe pas (pas créé)")    \
    X(PortHorsLimites, "PORT number out of range", "Numéro de PORT hors limites")                      \
    X(PortParalleleFerme, "Parallel port is not ON", "Le port parallèle n'est pas ouvert")             \
    X(Division, "Error when dividing", "Erreur pendant la division")                                   \
    X(DepassementIndice, "Index overflow", "Dépassement d'indice")                                     \
    X(MauvaisCaractere, "Sequence error, bad character", "Erreur dans la séquence, mauvais caractère") \
    X(HorsMoinsUnUn, "Number not between -1 and 1", "Nombre non compris entre -1 et 1")                \
    X(LogNegatif, "LOG(number<=0) is not possible", "LOG(nombre<=0) n'est pas possible")               \
    X(Log10Negatif, "LOG10(number<=0) is not possible", "LOG10(nombre<=0) n'est pas possible")         \
    X(Log2Negatif, "LOG2(number<=0) is not possible", "LOG2(nombre<=0) n'est pas possible")

// The enumerators take their values from the row order of TOLVANE_EVAL_ERRORS, counting from 0:
// Fonction is 0, ObjetHorsLimites 1, Division 24 and Log2Negatif 30. The table of texts in
// EvaluationErrors.cpp expands the same list and is indexed by int(e), so row and value agree as
// long as both come from that list. A row can be inserted or moved without touching either
// expansion, but an enumerator written here by hand, or given an explicit value, would break the
// match. Zero is a real reason, not "no error"; success is told by Erreur_Evaluation alone.
enum class ErreurEval {
// Keeps the first argument of a row and drops both texts, so X(Division, ...) becomes "Division,".
// The code must therefore be a valid identifier that no other row uses. The comma left after the
// last row is allowed in an enum. This helper is undefined once used, while TOLVANE_EVAL_ERRORS
// has to stay defined for the second expansion that builds the texts.
#define TOLVANE_EVAL_ERROR_ENUM(code, en, fr) code,
    // The list is one macro, so every row but the last ends with a backslash; a row added after
    // Log2Negatif needs one put on the row before it. Both texts must be given, English first,
    // because the table of texts fills its fields by position. They are read with
    // QString::fromUtf8, so the accented French letters must reach the program as UTF-8.
    TOLVANE_EVAL_ERRORS(TOLVANE_EVAL_ERROR_ENUM)
#undef TOLVANE_EVAL_ERROR_ENUM
};

// The text of a reason in the language that Langue selects.
QString Texte_Erreur_Eval(ErreurEval e);
// Reports a failure: Texte_Erreur_Evaluation := the reason, Erreur_Evaluation
// set.
void Echec_Evaluation(ErreurEval e);
// Reports a failure with a reason given in both languages (the functions of
// other units that have texts of their own).
void Echec_Evaluation(const char* anglais, const char* francais);
