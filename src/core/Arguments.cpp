// Argument splitting: the routines that cut an argument text into pieces.
// Each has its own rule for what separates pieces and what protects a
// separator; the differences are part of the language. Positions are
// 1-based. A parenthesis depth is never kept from going below 0.
#include "core/Form1.h"
#include "platform/Text.h"

namespace {

const QChar Guillemet = QLatin1Char('"');
const QChar Virgule = QLatin1Char(',');
const QChar PointVirgule = QLatin1Char(';');
const QChar Ouvrante = QLatin1Char('(');
const QChar Fermante = QLatin1Char(')');

// Splits Expression into n pieces (2..6), Param1 ... ParamN: the first piece
// is cut off, the rest split into n - 1 pieces, which are then shifted up
// into Param2 ... ParamN. Too few commas set Erreur_Separation and leave the
// fields written so far as they are.
void separe_en(TForm1& f, int n, const QString& Expression)
{
    static TTexte_Differe TForm1::* const Params[] = {&TForm1::Param1, &TForm1::Param2, &TForm1::Param3,
                                               &TForm1::Param4, &TForm1::Param5, &TForm1::Param6};
    const int p = Virgule_De_Niveau_Zero(Expression);
    if (p == 0) {
        Erreur_Separation = 1;
        return;
    }
    // Kept aside because the recursive call writes its own first piece into Param1. For n = 3,
    // "a,f(b,c),d" has "f(b,c)" and "d" in Param1 and Param2 after that call; the loop shifts them
    // up and "a" goes back into Param1.
    const QString premier = Expression.left(p - 1);
    f.Param1 = premier;
    f.Param2 = f.Extract_Right_From(Expression, p + 1);
    if (n == 2)
        return;
    separe_en(f, n - 1, f.Param2);
    // The flag is not cleared here, so it must be 0 on entry: left set by an earlier split, it
    // would stop the shift for n above 2.
    if (Erreur_Separation)
        return;
    // From the top down, so that each field is read before it is overwritten.
    for (int k = n - 1; k > 0; --k)
        f.*Params[k] = (f.*Params[k - 1]).Texte();
    f.Param1 = premier;
}

} // namespace

// Finds the first comma at depth 0, or gives 0: "f(1,2),3" gives 7. Quotes protect nothing here,
// and an unmatched closing parenthesis hides the commas after it, so "a),b" gives 0.
int32_t Virgule_De_Niveau_Zero(const QString& s)
{
    int profondeur = 0;
    for (int i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c == Ouvrante)
            ++profondeur;
        else if (c == Fermante)
            --profondeur;
        else if (c == Virgule && profondeur == 0)
            return i + 1;
    }
    return 0;
}

QString TForm1::Extract_Right_From(const QString& Chaine, int32_t Position)
{
    return rtl::CopyFrom(Chaine, Position);
}

void TForm1::Separe_Expression2(const QString& Expression) { separe_en(*this, 2, Expression); }
void TForm1::Separe_Expression3(const QString& Expression) { separe_en(*this, 3, Expression); }
void TForm1::Separe_Expression4(const QString& Expression) { separe_en(*this, 4, Expression); }
void TForm1::Separe_Expression5(const QString& Expression) { separe_en(*this, 5, Expression); }
void TForm1::Separe_Expression6(const QString& Expression) { separe_en(*this, 6, Expression); }

// Quotes protect a comma but not parentheses, which count inside a literal too: in "(",2 the depth
// stays at 1 and the result is 0.
int32_t TForm1::Position_Virgule_Entre_Parametres(const QString& Param)
{
    bool dans_litteral = false;
    int profondeur = 0;
    for (int i = 0; i < Param.size(); ++i) {
        const QChar c = Param[i];
        if (c == Virgule && !dans_litteral && profondeur == 0)
            return i + 1;
        if (c == Ouvrante)
            ++profondeur;
        else if (c == Fermante)
            --profondeur;
        else if (c == Guillemet)
            dans_litteral = !dans_litteral;
    }
    return 0;
}

// Parentheses do not protect here: f(1,2) gives f(1. The caller's text is not shortened, and
// without a separating comma it comes back whole.
QString TForm1::Extrait_Gauche_READ(const QString& Chaine)
{
    bool dans_litteral = false;
    for (int i = 0; i < Chaine.size(); ++i) {
        const QChar c = Chaine[i];
        if (c == Guillemet)
            dans_litteral = !dans_litteral;
        else if (c == Virgule && !dans_litteral)
            return Chaine.left(i);
    }
    return Chaine;
}

// Cuts the first piece off Chaine, so a caller can repeat until false; the last piece empties
// Chaine. "A(2,3), B" gives "A(2,3)" and leaves "B". A flag stands for the parentheses, not a
// depth, so the first closing one ends the protection even when they are nested.
bool TForm1::Extrait_Gauche_DIM(QString& Chaine, QString& Gauche)
{
    if (Chaine.isEmpty())
        return false;
    Chaine = rtl::Trim(Chaine);
    bool dans_parentheses = false;
    for (int i = 0; i < Chaine.size(); ++i) {
        const QChar c = Chaine[i];
        if (c == Ouvrante && !dans_parentheses) {
            dans_parentheses = true;
        } else if (c == Fermante && dans_parentheses) {
            dans_parentheses = false;
        } else if (c == Virgule && !dans_parentheses) {
            Gauche = rtl::Trim(Chaine.left(i));
            Chaine = rtl::Trim(Chaine.mid(i + 1));
            return true;
        }
    }
    Gauche = Chaine;
    Chaine.clear();
    return true;
}

// Returns what ended the piece: 1 for a comma, 2 for a semicolon, 0 for the end of the text. On 0
// Chaine still holds the piece, so a caller must stop on the result, not on an empty Chaine.
// Parentheses inside a literal do not count here.
int32_t TForm1::Extrait_Gauche_PRINT(QString& Chaine, QString& Gauche)
{
    Gauche = Chaine;
    bool dans_litteral = false;
    int profondeur = 0;
    for (int i = 0; i < Chaine.size(); ++i) {
        const QChar c = Chaine[i];
        int resultat = 0;
        if (c == Ouvrante && !dans_litteral)
            ++profondeur;
        else if (c == Fermante && !dans_litteral)
            --profondeur;
        else if (c == Guillemet)
            dans_litteral = !dans_litteral;
        else if (c == Virgule && !dans_litteral && profondeur == 0)
            resultat = 1;
        else if (c == PointVirgule && !dans_litteral && profondeur == 0)
            resultat = 2;
        if (resultat != 0) {
            Gauche = Chaine.left(i);
            Chaine = Chaine.mid(i + 1);
            return resultat;
        }
    }
    return 0;
}

// Neither quotes nor parentheses protect here: each comma separates. The last piece empties
// Chaine, and the next call returns false.
bool TForm1::Extrait_Gauche_LABEL(QString& Chaine, QString& Gauche)
{
    if (Chaine.isEmpty())
        return false;
    Chaine = rtl::Trim(Chaine);
    const int p = int(Chaine.indexOf(Virgule));
    if (p < 0) {
        Gauche = Chaine;
        Chaine.clear();
        return true;
    }
    Gauche = rtl::Trim(Chaine.left(p));
    Chaine = rtl::Trim(Chaine.mid(p + 1));
    return true;
}
