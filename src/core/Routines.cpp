// The SUB and FNC passes: the routine tables with their parameters declared
// as variables, and the hoisting of FNC calls out of expressions into call
// statements of their own, so that the evaluator never meets an FNC call.
#include "core/DNoyau.h"
#include "core/Form1.h"
#include "core/Growth.h"
#include "core/Literals.h"
#include "evaluator/Variables.h"
#include "platform/Text.h"

#include <vector>

namespace {

// Type code from a name's last character: 1 "%", 2 "$", 3 anything else.
int32_t type_du_nom(const QString& nom)
{
    if (nom.endsWith(QLatin1Char('%')))
        return 1;
    if (nom.endsWith(QLatin1Char('$')))
        return 2;
    return 3;
}

// False means that the variable could not be declared; both callers then report error 40 and stop.
bool declare(const QString& nom, int32_t type)
{
    switch (type) {
    case 1: return Declare_Variable_Int(nom);
    case 2: return Declare_Variable_String(nom);
    default: return Declare_Variable_Real(nom);
    }
}

// What differs between the two declaration passes.
struct Sorte {
    const char* mot;        // "FNC " / "SUB "
    const char* fin;        // "END_FNC" / "END_SUB"
    int32_t pas_de_paren;   // 214 / 155 (also a parameter ending in ")")
    int32_t nom_incorrect;  // 215 / 150
    int32_t nom_utilise;    // 216 / 151
    int32_t fin_absente;    // structural 32 / 31
    int parametres_max;     // 254 (a slot stays for the result) / 255
};

const Sorte sorte_fnc{"FNC ", "END_FNC", 214, 215, 216, 32, PARAMETRES_MAX - 1};
const Sorte sorte_sub{"SUB ", "END_SUB", 155, 150, 151, 31, PARAMETRES_MAX};

// These overloads let the one template below write the start, end and result type into two record
// types whose fields have different names. A SUB has no result, so its type_resultat does nothing.
int32_t& debut(Tableau_Fnc& e) { return e.Var_Fnc; }
int32_t& debut(Tableau_Sub& e) { return e.Var_Sub; }
int32_t& fin(Tableau_Fnc& e) { return e.Var_EndFnc; }
int32_t& fin(Tableau_Sub& e) { return e.Var_EndSub; }
void type_resultat(Tableau_Fnc& e, const QString& nom) { e.Var_Ftp = type_du_nom(nom); }
void type_resultat(Tableau_Sub&, const QString&) {}

// Rebuilds a routine table from the statement list, with entries counted from 1. It stops at the
// first error, and the routine at fault is by then already counted, perhaps without a name.
template <class Record>
void passe_declarations(const Sorte& sorte, std::vector<Record>& table, int32_t& capacite, int32_t& nombre)
{
    TForm1& f = *Form1;
    ++Generation_Routines;
    Efface_Entrees(table, capacite);
    nombre = 0;

    const QLatin1String mot(sorte.mot);
    for (int32_t i = 0; i < f.SL_Ligne_Source.Count(); ++i) {
        f.Num_Ligne_Source = i;
        // Names are taken from the upper-case text, so they are stored in upper case; the search
        // for calls relies on this.
        const QString u = rtl::UpperCase(rtl::Trim(f.SL_Ligne_Source[i]));
        if (u.size() <= 4 || !u.startsWith(mot))
            continue;

        // Room is made before the reference to the new entry is taken, since growing a vector can
        // move its records.
        Agrandit_Par_Compte(table, capacite, nombre);
        ++nombre;
        Record& e = table[size_t(nombre)];
        e = Record{};
        debut(e) = i;

        // For "FNC AIRE(L,H)" the rest is "AIRE(L,H)", the parenthesis is at 4, the name is "AIRE"
        // and the parameter list, 9 - 4 - 2 = 3 characters from position 5, is "L,H".
        const QString reste = rtl::Trim(u.mid(4));
        const qsizetype paren = reste.indexOf(QLatin1Char('('));
        if (paren < 0) {
            Erreur_Execution(sorte.pas_de_paren);
            return;
        }
        const QString nom = reste.left(paren);
        if (!Syntaxe_Variable(nom)) {
            Erreur_Execution(sorte.nom_incorrect);
            return;
        }
        // The loop ends before the current entry, which has no name yet.
        for (int32_t k = 1; k < nombre; ++k) {
            if (table[size_t(k)].Var_Name == nom) {
                Erreur_Execution(sorte.nom_utilise);
                return;
            }
        }
        e.Var_Name = nom;
        type_resultat(e, nom);

        if (!reste.endsWith(QLatin1Char(')'))) {
            Erreur_Execution(48);
            return;
        }
        QString liste = reste.mid(paren + 1, reste.size() - paren - 2);
        QString item;
        int32_t n = 0;
        while (f.Extrait_Gauche_DIM(liste, item)) {
            // Tested before n goes up, so the last slot written is parametres_max.
            if (item.endsWith(QLatin1Char(')')) || n >= sorte.parametres_max) {
                Erreur_Execution(sorte.pas_de_paren);
                return;
            }
            if (!Syntaxe_Variable(item)) {
                Erreur_Execution(27);
                return;
            }
            // The routine's name in front keeps parameters of different routines apart: L of AIRE
            // becomes "AIRE!L". A parameter listed twice in one routine is found already declared
            // and gives error 35.
            const QString complet = nom + QLatin1Char('!') + item;
            int32_t index = 0;
            if (Cherche_Variable(complet, index)) {
                Erreur_Execution(35);
                return;
            }
            const int32_t type = type_du_nom(item);
            ++n;
            e.Var_Nam[size_t(n)] = complet;
            e.Var_Typ[size_t(n)] = type;
            if (!declare(complet, type)) {
                Erreur_Execution(40);
                return;
            }
        }
        e.Var_Nbr = n;

        // 0 can stand for "no end found" because an end lies after its declaration and so has
        // index 1 or more.
        fin(e) = 0;
        for (int32_t j = i + 1; j < f.SL_Ligne_Source.Count(); ++j) {
            if (rtl::UpperCase(rtl::Trim(f.SL_Ligne_Source[j])) == QLatin1String(sorte.fin)) {
                fin(e) = j;
                break;
            }
        }
        if (fin(e) == 0) {
            Erreur_Structure(sorte.fin_absente);
            return;
        }
    }
}

// The search text: string literals masked with "#".
QString masque(const QString& s) { return Litteraux_Masques(s, QLatin1Char('#')); }

// A routine name counts as a call only after one of these characters. This keeps FACE from being
// found inside "SURFACE(", where an R comes before it.
bool introduit_un_appel(QChar c)
{
    switch (c.unicode()) {
    case u' ': case u'(': case u'*': case u'+': case u',': case u'-': case u'/': case u'=':
        return true;
    default:
        return false;
    }
}

} // namespace

