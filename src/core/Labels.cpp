// Labels and the location of DATA statements.
#include "core/DNoyau.h"
#include "core/Form1.h"
#include "core/Growth.h"
#include "platform/Text.h"

#include <algorithm>

namespace {

// Entries 1 .. Nbre_Labels - 1 that the table really holds.
int32_t dernier_label()
{
    return std::min<int32_t>(Nbre_Labels - 1, int32_t(Table_Labels.size()) - 1);
}

int32_t cherche(const QString& nom)
{
    const int32_t last = dernier_label();
    for (int32_t i = 1; i <= last; ++i)
        if (Table_Labels[size_t(i)].Var_Nom == nom)
            return i;
    return 0;
}

bool est_caractere_de_label(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || u == u'_';
}

} // namespace

void Init_Table_Labels()
{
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
    const QString ligne_label = Ligne + QLatin1Char(':');
    int32_t trouves = 0;
    int32_t index = -1;
    for (int32_t i = 0; i < SL_Ligne_Source.Count(); ++i) {
        if (rtl::UpperCase(SL_Ligne_Source[i]) == ligne_label) {
            ++trouves;
            index = i;
        }
    }
    if (trouves == 1)
        return index;
    return trouves == 0 ? -1 : -2;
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
