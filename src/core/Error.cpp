// Error numbers, texts and reporting.
#include "core/Error.h"
#include "core/Form1.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"

#include <algorithm>
#include <iterator>

// Turns an error number into a text, then either passes control to the program's own error line or
// reports the error and stops. Run-time and structural errors have separate tables, entered
// through Erreur_Execution and Erreur_Structure; both look up a row, pick its language and leave
// the text in Erreur_Message. With Erreur_Goto_Actif set they record the error and move
// Num_Ligne_Source. Otherwise Affiche_Erreur shows the text or sends it to the editor and requests
// termination, and Programme_Arrete is set. These globals are the shared state, and Form1 must
// exist before an error is raised.
uint8_t Langue = 1;
uint8_t Erreur_Evaluation = 0;
// The reason that Erreur_Execution appends to rows whose last column is true. It has to be filled
// before the error is raised, because the text is put together at once.
QString Texte_Erreur_Evaluation;
// Set to 1 after an error has been reported. An error that jumps to the program's error line
// leaves it alone, so the program can go on.
uint8_t Programme_Arrete = 0;
uint8_t Erreur_Separation = 0;
// Chooses between the two outcomes of an error: nonzero jumps to Erreur_Goto_Ligne, zero reports
// and stops. Neither error function clears it, so it still applies to the next error.
uint8_t Erreur_Goto_Actif = 0;
// A statement index, not a source line number: it is copied straight into Num_Ligne_Source.
int32_t Erreur_Goto_Ligne = 0;
// Written only when the error jumps to the program's error line. The number alone does not name
// the table: 27 is an illegal variable name as a run-time error and too deep nesting as a
// structural one.
int32_t Erreur_Numero = 0;
// Holds the text without its number; the "(30) " prefix is added only for the report. Unlike
// Erreur_Numero and Erreur_Ligne, it is also set when the error stops the program.
QString Erreur_Message;
// Text rather than a number, since it is copied from the list of source line numbers. It is "-1"
// for a structural error, and also for a run-time error raised while the cursor names no
// statement.
QString Erreur_Ligne;
// While nonzero, Erreur_Execution does nothing but return true. Erreur_Structure does not look at
// it.
uint8_t Erreur_Dans_Evaluation = 0;

// Returns the error state to its start values. The jump flag and its target are cleared together,
// so an index from an earlier program cannot be used as the target in the next one. Langue is left
// out on purpose of the list of resets here: the chosen language outlives the call.
void Efface_Globales_Erreur()
{
    Erreur_Evaluation = 0;
    Texte_Erreur_Evaluation.clear();
    Programme_Arrete = 0;
    Erreur_Separation = 0;
    Erreur_Goto_Actif = 0;
    Erreur_Goto_Ligne = 0;
    Erreur_Numero = 0;
    Erreur_Message.clear();
    Erreur_Ligne.clear();
    Erreur_Dans_Evaluation = 0;
}

