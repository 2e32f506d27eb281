// The functions that ask the user: the eight message boxes, the input box,
// and the test functions that show how their arguments arrive.
#include "core/Form1.h"
#include "evaluator/functions/FunctionRegistry.h"
#include "platform/Dialogs.h"
#include "platform/NumberText.h"

namespace {

// ---- Message boxes ----------------------------------------------------------

struct Boite {
    const char* nom;
    plat::DlgType type;
    const char* titre;
    bool ouiNon; // Yes and No, else OK
};

constexpr Boite kBoites[] = {
    {"MESSAGE_CONFIRMATION_OK", plat::DlgType::Confirmation, "Confirm", false},
    {"MESSAGE_CONFIRMATION_YES_NO", plat::DlgType::Confirmation, "Confirm", true},
    {"MESSAGE_ERROR_OK", plat::DlgType::Error, "Error", false},
    {"MESSAGE_ERROR_YES_NO", plat::DlgType::Error, "Error", true},
    {"MESSAGE_INFORMATION_OK", plat::DlgType::Information, "Information", false},
    {"MESSAGE_INFORMATION_YES_NO", plat::DlgType::Information, "Information", true},
    {"MESSAGE_WARNING_OK", plat::DlgType::Warning, "Warning", false},
    {"MESSAGE_WARNING_YES_NO", plat::DlgType::Warning, "Warning", true},
};

// 1 for OK (or Yes), 2 for No, 0 for any other way of closing the box.
void MESSAGE_BOX(Appel& a)
{
    for (const Boite& b : kBoites) {
        if (a.Nom() != QLatin1String(b.nom))
            continue;
        const QString texte = a.Texte(1);
        const int r = plat::MessageDlg(texte, b.type, b.ouiNon ? plat::mbYes | plat::mbNo : plat::mbOK,
                                       QLatin1String(b.titre));
        if (b.ouiNon)
            return a.Nombre(r == plat::mrYes ? 1 : r == plat::mrNo ? 2 : 0);
        return a.Nombre(r == plat::mrOk ? 1 : 0);
    }
}

// ---- Input box --------------------------------------------------------------

// 1 when confirmed, 0 when cancelled; MESSAGE_TEXT$ := the text entered, or
// the default text after a cancel.
void MESSAGE_INPUT(Appel& a)
{
    const QString caption = a.Texte(1), prompt = a.Texte(2), defaut = a.Texte(3);
    QString texte;
    const bool ok = plat::InputQuery(caption, prompt, defaut, texte);
    Form1->Message_Text = ok ? texte : defaut;
    a.Nombre(ok ? 1 : 0);
}

// The text entered, or the default text after a cancel.
void MESSAGE_INPUT_S(Appel& a)
{
    const QString caption = a.Texte(1), prompt = a.Texte(2), defaut = a.Texte(3);
    QString texte;
    const bool ok = plat::InputQuery(caption, prompt, defaut, texte);
    a.Chaine(ok ? texte : defaut);
}

// ---- Test functions ---------------------------------------------------------

// FTESTI$ .. FTESTRRR$: the name ends with one letter per argument, I for an
// integer, R for a real. Every argument is read before the box is shown, so
// that a fraction given as an integer ends the statement without a box.
void FTEST(Appel& a)
{
    const QString& nom = a.Nom();
    const int n = int(nom.size()) - 6; // "FTEST" .. "$"
    QStringList valeurs;
    for (int k = 1; k <= n; ++k)
        valeurs << (nom[4 + k] == u'I' ? QString::number(a.Entier(k)) : rtl::FloatToStr(a.Reel(k)));
    const QString sep = QStringLiteral("\n\r");
    QString message = nom + sep + QStringLiteral("P1=") + valeurs[0];
    for (int k = 1; k < n; ++k)
        message += sep + QStringLiteral("P%1=").arg(k + 1) + valeurs[k];
    plat::MessageDlg(message, plat::DlgType::Custom, plat::mbOK);
    a.Chaine(valeurs.join(QString()));
}

} // namespace

const Enregistrement Fonctions_Dialogues[] = {
    {Regle::F_T, "MESSAGE_CONFIRMATION_OK", MESSAGE_BOX},
    {Regle::F_T, "MESSAGE_CONFIRMATION_YES_NO", MESSAGE_BOX},
    {Regle::F_T, "MESSAGE_ERROR_OK", MESSAGE_BOX},
    {Regle::F_T, "MESSAGE_ERROR_YES_NO", MESSAGE_BOX},
    {Regle::F_T, "MESSAGE_INFORMATION_OK", MESSAGE_BOX},
    {Regle::F_T, "MESSAGE_INFORMATION_YES_NO", MESSAGE_BOX},
    {Regle::F_T, "MESSAGE_WARNING_OK", MESSAGE_BOX},
    {Regle::F_T, "MESSAGE_WARNING_YES_NO", MESSAGE_BOX},
    {Regle::F_TTT, "MESSAGE_INPUT", MESSAGE_INPUT},
    {Regle::W_TTT, "MESSAGE_INPUT$", MESSAGE_INPUT_S},
    {Regle::W_N, "FTESTI$", FTEST},
    {Regle::W_N, "FTESTR$", FTEST},
    {Regle::W_NN, "FTESTII$", FTEST},
    {Regle::W_NN, "FTESTRR$", FTEST},
    {Regle::W_NNN, "FTESTIII$", FTEST},
    {Regle::W_NNN, "FTESTRRR$", FTEST},
    {Regle::F_N, nullptr, nullptr},
};
