// The two classes of built-in function names, as data, with a hash set per
// class; declared DLL function names (Fct_Nom) belong to both.
#include "evaluator/FunctionNames.h"
#include "evaluator/Variables.h"

#include "core/DNoyau.h"
#include "platform/Text.h"

#include <QSet>

// Decides whether a name is taken by the language as a function. Two fixed lists of upper-case
// names feed two hash sets, and the names declared at run time are searched directly in Fct_Nom on
// each call, because they can change while the sets cannot. Each test upper-cases its argument
// once, looks in the set, then in the declared names. The variable-declaration test sits on top
// and asks both classes, but for two kinds of array only.
const char* const Liste_Fonctions_F[] = {
    "ABS", "ACOS", "ACTIVE", "ADR", "ADR1", "ADR2", "ADR3", "ASIN", "ATN", "BIN_AND", "BIN_OR",
    "BIN_XOR", "CARET_POSITION", "CARET_X_POSITION", "CARET_Y_POSITION", "CHECKED", "CHECKED_OPTION",
    "CLICKED", "COLOR_PIXEL_BLUE", "COLOR_PIXEL_GREEN", "COLOR_PIXEL_RED", "COS", "COUNT",
    "CURVE_ANGLE", "CURVE_VALUE", "DEGREE_TO_RADIAN", "DISK_EXISTS", "DISK_KILO_FREE",
    "DISK_KILO_SIZE", "DLL_CALL0", "DLL_CALL1", "DLL_CALL2", "DLL_CALL3", "DLL_CALL4", "DLL_CALL5",
    "DLL_CALL6", "DOUBLE_CLICKED", "EVEN", "EXP", "FILEBIN_POS", "FILEBIN_READ", "FILEBIN_SIZE",
    "FILE_EOF", "FIND", "FIX", "FRAC", "GRID_COLUMN", "GRID_COLUMN_FIXED", "GRID_COLUMN_WIDTH",
    "GRID_ONE_COLUMN_WIDTH", "GRID_ONE_ROW_HEIGHT", "GRID_ROW", "GRID_ROW_FIXED", "GRID_ROW_HEIGHT",
    "GRID_X_TO_COLUMN", "GRID_Y_TO_ROW", "HANDLE", "HANDLE_CANVAS", "HCOS", "HEIGHT", "HEIGHT_CLIENT",
    "HIDE", "HSIN", "HTAN", "INACTIVE", "INSTR", "INSTR_LAST", "INSTR_POS", "INSTR_RIGHT", "INT",
    "ITEM_INDEX", "LEFT", "LOG", "LOG10", "LOG2", "MAX", "MESSAGE_CONFIRMATION_OK",
    "MESSAGE_CONFIRMATION_YES_NO", "MESSAGE_ERROR_OK", "MESSAGE_ERROR_YES_NO",
    "MESSAGE_INFORMATION_OK", "MESSAGE_INFORMATION_YES_NO", "MESSAGE_INPUT", "MESSAGE_WARNING_OK",
    "MESSAGE_WARNING_YES_NO", "MIN", "MOD", "MOUSE_LEFT_DOWN", "MOUSE_LEFT_UP", "MOUSE_RIGHT_DOWN",
    "MOUSE_RIGHT_UP", "MOUSE_X_LEFT_DOWN", "MOUSE_X_LEFT_UP", "MOUSE_X_POSITION",
    "MOUSE_X_RIGHT_DOWN", "MOUSE_X_RIGHT_UP", "MOUSE_Y_LEFT_DOWN", "MOUSE_Y_LEFT_UP",
    "MOUSE_Y_POSITION", "MOUSE_Y_RIGHT_DOWN", "MOUSE_Y_RIGHT_UP", "O3D_ANIMATION_COUNT",
    "O3D_ANIMATION_FRAME_COUNT", "O3D_ANIMATION_FRAME_END", "O3D_ANIMATION_FRAME_START",
    "O3D_COLLISION", "O3D_FRAME_COUNT", "O3D_OBJECT_EXISTS", "O3D_OBJECT_TYPE", "O3D_X_POSITION",
    "O3D_X_ROTATE", "O3D_X_SCALE", "O3D_Y_POSITION", "O3D_Y_ROTATE", "O3D_Y_SCALE", "O3D_Z_POSITION",
    "O3D_Z_ROTATE", "O3D_Z_SCALE", "OBJECT_EXISTS", "OBJECT_INTERNAL", "OBJECT_TYPE", "ODD",
    "PARALLEL_INP", "PARENT", "PEEK", "PEEK16", "PEEK32", "POSITION", "POWER", "RADIAN_TO_DEGREE",
    "REPLACE", "RND", "SERIAL_PORT_EXISTS", "SGN", "SHOW", "SIN", "SPRITE_EXISTS", "SPRITE_HEIGHT",
    "SPRITE_WIDTH", "SPRITE_X_POSITION", "SPRITE_Y_POSITION", "SQR", "TAN", "TEXT_HEIGHT",
    "TEXT_WIDTH", "TOP", "WIDTH", "WIDTH_CLIENT", "WRAP_VALUE",
};
// Counted from the array, so a name added to the list reaches the set with no other edit. The
// const arrays and counts are visible to other units only because the included header declares
// them extern.
const int Nombre_Fonctions_F = int(std::size(Liste_Fonctions_F));

