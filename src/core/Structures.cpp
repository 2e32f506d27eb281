// The block-structure passes: IF / ELSE / END_IF, FOR / NEXT,
// WHILE / END_WHILE, REPEAT / UNTIL and SELECT / CASE / END_SELECT are
// matched before the program runs, and their statement indexes recorded.
#include "core/DNoyau.h"
#include "core/Form1.h"
#include "core/Growth.h"
#include "core/Literals.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/NumberText.h"
#include "platform/Text.h"

#include <vector>

namespace {

enum class Genre {
    Autre, If, Else, EndIf, For, Next, While, EndWhile, Repeat, Until, Select, EndSelect, Case,
};

// A statement contains " THEN " outside string literals (a one-line IF left
// whole by the splitter). Characters met while the literal flag is set, the
// opening quote included, are blanked.
bool contient_then(const QString& u)
{
    return Litteraux_Masques(u, QLatin1Char(' ')).contains(QLatin1String(" THEN "));
}

// What a statement is for the passes: trimmed, upper-cased, and longer than
// the minimum of its kind.
Genre genre(const QString& statement)
{
    if (statement.isEmpty())
        return Genre::Autre;
    const QString u = rtl::UpperCase(rtl::Trim(statement));
    const auto n = u.size();
    auto commence = [&](const char* mot) { return u.startsWith(QLatin1String(mot)); };
    if (n > 3) {
        if (commence("IF ") && !contient_then(u))
            return Genre::If;
        if (u == QLatin1String("ELSE"))
            return Genre::Else;
        if (u == QLatin1String("END_IF"))
            return Genre::EndIf;
        if (commence("WHILE "))
            return Genre::While;
        if (u == QLatin1String("END_WHILE"))
            return Genre::EndWhile;
        if (u == QLatin1String("REPEAT"))
            return Genre::Repeat;
        if (commence("UNTIL "))
            return Genre::Until;
        if (commence("SELECT "))
            return Genre::Select;
        if (u == QLatin1String("END_SELECT"))
            return Genre::EndSelect;
        if (commence("CASE "))
            return Genre::Case;
    }
    if (n > 5) {
        if (commence("FOR "))
            return Genre::For;
        if (commence("NEXT "))
            return Genre::Next;
    }
    return Genre::Autre;
}

std::vector<Genre> genres()
{
    const rtl::TStringList& l = Form1->SL_Ligne_Source;
    std::vector<Genre> g(size_t(l.Count()));
    for (int i = 0; i < l.Count(); ++i)
        g[size_t(i)] = genre(l[i]);
    return g;
}

// The common matching scan: from i + 1, the closing statement at depth 0.
// pendant(j) sees every statement of depth 0 on the way; 0 when none.
template <class Pendant>
int32_t ferme(const std::vector<Genre>& g, size_t i, Genre ouvrant, Genre fermant, Pendant pendant)
{
    int profondeur = 0;
    for (size_t j = i + 1; j < g.size(); ++j) {
        if (g[j] == ouvrant) {
            ++profondeur;
        } else if (g[j] == fermant) {
            if (profondeur == 0)
                return int32_t(j);
            --profondeur;
        } else if (profondeur == 0 && !pendant(j)) {
            return 0;
        }
    }
    return 0;
}

int32_t ferme(const std::vector<Genre>& g, size_t i, Genre ouvrant, Genre fermant)
{
    return ferme(g, i, ouvrant, fermant, [](size_t) { return true; });
}

// Whether the list holds as many statements of an opening kind as of its
// closing kind; if not, structural error plus_de_fermants (more closings)
// or plus_d_ouvrants (more openings) is raised.
bool equilibre(const std::vector<Genre>& g, Genre ouvrant, Genre fermant, int32_t plus_de_fermants,
               int32_t plus_d_ouvrants)
{
    int nb_ouvrants = 0, nb_fermants = 0;
    for (Genre k : g) {
        nb_ouvrants += k == ouvrant;
        nb_fermants += k == fermant;
    }
    if (nb_fermants > nb_ouvrants) {
        Erreur_Structure(plus_de_fermants);
        return false;
    }
    if (nb_ouvrants > nb_fermants) {
        Erreur_Structure(plus_d_ouvrants);
        return false;
    }
    return true;
}

// The unclosed-IF report: a box in a stand-alone program, a report to the
// editor in both modes, then the request to end.
void rapport_if_ouvert(int32_t ligne, const QString& texte)
{
    const bool francais = Langue == 2;
    if (Form1->StandAlone)
        plat::ShowMessage((francais ? QStringLiteral("IF sans END_IF correspondant. Ligne : ")
                                    : QStringLiteral("IF without corresponding END_IF. Line : ")) +
                          QString::number(ligne) + QStringLiteral("\n\r") + texte);
    Form1->Send_To_Editor(QString::number(ligne) + (francais ? QStringLiteral("/IF sans END_IF correspondant")
                                                             : QStringLiteral("/IF without corresponding END_IF")));
    plat::RequestTerminate(1);
}

// Names of temporaries (an FNC's name, "§" and digits) that a text names,
// literals masked, each as a whole word.
std::vector<QString> temporaires_nommes(const QString& texte)
{
    const QString u = rtl::UpperCase(Litteraux_Masques(texte, QLatin1Char('#')));
    auto caractere_de_nom = [](QChar c) {
        const char16_t x = c.unicode();
        return (x >= u'A' && x <= u'Z') || (x >= u'0' && x <= u'9') || x == u'_' || x == u'$' || x == u'%' ||
               x == u'§' || x > 127;
    };
    std::vector<QString> noms;
    for (int32_t f = 1; f <= Nbre_Fnc && size_t(f) < Table_Fnc.size(); ++f) {
        const QString prefixe = Table_Fnc[size_t(f)].Var_Name + QStringLiteral("§");
        for (qsizetype p = u.indexOf(prefixe); p >= 0; p = u.indexOf(prefixe, p + 1)) {
            if (p > 0 && caractere_de_nom(u[p - 1]))
                continue;
            qsizetype e = p + prefixe.size();
            const qsizetype chiffres = e;
            while (e < u.size() && u[e].unicode() >= u'0' && u[e].unicode() <= u'9')
                ++e;
            if (e == chiffres || (e < u.size() && caractere_de_nom(u[e])))
                continue;
            noms.push_back(u.mid(p, e - p));
        }
    }
    return noms;
}

// Whether a statement is the hoisted call statement of one of the
// temporaries in besoin (the FNC's name, "(", its arguments and the
// temporary as its last argument): that temporary, taken off besoin, or an
// empty text.
QString est_appel_pour(const QString& statement, std::vector<QString>& besoin)
{
    const QString u = rtl::UpperCase(rtl::Trim(statement));
    if (!u.endsWith(QLatin1Char(')')))
        return QString();
    for (auto it = besoin.begin(); it != besoin.end(); ++it) {
        const QString fin = *it + QLatin1Char(')');
        if (!u.endsWith(fin) || u.size() <= fin.size())
            continue;
        const QChar avant = u[u.size() - fin.size() - 1];
        if (avant != QLatin1Char(',') && avant != QLatin1Char('('))
            continue;
        const qsizetype paren = u.indexOf(QLatin1Char('('));
        bool routine = false;
        for (int32_t f = 1; f <= Nbre_Fnc && size_t(f) < Table_Fnc.size(); ++f)
            routine = routine || u.left(paren) == Table_Fnc[size_t(f)].Var_Name;
        if (!routine)
            continue;
        const QString t = *it;
        besoin.erase(it);
        return t;
    }
    return QString();
}

} // namespace

