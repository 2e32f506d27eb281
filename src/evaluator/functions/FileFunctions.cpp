// The file and system functions: the state and contents of the open text
// and binary files, tests and parts of file names, disks, labels,
// variables, windows by caption and the command line.
#include "core/DNoyau.h"
#include "core/Form1.h"
#include "core/TextFile.h"
#include "evaluator/Variables.h"
#include "evaluator/functions/FunctionRegistry.h"
#include "executor/files/BinaryRead.h"
#include "platform/FileOps.h"
#include "platform/Handles.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include <QApplication>
#include <QFile>
#include <QWidget>
#include <sys/statvfs.h>

namespace {

// ---- Open files ---------------------------------------------------------------

// The slot k of a table of capacity nb, or nullptr after the failure
// "FILE number out of range".
const Tableau_Fichiers* slot(Appel& a, const std::vector<Tableau_Fichiers>& table, int32_t nb, int32_t k)
{
    if (k < 1 || k > nb || size_t(k) >= table.size()) {
        a.Echec(ErreurEval::FichierHorsLimites);
        return nullptr;
    }
    return &table[size_t(k)];
}

// The text file k open for reading.
TFichierTexte* texte_en_lecture(Appel& a, int32_t k)
{
    const Tableau_Fichiers* s = slot(a, Table_Fichiers_Texte, Form1->NB_FIC, k);
    if (!s)
        return nullptr;
    if (s->Typ != QLatin1String("R") || !Fichiers_Texte[size_t(k)]) {
        a.Echec(ErreurEval::FichierPasEnLecture);
        return nullptr;
    }
    return Fichiers_Texte[size_t(k)].get();
}

// The binary stream k, open in any mode (lecture: for reading).
QFile* flux(Appel& a, int32_t k, bool lecture)
{
    const Tableau_Fichiers* s = slot(a, Table_Fichiers_Binaires, Form1->NB_FBN, k);
    if (!s)
        return nullptr;
    QFile* f = Flux_Fichiers_Binaires[size_t(k)].get();
    if (lecture ? s->Typ != QLatin1String("R") : s->Typ.isEmpty()) {
        a.Echec(lecture ? ErreurEval::FichierPasEnLecture : ErreurEval::FichierNonDefini);
        return nullptr;
    }
    if (!f) {
        a.Echec(ErreurEval::FichierNonDefini);
        return nullptr;
    }
    return f;
}

void FILE_EOF(Appel& a)
{
    const int32_t k = a.Arrondi(1);
    const Tableau_Fichiers* s = slot(a, Table_Fichiers_Texte, Form1->NB_FIC, k);
    if (!s)
        return;
    if (s->Typ.isEmpty() || !Fichiers_Texte[size_t(k)])
        return a.Echec(ErreurEval::FichierNonDefini);
    // A file open for writing raises the platform's input/output failure.
    a.Nombre(Fichiers_Texte[size_t(k)]->Fin() ? 1 : 0);
}

void FILEBIN_POS(Appel& a)
{
    if (QFile* f = flux(a, a.Arrondi(1), false))
        a.Nombre(f->pos());
}

void FILEBIN_SIZE(Appel& a)
{
    if (QFile* f = flux(a, a.Arrondi(1), false))
        a.Nombre(f->size());
}

void FILEBIN_READ(Appel& a)
{
    if (QFile* f = flux(a, a.Arrondi(1), true))
        a.Nombre(Lit_Octet(*f));
}

void FILE_READ(Appel& a)
{
    if (TFichierTexte* f = texte_en_lecture(a, a.Entier(1)))
        a.Chaine(f->Lit_Ligne(false));
}

void FILE_READLN(Appel& a)
{
    if (TFichierTexte* f = texte_en_lecture(a, a.Entier(1)))
        a.Chaine(f->Lit_Ligne(true));
}

void FILEBIN_HEXA_READ(Appel& a)
{
    const int32_t k = a.Entier(1), n = a.Entier(2);
    QFile* f = flux(a, k, true);
    if (!f)
        return;
    if (n < 1 || n > 2000)
        return a.Echec(ErreurEval::Valeur1A2000);
    a.Chaine(Lit_Hexa(*f, n));
}

// ---- File names -----------------------------------------------------------------

void DIR_EXISTS(Appel& a) { a.Nombre(plat::FolderExists(plat::MapPath(a.Texte(1))) ? 1 : 0); }
void FILE_EXISTS(Appel& a) { a.Nombre(plat::FileExists(plat::MapPath(a.Texte(1))) ? 1 : 0); }

bool separateur(QChar c) { return c == u'\\' || c == u'/' || c == u':'; }

// The index after the last separator (0 when there is none).
qsizetype apres_dossier(const QString& t)
{
    for (qsizetype i = t.size(); i > 0; --i)
        if (separateur(t[i - 1]))
            return i;
    return 0;
}

void FILE_EXTRACT_DISK(Appel& a)
{
    const QString& t = a.Texte(1);
    if (t.size() >= 2 && t[1] == u':')
        return a.Chaine(t.left(2));
    if (t.startsWith(QLatin1String("\\\\"))) {
        // The server and share: up to the backslash after the share name.
        const qsizetype serveur = t.indexOf(u'\\', 2);
        if (serveur < 0)
            return a.Chaine(t);
        const qsizetype partage = t.indexOf(u'\\', serveur + 1);
        return a.Chaine(partage < 0 ? t : t.left(partage));
    }
    a.Chaine(QString());
}

void FILE_EXTRACT_PATH(Appel& a) { a.Chaine(a.Texte(1).left(apres_dossier(a.Texte(1)))); }
void FILE_EXTRACT_NAME(Appel& a) { a.Chaine(a.Texte(1).mid(apres_dossier(a.Texte(1)))); }

void FILE_EXTRACT_EXTENSION(Appel& a)
{
    const QString& t = a.Texte(1);
    const qsizetype point = t.lastIndexOf(u'.');
    a.Chaine(point >= apres_dossier(t) && point >= 0 ? t.mid(point) : QString());
}

// ---- Disks ----------------------------------------------------------------------

// The drive letter upper-cased and trimmed; 0 after the failure "Error in
// function" when it is not one letter A to Z.
char lecteur(Appel& a)
{
    const QString t = rtl::UpperCase(rtl::Trim(a.Texte(1)));
    if (t.size() != 1 || t[0] < u'A' || t[0] > u'Z') {
        a.Echec(ErreurEval::Fonction);
        return 0;
    }
    return char(t[0].unicode());
}

// The only drive is C:, the root of the file system.
bool espace(char l, struct statvfs& s)
{
    return l == 'C' && ::statvfs("/", &s) == 0;
}

void DISK_EXISTS(Appel& a)
{
    struct statvfs s;
    if (const char l = lecteur(a))
        a.Nombre(espace(l, s) ? 1 : 0);
}

void DISK_KILO_FREE(Appel& a)
{
    struct statvfs s;
    if (const char l = lecteur(a))
        a.Double(espace(l, s) ? double(s.f_bavail) * double(s.f_frsize) / 1000.0 : -0.001);
}

void DISK_KILO_SIZE(Appel& a)
{
    struct statvfs s;
    if (const char l = lecteur(a))
        a.Double(espace(l, s) ? double(s.f_blocks) * double(s.f_frsize) / 1000.0 : -0.001);
}

// ---- The program and its windows -------------------------------------------------

void LABEL(Appel& a)
{
    int32_t position = 0;
    a.Nombre(Form1->Is_Label(rtl::UpperCase(a.Texte(1)), position) ? 1 : 0);
}

void VARIABLE(Appel& a) { a.Nombre(Is_Variable(a.Texte(1)) ? 1 : 0); }

// The handle of this application's top-level window of that caption, as
// HANDLE gives it; 0 when there is none.
void HANDLE_FORM(Appel& a)
{
    const QString& titre = a.Texte(1);
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isWindow() && w->windowTitle() == titre)
                return a.Nombre(plat::HandleOf(w));
    }
    a.Nombre(0);
}

