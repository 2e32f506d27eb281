// Program control and settings: END, STOP, TERMINATE, CHAIN, WAIT, PAUSE,
// DISPLAY, TRACE_ON, TRACE_OFF, ERROR_FRENCH, ERROR_ENGLISH,
// SEPARATOR_IS_POINT, SEPARATOR_IS_COMMA, RADIANS, DEGREES,
// COMMAND_TARGET_IS and TESTIII, TESTRRR, TESTSSS.
#include "core/DNoyau.h"
#include "core/DObjOS.h"
#include "core/Error.h"
#include "core/Form1.h"
#include "core/MainWindow.h"
#include "core/SourceIntake.h"
#include "core/Trace.h"
#include "executor/devices/Parallel.h"
#include "executor/Common.h"
#include "executor/HandlerTable.h"
#include "platform/Dialogs.h"
#include "platform/Encoding.h"
#include "platform/NumberText.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "platform/Messages.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <dlfcn.h>

namespace {

// Shared by DISPLAY, the argument step of WAIT and PAUSE, and each turn of the PAUSE loop.
void Traite_Messages() { plat::ProcessMessages(); }

void Cmd_END() { Programme_Arrete = 1; }

// Asks the user in a modal box. Continuing needs no action here, because nothing in the run state
// has been changed; refusing is reported as error 61.
void Cmd_STOP()
{
    const TForm1& f = *Form1;
    // Num_Ligne_Source is checked against both ends of the list before it is used as an index;
    // outside it, the message simply shows no line number.
    const QString ligne = f.SL_Num_Ligne_Source.Count() > f.Num_Ligne_Source && f.Num_Ligne_Source >= 0
        ? f.SL_Num_Ligne_Source[f.Num_Ligne_Source] : QString();
    const QString texte = Langue == 2
        ? QStringLiteral("STOP en ligne ") + ligne + QStringLiteral(". Continue ou Non ?")
        : QStringLiteral("STOP at line ") + ligne + QStringLiteral(". Continue or Not ?");
    const int r = plat::MessageDlg(texte, plat::DlgType::Warning, plat::mbYes | plat::mbNo);
    // Only an explicit No stops the program; any other result lets it go on.
    if (r == plat::mrNo)
        Erreur_Execution(61);
}

// The running part ends and nothing is left to run.
void Fin_De_Programme(bool sourceEnAttente)
{
    TForm1& f = *Form1;
    f.StandAlone = true;
    f.Nbre_Lignes_Source = 0;
    // With the line count at 0, this position lies far past the end, so no source line is left at
    // or after it.
    f.Num_Ligne_Source = 9999999;
    f.SL_Source_A_Traiter = false;
    if (sourceEnAttente)
        Demande_Analyse();
}

void Cmd_TERMINATE()
{
    // Passing false means that no analysis of a new source is requested, unlike CHAIN.
    Fin_De_Programme(false);
    Form1->Action_Terminate = true;
}

// Replaces the source text with that of another program file and requests its analysis. The loaded
// libraries are released before the file is opened, so after error 99 they are already gone while
// SL_Source is still the old text.
void Cmd_CHAIN()
{
    TForm1& f = *Form1;
    QString nom;
    if (!Arg_Chaine(f.Param1, ERR_CHAINE, nom))
        return;
    // The test ignores case and only looks at the last four characters: "demo.Bas" is kept, "demo"
    // becomes "demo.bas" and "demo.txt" becomes "demo.txt.bas".
    if (rtl::UpperCase(nom.right(4)) != QStringLiteral(".BAS"))
        nom += QStringLiteral(".bas");
    // Slots count from 1, so entry 0 is never touched; the size test also stops the loop early if
    // the table is shorter.
    for (int32_t slot = 1; slot <= 10 && size_t(slot) < Lib_Chargee.size(); ++slot) {
        if (Lib_Chargee[size_t(slot)] == 1) {
            if (Lib_Instance[size_t(slot)])
                dlclose(Lib_Instance[size_t(slot)]);
            // Handle and flag are cleared together, so a later pass cannot close the same handle
            // twice.
            Lib_Instance[size_t(slot)] = nullptr;
            Lib_Chargee[size_t(slot)] = 0;
        }
    }
    const QString chemin = plat::MapPath(nom);
    QFile fichier(chemin);
    if (!QFileInfo(chemin).isFile() || !fichier.open(QIODevice::ReadOnly)) {
        Erreur_Execution(99);
        return;
    }
    Parallel_Libere();
    QByteArray octets = fichier.readAll();
    // These three bytes are the UTF-8 byte order mark, which is not program text.
    if (octets.startsWith("\xEF\xBB\xBF"))
        octets.remove(0, 3);
    f.SL_Source.SetText(QString::fromUtf8(octets));
    if (f.Window)
        f.Window->show();
    // Comes after SL_Source is filled, because true requests the analysis of the new text.
    Fin_De_Programme(true);
}

// WAIT and PAUSE: the duration in milliseconds, 1 to 30000, truncated.
bool Duree(int32_t& ms)
{
    Traite_Messages();
    long double v = 0;
    if (!Arg_Nombre(Form1->Param1, ERR_ARITHMETIQUE, v))
        return false;
    // Truncation precedes the range test: 0.9 becomes 0 and gives error 57, while 30000.7 becomes
    // 30000 and is accepted. ms is written even when the test fails, so callers use it only after
    // a true result.
    ms = rtl::TruncToInt(v);
    if (ms < 1 || ms > 30000) {
        Erreur_Execution(57);
        return false;
    }
    return true;
}

// Sleeps in one stretch: messages are handled once, in Duree, and not again until the wait is
// over. PAUSE keeps handling them.
void Cmd_WAIT()
{
    int32_t ms = 0;
    if (Duree(ms))
        QThread::msleep(unsigned(ms));
}

// The system's millisecond tick counter, wrapping at 2^32.
uint32_t Ticks()
{
    // Started by the first call, so the count begins near 0 there; only differences between two
    // readings matter.
    static QElapsedTimer depart = [] { QElapsedTimer t; t.start(); return t; }();
    return uint32_t(depart.elapsed());
}

void Cmd_PAUSE()
{
    int32_t ms = 0;
    if (!Duree(ms))
        return;
    const uint32_t t0 = Ticks();
    for (;;) {
        // Handling messages can close the window, so Form1 is tested again right after it, before
        // anything else uses it.
        Traite_Messages();
        // A closed main window ends the application: no use waiting.
        if (!Form1 || Form1->Fenetre_Se_Ferme())
            return;
        QThread::msleep(1);
        // The unsigned difference stays right across the wrap: from 4294967290 to 10 it gives 16.
        // The comparison is strict, so a pause of 100 ends once 101 ticks have been counted.
        if (uint32_t(Ticks() - t0) > uint32_t(ms))
            return;
    }
}

void Cmd_DISPLAY() { Traite_Messages(); }

void Cmd_TRACE_ON()
{
    QString nom;
    if (!Arg_Chaine(Form1->Param1, ERR_CHAINE, nom))
        return;
    // The file name is evaluated first, so a bad argument is reported before error 146 for a trace
    // already running.
    if (Trace_On) {
        Erreur_Execution(146);
        return;
    }
    // A file that cannot be created raises the platform's input/output
    // failure, which goes to the handler of unexpected exceptions.
    Fichier_Trace.Ouvre(plat::MapPath(nom));
    // Raised only once Ouvre has returned, so a failure that throws leaves tracing off.
    Trace_On = 1;
    Fichier_Trace.Ecrit_Ligne(QStringLiteral("*** TRACE ON ***"));
}

void Cmd_TRACE_OFF()
{
    if (!Trace_On) {
        Erreur_Execution(147);
        return;
    }
    // The flag drops before the closing line is written, and the file is closed last because that
    // line still needs it.
    Trace_On = 0;
    Fichier_Trace.Ecrit_Ligne(QStringLiteral("*** TRACE OFF ***"));
    Fichier_Trace.Ferme();
}

// STOP picks its French text when Langue is 2 and its English text for any other value.
void Cmd_ERROR_FRENCH() { Langue = 2; }
void Cmd_ERROR_ENGLISH() { Langue = 1; }
// The flag follows the separator, so that literals written with a point are
// corrected to the separator in force before they are converted.
void Cmd_SEPARATOR_IS_POINT()
{
    rtl::FormatSettings.DecimalSeparator = QLatin1Char('.');
    Separateur_Decimal_Point = 1;
}
void Cmd_SEPARATOR_IS_COMMA()
{
    rtl::FormatSettings.DecimalSeparator = QLatin1Char(',');
    Separateur_Decimal_Point = 0;
}
void Cmd_RADIANS() { Form1->Radians = true; }
void Cmd_DEGREES() { Form1->Radians = false; }

void Cmd_COMMAND_TARGET_IS()
{
    int32_t n = 0;
    if (!Arg_Objet_Win(Form1->Param1, n))
        return;
    // Zero skips the kind check, since there is no table entry to examine, and is stored as it is.
    if (n != 0) {
        const int32_t sorte = Table_Obj_Windows[size_t(n)].Win_Typ;
        // Only these four kinds are accepted; on an error the previous target stays in force.
        if (sorte != 7 && sorte != 23 && sorte != 29 && sorte != 43) {
            Erreur_Execution(ERR_SORTE_OBJET);
            return;
        }
    }
    Form1->Target_Obj_Win = n;
}

// TESTIII, TESTRRR, TESTSSS: a box with the three values.
void Montre_Test(const char* titre, const QString& a, const QString& b, const QString& c)
{
    const QString sep = QStringLiteral("\n\r");
    plat::ShowMessage(QLatin1String(titre) + sep + QStringLiteral("P1=") + a + sep
                      + QStringLiteral("P2=") + b + sep + QStringLiteral("P3=") + c);
}

void Cmd_TESTIII()
{
    const TForm1& f = *Form1;
    int32_t a = 0, b = 0, c = 0;
    // Evaluation runs left to right and stops at the first failure, so no box appears unless all
    // three values were obtained.
    if (!Arg_Entier(f.Param1, ERR_ARITHMETIQUE, a) || !Arg_Entier(f.Param2, ERR_ARITHMETIQUE, b)
        || !Arg_Entier(f.Param3, ERR_ARITHMETIQUE, c))
        return;
    Montre_Test("TESTIII", rtl::IntToStr(a), rtl::IntToStr(b), rtl::IntToStr(c));
}

void Cmd_TESTRRR()
{
    const TForm1& f = *Form1;
    long double a = 0, b = 0, c = 0;
    if (!Arg_Nombre(f.Param1, ERR_ARITHMETIQUE, a) || !Arg_Nombre(f.Param2, ERR_ARITHMETIQUE, b)
        || !Arg_Nombre(f.Param3, ERR_ARITHMETIQUE, c))
        return;
    // The values as the 64-bit reals the evaluation hands back.
    Montre_Test("TESTRRR", rtl::FloatToStr(double(a)), rtl::FloatToStr(double(b)),
                rtl::FloatToStr(double(c)));
}

void Cmd_TESTSSS()
{
    const TForm1& f = *Form1;
    QString a, b, c;
    if (!Arg_Chaine(f.Param1, ERR_CHAINE, a) || !Arg_Chaine(f.Param2, ERR_CHAINE, b)
        || !Arg_Chaine(f.Param3, ERR_CHAINE, c))
        return;
    Montre_Test("TESTSSS", a, b, c);
}

// The handlers are local to this file, so a new one can be run as a statement only if it has a row
// here.
const HandlerRow kRows[] = {
    {3002, Cmd_END},
    {4010, Cmd_STOP},
    {9004, Cmd_TERMINATE},
    {5020, Cmd_CHAIN},
    {4002, Cmd_WAIT},
    {5022, Cmd_PAUSE},
    {7001, Cmd_DISPLAY},
    {8030, Cmd_TRACE_ON},
    {9038, Cmd_TRACE_OFF},
    {12022, Cmd_ERROR_FRENCH},
    {13019, Cmd_ERROR_ENGLISH},
    {18012, Cmd_SEPARATOR_IS_POINT},
    {18013, Cmd_SEPARATOR_IS_COMMA},
    {7031, Cmd_RADIANS},
    {7032, Cmd_DEGREES},
    {17004, Cmd_COMMAND_TARGET_IS},
    {7026, Cmd_TESTIII},
    {7027, Cmd_TESTRRR},
    {7028, Cmd_TESTSSS},
};

} // namespace

TV_REGISTER_HANDLERS(ProgramControl, kRows)
