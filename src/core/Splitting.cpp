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

// Rewrites the one-line IF whose " THEN " starts at index t of S: the "T"
// becomes the separating colon, "HEN" blanks, and ":END_IF" is appended.
void reecrit_if_une_ligne(QString& S, qsizetype t)
{
    S[t + 1] = DeuxPoints;
    S[t + 2] = Blanc;
    S[t + 3] = Blanc;
    S[t + 4] = Blanc;
    S += QStringLiteral(":END_IF");
}

// Where the statement that starts at index debut of a line ends: the text
// from debut to fin is the statement, what follows from reste is the rest
// of the line (multiple: the line was cut). Indexes into the line, so that
// a line of many statements is not copied once per statement.
struct Coupure {
    qsizetype fin = 0;
    qsizetype reste = 0;
    bool multiple = false;
};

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

namespace {

// The statement of ligne that starts at debut (its leading blanks trimmed):
// cut at the first colon outside string literals, unless a "REM " comes
// before it; a one-line IF before the cut, or in a statement without one,
// is rewritten into a block on the way (the line grows by ":END_IF"). False
// after an unterminated string literal, which stops the program.
bool separe(QString& ligne, qsizetype debut, Coupure& c)
{
    c = Coupure{ligne.size(), ligne.size(), false};
    const qsizetype n = ligne.size();
    if (debut >= n)
        return true;
    const qsizetype premier = ligne.indexOf(DeuxPoints, debut);
    if (premier >= 0) {
        if (premier == n - 1)
            return true; // a label line, or a line whose only colon ends it
        // U: the upper-cased statement with the contents of literals
        // blanked, built as far as the scan has gone. A "REM " or " THEN "
        // that starts before the separator lies wholly before it (neither
        // holds a colon).
        QString U;
        bool dans_litteral = false;
        for (qsizetype i = debut; i < n; ++i) {
            const QChar ch = majuscule(ligne[i]);
            if (ch == Guillemet) {
                dans_litteral = !dans_litteral;
            } else if (dans_litteral) {
                U += Blanc;
                continue;
            } else if (ch == DeuxPoints) {
                if (U.contains(QLatin1String("REM ")))
                    return true; // the line stays whole
                const qsizetype t = U.indexOf(QLatin1String(" THEN "));
                qsizetype coupure = i;
                if (t >= 0) {
                    reecrit_if_une_ligne(ligne, debut + t);
                    coupure = debut + t + 1;
                }
                c = Coupure{coupure, coupure + 1, true};
                return true;
            }
            U += ch;
        }
        if (dans_litteral) {
            chaine_non_terminee(ligne.mid(debut));
            return false;
        }
    }
    // No separator: a one-line IF still becomes a block.
    const QString V = Litteraux_Masques(rtl::UpperCase(ligne.mid(debut)), Blanc);
    const qsizetype t = V.indexOf(QLatin1String(" THEN "));
    if (t >= 0) {
        reecrit_if_une_ligne(ligne, debut + t);
        c = Coupure{debut + t, debut + t + 2, true};
    }
    return true;
}

bool est_blanc(QChar c)
{
    return c.unicode() <= 32;
}

} // namespace

void Separe_Instructions_Ligne(QString& S)
{
    Coupure c;
    const bool suite = separe(S, 0, c);
    Form1->Ligne_Multiple = suite && c.multiple;
    if (!Form1->Ligne_Multiple)
        return;
    Reste_Ligne = S.mid(c.reste);
    S.truncate(c.fin);
}

void TForm1::Traite_Lignes_Multiples_Source()
{
    Num_Ligne_Source = 0;
    Nbre_Lignes_Source = SL_Source.Count() - 1;
    for (; Num_Ligne_Source <= Nbre_Lignes_Source; ++Num_Ligne_Source) {
        QString ligne = rtl::Trim(SL_Source[Num_Ligne_Source]);
        const QString numero = QString::number(Num_Ligne_Source + 1);
        // Each statement in turn, from debut; the rest of the line is never
        // copied (its end is trimmed already).
        qsizetype debut = 0;
        for (;;) {
            while (debut < ligne.size() && est_blanc(ligne[debut]))
                ++debut;
            if (debut >= ligne.size())
                break;
            Coupure c;
            if (!separe(ligne, debut, c))
                return;
            Ligne_Multiple = c.multiple;
            qsizetype fin = c.fin;
            while (fin > debut && est_blanc(ligne[fin - 1]))
                --fin;
            if (fin > debut) {
                SL_Num_Ligne_Source.Add(numero);
                SL_Ligne_Source.Add(ligne.mid(debut, fin - debut));
            }
            if (!c.multiple)
                break;
            debut = c.reste;
        }
    }
}
