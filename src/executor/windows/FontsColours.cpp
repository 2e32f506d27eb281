// COLOR and the font commands: background colours, the font's colour,
// name, size and four styles, and the lists of installed font names. What
// takes the colour or the font is the kind's row (TextKinds.cpp).
#include "core/Error.h"
#include "core/Form1.h"
#include "executor/Common.h"
#include "executor/HandlerTable.h"
#include "executor/windows/ItemLists.h"
#include "executor/windows/TextKinds.h"
#include "platform/Fonts.h"
#include "platform/Messages.h"

#include <QCoreApplication>
#include <QFontDatabase>

namespace {

TForm1& F() { return *Form1; }

// The object of Param1 (46, 47, 51), then red, green and blue in Param2 to
// Param4 (29, then 75 for a value outside 0..255 before rounding).
bool Objet_Et_Couleur(int32_t& n, QColor& c)
{
    if (!Arg_Objet_Win(F().Param1, n))
        return false;
    int32_t rgb[3];
    const QString* textes[3] = {&F().Param2.Texte(), &F().Param3.Texte(), &F().Param4.Texte()};
    for (int i = 0; i < 3; ++i) {
        long double v;
        if (!Arg_Nombre(*textes[i], ERR_ARITHMETIQUE, v))
            return false;
        if (v < 0 || v > 255) {
            Erreur_Execution(75);
            return false;
        }
        rgb[i] = Arrondi(v);
    }
    c = QColor(rgb[0], rgb[1], rgb[2]);
    return true;
}

// The row of object n when its kind takes fonts (the main form's for 0);
// error 50 otherwise.
const TGenreTexte* Genre_Police(int32_t n)
{
    const TGenreTexte* g = Genre_Texte(Genre_De(n));
    if (!g || !g->police) {
        Erreur_Execution(ERR_SORTE_OBJET);
        return nullptr;
    }
    return g;
}

void Cmd_COLOR()
{
    int32_t n;
    QColor c;
    if (!Objet_Et_Couleur(n, c))
        return;
    const TGenreTexte* g = Genre_Texte(Genre_De(n));
    if (!g || !g->couleur) {
        Erreur_Execution(ERR_SORTE_OBJET);
        return;
    }
    g->couleur(Objet_De(n), c);
    plat::ProcessPendingMessages();
}

void Cmd_FONT_COLOR()
{
    int32_t n;
    QColor c;
    if (!Objet_Et_Couleur(n, c))
        return;
    if (const TGenreTexte* g = Genre_Police(n))
        g->police->couleur(Objet_De(n), c);
}

// Changes the font of object n by change (the kinds that accept the name
// and size without one of their own are left alone when nomTaille).
template <class Change> void Change_Police(int32_t n, bool nomTaille, Change change)
{
    const TGenreTexte* g = Genre_Police(n);
    if (!g || (nomTaille && (g->operations & oPoliceSansNomTaille)))
        return;
    QObject* o = Objet_De(n);
    QFont f = g->police->lit(o);
    change(f);
    g->police->ecrit(o, f);
}

void Cmd_FONT_NAME()
{
    long double v;
    int32_t n;
    QString s;
    if (Arg_Objet_Dans_Limites(F().Param1, v) && Arg_Chaine(F().Param2, ERR_CHAINE, s) && Objet_Enregistre(v, n))
        Change_Police(n, true, [&](QFont& f) { f.setFamily(plat::SubstituteFamily(s)); });
}

void Cmd_FONT_SIZE()
{
    long double v, z;
    int32_t n;
    if (!Arg_Objet_Dans_Limites(F().Param1, v) || !Arg_Nombre(F().Param2, ERR_ARITHMETIQUE, z))
        return;
    if (z < 1) {
        Erreur_Execution(73);
        return;
    }
    if (Objet_Enregistre(v, n))
        Change_Police(n, true, [&](QFont& f) { f.setPointSize(std::max(1, Arrondi(z))); });
}

// The eight style commands: one flag added or removed, the others kept.
template <void (QFont::*Pose)(bool), bool On> void Cmd_Style()
{
    int32_t n;
    if (Arg_Objet_Win(F().Param1, n))
        Change_Police(n, false, [](QFont& f) { (f.*Pose)(On); });
}

void Noms_Polices(bool vider)
{
    int32_t n;
    if (!Arg_Objet_Win(F().Param1, n) || !Genre_Accepte(n, oNomsPolices))
        return;
    QObject* o = Objet_De(n);
    if (vider)
        Vide_Elements(o);
    Ajoute_Elements(o, QFontDatabase::families());
}

void Cmd_FONT_NAMES_ADD() { Noms_Polices(false); }
void Cmd_FONT_NAMES_LOAD() { Noms_Polices(true); }

const HandlerRow kRows[] = {
    {5015, Cmd_COLOR},
    {10008, Cmd_FONT_COLOR},
    {9018, Cmd_FONT_NAME},
    {9017, Cmd_FONT_SIZE},
    {9019, Cmd_Style<&QFont::setBold, true>},
    {13007, Cmd_Style<&QFont::setBold, false>},
    {11013, Cmd_Style<&QFont::setItalic, true>},
    {15003, Cmd_Style<&QFont::setItalic, false>},
    {14009, Cmd_Style<&QFont::setUnderline, true>},
    {18001, Cmd_Style<&QFont::setUnderline, false>},
    {11017, Cmd_Style<&QFont::setStrikeOut, true>},
    {15007, Cmd_Style<&QFont::setStrikeOut, false>},
    {14010, Cmd_FONT_NAMES_ADD},
    {15008, Cmd_FONT_NAMES_LOAD},
};

} // namespace

TV_REGISTER_HANDLERS(FontsColours, kRows)