void Passe_Structure_IF()
{
    TForm1& f = *Form1;
    Structures_Changees();
    Efface_Entrees(Table_IF, f.NB_IF);
    Nbre_IF = 0;
    int nb_else = 0, nb_end_if = 0;
    int32_t ligne_ouverte = 0;
    QString texte_ouvert;

    const std::vector<Genre> g = genres();
    for (size_t i = 0; i < g.size(); ++i) {
        f.Num_Ligne_Source = int32_t(i);
        switch (g[i]) {
        case Genre::If:
            Agrandit_Par_Compte(Table_IF, f.NB_IF, Nbre_IF);
            ++Nbre_IF;
            if (ligne_ouverte == 0) {
                ligne_ouverte = f.SL_Num_Ligne_Source[int(i)].toInt();
                texte_ouvert = rtl::Trim(f.SL_Ligne_Source[int(i)]);
            }
            break;
        case Genre::Else:
            if (++nb_else > Nbre_IF) {
                Erreur_Execution(210);
                return;
            }
            break;
        case Genre::EndIf:
            if (++nb_end_if > Nbre_IF) {
                Erreur_Execution(211);
                return;
            }
            if (nb_end_if == Nbre_IF) {
                ligne_ouverte = 0;
                texte_ouvert.clear();
            }
            break;
        default:
            break;
        }
    }
    if (ligne_ouverte != 0)
        rapport_if_ouvert(ligne_ouverte, texte_ouvert);
    if (Nbre_IF > nb_end_if) {
        Erreur_Structure(6);
        return;
    }

    Nbre_IF = 0;
    for (size_t i = 0; i < g.size(); ++i) {
        if (g[i] != Genre::If)
            continue;
        f.Num_Ligne_Source = int32_t(i);
        ++Nbre_IF;
        Tableau_IF& e = Table_IF[size_t(Nbre_IF)];
        e = Tableau_IF{};
        e.lif = int32_t(i);
        e.eif = ferme(g, i, Genre::If, Genre::EndIf, [&](size_t j) {
            if (g[j] == Genre::Else)
                e.lel = int32_t(j);
            return true;
        });
    }
}