void PARAM_VALUE(Appel& a)
{
    const int32_t n = a.Arrondi(1);
    const QStringList args = QCoreApplication::instance() ? QCoreApplication::arguments() : QStringList();
    if (n == 0)
        return a.Chaine(QCoreApplication::instance() ? QCoreApplication::applicationFilePath() : QString());
    if (n < 0 || n >= args.size())
        return a.Chaine(QString());
    QString s = args[n];
    if (s.size() >= 2 && s.startsWith(u'"') && s.endsWith(u'"'))
        s = s.mid(1, s.size() - 2);
    a.Chaine(s);
}

} // namespace

const Enregistrement Fonctions_Fichiers[] = {
    {Regle::F_N, "FILE_EOF", FILE_EOF},
    {Regle::F_N, "FILEBIN_POS", FILEBIN_POS},
    {Regle::F_N, "FILEBIN_READ", FILEBIN_READ},
    {Regle::F_N, "FILEBIN_SIZE", FILEBIN_SIZE},
    {Regle::F_T, "DISK_EXISTS", DISK_EXISTS},
    {Regle::F_T, "DISK_KILO_FREE", DISK_KILO_FREE},
    {Regle::F_T, "DISK_KILO_SIZE", DISK_KILO_SIZE},
    {Regle::W_T1, "DIR_EXISTS", DIR_EXISTS},
    {Regle::W_T1, "FILE_EXISTS", FILE_EXISTS},
    {Regle::W_T1, "HANDLE_FORM", HANDLE_FORM},
    {Regle::W_T1, "LABEL", LABEL},
    {Regle::W_T1, "VARIABLE", VARIABLE},
    {Regle::W_N, "FILE_READ$", FILE_READ},
    {Regle::W_N, "FILE_READLN$", FILE_READLN},
    {Regle::W_N, "PARAM_VALUE$", PARAM_VALUE},
    {Regle::W_T2, "FILE_EXTRACT_DISK$", FILE_EXTRACT_DISK},
    {Regle::W_T2, "FILE_EXTRACT_NAME$", FILE_EXTRACT_NAME},
    {Regle::W_T2, "FILE_EXTRACT_EXTENSION$", FILE_EXTRACT_EXTENSION},
    {Regle::W_T2, "FILE_EXTRACT_PATH$", FILE_EXTRACT_PATH},
    {Regle::W_NN, "FILEBIN_HEXA_READ$", FILEBIN_HEXA_READ},
    {Regle::F_N, nullptr, nullptr},
};