namespace {

// Run-time errors: number, English, French, whether the evaluator's reason
// follows the text.
const Texte_Erreur erreurs_execution[] = {
    {24, "Not correct expression : error in parameter number", "Expression incorrecte : Erreur dans le Nombre de Paramètres", false},
    {25, "\"=\" is missing", "Il manque \"=\"", false},
    {26, "\"TO\" is missing", "Il manque \"TO\"", false},
    {27, "Illegal variable name", "Nom de variable incorrect", false},
    {28, "Not defined variable (DIM)", "Variable non déclarée (DIM)", false},
    {29, "Not correct arithmetic expression : ", "Expression arithmétique incorrecte : ", true},
    {30, "Array index overflow or underflow", "Indice de tableau hors limites", false},
    {31, "Not correct expression in variable index of array", "Expression incorrecte dans une variable indexant un tableau", false},
    {32, "Illegal instruction", "Instruction inconnue", false},
    {33, "Not correct logical expression : ", "Expression logique incorrecte : ", true},
    {34, "No corresponding END_IF found", "END_IF correspondant introuvable", false},
    {35, "Name already defined", "Nom déjà défini", false},
    {36, "Too many dimensions in array variable", "Trop de dimensions dans un tableau", false},
    {37, "Used name is a function name", "Le nom utilisé est réservé pour une fonction", false},
    {38, "Not correct array size", "Taille de tableau incorrecte", false},
    {39, "Allowed capacity of array is exceeded", "Dépassement de la capacité autorisée du tableau", false},
    {40, "More variables than allowed number", "Plus de variables que le nombre autorisé", false},
    {41, "Loop FOR/NEXT : variable must be simple integer or simple real", "Boucle FOR/NEXT : la variable doit être un entier simple ou réel simple", false},
    {42, "Loop FOR/NEXT : not correct START expression : ", "Boucle FOR/NEXT : expression START incorrecte : ", true},
    {43, "Error in loop FOR/NEXT", "Erreur dans la boucle FOR/NEXT", false},
    {44, "Loop FOR/NEXT : not correct END expression : ", "Boucle FOR/NEXT : expression END incorrecte : ", true},
    {45, "Loop FOR/NEXT : not correct STEP expression : ", "Boucle FOR/NEXT : expression STEP incorrecte : ", true},
    {46, "Not correct expression in OBJECT number : ", "Expression incorrecte dans le numéro d'OBJET : ", true},
    {47, "OBJECT number out of range", "Numéro d'OBJET hors limites", false},
    {48, "Not correct expression", "Expression incorrecte", false},
    {49, "System not able to PLAY a sound", "Le système ne permet pas de jouer un son", false},
    {50, "Not successful command for this kind of OBJECT", "Commande non applicable pour ce type d'OBJET", false},
    {51, "OBJECT does not exist (Not Created)", "L'OBJET n'existe pas (pas créé)", false},
    {52, "Not correct string expression : ", "Expression string incorrecte : ", true},
    {53, "Not correct expression in 3D OBJECT number : ", "Expression incorrecte dans le numéro d'OBJET 3D : ", true},
    {54, "Not correct expression in SPRITE number : ", "Expression incorrecte dans le numéro de SPRITE : ", true},
    {55, "Not correct expression in FILE number : ", "Expression incorrecte dans le numéro de FICHIER : ", true},
    {56, "Not a legal label", "Label non valide", false},
    {57, "WAIT value must be between 1 and 30000", "WAIT doit être entre 1 et 30000", false},
    {58, "Loop FOR/NEXT : error in the structure", "Boucle FOR/NEXT : erreur dans la structure", false},
    {59, "No DATA found", "Pas trouvé de DATA", false},
    {60, "Out of data", "Plus aucune donnée", false},
    {61, "STOP", "STOP", false},
    {62, "OBJECT already defined", "OBJET déjà défini", false},
    {63, "File error", "Erreur de fichier", false},
    {64, "Error in SELECT / END_SELECT structure", "Erreur dans la structure SELECT / END_SELECT", false},
    {65, "No Corresponding END_IF found", "Pas trouvé de END_IF correspondant", false},
    {66, "No Corresponding END_WHILE found", "Pas trouvé de END_WHILE correspondant", false},
    {67, "No Corresponding REPEAT found", "Pas trouvé de REPEAT correspondant", false},
    {68, "Label defined twice", "Label défini deux fois", false},
    {69, "More LABELS than allowed number", "Plus de LABELS que le nombre autorisé", false},
    {70, "Label not defined (LABEL)", "Label non déclaré (LABEL)", false},
    {71, "More GOSUB than allowed number", "Plus de GOSUB que le nombre autorisé", false},
    {72, "Value must be between 1 and 2000", "La valeur doit être comprise entre 1 et 2000", false},
    {73, "Value must be greater than 1", "La valeur doit être supérieure à 1", false},
    {74, "Value must be between 1 and 20", "La valeur doit être comprise entre 1 et 20", false},
    {75, "Value must be between 0 and 255", "La valeur doit être comprise entre 0 et 255", false},
    {76, "3D OBJECT number out of range", "Numéro d'OBJET 3D hors limites", false},
    {77, "SPRITE number out of range", "Numéro de SPRITE hors limites", false},
    {78, "FILE number out of range", "Numéro de FICHIER hors limites", false},
    {79, "Zero or negative value", "Valeur nulle ou négative", false},
    {80, "No SCENE3D to receive this 3D OBJECT", "Aucun SCENE3D pour recevoir cet OBJET 3D", false},
    {81, "No SCENE3D is created", "Aucun SCENE3D n'est créé", false},
    {82, "3D OBJECT already defined", "L'OBJET 3D existe déjà", false},
    {83, "RETURN without GOSUB", "RETURN sans GOSUB", false},
    {84, "FORM0 cannot be deleted", "FORM0 ne peut pas être supprimé", false},
    {85, "OBJECT is a 2D TARGET and cannot be deleted", "L'OBJET est une CIBLE 2D et ne peut pas être supprimé", false},
    {86, "OBJECT is a COMMAND TARGET and cannot be deleted", "L'OBJET est une CIBLE des COMMANDES et ne peut pas être supprimé", false},
    {87, "OBJECT is a PRINT TARGET and cannot be deleted", "L'OBJET est une CIBLE des AFFICHAGES et ne peut pas être supprimé", false},
    {88, "An OBJECT cannot be father of itself", "Un OBJET ne peut être son père", false},
    {89, "Impossible to link", "Impossible à relier", false},
    {90, "No SCENE2D to receive this SPRITE", "Aucun SCENE2D pour recevoir ce SPRITE", false},
    {91, "SPRITE number already defined", "Numéro de SPRITE déjà défini", false},
    {92, "3D OBJECT does not exist (not created)", "L'OBJET 3D n'existe pas (pas créé)", false},
    {93, "FILE does not exist (not created)", "Le FICHIER n'existe pas (pas créé)", false},
    {94, "No loop FOR / NEXT", "Pas de boucle FOR / NEXT", false},
    {95, "No loop WHILE / END_WHILE", "Pas de boucle WHILE / END_WHILE", false},
    {96, "No loop REPEAT / UNTIL", "Pas de boucle REPEAT / UNTIL", false},
    {97, "Impossible to execute", "Impossible d'executer", false},
    {98, "Not successful command for this kind of 3D OBJECT", "Commande non applicable pour ce type d'OBJET 3D", false},
    {99, "Impossible to load the FILE", "Impossible de charger le FICHIER", false},
    {100, "A 3D OBJECT cannot be chained to itself", "Un OBJECT 3D ne peut être chainé à lui-même", false},
    {101, "3D OBJECT is already chained", "L'OBJET 3D est déjà chainé", false},
    {102, "Impossible to create directory", "Impossible de créer le répertoire", false},
    {103, "FILE number not used for reading", "Numéro de FICHIER non utilisé en lecture", false},
    {104, "3D OBJECT cannot be deleted : it has one or several children", "L'OBJET 3D ne peut être supprimé: Il a un ou plusieurs fils", false},
    {105, "Impossible to save to the FILE", "Impossible de sauvegarder dans le FICHIER", false},
    {106, "No corresponding WHILE found", "Pas trouvé de WHILE correspondant", false},
    {107, "Excel not running", "Excel non démarré", false},
    {108, "FILE number not defined", "Numéro de FICHIER non défini", false},
    {109, "FILE number not used for writing", "Numéro de FICHIER non utilisé en écriture", false},
    {110, "Excel already running", "Excel déjà démarré", false},
    {111, "Impossible to run Excel", "Impossible de démarrer Excel", false},
    {112, "No FILE opened", "Aucun FICHIER ouvert", false},
    {113, "FILE already exists", "Le FICHIER existe déjà", false},
    {114, "SPRITE does not exist (not created)", "Le SPRITE n'existe pas (pas créé)", false},
    {115, "Parallel port is already ON", "Le port parallèle est déjà ouvert", false},
    {116, "Inpout32.dll is not ready", "Inpout32.dll n'est pas en service", false},
    {117, "Only chain variable can be used", "La variable doit être de type chain", false},
    {118, "Parallel port is not ON", "Le port parallèle n'est pas ouvert", false},
    {119, "Parallel port is already OFF", "Le port parallèle est déjà fermé", false},
    {120, "PORT number out of range", "Numéro de PORT hors limites", false},
    {121, "Value must be greater than 0 and less than 200", "La valeur doit être supérieure à 0 et inférieure à 200", false},
    {122, "FILE already used", "Le FICHIER est déjà utilisé", false},
    {123, "A 3D OBJECT cannot point itself", "Un OBJECT 3D ne peut se pointer lui-même", false},
    {124, "3D OBJECT has no father or not this father", "L'OBJET 3D n'a aucun PERE ou pas ce PERE", false},
    {125, "Negative value", "Valeur négative", false},
    {126, "No valid mail address", "Adresse mail non valide", false},
    {127, "Impossible to send mail", "Impossible d'envoyer le mail", false},
    {128, "Not correct file format : ", "Format de fichier incorrect : ", true},
    {129, "Value must be between 1 and 32", "La valeur doit être comprise entre 1 et 32", false},
    {130, "Value must be between 1 and 127", "La valeur doit être comprise entre 1 et 127", false},
    {131, "MIDI output is not ON", "La sortie MIDI n'est pas ouverte", false},
    {132, "MIDI output is already ON", "La sortie MIDI est déjà ouverte", false},
    {133, "Not possible to use MIDI output", "Impossible d'utiliser la sortie MIDI", false},
    {134, "MIDI note out of range", "Note MIDI hors limites", false},
    {135, "MIDI note type out of range", "Type de note MIDI hors limites", false},
    {136, "Impossible to load DLL", "Impossible de charger la DLL", false},
    {137, "No DLL in use", "Pas de DLL utilisée", false},
    {138, "A DLL is already used", "Une DLL est déjà utilisée", false},
    {139, "Impossible to remove directory (not empty or protected)", "Impossible de détruire le répertoire (non vide ou protégé)", false},
    {140, "File extension is not correct", "L'extension de fichier est incorrecte", false},
    {141, "Value must be between -128 and 127", "La valeur doit être comprise entre -128 et 127", false},
    {142, "A root key is already used", "Une clé principale est déjà utilisée", false},
    {143, "Root key does not exist", "La clé principale n'existe pas", false},
    {144, "No root key in use", "Pas de clé principale utilisée", false},
    {145, "Only 1 index integer array variable can be used", "La variable doit être de type tableau entier 1 indice", false},
    {146, "TRACE already running", "TRACE déjà démarré", false},
    {147, "TRACE not running", "TRACE pas démarré", false},
    {148, "Variable is array", "Variable de type tableau", false},
    {149, "LABEL found several times", "LABEL trouvé plusieurs fois", false},
    {150, "Not correct SUB name", "Nom de SUB incorrect", false},
    {151, "SUB name is already used", "Nom de SUB déjà utilisé", false},
    {152, "END_SUB without call", "END_SUB sans appel", false},
    {153, "DIM_LOCAL without SUB or FNC", "DIM_LOCAL sans SUB ou FNC", false},
    {154, "Variable already declared as parameter", "Variable déjà déclarée comme paramètre", false},
    {155, "Not correct SUB parameter", "Paramètre incorrect de SUB", false},
    {156, "Not correct parameter number in SUB call", "Appel de SUB avec nombre incorrect de paramètres", false},
    {157, "Call of unknown SUB", "Appel de SUB inconnu", false},
    {158, "Value greater than object size", "Valeur supérieure à la taille de l'objet", false},
    {159, "GRID with only fixed cells", "GRID avec uniquement des cellules fixes", false},
    {160, "Not possible to insert", "Insertion impossible", false},
    {161, "Unknown directory", "Répertoire inconnu", false},
    {162, "First frame greater than or equal to last frame", "Première trame supérieure ou égale à dernière trame", false},
    {163, "Value greater than total number of frames", "Valeur supérieure au nombre total de trames", false},
    {164, "Only for SPRITE_ANIMATED", "Seulement pour SPRITE_ANIMATED", false},
    {165, "Negative value for coordinate", "Coordonnée négative", false},
    {166, "VIEW rectangle outside background loaded picture", "Rectangle de VIEW en dehors de l'image de fond", false},
    {167, "PARITY must be 0, 1, 2", "La parité doit être 0, 1, 2", false},
    {168, "PORT number must be between 1 and 10", "Le numéro de PORT doit être de 1 à 10", false},
    {169, "RATE allowed : 110,300,600,1200,2400,4800,9600,14400,19200,38400,56000,57600,115200", "La vitesse différente de : 110,300,600,1200,2400,4800,9600,14400,19200,38400,56000,57600,115200", false},
    {170, "DATA BITS must be 5, 6, 7, 8", "Le nombre de bits de données doit être 5, 6, 7, 8", false},
    {171, "STOP BITS must be 1, 1.5, 2", "Le nombre de stop bits doit être 1, 1.5, 2", false},
    {172, "No active ON_CLICK for this object", "Pas de ON_CLICK actif pour cet objet", false},
    {173, "ORIENTATION_ON already executed", "ORIENTATION_ON déjà exécuté", false},
    {174, "ORIENTATION_ON never executed", "ORIENTATION_ON jamais exécuté", false},
    {175, "ORIENTATION_ON not accepted on the device", "ORIENTATION_ON pas accepté sur cet équipement", false},
    {176, "Negative value", "Valeur négative", false},
    {177, "LIBRARY number out of range", "Numéro de LIBRAIRIE hors limites", false},
    {178, "LIBRARY already defined", "LIBRAIRIE déjà définie", false},
    {179, "LIBRARY number is unknown", "Numéro de LIBRAIRIE inconnu", false},
    {180, "COMMAND already declared", "COMMANDE déjà déclarée", false},
    {181, "COMMAND number out of range", "Numéro de COMMANDE hors limites", false},
    {182, "Too many parameters", "Trop de paramètres", false},
    {183, "Command or function not found in library", "Commande ou fonction inconnue dans la librairie", false},
    {184, "Error in calling convention", "Erreur dans la convention d'appel", false},
    {185, "FUNCTION number out of range", "Numéro de FONCTION hors limites", false},
    {186, "Value must be between 1 and 20", "La valeur doit être comprise entre 1 et 20", false},
    {187, "Only one MAIN_MENU or one MAIN_MENU_POP per FORM", "Un seul MAIN_MENU ou MAIN_MENU_POP par FORM", false},
    {188, "LOCATION_ON already executed", "LOCATION_ON déjà exécuté", false},
    {189, "LOCATION_ON never executed", "LOCATION_ON jamais exécuté", false},
    {190, "LOCATION_ON not accepted on the device", "LOCATION_ON pas accepté sur cet équipement", false},
    {191, "Value must be positive", "La valeur doit être positive", false},
    {192, "Not successful function for this kind of OBJECT", "Fonction non applicable pour ce type d'OBJET", false},
    {193, "Error in function", "Erreur dans une fonction", false},
    {194, "More SPRITES than Allowed Number", "Plus de SPRITES que le Nombre Autorisé", false},
    {195, "Number not between -1 and 1", "Nombre non compris entre -1 et 1", false},
    {196, "LOG(number<=0) is not possible", "LOG(nombre<=0) n'est pas possible", false},
    {197, "LOG10(number<=0) is not possible", "LOG10(nombre<=0) n'est pas possible", false},
    {198, "LOG2(number<=0) is not possible", "LOG2(nombre<=0) n'est pas possible", false},
    {199, "Function call with negative or zero value", "Appel interdit d'une fonction avec valeur négative ou nulle", false},
    {200, "Function call with negative value", "Appel interdit d'une fonction avec valeur négative", false},
    {201, "No DLL loaded", "Pas de DLL chargée", false},
    {202, "Function call with value greater than 200", "Appel interdit d'une fonction avec valeur supérieure à 200", false},
    {203, "Function call with invalid character", "Appel d'une fonction avec caractère invalide", false},
    {204, "Function call with value greater than 255", "Appel interdit d'une fonction avec valeur supérieure à 255", false},
    {205, "Use FILE_FIND_FIRST$ before FILE_FIND_NEXT$", "Utiliser FILE_FIND_FIRST$ avant FILE_FIND_NEXT$", false},
    {206, "Size of object overflow", "Débordement de la taille de l'objet", false},
    {207, "Impossible action on the command target OBJECT", "Action impossible sur l'OBJET cible des commandes", false},
    {208, "No active ON_KEY_UP for this object", "Pas de ON_KEY_UP actif pour cet objet", false},
    {209, "No active ON_KEY_DOWN for this object", "Pas de ON_KEY_DOWN actif pour cet objet", false},
    {210, "ELSE without corresponding IF", "ELSE sans IF correspondant", false},
    {211, "END_IF without corresponding IF", "END_IF sans IF correspondant", false},
    {212, "Impossible for this kind of LABEL", "Impossible sur ce type de LABEL", false},
    {213, "Structure error using LABEL", "Erreur de structure avec un LABEL", false},
    {214, "Not correct function parameter", "Paramètre incorrect de fonction", false},
    {215, "Not correct function name", "Nom de fonction incorrect", false},
    {216, "Function name is already used", "Nom de function déjà utilisé", false},
    {217, "END_FNC found without function call", "END_FNC trouvé sans appel de fonction", false},
    {218, "Not correct parameter number in function call", "Nombre de paramètres incorrect dans un appel de fonction", false},
    {219, "RESULT found outside a function", "RESULT trouvé à l'extérieur d'une fonction", false},
    {220, "Value must be between 0 and 65535", "La valeur doit être comprise entre 0 et 65535", false},
    {221, "Value must be between 0 and 4294967295", "La valeur doit être comprise entre 0 et 4294967295", false},
    {222, "Value must be between 0 and 26", "La valeur doit être comprise entre 0 et 26", false},
    {223, "An OBJECT cannot be copied on itself", "Un OBJET ne peut être copié sur lui-même", false},
    {224, "Impossible to copy on the object", "Impossible de copier dans l'objet", false},
    {225, "Position must be greater than or equal to 1", "La position doit être supérieure ou égale à 1", false},
    {226, "FUNCTION already declared", "FONCTION déjà déclarée", false},
    {227, "Overflow in ITEM number", "Dépassement du nombre d'ITEM", false},
    {228, "Value is out of range", "Valeur hors limites", false},
    {229, "Archiver is already used", "L'archiveur est déjà utilisé", false},
    {230, "No Archiver used", "Pas d'archiveur utilisé", false},
};

// Structural errors 2 to 32 (33 to 39 have the empty text, 61 is built).
const Texte_Erreur erreurs_structure[] = {
    {2, "More IF than allowed number", "Plus de IF que le nombre autorisé", false},
    {3, "More ELSE than allowed number", "Plus de ELSE que le nombre autorisé", false},
    {4, "More END_IF than allowed number", "Plus de END_IF que le nombre autorisé", false},
    {5, "More END_IF than IF", "Plus de END_IF que de IF", false},
    {6, "More IF than END_IF", "Plus de IF que de END_IF", false},
    {7, "More ELSE than IF", "Plus de ELSE que de IF", false},
    {8, "More ELSE than END_IF", "Plus de ELSE que de END_IF", false},
    {9, "More NEXT than FOR", "Plus de NEXT que de FOR", false},
    {10, "More FOR than NEXT", "Plus de FOR que de NEXT", false},
    {11, "More loops FOR/NEXT than allowed number", "Plus de boucles FOR/NEXT que le nombre autorisé", false},
    {12, "More END_WHILE than WHILE", "Plus de END_WHILE que de WHILE", false},
    {13, "More WHILE than END_WHILE", "Plus de WHILE que de END_WHILE", false},
    {14, "More loops WHILE/END_WHILE than allowed number", "Plus de boucles WHILE/END_WHILE que le nombre autorisé", false},
    {15, "More loops REPEAT/UNTIL than allowed number", "Plus de boucles REPEAT/UNTIL que le nombre autorisé", false},
    {16, "More UNTIL than REPEAT", "Plus de UNTIL que de REPEAT", false},
    {17, "More REPEAT than UNTIL", "Plus de REPEAT que de UNTIL", false},
    {18, "More END_SELECT than SELECT", "Plus de END_SELECT que de SELECT", false},
    {19, "More SELECT than END_SELECT", "Plus de SELECT que de END_SELECT", false},
    {20, "More structures SELECT/END_SELECT than allowed number", "Plus de structures SELECT/END_SELECT que le nombre autorisé", false},
    {21, "More CASE than allowed number", "Plus de CASE que le nombre autorisé", false},
    {22, "Error in Value after CASE", "Erreur dans la valeur après CASE", false},
    {23, "Two CASE with the Same value", "Deux CASE avec la même valeur", false},
    {24, "More SUB than allowed number", "Plus de SUB que le nombre autorisé", false},
    {25, "More END_SUB than SUB", "Plus de END_SUB que de SUB", false},
    {26, "More SUB than END_SUB", "Plus de SUB que de END_SUB", false},
    {27, "Too much nested GOSUB or EVENTS (more than 1000)", "Trop de GOSUB ou d'EVENEMENTS imbriqués (plus de 1000)", false},
    {28, "More FNC than allowed number", "Plus de FNC que le nombre autorisé", false},
    {29, "More END_FNC than FNC", "Plus de END_FNC que de FNC", false},
    {30, "More FNC than END_FNC", "Plus de FNC que de END_FNC", false},
    {31, "END_SUB not found", "END_SUB non trouvé", false},
    {32, "END_FNC not found", "END_FNC non trouvé", false},
};

// The array is taken by reference so that its length N is deduced from the table itself. Rows can
// be added to either table without a count to keep up to date.
template <size_t N>
const Texte_Erreur* cherche(const Texte_Erreur (&table)[N], int32_t n)
{
    // A linear search by number, so the order of the rows does not matter for the result and gaps
    // in the numbering are allowed. Should a number occur twice, the first row wins.
    const auto it = std::find_if(std::begin(table), std::end(table),
                                 [n](const Texte_Erreur& row) { return row.numero == n; });
    // The pointer leads into a constant static table, so it stays valid for the whole run and the
    // caller must not free it. Null means that the table has no row for the number, which callers
    // have to test before reading a text.
    return it == std::end(table) ? nullptr : it;
}

// The source line number of the current statement, or "-1" when the cursor
// names no statement.
QString ligne_courante()
{
    const int32_t i = Form1->Num_Ligne_Source;
    // Both ends are checked because the cursor can lie outside the statements. With 10 statements
    // the indexes 0 to 9 are good, while -1 and 10 both give "-1", the value that Affiche_Erreur
    // treats as having no line.
    if (i < 0 || i >= Form1->SL_Num_Ligne_Source.Count())
        return QStringLiteral("-1");
    // Translates the statement index into the line number stored for it. The two can differ:
    // statement 7 may carry the text "12", and it is "12" that the report shows.
    return Form1->SL_Num_Ligne_Source[i];
}

} // namespace