void Passe_Structure_FOR()
{
    TForm1& f = *Form1;
    Structures_Changees();
    Efface_Entrees(Table_Boucles_For, f.NB_FOR);
    Nbre_Boucles_For = 0;

    const std::vector<Genre> g = genres();
    if (!equilibre(g, Genre::For, Genre::Next, 9, 10))
        return;
    for (size_t i = 0; i < g.size(); ++i) {
        if (g[i] != Genre::For)
            continue;
        f.Num_Ligne_Source = int32_t(i);
        Agrandit_Par_Compte(Table_Boucles_For, f.NB_FOR, Nbre_Boucles_For);
        ++Nbre_Boucles_For;
        Tableau_Boucles_For& e = Table_Boucles_For[size_t(Nbre_Boucles_For)];
        e = Tableau_Boucles_For{};
        e.Var_For = int32_t(i);
        e.Var_Next = ferme(g, i, Genre::For, Genre::Next);
    }
}

void Passe_Structure_WHILE()
{
    TForm1& f = *Form1;
    Structures_Changees();
    Efface_Entrees(Table_WI, f.NB_WI);
    Nbre_WI = 0;

    const std::vector<Genre> g = genres();
    if (!equilibre(g, Genre::While, Genre::EndWhile, 12, 13))
        return;
    for (size_t i = 0; i < g.size(); ++i) {
        if (g[i] != Genre::While)
            continue;
        f.Num_Ligne_Source = int32_t(i);
        Agrandit_Par_Compte(Table_WI, f.NB_WI, Nbre_WI);
        ++Nbre_WI;
        Tableau_WI& e = Table_WI[size_t(Nbre_WI)];
        e = Tableau_WI{};
        e.lwi = int32_t(i);
        e.ret = int32_t(i);
        e.ewi = ferme(g, i, Genre::While, Genre::EndWhile);
    }

    // A condition from which FNC calls were hoisted names their temporaries:
    // END_WHILE must run those call statements again, so the loop restarts
    // at the first of them. They stand right in front of the WHILE, each
    // ending with its temporary; the calls hoisted out of a call statement
    // stand in front of it in turn.
    if (Nbre_WI == 0 || Nbre_Fnc == 0)
        return;
    for (int32_t w = 1; w <= Nbre_WI; ++w) {
        Tableau_WI& e = Table_WI[size_t(w)];
        const QString texte = f.SL_Ligne_Source[e.lwi];
        if (!texte.contains(QStringLiteral("§")))
            continue;
        std::vector<QString> besoin = temporaires_nommes(texte);
        for (int32_t j = e.lwi - 1; j >= 0 && !besoin.empty(); --j) {
            const QString propre = est_appel_pour(f.SL_Ligne_Source[j], besoin);
            if (propre.isEmpty())
                break;
            e.ret = j;
            // The temporaries that this call statement's arguments name (its
            // own, the last argument, aside).
            const QString appel = f.SL_Ligne_Source[j];
            const qsizetype paren = appel.indexOf(QLatin1Char('('));
            for (const QString& t : temporaires_nommes(appel.mid(paren + 1)))
                if (t != propre)
                    besoin.push_back(t);
        }
    }
}