// Has to run before Traite_Lignes_Appel_Fonction, which looks up names, parameter counts and
// result types in Table_Fnc.
void Passe_Structure_FNC()
{
    passe_declarations(sorte_fnc, Table_Fnc, Form1->NB_FNC, Nbre_Fnc);
}

void Passe_Structure_SUB()
{
    passe_declarations(sorte_sub, Table_Sub, Form1->NB_SUB, Nbre_Sub);
}

// Moves each call into a statement of its own that returns its result in a temporary variable.
// With AIRE declared, "PRINT AIRE(3,4)+1" becomes "AIRE(3,4,AIRE§0)" followed by "PRINT AIRE§0+1".
// Nested calls need further sweeps: "X=AIRE(AIRE(1,2),3)" ends as "AIRE(1,2,AIRE§1)",
// "AIRE(AIRE§1,3,AIRE§0)", "X=AIRE§0", so the inner call runs first. Statement indexes kept
// elsewhere than in Table_Fnc are not adjusted when statements are inserted.
void TForm1::Traite_Lignes_Appel_Fonction()
{
    // The whole statement list is swept, whatever the caller left here.
    Nbre_Lignes_Source = SL_Ligne_Source.Count() - 1;

    auto est_declaration = [](const QString& u) { return u.startsWith(QLatin1String("FNC ")); };

    // Tags: "F" for a statement that may hold a call.
    std::vector<char> tags(size_t(SL_Ligne_Source.Count()), '-');
    for (int32_t i = 0; i < SL_Ligne_Source.Count(); ++i) {
        const QString u = rtl::UpperCase(rtl::Trim(SL_Ligne_Source[i]));
        if (est_declaration(u))
            continue;
        for (int32_t f = 1; f <= Nbre_Fnc; ++f) {
            // A rough first choice that also accepts names inside literals or longer words; the
            // sweep below decides on the masked text.
            if (u.contains(Table_Fnc[size_t(f)].Var_Name)) {
                tags[size_t(i)] = 'F';
                break;
            }
        }
    }

    // Each sweep builds the new statement list: in front of each statement
    // the call statements hoisted from it, then the rewritten statement. The
    // inserted statements stand before the cursor, so a sweep never visits
    // them; the next sweep does.
    int32_t k = 0;
    bool encore = true;
    while (encore) {
        encore = false;
        const int32_t ancien_nombre = SL_Ligne_Source.Count();
        rtl::TStringList lignes, numeros;
        std::vector<char> nouveaux_tags;
        std::vector<int32_t> nouvel_index(static_cast<size_t>(ancien_nombre), 0);
        // Hoisted statements are tagged "F" because their arguments may hold further calls for the
        // next sweep.
        auto ajoute = [&](const QString& instruction, const QString& numero) {
            lignes.Add(instruction);
            numeros.Add(numero);
            nouveaux_tags.push_back('F');
        };

        for (int32_t idx = 0; idx < ancien_nombre; ++idx) {
            QString propre = SL_Ligne_Source[idx];
            const QString numero = SL_Num_Ligne_Source[idx];
            const char tag = tags[size_t(idx)];
            QString base = rtl::UpperCase(rtl::Trim(propre));
            if (tag == 'F' && !est_declaration(base)) {
                propre = rtl::Trim(propre);
                Num_Ligne_Source = idx; // the statement's source line, for a report
                for (int32_t f = 1; f <= Nbre_Fnc; ++f) {
                    const Tableau_Fnc& fnc = Table_Fnc[size_t(f)];
                    const QString& nom = fnc.Var_Name;
                    // An empty name would match at position 0 without moving the search forward,
                    // and the loop would not end.
                    if (nom.isEmpty())
                        continue;
                    // Positions found in the masked text are used to cut propre, so both must have
                    // the same length; that is why propre is trimmed just as base is.
                    QString recherche = masque(base);
                    qsizetype p = recherche.indexOf(nom); // 0-based
                    while (p >= 0) {
                        const qsizetype apres = p + nom.size();
                        // A name at position 0 is a call statement already, such as one hoisted
                        // earlier, and stays. A temporary is not taken for a call either, as "§"
                        // and not "(" follows the name.
                        const bool appel = p > 0 && introduit_un_appel(recherche[p - 1]) &&
                                           apres < recherche.size() && recherche[apres] == QLatin1Char('(');
                        if (!appel) {
                            for (qsizetype c = p; c < apres; ++c)
                                recherche[c] = QLatin1Char('#');
                            p = recherche.indexOf(nom, apres);
                            continue;
                        }
                        // The call runs to the ")" that closes its "(", or to the end.
                        qsizetype fin = recherche.size();
                        bool fermee = false;
                        int profondeur = 0;
                        // Starts on the opening parenthesis, so the depth is 1 after the first
                        // step. Parentheses inside literals are masked and do not count.
                        for (qsizetype c = apres; c < recherche.size(); ++c) {
                            if (recherche[c] == QLatin1Char('('))
                                ++profondeur;
                            else if (recherche[c] == QLatin1Char(')') && --profondeur == 0) {
                                fin = c + 1;
                                fermee = true;
                                break;
                            }
                        }

                        // k is not reset between sweeps, so each hoisted call gets a temporary of
                        // its own. It is declared with the result type of the function.
                        const QString temporaire = nom + QStringLiteral("§") + QString::number(k);
                        int32_t index = 0;
                        if (!Cherche_Variable(temporaire, index) && !declare(temporaire, fnc.Var_Ftp)) {
                            Erreur_Execution(40);
                            return;
                        }

                        // The closing parenthesis is cut off to make room for the temporary as
                        // last argument. A call that was never closed has none to cut and gets one
                        // below.
                        QString instruction = propre.mid(p, fin - p);
                        if (fermee)
                            instruction.chop(1);
                        // Without parameters no comma is needed: "F()" becomes "F(F§0)".
                        if (fnc.Var_Nbr > 0)
                            instruction += QLatin1Char(',');
                        instruction += temporaire + QLatin1Char(')');
                        ajoute(instruction, numero);

                        propre = propre.left(p) + temporaire + propre.mid(fin);
                        // From here the search sees the text as written, not in upper case. A call
                        // in lower case further on is left to the next sweep, which converts
                        // again.
                        base = propre;
                        ++k;
                        encore = true;
                        recherche = masque(base);
                        // The rewrite has shifted the positions, so the search starts over; names
                        // turned down before are turned down again.
                        p = recherche.indexOf(nom);
                    }
                }
            }
            // Taken after the hoisted calls were added, so it points at the statement itself:
            // statement 5 with two calls in front of it, and none earlier, moves to 7.
            nouvel_index[size_t(idx)] = lignes.Count();
            lignes.Add(propre);
            numeros.Add(numero);
            nouveaux_tags.push_back(tag);
        }

        // A sweep that hoisted nothing drops its new lists and leaves the statements as they are.
        if (encore) {
            // Every routine index follows its statement.
            for (int32_t g = 1; g <= Nbre_Fnc; ++g) {
                Tableau_Fnc& e = Table_Fnc[size_t(g)];
                if (e.Var_Fnc >= 0 && e.Var_Fnc < ancien_nombre)
                    e.Var_Fnc = nouvel_index[size_t(e.Var_Fnc)];
                if (e.Var_EndFnc >= 0 && e.Var_EndFnc < ancien_nombre)
                    e.Var_EndFnc = nouvel_index[size_t(e.Var_EndFnc)];
            }
            // Statements, their source numbers and the tags share one index and are replaced
            // together.
            SL_Ligne_Source = std::move(lignes);
            SL_Num_Ligne_Source = std::move(numeros);
            tags = std::move(nouveaux_tags);
        }
        // This is the last index, not the count: 10 statements give 9.
        Nbre_Lignes_Source = SL_Ligne_Source.Count() - 1;
    }
}
