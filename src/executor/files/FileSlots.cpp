/*
 * Checks file numbers and variable arguments for the file commands, and stores what they read.
 * Slots_Texte and Slots_Binaires wrap each table in a Table_Slots, so the same checks serve both.
 * The argument checks build on each other: evaluate the number, test its range, then test the
 * slot's state, where an empty Typ means free. A read command obtains a Cible_Fichier from
 * Arg_Cible and passes it to the Stocke overload matching its type.
 */
#include "executor/files/FileSlots.h"
#include "core/Error.h"
#include "core/Form1.h"
#include "evaluator/Evaluation.h"
#include "evaluator/Variables.h"
#include "executor/Common.h"
#include "platform/Text.h"

Table_Slots Slots_Texte()
{
    // The struct holds references to the table and its capacity, so growth through agrandit is
    // visible to its holder.
    return {Table_Fichiers_Texte, Form1->NB_FIC, Agrandit_Fichiers_Texte};
}

Table_Slots Slots_Binaires()
{
    return {Table_Fichiers_Binaires, Form1->NB_FBN, Agrandit_Fichiers_Binaires};
}

bool Controle_Numero(const Table_Slots& t, int32_t k)
{
    // Slot 0 is not used. The size test guards the indexing that follows a successful check.
    if (k < 1 || k > t.capacite || size_t(k) >= t.table.size())
        return !Erreur_Execution(ERR_FICHIER_HORS_LIMITES);
    return true;
}

bool Arg_Numero(const Table_Slots& t, const QString& texte, int32_t& k)
{
    return Arg_Entier(texte, ERR_NUMERO_FICHIER, k) && Controle_Numero(t, k);
}

bool Arg_Numero_Mode(const Table_Slots& t, const QString& texte, const char* typ, int32_t& k)
{
    if (!Arg_Numero(t, texte, k))
        return false;
    if (t.table[size_t(k)].Typ != QLatin1String(typ))
        return !Erreur_Execution(typ[0] == 'R' ? ERR_FICHIER_LECTURE : ERR_FICHIER_ECRITURE);
    return true;
}

bool Arg_Numero_Utilise(const Table_Slots& t, const QString& texte, int32_t& k)
{
    if (!Arg_Numero(t, texte, k))
        return false;
    if (t.table[size_t(k)].Typ.isEmpty())
        return !Erreur_Execution(ERR_FICHIER_NON_DEFINI);
    return true;
}

bool Arg_Ouverture(const Table_Slots& t, const QString& texteNumero, const QString& texteNom,
                   int32_t& k, QString& nom)
{
    if (!Arg_Entier(texteNumero, ERR_NUMERO_FICHIER, k))
        return false;
    if (k < 1)
        return !Erreur_Execution(ERR_FICHIER_HORS_LIMITES);
    // Grown before the slot is read just below; t.capacite refers to the shared capacity, so the
    // later loop covers the new slots too.
    if (k > t.capacite)
        t.agrandit(k);
    if (!t.table[size_t(k)].Typ.isEmpty())
        return !Erreur_Execution(ERR_FICHIER_UTILISE);
    if (!Arg_Chaine(texteNom, ERR_CHAINE, nom))
        return false;
    // Free slots are skipped, so only files now open can clash.
    for (int32_t s = 1; s <= t.capacite && size_t(s) < t.table.size(); ++s)
        if (!t.table[size_t(s)].Typ.isEmpty() && t.table[size_t(s)].Nom == nom)
            return !Erreur_Execution(ERR_FICHIER_UTILISE);
    return true;
}

bool Arg_Cible(const QString& texte, Cible_Fichier& c)
{
    QString message;
    // The detailed message is dropped and error 28 is raised for whatever reason the parse failed.
    if (!Analyse_Variable_Cible(texte, c.nom, c.type, c.index, c.i, c.j, c.k, message))
        return !Erreur_Execution(28);
    return true;
}

void Stocke(const Cible_Fichier& c, const QString& s)
{
    // The type number encodes both the index count and the value type: 5 gives (5 - 1) / 3 = 1
    // index and (5 - 1) % 3 = 1, a string, so case 1 stores into a one-index string array.
    switch (c.Indices()) {
    case 0: Affecte_Variable_String(c.index, s); break;
    case 1: Affecte_Tableau_String1(c.index, c.i, s); break;
    case 2: Affecte_Tableau_String2(c.index, c.i, c.j, s); break;
    case 3: Affecte_Tableau_String3(c.index, c.i, c.j, c.k, s); break;
    }
}

void Stocke(const Cible_Fichier& c, int32_t v)
{
    switch (c.Indices()) {
    case 0: Affecte_Variable_Int(c.index, v); break;
    case 1: Affecte_Tableau_Int1(c.index, c.i, v); break;
    case 2: Affecte_Tableau_Int2(c.index, c.i, c.j, v); break;
    case 3: Affecte_Tableau_Int3(c.index, c.i, c.j, c.k, v); break;
    }
}

void Stocke(const Cible_Fichier& c, double v)
{
    switch (c.Indices()) {
    case 0: Affecte_Variable_Real(c.index, v); break;
    case 1: Affecte_Tableau_Real1(c.index, c.i, v); break;
    case 2: Affecte_Tableau_Real2(c.index, c.i, c.j, v); break;
    case 3: Affecte_Tableau_Real3(c.index, c.i, c.j, c.k, v); break;
    }
}