void Passe_Structure_REPEAT()
{
    TForm1& f = *Form1;
    Structures_Changees();
    Efface_Entrees(Table_RP, f.NB_RP);
    Nbre_RP = 0;
    int nb_until = 0;

    const std::vector<Genre> g = genres();
    for (size_t i = 0; i < g.size(); ++i) {
        f.Num_Ligne_Source = int32_t(i);
        if (g[i] == Genre::Repeat) {
            Agrandit_Par_Compte(Table_RP, f.NB_RP, Nbre_RP);
            ++Nbre_RP;
            Tableau_RP& e = Table_RP[size_t(Nbre_RP)];
            e.lrp = int32_t(i);
            e.lun = ferme(g, i, Genre::Repeat, Genre::Until);
        } else if (g[i] == Genre::Until) {
            ++nb_until;
        }
    }
    if (nb_until > Nbre_RP)
        Erreur_Structure(16);
    else if (Nbre_RP > nb_until)
        Erreur_Structure(17);
}

void Passe_Structure_SELECT()
{
    TForm1& f = *Form1;
    Structures_Changees();
    for (int32_t i = 1; i <= f.NB_SL && size_t(i) < Table_SL.size(); ++i) {
        Table_SL[size_t(i)] = Tableau_SL{};
        for (auto* cases : {&Lignes_CASE, &Valeurs_CASE})
            if (size_t(i) < cases->size())
                for (int32_t c = 1; c <= f.NB_CA && size_t(c) < (*cases)[size_t(i)].size(); ++c)
                    (*cases)[size_t(i)][size_t(c)] = 0;
    }
    Nbre_SL = 0;

    const std::vector<Genre> g = genres();
    if (!equilibre(g, Genre::Select, Genre::EndSelect, 18, 19))
        return;

    for (size_t i = 0; i < g.size(); ++i) {
        if (g[i] != Genre::Select)
            continue;
        f.Num_Ligne_Source = int32_t(i);
        if (Agrandit_Par_Compte(Table_SL, f.NB_SL, Nbre_SL)) {
            // The case tables get as many rows; their columns stay.
            for (auto* cases : {&Lignes_CASE, &Valeurs_CASE}) {
                const size_t colonnes = cases->empty() ? size_t(f.NB_CA) + 1 : cases->front().size();
                cases->resize(Table_SL.size(), std::vector<int32_t>(colonnes));
            }
        }
        ++Nbre_SL;
        const size_t s = size_t(Nbre_SL);
        Table_SL[s] = Tableau_SL{};
        Table_SL[s].lsl = int32_t(i);
        int32_t numero_case = 0;
        bool erreur = false;
        const int32_t esl = ferme(g, i, Genre::Select, Genre::EndSelect, [&](size_t j) {
            if (g[j] != Genre::Case)
                return true;
            f.Num_Ligne_Source = int32_t(j);
            ++numero_case;
            if (numero_case >= f.NB_CA) {
                f.NB_CA = numero_case;
                for (auto* cases : {&Lignes_CASE, &Valeurs_CASE}) {
                    if (cases->size() < size_t(f.NB_SL) + 2)
                        cases->resize(size_t(f.NB_SL) + 2);
                    for (std::vector<int32_t>& row : *cases)
                        row.resize(size_t(f.NB_CA) + 2);
                }
                Lignes_CASE[s][size_t(numero_case)] = 0;
                Valeurs_CASE[s][size_t(numero_case)] = 0;
            }
            Lignes_CASE[s][size_t(numero_case)] = int32_t(j);
            // The value: the text after "CASE ", an integer.
            const QString u = rtl::UpperCase(rtl::Trim(f.SL_Ligne_Source[int(j)]));
            int32_t valeur = 0;
            if (!rtl::TryStrToInt(rtl::TrimLeft(f.Extract_Right_From(u, 6)), valeur)) {
                Erreur_Structure(22);
                erreur = true;
                return false;
            }
            Valeurs_CASE[s][size_t(numero_case)] = valeur;
            Table_SL[s].nbc = numero_case;
            for (int32_t c = 1; c < numero_case; ++c) {
                if (Valeurs_CASE[s][size_t(c)] == valeur) {
                    Erreur_Structure(23);
                    erreur = true;
                    return false;
                }
            }
            return true;
        });
        if (erreur)
            return;
        Table_SL[s].esl = esl;
        f.Num_Ligne_Source = int32_t(i);
    }
}
