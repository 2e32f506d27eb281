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

// The run-time state of the calls of one kind of routine, on Form1 and in
// its return stack: SUB and FNC keep the same state in fields of their own.
struct Sorte_Routine {
    int32_t sans_appel; // the error of a return with no call running
    int32_t& profondeur;
    std::array<int32_t, PROFONDEUR_MAX_ROUTINES + 1>& pile;
    bool TForm1::*execution;
    QString TForm1::*nom;
    int32_t TForm1::*position;
    rtl::TStringList TForm1::*noms; // the routines being run, innermost last
    const char* marque;             // its entry in SUB_FNC
    bool (*est_parametre)(const QString&, int32_t);
};

const Sorte_Routine sorte_sub{152, Profondeur_SUB, Pile_Retour_SUB, &TForm1::SUB_Execution,
                              &TForm1::SUB_Name, &TForm1::SUB_Position, &TForm1::SUB_SL_Name,
                              "SUB", Is_Parametre_SUB};
const Sorte_Routine sorte_fnc{217, Profondeur_FNC, Pile_Retour_FNC, &TForm1::FNC_Execution,
                              &TForm1::FNC_Name, &TForm1::FNC_Position, &TForm1::FNC_SL_Name,
                              "FNC", Is_Parametre_FNC};

// The last entry 1..nombre of the routine table named nom; 0 when none.
template <class Record>
int32_t Entree_Nommee(const std::vector<Record>& table, int32_t nombre, const QString& nom)
{
    int32_t entree = 0;
    for (int32_t e = 1; e <= nombre; ++e)
        if (table[size_t(e)].Var_Name == nom)
            entree = e;
    return entree;
}

// Enters routine entree (its return already pushed): from here its first
// statement after the declaration runs.
void Entre(const Sorte_Routine& s, int32_t entree, const QString& nom, int32_t declaration)
{
    TForm1& f = *Form1;
    f.*s.execution = true;
    f.SUB_FNC.Add(QLatin1String(s.marque));
    f.*s.position = entree;
    f.*s.nom = nom;
    (f.*s.noms).Add(nom);
    f.Ligne_Multiple = false;
    f.Num_Ligne_Source = declaration;
}

// END_SUB and EXIT_SUB, END_FNC and EXIT_FNC.
template <class Record>
void Retour(const Sorte_Routine& s, const std::vector<Record>& table, int32_t nombre)
{
    TForm1& f = *Form1;
    if (s.profondeur == 0) {
        Erreur_Execution(s.sans_appel);
        return;
    }
    const int32_t position = f.*s.position;
    Libere_Locales(f.*s.nom, [&](const QString& n) { return s.est_parametre(n, position); });
    f.Num_Ligne_Source = s.pile[size_t(s.profondeur)];
    s.profondeur -= 1;
    Retire_Derniere_Ligne(f.*s.noms);
    Retire_Derniere_Ligne(f.SUB_FNC);
    if (s.profondeur == 0) {
        f.*s.execution = false;
        return;
    }
    f.*s.nom = Derniere_Ligne(f.*s.noms);
    if (const int32_t e = Entree_Nommee(table, nombre, f.*s.nom))
        f.*s.position = e;
}

void Retour_SUB() { Retour(sorte_sub, Table_Sub, Nbre_Sub); }

void Retour_FNC()
{
    // The routine's result slot names the caller's variable again.
    if (Profondeur_FNC > 0) {
        Resultat_Appelant& r = Pile_Resultat_FNC[size_t(Profondeur_FNC)];
        if (r.entree >= 1 && r.entree <= Nbre_Fnc) {
            Tableau_Fnc& fnc = Table_Fnc[size_t(r.entree)];
            fnc.Var_Nam[size_t(fnc.Var_Nbr + 1)] = std::move(r.nom);
        }
        r = Resultat_Appelant{};
    }
    Retour(sorte_fnc, Table_Fnc, Nbre_Fnc);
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
    QString nom, arguments;
    if (Nbre_Sub <= 0 || !Forme_Appel(nom, arguments))
        return Resultat_Appel::Pas_Appel;
    const int32_t entree = Entree_Nommee(Table_Sub, Nbre_Sub, rtl::UpperCase(nom));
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
    if (Empile_Retour_SUB())
        Entre(sorte_sub, entree, sub.Var_Name, sub.Var_Sub);
    return Resultat_Appel::Fait;
}

Resultat_Appel Essaie_Appel_FNC()
{
    QString nom, arguments;
    if (Nbre_Fnc <= 0 || !Forme_Appel(nom, arguments))
        return Resultat_Appel::Pas_Appel;
    const int32_t entree = Entree_Nommee(Table_Fnc, Nbre_Fnc, rtl::UpperCase(nom));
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
    if (!Empile_Retour_FNC())
        return Resultat_Appel::Fait;
    QString& resultat = fnc.Var_Nam[size_t(n + 1)];
    Pile_Resultat_FNC[size_t(Profondeur_FNC)] = Resultat_Appelant{entree, std::move(resultat)};
    resultat = rtl::Trim(arguments);
    Entre(sorte_fnc, entree, fnc.Var_Name, fnc.Var_Fnc);
    return Resultat_Appel::Fait;
}
