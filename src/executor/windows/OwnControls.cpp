/*
 * Turns window-object commands into calls on the LED, digit and switch controls. Each hook casts
 * its object first, and does nothing or returns false when it is of another class. Switch sizes
 * pass through whole-number settings, so a size can read back smaller than it was set: WIDTH 26
 * gives setting 3, which reads as 25.
 */
#include "executor/windows/OwnControls.h"

#include "controls/TAfficheur1.h"
#include "controls/TAutoLed.h"
#include "controls/Tinterrupteur.h"
#include "core/ObjetsWindows.h"
#include "core/ObjetsWindowsClasses.h"
#include "executor/windows/TextKinds.h"

#include <algorithm>

namespace {

Tinterrupteur* Interrupteur(int32_t n) { return dynamic_cast<Tinterrupteur*>(Objet_De(n)); }

// WIDTH w gives the width setting (w - 19) / 2, HEIGHT h the length
// setting (h - 42) / 4, truncated, in 64 bits; the switch clamps them.
bool Dimension_Interrupteur(int32_t n, bool largeur, int32_t v)
{
    Tinterrupteur* s = Interrupteur(n);
    if (!s)
        return false;
    // HEIGHT 55 gives 13 / 4 = 3. In 64 bits the subtraction cannot overflow, and the clamp below
    // keeps the narrowing to int exact.
    const int64_t r = largeur ? (int64_t(v) - 19) / 2 : (int64_t(v) - 42) / 4;
    const int reglage = int(std::clamp<int64_t>(r, -1, 101));
    if (largeur)
        s->SetLargeur(reglage);
    else
        s->SetLongueur(reglage);
    return true;
}

// WIDTH and HEIGHT read the size the settings give, whatever the control's.
bool Lit_Dimension_Interrupteur(int32_t n, bool largeur, int32_t& v)
{
    Tinterrupteur* s = Interrupteur(n);
    if (!s)
        return false;
    v = largeur ? 2 * s->Largeur() + 19 : 4 * s->Longueur() + 42;
    return true;
}

} // namespace

const TAdaptateur kAdaptSwitch{
    .dimension = Dimension_Interrupteur,
    .litDimension = Lit_Dimension_Interrupteur,
};

QObject* Fabrique_Interrupteur(QWidget* owner)
{
    auto* s = new Tinterrupteur(owner);
    s->move(0, Decalage_Client(owner));
    // By the formulas above, settings of 3 and 3 read as 25 x 54.
    s->SetLargeur(3);
    s->SetLongueur(3);
    return s;
}

void Couleur_Led(QObject* o, const QColor& c)
{
    if (auto* l = dynamic_cast<TAutoLed*>(o)) {
        l->SetTrueColor(c);
        l->SetToTrueColor();
    }
}

void Couleur_Afficheur(QObject* o, const QColor& c)
{
    if (auto* d = dynamic_cast<TAfficheur1*>(o)) {
        // The brush is copied and only its colour changed, so its style is kept.
        QBrush b = d->PenOn();
        b.setColor(c);
        d->SetPenOn(b);
    }
}

void Marque_Led(int32_t n, bool on)
{
    if (auto* l = dynamic_cast<TAutoLed*>(Objet_De(n)))
        on ? l->SetToTrueColor() : l->SetToFalseColor();
}

void Marque_Interrupteur(int32_t n, bool on)
{
    // Ouvrir is the call for on, Fermer the one for off.
    if (Tinterrupteur* s = Interrupteur(n))
        on ? s->Ouvrir() : s->Fermer();
}

bool Led_Eteinte(QObject* o)
{
    auto* l = dynamic_cast<TAutoLed*>(o);
    return l && l->ColorTemp();
}

bool Interrupteur_Allume(QObject* o)
{
    auto* s = dynamic_cast<Tinterrupteur*>(o);
    return s && s->Allumer();
}

void Caption_Afficheur(QObject* o, const QString& s)
{
    if (auto* d = dynamic_cast<TAfficheur1*>(o))
        d->SetSegment(s);
}

void Caption_Interrupteur(QObject* o, const QString& s)
{
    auto* i = dynamic_cast<Tinterrupteur*>(o);
    if (!i)
        return;
    // The first bar splits the text: "A|B|C" gives on text "A" and off text "B|C". Without a bar
    // the off text keeps its value.
    const qsizetype barre = s.indexOf(u'|');
    if (barre < 0) {
        i->SetTextOn(s);
        return;
    }
    i->SetTextOn(s.left(barre));
    i->SetTextOff(s.mid(barre + 1));
}
