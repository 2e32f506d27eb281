// Comment removal and statement splitting: the first passes over the raw
// source lines. Each source line becomes one or more statements of
// SL_Ligne_Source, each with its 1-based source line in SL_Num_Ligne_Source;
// a one-line IF is rewritten on the way into IF condition / body / END_IF.
#include "core/Form1.h"
#include "core/Literals.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/Text.h"

namespace {

const QChar Guillemet = QLatin1Char('"');
const QChar DeuxPoints = QLatin1Char(':');
const QChar Blanc = QLatin1Char(' ');

// Upper-casing of one character: the letters a to z only.
inline QChar majuscule(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') ? QChar(char16_t(u - 32)) : c;
}

// The text with the characters inside string literals blanked; the quotes
// themselves stay.
QString masque_litteraux(const QString& s)
{
    QString r = s;
    bool dans_litteral = false;
    for (QChar& c : r) {
        if (c == Guillemet)
            dans_litteral = !dans_litteral;
        else if (dans_litteral)
            c = Blanc;
    }
    return r;
}

// Removes the comments that start with keyword (alone on the line, or
// followed by a blank: keyword_blanc) at the start of a line or after a
// colon outside string literals, with only blanks between.
void supprime_commentaires(const QString& keyword, const QString& keyword_blanc)
{
    rtl::TStringList& source = Form1->SL_Source;
    const int count = source.Count();
    for (int k = 0; k < count; ++k) {
        if (source[k].isEmpty())
            continue;
        const QString L = rtl::TrimLeft(source[k]);
        const QString U = rtl::UpperCase(L);
        if (U == keyword) {
            source.Put(k, QString());
            continue;
        }
        int p = rtl::Pos(keyword_blanc, U);
        if (p == 0)
            continue;
        if (p == 1) {
            source.Put(k, QString());
            continue;
        }
        const QString M = masque_litteraux(U);
        p = rtl::Pos(keyword_blanc, M);
        if (p <= 1)
            continue;
        int j = p - 1; // 1-based
        while (j >= 1 && M[j - 1] == Blanc)
            --j;
        if (j >= 1 && M[j - 1] == DeuxPoints)
            source.Put(k, L.left(j - 1));
    }
}

// Rewrites the one-line IF whose " THEN " starts at position t (1-based) of
// S: the "T" becomes the separating colon, "HEN" blanks, and ":END_IF" is
// appended.
void reecrit_if_une_ligne(QString& S, int t)
{
    S[t] = DeuxPoints;
    S[t + 1] = Blanc;
    S[t + 2] = Blanc;
    S[t + 3] = Blanc;
    S += QStringLiteral(":END_IF");
}

// Cuts S at position i (1-based), the separator: the rest after it goes to
// Reste_Ligne.
void coupe(QString& S, int i)
{
    Form1->Ligne_Multiple = true;
    Reste_Ligne = S.mid(i);
    S.truncate(i - 1);
}

void chaine_non_terminee(const QString& S)
{
    Programme_Arrete = 1;
    const QString ligne = QString::number(Form1->Num_Ligne_Source + 1);
    const QString texte = (Langue == 2 ? QStringLiteral("Expression string incorrecte. Ligne : ")
                                       : QStringLiteral("Not correct string expression. Line : ")) +
                          ligne + QStringLiteral("\n\r") + S;
    // In editor mode the report goes to the editor: a silent end would look
    // like a normal one.
    if (Form1->StandAlone)
        plat::ShowMessage(texte);
    else
        Form1->Send_To_Editor(ligne + QLatin1Char('/') + texte);
    plat::RequestTerminate(1);
}

} // namespace

void Supprime_Commentaires_REM()
{
    supprime_commentaires(QStringLiteral("REM"), QStringLiteral("REM "));
}

void Supprime_Commentaires_Apostrophe()
{
    supprime_commentaires(QStringLiteral("'"), QStringLiteral("' "));
}

void Separe_Instructions_Ligne(QString& S)
{
    Form1->Ligne_Multiple = false;
    if (S.isEmpty())
        return;
    const int n = int(S.size());

    const int premier = int(S.indexOf(DeuxPoints)) + 1; // 1-based, 0 none
    if (premier != 0) {
        if (premier == n)
            return; // a label line, or a line whose only colon ends it
        // U: the upper-cased line with the contents of literals blanked, built
        // as far as the scan has gone. A "REM " or " THEN " that starts before
        // the separator lies wholly before it (neither holds a colon).
        QString U;
        U.reserve(n);
        bool dans_litteral = false;
        for (int i = 1; i <= n; ++i) {
            const QChar c = majuscule(S[i - 1]);
            if (c == Guillemet) {
                dans_litteral = !dans_litteral;
            } else if (dans_litteral) {
                U += Blanc;
                continue;
            } else if (c == DeuxPoints) {
                const int rem = rtl::Pos(QStringLiteral("REM "), U);
                if (rem != 0)
                    return; // the line stays whole
                const int t = rtl::Pos(QStringLiteral(" THEN "), U);
                int coupure = i;
                if (t != 0) {
                    reecrit_if_une_ligne(S, t);
                    coupure = t + 1;
                }
                coupe(S, coupure);
                return;
            }
            U += c;
        }
        if (dans_litteral) {
            chaine_non_terminee(S);
            return;
        }
    }

    // No separator: a one-line IF still becomes a block.
    const QString V = Litteraux_Masques(rtl::UpperCase(S), Blanc);
    const int t = rtl::Pos(QStringLiteral(" THEN "), V);
    if (t != 0) {
        reecrit_if_une_ligne(S, t);
        Form1->Ligne_Multiple = true;
        Reste_Ligne = S.mid(t + 1);
        S.truncate(t - 1);
    }
}

void TForm1::Traite_Lignes_Multiples_Source()
{
    Num_Ligne_Source = 0;
    Nbre_Lignes_Source = SL_Source.Count() - 1;
    if (SL_Source.Count() == 0)
        return;
    Ligne_A_Executer = SL_Source[0];
    while (Num_Ligne_Source <= Nbre_Lignes_Source) {
        if (!Ligne_A_Executer.isEmpty()) {
            Ligne_A_Executer = rtl::Trim(Ligne_A_Executer);
            Separe_Instructions_Ligne(Ligne_A_Executer);
            if (Programme_Arrete)
                return;
            if (Ligne_Multiple)
                Ligne_A_Executer = rtl::Trim(Ligne_A_Executer);
            if (!Ligne_A_Executer.isEmpty()) {
                SL_Num_Ligne_Source.Add(QString::number(Num_Ligne_Source + 1));
                SL_Ligne_Source.Add(Ligne_A_Executer);
            }
            if (Ligne_Multiple) {
                Ligne_A_Executer = Reste_Ligne;
                continue;
            }
        }
        Num_Ligne_Source += 1;
        if (Num_Ligne_Source > Nbre_Lignes_Source)
            return;
        Ligne_A_Executer = SL_Source[Num_Ligne_Source];
    }
}
