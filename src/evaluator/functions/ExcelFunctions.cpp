// The spreadsheet readers: EXCEL_READ$ and EXCEL_READ_FORMULA$ read the cell
// of a reference text, EXCEL_READ_MATRIX$ and EXCEL_READ_MATRIX_FORMULA$ the
// cell at a row and a column, of the current worksheet of the current
// workbook. A failure of the application is an exception that the
// evaluation does not catch.
#include "core/DNoyau.h"
#include "evaluator/functions/FunctionRegistry.h"
#include "platform/NumberText.h"
#include "platform/spreadsheet/Spreadsheet.h"

namespace {

bool pret(Appel& a)
{
    if (!Excel_On || !Excel_Application) {
        a.Echec(ErreurEval::ExcelAbsent);
        return false;
    }
    if (!Excel_Fichier_On) {
        a.Echec(ErreurEval::AucunFichier);
        return false;
    }
    return true;
}

// A value as text: empty, a number as the evaluator writes it, a text as
// it is.
QString texte(const plat::CellValue& v)
{
    switch (v.kind) {
    case plat::CellValue::Kind::Empty: return QString();
    case plat::CellValue::Kind::Number: return rtl::FloatToStr(v.number);
    case plat::CellValue::Kind::Text: break;
    }
    return v.text;
}

plat::CellRef adresse(Appel& a) { return {Excel_Fichier_Cible, Excel_Feuille_Cible, a.Texte(1)}; }

void EXCEL_READ(Appel& a)
{
    if (pret(a))
        a.Chaine(texte(Excel_Application->readValue(adresse(a))));
}

void EXCEL_READ_FORMULA(Appel& a)
{
    if (pret(a))
        a.Chaine(Excel_Application->readFormula(adresse(a)));
}

void EXCEL_READ_MATRIX(Appel& a)
{
    const int32_t r = a.Entier(1), c = a.Entier(2);
    if (pret(a))
        a.Chaine(texte(Excel_Application->readValue({Excel_Fichier_Cible, Excel_Feuille_Cible, r, c})));
}

void EXCEL_READ_MATRIX_FORMULA(Appel& a)
{
    const int32_t r = a.Entier(1), c = a.Entier(2);
    if (pret(a))
        a.Chaine(Excel_Application->readFormula({Excel_Fichier_Cible, Excel_Feuille_Cible, r, c}));
}

} // namespace

const Enregistrement Fonctions_Excel[] = {
    {Regle::W_T2, "EXCEL_READ$", EXCEL_READ},
    {Regle::W_T2, "EXCEL_READ_FORMULA$", EXCEL_READ_FORMULA},
    {Regle::W_NN, "EXCEL_READ_MATRIX$", EXCEL_READ_MATRIX},
    {Regle::W_NN, "EXCEL_READ_MATRIX_FORMULA$", EXCEL_READ_MATRIX_FORMULA},
    {Regle::F_N, nullptr, nullptr},
};
