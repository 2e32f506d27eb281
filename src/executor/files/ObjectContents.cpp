// FILE_LOAD, FILE_ADD and FILE_SAVE move an object's content to or from a
// file, by the content rows of the kinds; FILE_DIALOG and DIR_DIALOG preset
// the file dialogs.
#include "core/DObjOS.h"
#include "core/Error.h"
#include "core/Form1.h"
#include "executor/Common.h"
#include "executor/HandlerTable.h"
#include "executor/windows/KindContents.h"
#include "executor/windows/KindWidgets.h"
#include "platform/Encoding.h"

namespace {

// Moves content between files and window objects, and presets the dialogs. Arg_Contenu finds the
// object and the content row of its kind, whose function pointers say what the kind can do.
// Loading and saving prefer the row's own file function and otherwise exchange lines of text with
// the object. The dialog commands use no row: they store the evaluated text in a field of the
// dialog object.
enum : int32_t { ERR_CHARGEMENT = 99, ERR_SAUVEGARDE = 105 };

// The object and the row of its kind, or false after error 46, 47, 52, 51
// or 50 (served: whether the row serves the command).
bool Arg_Contenu(QObject*& objet, const TContenuGenre*& row, QString& nom,
                 bool (*servi)(const TContenuGenre&))
{
    int32_t n = 0;
    if (!Arg_Objet_Win(Form1->Param1, Form1->Param2, n, nom))
        return false;
    // Number 0 stands for no object here: both pointers stay null and the command ends in
    // ERR_SORTE_OBJET.
    row = n == 0 ? nullptr : Contenu_Genre(Table_Obj_Windows[size_t(n)].Win_Typ);
    objet = n == 0 ? nullptr : Table_Obj_Windows[size_t(n)].Win_Int;
    // The null tests must come first because servi dereferences the row. The negation yields the
    // false that callers expect, which relies on Erreur_Execution returning true.
    if (!row || !objet || !servi(*row))
        return !Erreur_Execution(ERR_SORTE_OBJET);
    return true;
}

void Cmd_FILE_LOAD()
{
    QObject* objet = nullptr;
    const TContenuGenre* row = nullptr;
    QString nom;
    if (!Arg_Contenu(objet, row, nom, [](const TContenuGenre& r) { return r.charge || r.poseLignes; }))
        return;
    // The kind's own loader wins over the line route; it returns 0 on success or the number of the
    // error to raise.
    if (row->charge) {
        if (const int32_t e = row->charge(objet, nom))
            Erreur_Execution(e);
        return;
    }
    QString texte;
    // The text is read in full before the object is touched, so a failed read leaves its content
    // alone.
    if (!Lit_Texte_Media(nom, texte)) {
        Erreur_Execution(ERR_CHARGEMENT);
        return;
    }
    // With charge null, the test passed to Arg_Contenu guarantees poseLignes. The false replaces
    // the content, where FILE_ADD passes true to append.
    row->poseLignes(objet, rtl::SplitLines(texte), false);
}

void Cmd_FILE_ADD()
{
    QObject* objet = nullptr;
    const TContenuGenre* row = nullptr;
    QString nom;
    // Both are required: a kind that has only its own loader cannot be added to.
    if (!Arg_Contenu(objet, row, nom, [](const TContenuGenre& r) { return r.ajout && r.poseLignes; }))
        return;
    QString texte;
    if (!Lit_Texte_Media(nom, texte)) {
        Erreur_Execution(ERR_CHARGEMENT);
        return;
    }
    row->poseLignes(objet, rtl::SplitLines(texte), true);
}

void Cmd_FILE_SAVE()
{
    QObject* objet = nullptr;
    const TContenuGenre* row = nullptr;
    QString nom;
    if (!Arg_Contenu(objet, row, nom, [](const TContenuGenre& r) { return r.sauve || r.lignes; }))
        return;
    if (row->sauve) {
        if (const int32_t e = row->sauve(objet, nom))
            Erreur_Execution(e);
        return;
    }
    // lignes is set here, since the kind was accepted without a sauve function.
    if (!Ecrit_Lignes(nom, row->lignes(objet)))
        Erreur_Execution(ERR_SAUVEGARDE);
}

// FILE_DIALOG and DIR_DIALOG: a dialog object's file name or first folder.
void Preregle_Dialogue(QString TDialogueFichier::*champ)
{
    int32_t n = 0;
    QString texte;
    if (!Arg_Objet_Win(Form1->Param1, Form1->Param2, n, texte))
        return;
    // The cast gives null for an object of another class as well as for an empty entry, so one
    // test of d covers both.
    auto* d = n == 0 ? nullptr : dynamic_cast<TDialogueFichier*>(Table_Obj_Windows[size_t(n)].Win_Int);
    const int32_t genre = Table_Obj_Windows[size_t(n)].Win_Typ;
    if (!d || (genre != 17 && genre != 18 && genre != 33 && genre != 34)) {
        Erreur_Execution(ERR_SORTE_OBJET);
        return;
    }
    // champ is a pointer to member, which lets one function fill either field.
    d->*champ = texte;
}

void Cmd_FILE_DIALOG() { Preregle_Dialogue(&TDialogueFichier::FileName); }
void Cmd_DIR_DIALOG() { Preregle_Dialogue(&TDialogueFichier::InitialDir); }

const HandlerRow kRows[] = {
    {9010, Cmd_FILE_LOAD},
    {8007, Cmd_FILE_ADD},
    {9011, Cmd_FILE_SAVE},
    {11051, Cmd_FILE_DIALOG},
    {10025, Cmd_DIR_DIALOG},
};

} // namespace

TV_REGISTER_HANDLERS(ObjectContents, kRows)
