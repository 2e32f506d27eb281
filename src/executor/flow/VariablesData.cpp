// Declaring and removing variables (DIM, DIM_LOCAL, FREE) and the DATA
// items (READ, RESTORE; DATA itself does nothing when executed).
#include "core/DNoyau.h"
#include "core/Error.h"
#include "core/Form1.h"
#include "evaluator/Evaluation.h"
#include "evaluator/FunctionNames.h"
#include "evaluator/Variables.h"
#include "executor/Common.h"
#include "executor/flow/Assignment.h"
#include "executor/HandlerTable.h"
#include "platform/Text.h"

namespace {

// The kind of a variable from its name's last character and its number of
// dimensions (0 for a plain variable).
int32_t Sorte(const QString& nom, int dimensions)
{
    // The arithmetic relies on the VT_ values running Int, String, Real in steps of one, with each
    // further dimension three higher. "A$" with two dimensions gives VT_String + 6, which has to
    // equal VT_String2. A name without % or $ counts as real.
    const int base = nom.endsWith(u'%') ? VT_Int : nom.endsWith(u'$') ? VT_String : VT_Real;
    return base + 3 * dimensions;
}

// Cuts text at its first comma: false when there is none.
bool Coupe_Virgule(const QString& texte, QString& gauche, QString& droite)
{
    // Outputs stay untouched when there is no comma. Spaces are kept: "3, 4" gives "3" and " 4",
    // so callers trim. texte must not be the same object as gauche, because it is read again for
    // droite after gauche is written.
    const qsizetype c = texte.indexOf(u',');
    if (c < 0)
        return false;
    gauche = texte.left(c);
    droite = texte.mid(c + 1);
    return true;
}

// Calls the creator on Form1 that matches an array kind. Plain kinds fall to the default and do
// nothing. Declare runs this just before Declare_Tableau.
void Cree_Pool(int32_t sorte)
{
    TForm1& f = *Form1;
    switch (sorte) {
    case VT_Int1: f.Create_Dyn_Tab_Int1(); break;
    case VT_String1: f.Create_Dyn_Tab_String1(); break;
    case VT_Real1: f.Create_Dyn_Tab_Real1(); break;
    case VT_Int2: f.Create_Dyn_Tab_Int2(); break;
    case VT_String2: f.Create_Dyn_Tab_String2(); break;
    case VT_Real2: f.Create_Dyn_Tab_Real2(); break;
    case VT_Int3: f.Create_Dyn_Tab_Int3(); break;
    case VT_String3: f.Create_Dyn_Tab_String3(); break;
    case VT_Real3: f.Create_Dyn_Tab_Real3(); break;
    default: break;
    }
}

// Declares the array; false when the store refused the sizes (it raised
// error 39 itself).
bool Declare_Tableau(const QString& nom, int32_t sorte, int32_t n, int32_t m, int32_t p)
{
    // Only as many sizes as the kind has dimensions are passed on; the others are ignored. The
    // default takes VT_Real3 and whatever else arrives, so callers must pass an array kind.
    switch (sorte) {
    case VT_Int1: return Declare_Tableau_Int1(nom, n);
    case VT_String1: return Declare_Tableau_String1(nom, n);
    case VT_Real1: return Declare_Tableau_Real1(nom, n);
    case VT_Int2: return Declare_Tableau_Int2(nom, n, m);
    case VT_String2: return Declare_Tableau_String2(nom, n, m);
    case VT_Real2: return Declare_Tableau_Real2(nom, n, m);
    case VT_Int3: return Declare_Tableau_Int3(nom, n, m, p);
    case VT_String3: return Declare_Tableau_String3(nom, n, m, p);
    default: return Declare_Tableau_Real3(nom, n, m, p);
    }
}

// Expects the full name, with the routine prefix already added for a local. Any kind other than
// VT_Int and VT_String is declared as a real.
void Declare_Simple(const QString& nom, int32_t sorte)
{
    if (sorte == VT_Int)
        Declare_Variable_Int(nom);
    else if (sorte == VT_String)
        Declare_Variable_String(nom);
    else
        Declare_Variable_Real(nom);
}

// What tells DIM and DIM_LOCAL apart.
struct Portee {
    // Selects the search in Existe, and in Declare swaps the function-name test (37) for the
    // parameter test (154).
    bool locale = false;
    // Left empty by DIM, so that adding it to a global name changes nothing.
    QString prefixe;          // "ROUTINE!" for DIM_LOCAL
    // Read only when locale is true.
    bool sub = false;         // the innermost routine is a SUB
};

// Takes the bare name, without the prefix. The index found is dropped, as only existence matters
// here.
bool Existe(const Portee& portee, const QString& nom)
{
    int32_t index = 0;
    if (!portee.locale)
        return Cherche_Variable(nom, index);
    return portee.sub ? Cherche_Variable_SUB(nom, index) : Cherche_Variable_FNC(nom, index);
}

// One declaration of DIM or DIM_LOCAL; false after an error.
bool Declare(const Portee& portee, const QString& decl)
{
    if (decl.isEmpty()) {
        Erreur_Execution(27);
        return false;
    }
    // The last character decides the form: "A%" is a plain variable, "A%(5)" an array.
    if (!decl.endsWith(u')')) {
        if (!Syntaxe_Variable(decl)) {
            Erreur_Execution(27);
            return false;
        }
        // The order of the tests decides which error a declaration with several faults raises:
        // syntax (27), duplicate (35), function name (37), then parameter (154).
        if (Existe(portee, decl)) {
            Erreur_Execution(35);
            return false;
        }
        const int32_t sorte = Sorte(decl, 0);
        if (!portee.locale && Is_Nom_De_Fonction(decl, sorte)) {
            Erreur_Execution(37);
            return false;
        }
        // The tests above use the bare name, while the parameter test and the declaration need the
        // prefixed one: N% in a routine CALC becomes "CALC!N%".
        const QString complet = portee.prefixe + decl;
        if (portee.locale) {
            const bool parametre = portee.sub ? Is_Parametre_SUB(complet, Form1->SUB_Position)
                                              : Is_Parametre_FNC(complet, Form1->FNC_Position);
            if (parametre) {
                Erreur_Execution(154);
                return false;
            }
        }
        Declare_Simple(complet, sorte);
        return true;
    }
    // Positions count from 1 and 0 means not found. For "A%(3,4)", p is 3 and q is 7, so the name
    // is Copy(1, 2) = "A%" and the sizes are Copy(4, 3) = "3,4".
    const int p = rtl::Pos(QStringLiteral("("), decl);
    if (p == 0) {
        Erreur_Execution(27);
        return false;
    }
    const int q = rtl::Pos(QStringLiteral(")"), decl);
    const QString nom = rtl::Copy(decl, 1, p - 1);
    if (!Syntaxe_Variable(nom)) {
        Erreur_Execution(27);
        return false;
    }
    if (Existe(portee, nom)) {
        Erreur_Execution(35);
        return false;
    }
    const QString tailles = rtl::Trim(rtl::Copy(decl, p + 1, q - p - 1));
    // The dimensions are one more than the commas, so two commas give the largest array, of three
    // dimensions.
    const int virgules = int(tailles.count(u','));
    if (virgules > 2) {
        Erreur_Execution(36);
        return false;
    }
    const int32_t sorte = Sorte(nom, virgules + 1);
    if (!portee.locale && Is_Nom_De_Fonction(nom, sorte)) {
        Erreur_Execution(37);
        return false;
    }
    // Sizes of dimensions that were not given stay 0. The third size is r because p already holds
    // the parenthesis position.
    int32_t n = 0, m = 0, r = 0;
    QString a = tailles, b, c;
    // For "2,3,4" the first cut gives a = "2" and b = "3,4"; the second gives second = "3" and c =
    // "4", and b then becomes "3". The second cut goes through its own variable because b is still
    // being read.
    if (virgules >= 1) {
        QString reste;
        Coupe_Virgule(tailles, a, reste);
        b = rtl::Trim(reste);
        if (virgules == 2) {
            QString second;
            Coupe_Virgule(b, second, c);
            b = second;
        }
    }
    // Sizes are evaluated from left to right and the first failure ends the declaration, before
    // any pool or array has been created.
    if (!Arg_Entier(rtl::Trim(a), 38, n))
        return false;
    if (virgules >= 1 && !Arg_Entier(rtl::Trim(b), 38, m))
        return false;
    if (virgules == 2 && !Arg_Entier(rtl::Trim(c), 38, r))
        return false;
    // The pool is created only once each size is known. A refusal by Declare_Tableau is passed up
    // and ends the whole list.
    Cree_Pool(sorte);
    return Declare_Tableau(portee.prefixe + nom, sorte, n, m, r);
}

// Works on a copy of Param1, which Extrait_Gauche_DIM shortens by one declaration at a time. The
// first error stops the list, but what was declared before it remains: "A,A,B" declares A, raises
// 35 on the second A and does not reach B.
void Declare_Liste(const Portee& portee)
{
    QString liste = Form1->Param1;
    QString decl;
    while (Form1->Extrait_Gauche_DIM(liste, decl))
        if (!Declare(portee, decl))
            return;
}

void Cmd_DIM()
{
    Declare_Liste(Portee{});
}

void Cmd_DIM_LOCAL()
{
    const TForm1& f = *Form1;
    // A local needs a running routine to give it its prefix, so outside of one error 153 is raised
    // before the list is looked at.
    if (!f.SUB_Execution && !f.FNC_Execution) {
        Erreur_Execution(153);
        return;
    }
    Portee portee;
    portee.locale = true;
    // The last entry of SUB_FNC is the innermost call and takes precedence over the flag.
    // SUB_Execution decides only when that list is empty.
    portee.sub = f.SUB_FNC.Count() > 0 ? f.SUB_FNC[f.SUB_FNC.Count() - 1] == QStringLiteral("SUB")
                                       : f.SUB_Execution;
    portee.prefixe = (portee.sub ? f.SUB_Name : f.FNC_Name) + u'!';
    Declare_Liste(portee);
}

// The target of FREE and READ.
struct Cible {
    // Filled by Analyse_Variable_Cible: the variable's name, kind and index, and the subscripts i,
    // j, k. READ uses all but the name, FREE only the index.
    QString nom;
    int32_t sorte = 0;
    int32_t i = 0, j = 0, k = 0;
    int32_t index = 0;
};

bool Resout_Cible(const QString& texte, Cible& c)
{
    // The parser's own message is dropped; error 28 is raised without it.
    QString message;
    if (!Analyse_Variable_Cible(texte, c.nom, c.sorte, c.index, c.i, c.j, c.k, message)) {
        Erreur_Execution(28);
        return false;
    }
    return true;
}

// Subscripts are parsed but not passed on, so the index alone names what is freed.
void Cmd_FREE()
{
    Cible c;
    if (Resout_Cible(Form1->Param1, c))
        Libere_Variable(c.index);
}

// Takes the next item off the DATA cursor; false after error 60.
bool Item_Suivant(QString& item)
{
    TForm1& f = *Form1;
    // Data_Partie_Utile holds the unread rest of the current DATA line. Only when it is empty does
    // the cursor look for another line.
    if (f.Data_Partie_Utile.isEmpty()) {
        if (f.Data_Ligne_Cours >= f.Nbre_Lignes_Source) {
            Erreur_Execution(60);
            return false;
        }
        bool trouve = false;
        // Starts after the current line, so a used-up line is not read twice. Est_Instruction_DATA
        // also fills Data_Partie_Utile on a match. Data_Ligne_Cours moves only when a line is
        // found.
        for (int32_t i = f.Data_Ligne_Cours + 1; i <= f.Nbre_Lignes_Source && i < f.SL_Ligne_Source.Count(); ++i) {
            if (Est_Instruction_DATA(f.SL_Ligne_Source.Get(i), f.Data_Partie_Utile)) {
                f.Data_Ligne_Cours = i;
                trouve = true;
                break;
            }
        }
        if (!trouve) {
            Erreur_Execution(60);
            return false;
        }
    }
    // The extra 1 skips the comma: from "10,20" the item is "10" and mid(3) leaves "20". When the
    // item is the whole rest, the remainder becomes empty and the next READ moves to another line.
    item = f.Extrait_Gauche_READ(f.Data_Partie_Utile);
    f.Data_Partie_Utile = item.size() < f.Data_Partie_Utile.size()
        ? f.Data_Partie_Utile.mid(item.size() + 1) : QString();
    return true;
}

void Cmd_READ()
{
    TForm1& f = *Form1;
    if (!f.Data_Existe) {
        Erreur_Execution(59);
        return;
    }
    // The target is resolved before an item is taken, so a READ with a bad target leaves the DATA
    // cursor where it was.
    Cible c;
    if (!Resout_Cible(f.Param1, c))
        return;
    QString item;
    if (!Item_Suivant(item))
        return;
    // The item is handed over as text, to be treated as an expression. The cursor has already
    // moved past it, whatever the assignment does.
    Affecte_Expression(c.index, c.sorte, item, c.i, c.j, c.k);
}

void Cmd_RESTORE()
{
    TForm1& f = *Form1;
    if (!f.Data_Existe) {
        Erreur_Execution(59);
        return;
    }
    // Line and remainder must be reset together; with the line alone, READ would first finish the
    // old remainder.
    f.Data_Ligne_Cours = f.Data_Premiere_Ligne;
    f.Data_Partie_Utile = f.Data_Premiere_Partie_Utile;
}

const HandlerRow kRows[] = {
    {3003, Cmd_DIM},
    {9045, Cmd_DIM_LOCAL},
    {4023, Cmd_FREE},
    {4009, Cmd_READ},
    {7003, Cmd_RESTORE},
};

} // namespace

TV_REGISTER_HANDLERS(VariablesData, kRows)
