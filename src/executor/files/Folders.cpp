// Files and folders as a whole: the current folder, creating and removing
// folders, deleting, renaming, copying and moving files, their attributes,
// and the end of a file search.
#include "core/Error.h"
#include "core/Form1.h"
#include "executor/Common.h"
#include "executor/HandlerTable.h"
#include "executor/files/FileSlots.h"
#include "platform/FileOps.h"
#include "platform/Paths.h"
#include <QDir>
#include <QFile>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Runs the commands that act on folders and on files as a whole, one handler per command id in
// kRows. A typical handler reads its arguments from Form1, has Arg_Chemin turn them into a
// platform path, makes the file-system call and raises a numbered error if that fails. Handlers
// return nothing, so Erreur_Execution is their way to report, and an argument that does not
// evaluate ends the command before the disk is touched. The search record in Form1 is the state
// shared with the file search.
enum : int32_t {
    ERR_FICHIER = 63,
    ERR_CREATION_DOSSIER = 102,
    ERR_FICHIER_EXISTE = 113,
    ERR_SUPPRESSION_DOSSIER = 139,
    ERR_DOSSIER_INCONNU = 161,
};

// Leaves chemin untouched on false; the callers then return without raising an error of their own.
bool Arg_Chemin(const QString& texte, QString& chemin)
{
    QString nom;
    if (!Arg_Chaine(texte, ERR_CHAINE, nom))
        return false;
    chemin = plat::MapPath(nom);
    return true;
}

bool Arg_Deux_Chemins(QString& de, QString& vers)
{
    // The second argument is evaluated only if the first one succeeded.
    return Arg_Chemin(Form1->Param1, de) && Arg_Chemin(Form1->Param2, vers);
}

QByteArray Enc(const QString& p) { return QFile::encodeName(p); }

void Cmd_DIR_CHANGE()
{
    QString chemin;
    if (!Arg_Chemin(Form1->Param1, chemin))
        return;
    // The current folder belongs to the whole process, so relative paths used afterwards resolve
    // against the new one.
    if (chemin.isEmpty() || !QDir::setCurrent(chemin))
        Erreur_Execution(ERR_DOSSIER_INCONNU);
}

void Cmd_DIR_MAKE()
{
    QString chemin;
    if (!Arg_Chemin(Form1->Param1, chemin))
        return;
    // mkdir creates the last folder of the path only: a missing parent or an existing entry ends
    // in error 102. The umask reduces the 0777 mode.
    if (chemin.isEmpty() || ::mkdir(Enc(chemin).constData(), 0777) != 0)
        Erreur_Execution(ERR_CREATION_DOSSIER);
}

void Cmd_DIR_REMOVE()
{
    QString chemin;
    if (!Arg_Chemin(Form1->Param1, chemin))
        return;
    // rmdir removes empty folders only, so a folder with content is kept and gives error 139.
    if (chemin.isEmpty() || ::rmdir(Enc(chemin).constData()) != 0)
        Erreur_Execution(ERR_SUPPRESSION_DOSSIER);
}

void Cmd_FILE_DELETE()
{
    QString chemin;
    if (!Arg_Chemin(Form1->Param1, chemin))
        return;
    if (!plat::FileExists(chemin)) {
        Erreur_Execution(ERR_FICHIER_INEXISTANT);
        return;
    }
    // unlink depends on the rights of the folder, not on those of the file, so the read-only state
    // has to be tested separately.
    if (plat::IsReadOnly(chemin) || ::unlink(Enc(chemin).constData()) != 0)
        Erreur_Execution(ERR_FICHIER);
}

// FILE_RENAME and FILE_MOVE: an existing target first (113), then a missing
// source (93), then any refusal (63).
void Deplace()
{
    QString de, vers;
    if (!Arg_Deux_Chemins(de, vers))
        return;
    if (plat::EntryExists(vers)) {
        Erreur_Execution(ERR_FICHIER_EXISTE);
        return;
    }
    if (!plat::FileExists(de)) {
        Erreur_Execution(ERR_FICHIER_INEXISTANT);
        return;
    }
    // The disk can change after the two tests above, so the rename's own result is mapped to the
    // same error numbers.
    switch (plat::RenameNoReplace(de, vers)) {
    case plat::MoveResult::Done: break;
    case plat::MoveResult::TargetExists: Erreur_Execution(ERR_FICHIER_EXISTE); break;
    case plat::MoveResult::SourceMissing: Erreur_Execution(ERR_FICHIER_INEXISTANT); break;
    case plat::MoveResult::Refused: Erreur_Execution(ERR_FICHIER); break;
    }
}

void Cmd_FILE_COPY()
{
    QString de, vers;
    if (!Arg_Deux_Chemins(de, vers))
        return;
    // Every result other than Done gives 113, whatever the cause.
    if (plat::CopyNoReplace(de, vers) != plat::MoveResult::Done)
        Erreur_Execution(ERR_FICHIER_EXISTE);
}

// The attribute commands: one bit set or cleared; a missing file changes
// nothing and reports nothing.
template <int32_t Bit, bool Pose> void Attribut()
{
    QString chemin;
    if (!Arg_Chemin(Form1->Param1, chemin))
        return;
    const int32_t a = plat::ReadAttributes(chemin);
    // A negative value means no attributes could be read. When the bit already has the wanted
    // state, nothing is written.
    if (a < 0 || bool(a & Bit) == Pose)
        return;
    // The other bits are kept: if Bit were 4, clearing it in 5 would write 1.
    if (plat::WriteAttributes(chemin, Pose ? (a | Bit) : (a & ~Bit)) == plat::AttrResult::Refused)
        Erreur_Execution(ERR_FICHIER);
}

void Cmd_FILE_FIND_CLOSE()
{
    TSearchRec& r = Form1->Fichier_Resultat;
    r.FindHandle.reset();
}

const HandlerRow kRows[] = {
    {10009, Cmd_DIR_CHANGE},
    {8015, Cmd_DIR_MAKE},
    {10019, Cmd_DIR_REMOVE},
    {11019, Cmd_FILE_DELETE},
    {11018, Deplace},
    {9041, Deplace},
    {9040, Cmd_FILE_COPY},
    {9042, Attribut<plat::kAttrHidden, true>},
    {13028, Attribut<plat::kAttrHidden, false>},
    {14031, Attribut<plat::kAttrReadOnly, true>},
    {18007, Attribut<plat::kAttrReadOnly, false>},
    {11035, Attribut<plat::kAttrSystem, true>},
    {15019, Attribut<plat::kAttrSystem, false>},
    {12030, Attribut<plat::kAttrArchive, true>},
    {16023, Attribut<plat::kAttrArchive, false>},
    {15009, Cmd_FILE_FIND_CLOSE},
};

} // namespace

TV_REGISTER_HANDLERS(Folders, kRows)
