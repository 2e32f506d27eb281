// SUB and FNC calls, their returns (END_SUB, EXIT_SUB, END_FNC, EXIT_FNC)
// and RESULT.
#include "executor/flow/Routines.h"

#include "core/DNoyau.h"
#include "core/Error.h"
#include "core/Form1.h"
#include "evaluator/Variables.h"
#include "executor/Common.h"
#include "executor/Execute_Ligne.h"
#include "executor/HandlerTable.h"
#include "platform/Text.h"

namespace {

// The statement as NAME "(" arguments ")": false when it has not that shape
// or the name is no valid variable name.
bool Forme_Appel(QString& nom, QString& arguments)
{
    const QString& s = Ligne_Brute;
    if (!s.endsWith(u')'))
        return false;
    const QString sans = s.left(s.size() - 1);
    const qsizetype p = sans.indexOf(u'(');
    if (p < 0)
        return false;
    nom = sans.left(p);
    arguments = sans.mid(p + 1);
    return Syntaxe_Variable(nom);
}

// Number of items of an argument text: 0 when it is empty, else the commas
// outside double quotes and at parenthesis depth 0, plus one.
int Nombre_Arguments(QString texte)
{
    if (texte.isEmpty())
        return 0;
    int n = 1;
    for (;;) {
        const int c = Form1->Position_Virgule_Entre_Parametres(texte);
        if (c == 0)
            return n;
        ++n;
        texte = rtl::CopyFrom(texte, c + 1);
    }
}

// Takes the next argument off the argument text.
QString Argument_Suivant(QString& texte)
{
    const int c = Form1->Position_Virgule_Entre_Parametres(texte);
    if (c == 0) {
        QString a = texte;
        texte.clear();
        return a;
    }
    QString a = rtl::Copy(texte, 1, c - 1);
    texte = rtl::CopyFrom(texte, c + 1);
    return a;
}

// Evaluates an argument in the caller's context by its parameter type and
// stores it into the parameter variable (dropped when the program freed it).
bool Passe_Argument(const QString& argument, int32_t type, const QString& parametre)
{
    int32_t index = 0;
    switch (type) {
    case VT_Int: {
        int32_t v = 0;
        if (!Arg_Entier(argument, ERR_ARITHMETIQUE, v))
            return false;
        if (Cherche_Variable(parametre, index))
            Affecte_Variable_Int(index, v);
        return true;
    }
    case VT_String: {
        QString v;
        if (!Arg_Chaine(argument, ERR_CHAINE, v))
            return false;
        if (Cherche_Variable(parametre, index))
            Affecte_Variable_String(index, v);
        return true;
    }
    default: {
        long double v = 0;
        if (!Arg_Nombre(argument, ERR_ARITHMETIQUE, v))
            return false;
        if (Cherche_Variable(parametre, index))
            Affecte_Variable_Real(index, double(v));
        return true;
    }
    }
}

// Frees the locals of the routine named nom: its variables "NOM!..." that
// are not parameters of its entry.
template <class EstParametre>
void Libere_Locales(const QString& nom, EstParametre estParametre)
{
    const QString prefixe = nom + u'!';
    // From the end: a removal moves only the entries after it down.
    for (int32_t i = Nbre_Variables - 1; i >= 1; --i) {
        const Tableau_Variables& v = Table_Variables[i];
        if (v.Var_Nom.StartsWith(prefixe) && !estParametre(v.Var_Nom.ToQString()))
            Libere_Variable(i);
    }
}

void Retire_Derniere_Ligne(rtl::TStringList& liste)
{
    if (liste.Count() > 0)
        liste.Delete(liste.Count() - 1);
}

QString Derniere_Ligne(const rtl::TStringList& liste)
{
    return liste.Count() > 0 ? liste[liste.Count() - 1] : QString();
}

// END_SUB and EXIT_SUB.
void Retour_SUB()
{
    TForm1& f = *Form1;
    if (Profondeur_SUB == 0) {
        Erreur_Execution(152);
        return;
    }
    const int32_t position = f.SUB_Position;
    Libere_Locales(f.SUB_Name, [&](const QString& n) { return Is_Parametre_SUB(n, position); });
    f.Num_Ligne_Source = Pile_Retour_SUB[size_t(Profondeur_SUB)];
    Profondeur_SUB -= 1;
    Retire_Derniere_Ligne(f.SUB_SL_Name);
    Retire_Derniere_Ligne(f.SUB_FNC);
    if (Profondeur_SUB == 0) {
        f.SUB_Execution = false;
        return;
    }
    f.SUB_Name = Derniere_Ligne(f.SUB_SL_Name);
    for (int32_t e = 1; e <= Nbre_Sub; ++e)
        if (Table_Sub[size_t(e)].Var_Name == f.SUB_Name)
            f.SUB_Position = e;
}

// END_FNC and EXIT_FNC.
void Retour_FNC()
{
    TForm1& f = *Form1;
    if (Profondeur_FNC == 0) {
        Erreur_Execution(217);
        return;
    }
    const int32_t position = f.FNC_Position;
    Libere_Locales(f.FNC_Name, [&](const QString& n) { return Is_Parametre_FNC(n, position); });
    f.Num_Ligne_Source = Pile_Retour_FNC[size_t(Profondeur_FNC)];
    Profondeur_FNC -= 1;
    Retire_Derniere_Ligne(f.FNC_SL_Name);
    Retire_Derniere_Ligne(f.SUB_FNC);
    if (Profondeur_FNC == 0) {
        f.FNC_Execution = false;
        return;
    }
    f.FNC_Name = Derniere_Ligne(f.FNC_SL_Name);
    for (int32_t e = 1; e <= Nbre_Fnc; ++e)
        if (Table_Fnc[size_t(e)].Var_Name == f.FNC_Name)
            f.FNC_Position = e;
}

void Cmd_RESULT()
{
    TForm1& f = *Form1;
    if (!f.FNC_Execution) {
        Erreur_Execution(219);
        return;
    }
    const Tableau_Fnc& fnc = Table_Fnc[size_t(f.FNC_Position)];
    Passe_Argument(f.Param1, fnc.Var_Ftp, fnc.Var_Nam[size_t(fnc.Var_Nbr + 1)]);
}

const HandlerRow kRows[] = {
    {7025, Retour_SUB},   // END_SUB
    {8044, Retour_SUB},   // EXIT_SUB
    {7038, Retour_FNC},   // END_FNC
    {8045, Retour_FNC},   // EXIT_FNC
    {6022, Cmd_RESULT},   // RESULT
};

} // namespace

