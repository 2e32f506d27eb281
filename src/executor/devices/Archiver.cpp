// ZIP archives: ARCHIVER_ON and ARCHIVER_OFF switch the archiver, which the
// two working commands need; ARCHIVER_ADD packs a folder, ARCHIVER_EXTRACT
// unpacks an archive into a folder. Failures inside the archive work reach
// the handler of unexpected exceptions.
#include "core/Error.h"
#include "core/Form1.h"
#include "executor/Common.h"
#include "executor/HandlerTable.h"
#include "platform/Paths.h"
#include "platform/ZipArchive.h"
#include <QFileInfo>

namespace {

enum : int32_t { ERR_DOSSIER_INCONNU = 161, ERR_ARCHIVEUR_UTILISE = 229, ERR_AUCUN_ARCHIVEUR = 230 };

void Cmd_ARCHIVER_ON()
{
    if (Form1->Archive) {
        Erreur_Execution(ERR_ARCHIVEUR_UTILISE);
        return;
    }
    Form1->Archive = true;
}

void Cmd_ARCHIVER_OFF()
{
    if (!Form1->Archive) {
        Erreur_Execution(ERR_AUCUN_ARCHIVEUR);
        return;
    }
    Form1->Archive = false;
}

// The folder and archive names of Param1 and Param2, mapped; false after
// an error.
bool noms(QString& dossier, QString& archive)
{
    const TForm1& f = *Form1;
    if (!Arg_Chaine(f.Param1, ERR_CHAINE, dossier) || !Arg_Chaine(f.Param2, ERR_CHAINE, archive))
        return false;
    if (!f.Archive) {
        Erreur_Execution(ERR_AUCUN_ARCHIVEUR);
        return false;
    }
    dossier = plat::MapPath(dossier);
    archive = plat::MapPath(archive);
    return true;
}

void Cmd_ARCHIVER_ADD()
{
    QString dossier, archive;
    if (!noms(dossier, archive))
        return;
    if (dossier.isEmpty() || !QFileInfo(dossier).isDir()) {
        Erreur_Execution(ERR_DOSSIER_INCONNU);
        return;
    }
    plat::ZipFolder(dossier, archive);
}

void Cmd_ARCHIVER_EXTRACT()
{
    QString dossier, archive;
    if (!noms(dossier, archive))
        return;
    plat::UnzipArchive(archive, dossier);
}

const HandlerRow kRows[] = {
    {11041, Cmd_ARCHIVER_ON},
    {12036, Cmd_ARCHIVER_OFF},
    {12037, Cmd_ARCHIVER_ADD},
    {16026, Cmd_ARCHIVER_EXTRACT},
};

} // namespace

TV_REGISTER_HANDLERS(Archiver, kRows)
