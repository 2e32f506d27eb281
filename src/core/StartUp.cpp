// The main form's creation, its close handler as created, the probe of the
// decimal separator, the forwarding of window moves, and the handler of
// exceptions that no command caught, which ends the run.
#include "core/StartUp.h"

#include "core/DNoyau.h"
#include "core/DObjOS.h"
#include "core/EditorLink_Bus.h"
#include "core/Error.h"
#include "core/Events.h"
#include "core/Form1.h"
#include "core/MainWindow.h"
#include "core/ObjetsWindows.h"
#include "core/PrObj3D.h"
#include "core/SourceIntake.h"
#include "core/Trace.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/NumberText.h"
#include "platform/ResourceReader.h"

#include <QCoreApplication>
#include <QTimer>
#include <dlfcn.h>

namespace {
TEditorLinkBus Lien_Editeur;
}

void Cree_Fiche_Principale()
{
    SetEditorLink(&Lien_Editeur);
    Form1 = new TForm1;
    Form1->Window = new TMainWindow;
    Form1->Timer1 = new QTimer(Form1->Window);
    Form1->Timer1->setInterval(1000);
    QObject::connect(Form1->Timer1, &QTimer::timeout, [] {
        plat::Guarded([] { Form1->Timer1Timer(Form1->Timer1); });
    });
    Form1->FormCreate(Form1->Window);
    // Timer1 runs for the whole life of the process.
    Form1->Timer1->start();
}

void Libere_Fiche_Principale()
{
    if (!Form1)
        return;
    delete Form1->Window; // owns Timer1
    Form1->Window = nullptr;
    Form1->Timer1 = nullptr;
    delete Form1;
    Form1 = nullptr;
    SetEditorLink(nullptr);
}

void Teste_Separateur_Decimal()
{
    Separateur_Decimal_Point = 1;
    try {
        Form1->Rel_Param1 = double(rtl::StrToFloat(QStringLiteral("0.5")));
    } catch (const rtl::EConvertError&) {
        Separateur_Decimal_Point = 0;
    }
}

namespace {

// The embedded source of a stand-alone program, when the executable has one.
void Lit_Source_Embarquee(TForm1& f)
{
    const std::optional<QByteArray> bytes = plat::ResourceReader::OwnExecutable().Read(
        QLatin1String(Ressource_Source_Type), QLatin1String(Ressource_Source_Nom));
    if (!bytes)
        return;
    Charge_Source(*bytes);
    if (f.Timer1)
        f.Timer1->setInterval(300);
    f.StandAlone = true;
    Demande_Analyse();
}

} // namespace

void TForm1::FormCreate(QObject* Sender)
{
    if (Window) {
        Window->SetCaption(QLatin1String(Titre_Fiche_Principale));
        Window->SetBounds(0, 0, 370, 90);
        Window->OnClose = [this](QObject* s, TCloseAction& a) { FormClose(s, a); };
    }
    SL_Source.Clear();
    SL_Num_Ligne_Source.Clear();
    SL_Ligne_Source.Clear();
    Analyse_En_Cours = 0;
    SL_Source_A_Traiter = false;
    Dimensionne_Tableaux_Dynamiques();
    Table_Obj_Windows[0].Win_Int = Window ? Window : Sender;
    Pose_Tag(Table_Obj_Windows[0].Win_Int, 0);
    QCoreApplication::processEvents();
    NumMessage = Message_Rapport_Enregistre();
    rtl::FormatSettings.DecimalSeparator = QLatin1Char('.');
    StandAlone = false;
    SL_Express.Clear();
    ImprList.clear();
    PoliceList.clear();
    SL_Evenements.Clear();
    Init_Table_3D();
    Teste_Separateur_Decimal();
    // The random numbers: the evaluator's source seeds itself from the clock.
    Langue = 1;
    plat::SetUnexpectedHandler([](const QString& message) {
        Form1->Gestion_Erreurs_Externes(nullptr, message);
    });
    Lit_Source_Embarquee(*this);
    QCoreApplication::processEvents();
}

void TForm1::FormClose(QObject*, TCloseAction&)
{
    for (int32_t slot = 1; slot <= NB_LIB && size_t(slot) < Lib_Chargee.size(); ++slot)
        if (Lib_Chargee[size_t(slot)] == 1 && Lib_Instance[size_t(slot)])
            dlclose(Lib_Instance[size_t(slot)]);
}

void TForm1::OnMove()
{
    if (!SL_Ligne_Source.IsEmpty() && ClasseEvents && Window)
        ClasseEvents->Fmove(Window);
}

void TForm1::Gestion_Erreurs_Externes(QObject*, const QString& Message)
{
    const bool existe = Num_Ligne_Source >= 0;
    const QString L = existe && Num_Ligne_Source < SL_Num_Ligne_Source.Count()
                          ? SL_Num_Ligne_Source[Num_Ligne_Source] : QString();
    const QString T = existe && Num_Ligne_Source < SL_Ligne_Source.Count()
                          ? SL_Ligne_Source[Num_Ligne_Source] : QString();
    QString premier = QStringLiteral("Erreur Externe \r\n");
    if (!SL_Ligne_Source.IsEmpty())
        premier += QStringLiteral("Ligne = ") + L;
    premier += QStringLiteral("\r\n") + Message;
    plat::ShowMessage(premier);
    plat::ShowMessage(QStringLiteral("Gestion_Erreurs_Externes.\r\n N° de ligne ") + L +
                      QStringLiteral("\r\n") + QStringLiteral(" Ligne source ") + T);
    // The run ends as after an error report: whatever ran was abandoned
    // where the exception left it, so nothing of it may go on, and an
    // interpreter that refused every later source would look like one
    // still at work. The editor gets the first box's text on one line.
    Programme_Arrete = 1;
    if (!StandAlone)
        Send_To_Editor((L.isEmpty() ? QStringLiteral("-1") : L) + QLatin1Char('/') +
                       premier.simplified());
    plat::RequestTerminate(1);
    if (Trace_On) {
        Trace_On = 0;
        try {
            Fichier_Trace.Ecrit_Ligne(QStringLiteral("*** ERROR TRACE OFF ***"));
        } catch (const rtl::Exception&) {
            // The trace file is what failed: it is closed all the same.
        }
        Fichier_Trace.Ferme();
    }
}