TV_REGISTER_HANDLERS(Routines, kRows)

Resultat_Appel Essaie_Appel_SUB()
{
    TForm1& f = *Form1;
    QString nom, arguments;
    if (Nbre_Sub <= 0 || !Forme_Appel(nom, arguments))
        return Resultat_Appel::Pas_Appel;
    const QString nomMaj = rtl::UpperCase(nom);
    int32_t entree = 0;
    for (int32_t e = 1; e <= Nbre_Sub; ++e)
        if (Table_Sub[size_t(e)].Var_Name == nomMaj)
            entree = e;
    if (entree == 0)
        return Resultat_Appel::Pas_Appel;
    const Tableau_Sub& sub = Table_Sub[size_t(entree)];
    const int n = sub.Var_Nbr;
    const int donnes = Nombre_Arguments(arguments);
    // More arguments than parameters: no call of this SUB.
    if (n >= 1 && donnes > n)
        return Resultat_Appel::Vers_Commande_Declaree;
    if (donnes != n) {
        Erreur_Execution(156);
        return Resultat_Appel::Fait;
    }
    for (int k = 1; k <= n; ++k)
        if (!Passe_Argument(Argument_Suivant(arguments), sub.Var_Typ[size_t(k)], sub.Var_Nam[size_t(k)]))
            return Resultat_Appel::Fait;
    if (!Empile_Retour_SUB())
        return Resultat_Appel::Fait;
    f.SUB_Execution = true;
    f.SUB_FNC.Add(QStringLiteral("SUB"));
    f.SUB_Position = entree;
    f.SUB_Name = sub.Var_Name;
    f.SUB_SL_Name.Add(sub.Var_Name);
    f.Ligne_Multiple = false;
    f.Num_Ligne_Source = sub.Var_Sub;
    return Resultat_Appel::Fait;
}

Resultat_Appel Essaie_Appel_FNC()
{
    TForm1& f = *Form1;
    QString nom, arguments;
    if (Nbre_Fnc <= 0 || !Forme_Appel(nom, arguments))
        return Resultat_Appel::Pas_Appel;
    const QString nomMaj = rtl::UpperCase(nom);
    int32_t entree = 0;
    for (int32_t e = 1; e <= Nbre_Fnc; ++e)
        if (Table_Fnc[size_t(e)].Var_Name == nomMaj)
            entree = e;
    if (entree == 0)
        return Resultat_Appel::Pas_Appel;
    Tableau_Fnc& fnc = Table_Fnc[size_t(entree)];
    const int n = fnc.Var_Nbr;
    if (Nombre_Arguments(arguments) != n + 1 || n + 1 > PARAMETRES_MAX) {
        Erreur_Execution(218);
        return Resultat_Appel::Fait;
    }
    for (int k = 1; k <= n; ++k)
        if (!Passe_Argument(Argument_Suivant(arguments), fnc.Var_Typ[size_t(k)], fnc.Var_Nam[size_t(k)]))
            return Resultat_Appel::Fait;
    fnc.Var_Nam[size_t(n + 1)] = rtl::Trim(arguments);
    if (!Empile_Retour_FNC())
        return Resultat_Appel::Fait;
    f.FNC_Execution = true;
    f.SUB_FNC.Add(QStringLiteral("FNC"));
    f.FNC_Position = entree;
    f.FNC_Name = fnc.Var_Name;
    f.FNC_SL_Name.Add(fnc.Var_Name);
    f.Ligne_Multiple = false;
    f.Num_Ligne_Source = fnc.Var_Fnc;
    return Resultat_Appel::Fait;
}
