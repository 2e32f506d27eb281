// Outside programs and the desktop: EXECUTE and EXECUTE_WAIT start a
// program or open a document, MAIL_SEND opens a new mail message, SPECIAL
// copies the executable's "STAMPEL" resource out, MESSAGE_SEND does
// nothing. No command goes through a shell: a program gets its parameters
// as a list, and documents, URLs and mail go as the one argument of
// xdg-open.
#include "core/Error.h"
#include "core/Form1.h"
#include "executor/Common.h"
#include "executor/HandlerTable.h"
#include "platform/Application.h"
#include "platform/Launch.h"
#include "platform/ResourceReader.h"
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSaveFile>
#include <QThread>
#include <csignal>

namespace {

enum : int32_t { ERR_EXECUTION = 97, ERR_ADRESSE_MAIL = 126, ERR_ENVOI_MAIL = 127 };

// The command string: the program part before the first "|", the
// parameters after it.
void separe(const QString& commande, QString& programme, QString& parametres)
{
    const qsizetype barre = commande.indexOf(u'|');
    programme = barre < 0 ? commande : commande.left(barre);
    parametres = barre < 0 ? QString() : commande.mid(barre + 1);
}

// EXECUTE (attend false) and EXECUTE_WAIT (attend true).
void lance(bool attend)
{
    QString commande, programme, parametres;
    if (!Arg_Chaine(Form1->Param1, ERR_CHAINE, commande))
        return;
    separe(commande, programme, parametres);
    QCoreApplication::processEvents();
    const plat::LaunchTarget cible = plat::ResolveLaunch(programme);
    if (cible.kind == plat::LaunchTarget::None) {
        if (attend)
            Erreur_Execution(ERR_EXECUTION);
        return;
    }
    if (cible.kind == plat::LaunchTarget::Document && !qEnvironmentVariableIsEmpty("TOLVANE_OPEN_LOG")) {
        plat::OpenWithDesktop(cible.path);
        return;
    }
    const bool document = cible.kind == plat::LaunchTarget::Document;
    const QString executable = document ? QStringLiteral("xdg-open") : cible.path;
    const QStringList args = document ? QStringList{cible.path} : plat::SplitParameters(parametres);
    // Started detached, so that the program outlives the interpreter.
    qint64 pid = 0;
    if (!QProcess::startDetached(executable, args, QString(), &pid)) {
        if (attend)
            Erreur_Execution(ERR_EXECUTION);
        return;
    }
    QCoreApplication::processEvents();
    if (!attend)
        return;
    // Rounds of about 10 ms; the interface stays responsive meanwhile.
    while (pid > 0 && ::kill(pid_t(pid), 0) == 0 && !plat::TerminateRequested()) {
        QCoreApplication::processEvents();
        QThread::msleep(10);
    }
}

void Cmd_EXECUTE() { lance(false); }
void Cmd_EXECUTE_WAIT() { lance(true); }

void Cmd_MAIL_SEND()
{
    const TForm1& f = *Form1;
    QString adresse, sujet, corps;
    if (!Arg_Chaine(f.Param1, ERR_CHAINE, adresse) || !Arg_Chaine(f.Param2, ERR_CHAINE, sujet)
        || !Arg_Chaine(f.Param3, ERR_CHAINE, corps))
        return;
    if (adresse.isEmpty() || !adresse.contains(u'@')) {
        Erreur_Execution(ERR_ADRESSE_MAIL);
        return;
    }
    if (!plat::OpenWithDesktop(plat::MailUrl(adresse, sujet, corps)))
        Erreur_Execution(ERR_ENVOI_MAIL);
}

void Cmd_MESSAGE_SEND() {}

// Copies the resource in blocks; any failure ends silently, and no file is
// left behind when the resource is missing or a block cannot be read.
void Cmd_SPECIAL()
{
    const plat::ResourceReader& propre = plat::ResourceReader::OwnExecutable();
    const plat::ResourceEntry* e = propre.Find(QStringLiteral("RCDATA"), QStringLiteral("STAMPEL"));
    if (!e)
        return;
    QSaveFile fichier(QStringLiteral("Stampel.exe"));
    if (!fichier.open(QIODevice::WriteOnly))
        return;
    constexpr qint64 kBloc = 1048576;
    QByteArray bloc;
    for (uint64_t pos = 0;; pos += uint64_t(bloc.size())) {
        if (!propre.ReadPart(*e, pos, kBloc, bloc))
            return fichier.cancelWriting();
        if (bloc.isEmpty())
            break;
        if (fichier.write(bloc) != bloc.size())
            return fichier.cancelWriting();
    }
    fichier.commit();
}

const HandlerRow kRows[] = {
    {7017, Cmd_EXECUTE},
    {12024, Cmd_EXECUTE_WAIT},
    {9021, Cmd_MAIL_SEND},
    {12031, Cmd_MESSAGE_SEND},
    {7016, Cmd_SPECIAL},
};

} // namespace

TV_REGISTER_HANDLERS(System, kRows)