// Looks in the run-time table only, whose numbers run from 24 to 230. Since 24 to 32 also exist in
// the structural table, the caller must choose the lookup that fits the kind of error.
const Texte_Erreur* Ligne_Erreur_Execution(int32_t n) { return cherche(erreurs_execution, n); }
// Looks in the structural table only. It returns null for 33 to 39 and for 61 as well, which
// Erreur_Structure then handles by itself.
const Texte_Erreur* Ligne_Erreur_Structure(int32_t n) { return cherche(erreurs_structure, n); }

QString Texte_Selon_Langue(const Texte_Erreur& row)
{
    // Only the value 2 selects French; every other value falls back to English. The texts are
    // decoded as UTF-8, so the accented letters of the French column depend on the literals being
    // stored in that encoding.
    return QString::fromUtf8(Langue == 2 ? row.francais : row.anglais);
}

bool Erreur_Execution(int32_t n)
{
    // Must stay ahead of everything else: an error raised in this state leaves the message, the
    // trace, the cursor and the stop flag as they were.
    if (Erreur_Dans_Evaluation)
        return true;
    if (const Texte_Erreur* row = Ligne_Erreur_Execution(n)) {
        Erreur_Message = Texte_Selon_Langue(*row);
        // Such rows end in " : " so that the reason can follow directly. Error 29 with the reason
        // "X" becomes "Not correct arithmetic expression : X". For other rows the reason is
        // ignored, even if one is still stored from an earlier evaluation.
        if (row->raison_ajoutee)
            Erreur_Message += Texte_Erreur_Evaluation;
    }
    // Comes before the jump test, so an error that the program handles itself is traced too. The
    // entry carries the number and the text, but no line number.
    if (Trace_On)
        Fichier_Trace.Ecrit_Ligne(QStringLiteral("*** ERROR n°") + QString::number(n) +
                                  QStringLiteral(": ") + Erreur_Message);
    // The program has its own error line. The details are stored for it, no report is made, and an
    // active trace keeps running.
    if (Erreur_Goto_Actif) {
        Erreur_Numero = n;
        // Has to be read before the next statement moves the cursor. Afterwards ligne_courante
        // would give the line of the error handler instead of the line that failed.
        Erreur_Ligne = ligne_courante();
        // This assignment is the jump itself: the cursor now names the statement of the error
        // line. The failing position is not pushed on the GOSUB stack, so only Erreur_Ligne still
        // tells where the error arose.
        Form1->Num_Ligne_Source = Erreur_Goto_Ligne;
        return true;
    }
    // Reached only when the error will stop the program. The trace gets its closing entry and is
    // closed before the report, so the file is complete by the time the dialog appears or
    // termination is requested.
    if (Trace_On) {
        // Cleared along with closing the file, so that a further error does not try to write to a
        // closed trace.
        Trace_On = 0;
        Fichier_Trace.Ecrit_Ligne(QStringLiteral("*** ERROR TRACE OFF ***"));
        Fichier_Trace.Ferme();
    }
    // The cursor has not been moved on this path, so ligne_courante still names the failing
    // statement. The number is put in front of the text here, which keeps Erreur_Message itself
    // free of it.
    Affiche_Erreur(QLatin1Char('(') + QString::number(n) + QStringLiteral(") ") + Erreur_Message,
                   ligne_courante());
    // Set after the report, once Affiche_Erreur has returned. In the standalone case the flag
    // therefore still has its old value while the message is being shown.
    Programme_Arrete = 1;
    return true;
}

