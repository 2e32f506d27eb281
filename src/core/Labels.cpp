// Labels and the location of DATA statements.
#include "core/DNoyau.h"
#include "core/Form1.h"
#include "core/Growth.h"
#include "platform/Text.h"

#include <algorithm>
#include <unordered_map>

namespace {

// Entries 1 .. Nbre_Labels - 1 that the table really holds.
int32_t dernier_label()
{
    return std::min<int32_t>(Nbre_Labels - 1, int32_t(Table_Labels.size()) - 1);
}

// The first entry of each name among entries 1 .. couverts of the label
// table, kept as labels are inserted, so that a lookup is no scan.
struct Index_Labels {
    std::unordered_map<QString, int32_t> premiers;
    int32_t couverts = 0;
};

Index_Labels& index_labels()
{
    static Index_Labels index;
    return index;
}

// The index brought up to the table: entries are only ever appended after
// the last one indexed; any other change (the reset, a resize) rebuilds it.
const Index_Labels& labels_indexes()
{
    Index_Labels& x = index_labels();
    const int32_t last = dernier_label();
    if (last < x.couverts) {
        x.premiers.clear();
        x.couverts = 0;
    }
    for (int32_t i = x.couverts + 1; i <= last; ++i)
        x.premiers.emplace(Table_Labels[size_t(i)].Var_Nom, i);
    x.couverts = std::max(last, 0);
    return x;
}

int32_t cherche(const QString& nom)
{
    const Index_Labels& x = labels_indexes();
    const auto it = x.premiers.find(nom);
    if (it == x.premiers.end())
        return 0;
    // An entry rewritten in place since it was indexed: scan as before.
    if (Table_Labels[size_t(it->second)].Var_Nom == nom)
        return it->second;
    index_labels().couverts = 0;
    index_labels().premiers.clear();
    const int32_t last = dernier_label();
    for (int32_t i = 1; i <= last; ++i)
        if (Table_Labels[size_t(i)].Var_Nom == nom)
            return i;
    return 0;
}

// The label lines of a statement list ("NAME:" upper-cased): how many
// statements read so and the last of them, built once per version of the
// list.
struct Lignes_Label {
    const rtl::TStringList* liste = nullptr;
    uint64_t version = 0;
    struct Trouve {
        int32_t nombre = 0;
        int32_t dernier = -1;
    };
    std::unordered_map<QString, Trouve> lignes;
};

const Lignes_Label& lignes_label(const rtl::TStringList& liste)
{
    static Lignes_Label x;
    if (x.liste == &liste && x.version == liste.Stamp())
        return x;
    x.liste = &liste;
    x.version = liste.Stamp();
    x.lignes.clear();
    for (int32_t i = 0; i < liste.Count(); ++i) {
        const QString& t = liste.Get(i);
        if (t.endsWith(QLatin1Char(':'))) {
            Lignes_Label::Trouve& f = x.lignes[rtl::UpperCase(t)];
            ++f.nombre;
            f.dernier = i;
        }
    }
    return x;
}

bool est_caractere_de_label(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || u == u'_';
}

} // namespace

void Init_Table_Labels()
{
    index_labels() = Index_Labels{};
    Nbre_Labels = 1;
    if (Table_Labels.size() < 2)
        Table_Labels.resize(2);
    Table_Labels[1] = Tableau_Labels{};
}

bool TForm1::Is_Label(const QString& Nom, int32_t& Position)
{
    const int32_t i = cherche(Nom);
    if (i == 0)
        return false;
    Position = Table_Labels[size_t(i)].Var_Lgn;
    return true;
}

bool TForm1::Insere_Label(const QString& Nom, int32_t Position)
{
    Agrandit_Par_Compte(Table_Labels, NB_LAB, Nbre_Labels);
    Table_Labels[size_t(Nbre_Labels)] = Tableau_Labels{Nom, Position};
    Nbre_Labels += 1;
    return true;
}

bool TForm1::Controle_Label(const QString& Ligne)
{
    return cherche(Ligne) != 0;
}

bool TForm1::Syntaxe_Label(const QString& Ligne)
{
    // The last character is not examined.
    for (int i = 0; i + 1 < Ligne.size(); ++i)
        if (!est_caractere_de_label(Ligne[i]))
            return false;
    return true;
}

int32_t TForm1::Cherche_Label_Dans_Source(const QString& Ligne)
{
    const Lignes_Label& x = lignes_label(SL_Ligne_Source);
    const auto it = x.lignes.find(Ligne + QLatin1Char(':'));
    if (it == x.lignes.end())
        return -1;
    return it->second.nombre == 1 ? it->second.dernier : -2;
}

bool Est_Instruction_DATA(const QString& statement, QString& items)
{
    const QString t = rtl::Trim(statement);
    if (t.size() <= 5 || rtl::UpperCase(t.left(5)) != QLatin1String("DATA "))
        return false;
    items = rtl::CopyFrom(t, 6);
    return true;
}

void TForm1::Passe_De_Localisation_DATA(const QString& Label_Debut)
{
    Data_Existe = false;
    int32_t debut = 0;
    if (!Label_Debut.isEmpty())
        Is_Label(Label_Debut, debut);
    if (debut < 0)
        debut = 0;
    for (int32_t i = debut; i < SL_Ligne_Source.Count(); ++i) {
        if (Est_Instruction_DATA(SL_Ligne_Source[i], Data_Partie_Utile)) {
            Data_Existe = true;
            Data_Premiere_Ligne = i;
            Data_Ligne_Cours = i;
            Data_Premiere_Partie_Utile = Data_Partie_Utile;
            return;
        }
    }
}