// The "$" is part of the name and does not decide the class: LEFT is in the F list and LEFT$ here,
// yet LEN, ASC and VAL are here without it.
const char* const Liste_Fonctions_W[] = {
    "ASC", "CAPTION$", "CHR$", "DIR_EXISTS", "EXCEL_READ$", "EXCEL_READ_FORMULA$",
    "EXCEL_READ_MATRIX$", "EXCEL_READ_MATRIX_FORMULA$", "FILEBIN_HEXA_READ$", "FILE_EXISTS",
    "FILE_EXTRACT_DISK$", "FILE_EXTRACT_EXTENSION$", "FILE_EXTRACT_NAME$", "FILE_EXTRACT_PATH$",
    "FILE_NAME$", "FILE_READ$", "FILE_READLN$", "FTESTI$", "FTESTII$", "FTESTIII$", "FTESTR$",
    "FTESTRR$", "FTESTRRR$", "GRID_READ$", "HANDLE_FORM", "HEX", "HEX$", "INSERT$", "ITEM_INDEX$",
    "ITEM_READ$", "LABEL", "LEFT$", "LEN", "LIBRARY$", "LOWER$", "LTRIM$", "MESSAGE_INPUT$", "MID$",
    "NUMERIC", "PARAM_VALUE$", "REVERSE$", "RIGHT$", "RIGHT_POS$", "RTRIM$", "SELECT_READ$",
    "SERIAL_READ$", "STR$", "STRING$", "TEXT$", "TRIM$", "UPPER$", "VAL", "VARIABLE",
};
const int Nombre_Fonctions_W = int(std::size(Liste_Fonctions_W));

namespace {

// Entries must be written in upper case, since lookups compare the upper-cased name exactly. Their
// order has no effect on the set.
QSet<QString> Ensemble(const char* const* noms, int n) {
    QSet<QString> s;
    s.reserve(n);
    for (int i = 0; i < n; ++i) s.insert(QLatin1String(noms[i]));
    return s;
}

const QSet<QString>& Ensemble_F() {
    // Built at the first call and kept for the rest of the run.
    static const QSet<QString> s = Ensemble(Liste_Fonctions_F, Nombre_Fonctions_F);
    return s;
}

const QSet<QString>& Ensemble_W() {
    static const QSet<QString> s = Ensemble(Liste_Fonctions_W, Nombre_Fonctions_W);
    return s;
}

// Expects a name already upper-cased; a stored name matches only if it is spelled exactly so.
bool Est_Fonction_DLL(const QString& up) {
    // Names start at index 1, so the last usable index is size - 1. With a count of 5 and a vector
    // of 4, n is 3; with an empty vector n is -1 and the loop does not run.
    const int32_t n = std::min<int32_t>(Nbre_Fonctions_DLL, int32_t(Fct_Nom.size()) - 1);
    for (int32_t i = 1; i <= n; ++i)
        if (Fct_Nom[size_t(i)] == up) return true;
    return false;
}

} // namespace

bool Is_Fonction_F(const QString& name) {
    const QString up = rtl::UpperCase(name);
    // The hash lookup comes first, so the linear search runs only for names outside the fixed
    // list.
    return Ensemble_F().contains(up) || Est_Fonction_DLL(up);
}

bool Is_Fonction_W(const QString& name) {
    const QString up = rtl::UpperCase(name);
    return Ensemble_W().contains(up) || Est_Fonction_DLL(up);
}

// ABS is refused for a one-dimension integer array but accepted for a simple string, whose kind
// returns before any lookup.
bool Is_Nom_De_Fonction(const QString& name, int32_t kind) {
    // The name test applies to 1-dimension integer arrays and 2-dimension
    // real arrays only.
    if (kind != VT_Int1 && kind != VT_Real2) return false;
    return Is_Fonction_F(name) || Is_Fonction_W(name);
}