// Raises an error in the program's structure, such as unmatched blocks or too deep nesting. It
// follows the same two outcomes as Erreur_Execution and also returns true on every path, but
// differs in three ways: it always gives "-1" as the line, it writes nothing to the trace, and it
// does not test Erreur_Dans_Evaluation.
bool Erreur_Structure(int32_t n)
{
    // The table is tried first, and the number ranges below are tested only when it has no row.
    // The text for 61 includes Num_Ligne_Source, so it must be built before the jump further down
    // replaces that value. A number that fits no case leaves Erreur_Message unchanged.
    if (const Texte_Erreur* row = Ligne_Erreur_Structure(n))
        Erreur_Message = Texte_Selon_Langue(*row);
    else if (n >= 33 && n <= 39)
        Erreur_Message.clear();
    else if (n == 61)
        Erreur_Message = (Langue == 2 ? QStringLiteral("STOP à la Ligne") : QStringLiteral("STOP at Line")) +
                         QString::number(Form1->Num_Ligne_Source);
    // A structural error can be caught by the program's error line as well. A refused push on a
    // return stack, for instance, raises error 27 and ends up here when the jump is active: the
    // cursor moves to the error line while the push still returns false to its caller.
    if (Erreur_Goto_Actif) {
        Erreur_Numero = n;
        // A fixed value, so a handler that reads the line gets "-1" here even when the cursor
        // names a valid statement.
        Erreur_Ligne = QStringLiteral("-1");
        Form1->Num_Ligne_Source = Erreur_Goto_Ligne;
        return true;
    }
    // With "-1" as its line, the report carries the text alone in a dialog. The editor receives it
    // with the prefix, as in "-1/(27) " followed by the text.
    Affiche_Erreur(QLatin1Char('(') + QString::number(n) + QStringLiteral(") ") + Erreur_Message,
                   QStringLiteral("-1"));
    Programme_Arrete = 1;
    return true;
}

// Sends a finished text to the one place where it can be seen, then asks the application to end.
// It changes none of the error globals; setting Programme_Arrete is left to the two callers. The
// message must already contain its number in parentheses, because nothing is added here except the
// line.
void Affiche_Erreur(const QString& message, const QString& line)
{
    // "-1" is compared as text, since lines are passed as strings. It marks a report that belongs
    // to no source line.
    const bool sans_ligne = line == QLatin1String("-1");
    if (Form1->StandAlone)
        plat::ShowMessage(sans_ligne ? message : message + QStringLiteral(". Line : ") + line);
    else
        Form1->Send_To_Editor((sans_ligne ? QStringLiteral("-1") : line) + QLatin1Char('/') + message);
    // Requested on both paths, so a report always leads to the end of the run, even if no editor
    // received it. A caller that wants the program to continue must take the jump path and not
    // come here.
    plat::RequestTerminate(1);
}
