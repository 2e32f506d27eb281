// The EXCEL_ commands: start and quit the spreadsheet application, create,
// open, close and save workbooks under workbook numbers, choose the current
// workbook and worksheet, write values and formulas into cells. Failures of
// the application itself are exceptions that reach the handler of
// unexpected exceptions; the state changes only after the calls returned,
// but for the worksheet number, set before the call.
#include "executor/devices/Excel.h"

#include "core/DNoyau.h"
#include "core/Error.h"
#include "core/Form1.h"
#include "executor/Common.h"
#include "executor/HandlerTable.h"
#include "executor/files/FileSlots.h"
#include "platform/spreadsheet/Spreadsheet.h"

void Excel_Libere()
{
    delete Excel_Application;
    Excel_Application = nullptr;
}

namespace {

enum : int32_t {
    ERR_EXCEL_ABSENT = 107,
    ERR_EXCEL_DEJA = 110,
    ERR_EXCEL_IMPOSSIBLE = 111,
    ERR_AUCUN_FICHIER = 112,
    ERR_SAUVEGARDE = 105,
};

// A table of n + 2 entries for any n would exhaust memory: numbers above
// this are out of range as those below 1 are.
constexpr int32_t kNumeroMax = 1000000;

bool Demarre()
{
    if (!Excel_On)
        return !Erreur_Execution(ERR_EXCEL_ABSENT);
    return true;
}

bool Utilise(int32_t f)
{
    return f >= 1 && f <= Form1->NB_EXEL_FIC && size_t(f) < Table_Fichiers_Excel.size() &&
           !Table_Fichiers_Excel[size_t(f)].Typ.isEmpty();
}

// The steps every workbook-number command starts with: running (107), the
// number (55), 1 to kNumeroMax (78); grandit: NEW and OPEN grow the table.
bool Numero(const QString& texte, int32_t& f, bool grandit = false)
{
    if (!Demarre() || !Arg_Entier(texte, ERR_NUMERO_FICHIER, f))
        return false;
    if (f < 1 || f > kNumeroMax)
        return !Erreur_Execution(ERR_FICHIER_HORS_LIMITES);
    if (grandit && f > Form1->NB_EXEL_FIC)
        Agrandit_Fichiers_Excel(f);
    return true;
}

// The number of a command that needs it in use; else the error.
bool Numero_Utilise(const QString& texte, int32_t& f, int32_t erreur)
{
    if (!Numero(texte, f))
        return false;
    if (!Utilise(f))
        return !Erreur_Execution(erreur);
    return true;
}

void Nouveau_Classeur(int32_t f)
{
    Excel_Fichier_On = true;
    Table_Fichiers_Excel[size_t(f)].Typ = QStringLiteral("I");
    Excel_Fichier_Cible = f;
    Excel_Feuille_Cible = 1;
}

void Cmd_EXCEL_START()
{
    if (Excel_On) {
        Erreur_Execution(ERR_EXCEL_DEJA);
        return;
    }
    try {
        std::unique_ptr<plat::Spreadsheet> application = plat::StartSpreadsheet();
        application->setVisible(true);
        Excel_Libere();
        Excel_Application = application.release();
    } catch (const std::exception&) {
        Erreur_Execution(ERR_EXCEL_IMPOSSIBLE);
        return;
    }
    Excel_On = true;
}

void Cmd_EXCEL_STOP()
{
    if (!Demarre())
        return;
    Excel_Application->quit();
    Excel_Libere();
    Excel_On = Excel_Fichier_On = false;
}

void Cmd_EXCEL_FILE_NEW()
{
    int32_t f = 0;
    if (!Numero(Form1->Param1, f, true))
        return;
    if (Utilise(f)) {
        Erreur_Execution(ERR_FICHIER_UTILISE);
        return;
    }
    Excel_Application->workbooksAdd();
    Nouveau_Classeur(f);
}

void Cmd_EXCEL_FILE_OPEN()
{
    TForm1& form = *Form1;
    int32_t f = 0;
    QString nom;
    if (!Numero(form.Param1, f, true))
        return;
    if (Utilise(f)) {
        Erreur_Execution(ERR_FICHIER_UTILISE);
        return;
    }
    if (!Arg_Chaine(form.Param2, ERR_CHAINE, nom))
        return;
    Excel_Application->workbooksOpen(nom);
    Nouveau_Classeur(f);
}

void Cmd_EXCEL_FILE_CLOSE()
{
    int32_t f = 0;
    if (!Numero_Utilise(Form1->Param1, f, ERR_FICHIER_INEXISTANT))
        return;
    Excel_Application->workbooksClose();
    Excel_Fichier_On = false;
    Table_Fichiers_Excel[size_t(f)].Typ.clear();
}

// Saves workbook f under the name, in the format of its extension; a file
// that cannot be written is error 105, which a program may trap.
void Cmd_EXCEL_FILE_SAVE()
{
    TForm1& form = *Form1;
    int32_t f = 0;
    QString nom;
    if (!Numero_Utilise(form.Param1, f, ERR_AUCUN_FICHIER) || !Arg_Chaine(form.Param2, ERR_CHAINE, nom))
        return;
    if (!Excel_Application->saveAs(f, nom))
        Erreur_Execution(ERR_SAUVEGARDE);
}

void Cmd_EXCEL_FILE_TARGET_IS()
{
    int32_t f = 0;
    if (Numero_Utilise(Form1->Param1, f, ERR_FICHIER_NON_DEFINI))
        Excel_Fichier_Cible = f;
}

void Cmd_EXCEL_SHEET_TARGET_IS()
{
    int32_t s = 0;
    if (!Demarre() || !Arg_Entier(Form1->Param1, ERR_NUMERO_FICHIER, s))
        return;
    Excel_Feuille_Cible = s;
    Excel_Application->selectSheet(Excel_Fichier_Cible, s);
}

// The checks of the writing commands: running (107), a workbook (112).
bool Ecriture_Possible()
{
    if (!Demarre())
        return false;
    if (!Excel_Fichier_On)
        return !Erreur_Execution(ERR_AUCUN_FICHIER);
    return true;
}

void Ecrit_Adresse(plat::CellProperty propriete)
{
    TForm1& form = *Form1;
    QString adresse, texte;
    if (!Ecriture_Possible() || !Arg_Chaine(form.Param1, ERR_CHAINE, adresse) ||
        !Arg_Chaine(form.Param2, ERR_CHAINE, texte))
        return;
    Excel_Application->write({Excel_Fichier_Cible, Excel_Feuille_Cible, adresse}, propriete, texte);
}

void Ecrit_Ligne_Colonne(plat::CellProperty propriete)
{
    TForm1& form = *Form1;
    int32_t ligne = 0, colonne = 0;
    QString texte;
    if (!Ecriture_Possible() || !Arg_Entier(form.Param1, ERR_ARITHMETIQUE, ligne) ||
        !Arg_Entier(form.Param2, ERR_ARITHMETIQUE, colonne) || !Arg_Chaine(form.Param3, ERR_CHAINE, texte))
        return;
    Excel_Application->write({Excel_Fichier_Cible, Excel_Feuille_Cible, ligne, colonne}, propriete, texte);
}

void Cmd_EXCEL_WRITE() { Ecrit_Adresse(plat::CellProperty::Value); }
void Cmd_EXCEL_WRITE_FORMULA() { Ecrit_Adresse(plat::CellProperty::Formula); }
void Cmd_EXCEL_WRITE_MATRIX() { Ecrit_Ligne_Colonne(plat::CellProperty::Value); }
void Cmd_EXCEL_WRITE_MATRIX_FORMULA() { Ecrit_Ligne_Colonne(plat::CellProperty::Formula); }

const HandlerRow kRows[] = {
    {11003, Cmd_EXCEL_START},          {10003, Cmd_EXCEL_STOP},
    {14006, Cmd_EXCEL_FILE_NEW},       {15015, Cmd_EXCEL_FILE_OPEN},
    {15031, Cmd_EXCEL_FILE_SAVE},      {16012, Cmd_EXCEL_FILE_CLOSE},
    {20008, Cmd_EXCEL_FILE_TARGET_IS}, {21011, Cmd_EXCEL_SHEET_TARGET_IS},
    {11004, Cmd_EXCEL_WRITE},          {19008, Cmd_EXCEL_WRITE_FORMULA},
    {18014, Cmd_EXCEL_WRITE_MATRIX},   {26002, Cmd_EXCEL_WRITE_MATRIX_FORMULA},
};

} // namespace

TV_REGISTER_HANDLERS(Excel, kRows)
