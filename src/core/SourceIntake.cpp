// Taking a program's source: decoding, the editor's copy data and the timer
// tick that starts a pending analysis.
#include "core/SourceIntake.h"

#include "core/Events.h"
#include "core/Form1.h"
#include "core/MainWindow.h"
#include "core/StatementLoop.h"
#include "platform/Application.h"
#include "platform/Encoding.h"

#include <QCoreApplication>
#include <QTimer>

bool Source_Editeur_En_Attente = false;

namespace {

bool analyse_active = false;

struct Analyse_Active {
    Analyse_Active() { analyse_active = true; }
    ~Analyse_Active() { analyse_active = false; }
};

} // namespace

void Charge_Source(const QByteArray& bytes)
{
    rtl::TStringList& source = Form1->SL_Source;
    source.Clear();
    for (const QString& line : rtl::SplitLines(rtl::DecodeWithBom(bytes)))
        source.Add(line);
}

bool Programme_En_Execution()
{
    return analyse_active || Boucles_En_Cours() > 0 || Evenements_En_Cours;
}

void TForm1::Timer1Timer(QObject*)
{
    // A source that arrived while a program runs waits until nothing runs:
    // analysing it would reset the tables under the running statement.
    if (!SL_Source_A_Traiter || Programme_En_Execution())
        return;
    SL_Source_A_Traiter = false;
    Source_Editeur_En_Attente = false;
    {
        Analyse_Active active;
        Analyse_Source();
    }
    // A CHAIN, or a source that arrived while this program ran, is taken at
    // once rather than at the next tick.
    if (SL_Source_A_Traiter)
        Demande_Analyse();
}

void Demande_Analyse()
{
    Form1->SL_Source_A_Traiter = true;
    if (!QCoreApplication::instance())
        return;
    QTimer::singleShot(0, QCoreApplication::instance(), [] {
        if (Form1)
            plat::Guarded([] { Form1->Timer1Timer(Form1->Timer1); });
    });
}

int64_t TForm1::OnWmCopyData(uint64_t dwData, const QByteArray& Data)
{
    if (Analyse_En_Cours == 1 || dwData != Copy_Data_Source)
        return 0;
    if (Window)
        Window->SetBounds(0, 0, 320, 240);
    Analyse_En_Cours = 1;
    SL_Source.Clear();
    // Under a running program the statement lists stay: its statements are
    // still read until it stops, and the next analysis empties them.
    if (!Programme_En_Execution()) {
        SL_Ligne_Source.Clear();
        SL_Num_Ligne_Source.Clear();
    }
    Charge_Source(Data);
    if (Window)
        Window->show();
    Demande_Analyse();
    Source_Editeur_En_Attente = true;
    return 0;
}
