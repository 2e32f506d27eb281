// Window-object table operations.
#include "core/ObjetsWindows.h"

#include "core/Error.h"
#include "core/EventsQt.h"
#include "core/Form1.h"
#include "core/PrObj3D.h"

#include "platform/serial/SerialPort.h"
#include "platform/Messages.h"
#include <QAction>
#include <QCoreApplication>
#include <QMetaMethod>
#include <QTimer>
#include <QVariant>
#include <QWidget>
#include <algorithm>

void (*Detache_Element_Menu)(QObject* parent, QObject* item) = nullptr;

namespace {

constexpr const char* kTag = "tolvaneTag";

bool Enregistre(int32_t n)
{
    return n >= 0 && n < int32_t(Table_Obj_Windows.size()) && Table_Obj_Windows[size_t(n)].Win_Num == n;
}

bool Est_Type_Conteneur(int32_t kind)
{
    switch (kind) {
    case 7: case 23: case 29: case 32: case 42: case 43: return true;
    default: return false;
    }
}

// True when objet is o or lies below it in the ownership tree.
bool Descend_De(const QObject* objet, const QObject* o)
{
    for (const QObject* p = objet; p; p = p->parent())
        if (p == o)
            return true;
    return false;
}

// The 3D texts and fonts of the print lists that the freeing of o takes with
// it leave the lists, so that clearing the prints never frees them again.
void Oublie_Impressions_De(const QObject* o)
{
    auto retire = [o](std::vector<QObject*>& liste) {
        liste.erase(std::remove_if(liste.begin(), liste.end(),
                                   [o](QObject* x) { return x && Descend_De(x, o); }),
                    liste.end());
    };
    retire(Form1->ImprList);
    retire(Form1->PoliceList);
    if (Form1->Impr && Descend_De(Form1->Impr, o))
        Form1->Impr = nullptr;
    if (Form1->Police && Descend_De(Form1->Police, o))
        Form1->Police = nullptr;
}

// Every target that names n goes back to the main form (or to none).
void Retire_Des_Cibles(int32_t n)
{
    TForm1& f = *Form1;
    if (f.Print_Vers_Objet == n) {
        f.Print_Vers_Objet = 0;
        f.Print_Vers_Type_Objet = 7;
    }
    if (f.Source_Input_Obj_Win == n) {
        f.Source_Input_Obj_Win = 0;
        f.Source_Input_Obj_Win_Type = 0;
    }
    if (f.Target_Obj_Win == n)
        f.Target_Obj_Win = 0;
    if (f.Target_Obj_2D == n)
        f.Target_Obj_2D = 0;
    if (f.Target_Obj_S2D == n)
        f.Target_Obj_S2D = 0;
    if (f.Target_Obj_3D == n)
        f.Target_Obj_3D = 0;
}

// The dependants of object n, by its kind. A failure ends the scan; the
// object itself is still deleted.
void Supprime_Dependants(int32_t n, int32_t kind)
{
    try {
        if (kind == 1) {
            Objet_3D_Delete_Scene(n);
        } else if (Est_Type_Conteneur(kind)) {
            for (int32_t m = 1; m <= Form1->NB_TWN && m < int32_t(Table_Obj_Windows.size()); ++m)
                if (m != n && Enregistre(m) && Table_Obj_Windows[size_t(m)].Win_Per == n)
                    Objet_Win_Delete(m);
            // What the container owns but no longer shows (moved elsewhere
            // by PARENT, menu items of a form, detached items) goes with
            // it: no entry outlives its platform object.
            const QObject* moi = Table_Obj_Windows[size_t(n)].Win_Int;
            for (int32_t m = 1; moi && m <= Form1->NB_TWN && m < int32_t(Table_Obj_Windows.size()); ++m) {
                const QObject* o = Table_Obj_Windows[size_t(m)].Win_Int;
                if (m != n && Enregistre(m) && o && o != moi && Descend_De(o, moi))
                    Objet_Win_Delete(m);
            }
        } else if (kind == 12 || kind == 31) {
            const int32_t fin = std::min<int32_t>(Form1->NB_TWN, int32_t(Table_Obj_Windows.size()) - 1);
            for (int32_t m = 1; m <= fin; ++m) {
                const Tableau_Obj_Windows& e = Table_Obj_Windows[size_t(m)];
                if (Enregistre(m) && e.Win_Typ == 13 && e.Win_Per == n)
                    Objet_Win_Delete(m);
            }
        } else if (kind == 13) {
            QObject* moi = Table_Obj_Windows[size_t(n)].Win_Int;
            for (int32_t m = 1; m < int32_t(Table_Obj_Windows.size()); ++m) {
                Tableau_Obj_Windows& e = Table_Obj_Windows[size_t(m)];
                if (m != n && Enregistre(m) && e.Win_Typ == 13 && e.Win_Per == n) {
                    if (Detache_Element_Menu)
                        Detache_Element_Menu(moi, e.Win_Int);
                    e.Win_Per = -1;
                }
            }
        } else if (kind == 27) {
            for (int32_t i = 1; i <= Form1->NB_SPT && i < int32_t(Table_Objets_SPRITE.size()); ++i) {
                Tableau_Objets_SPRITE& s = Table_Objets_SPRITE[size_t(i)];
                if (s.SPT_Num == i && s.SPT_S2D == n) {
                    if (size_t(i) < Liste_TSprite.size() && Liste_TSprite[size_t(i)]) {
                        Libere_Objet_Plateforme(Liste_TSprite[size_t(i)]);
                        Liste_TSprite[size_t(i)] = nullptr;
                    }
                    s = Tableau_Objets_SPRITE{};
                    Nbre_Objets_SPRITE -= 1;
                }
            }
        }
    } catch (...) {
        // The scan ends; the deletion goes on.
    }
}

// No handler runs for an object waiting for its deletion: every signal of
// it is cut from its receivers, except destroyed, by which Qt's caches
// (the accessibility interface made when a control is shown) and ours
// forget the object once it is freed. Cutting that one too kept them
// forever, about half a kilobyte for every object created and deleted.
void Coupe_Signaux(QObject* objet)
{
    const QMetaObject* meta = objet->metaObject();
    for (int i = 0; i < meta->methodCount(); ++i) {
        const QMetaMethod m = meta->method(i);
        if (m.methodType() == QMetaMethod::Signal && m.name() != "destroyed")
            QObject::disconnect(objet, m, nullptr, QMetaMethod());
    }
}

} // namespace

bool Not_Object_Win(int32_t n)
{
    if (n == 0)
        return false;
    return !Enregistre(n);
}

void Nouvel_Objet_Win(int32_t n, int32_t kind)
{
    Nbre_Obj_Windows += 1;
    if (Nbre_Obj_Windows > Form1->NB_TWN) {
        Nbre_Obj_Windows -= 1;
        const QString texte = Langue == 2 ? QStringLiteral("(1) Plus d' OBJETS que le Nombre Autorisé")
                                          : QStringLiteral("(1) More OBJECTS than Allowed Number");
        const int i = Form1->Num_Ligne_Source;
        const QString ligne = i >= 0 && i < Form1->SL_Num_Ligne_Source.Count()
                                  ? Form1->SL_Num_Ligne_Source[i] : QStringLiteral("-1");
        Affiche_Erreur(texte, ligne);
        Programme_Arrete = 1;
    } else {
        Tableau_Obj_Windows& e = Table_Obj_Windows[size_t(n)];
        const int32_t parent = e.Win_Per;
        QObject* objet = e.Win_Int;
        e = Tableau_Obj_Windows{};
        e.Win_Per = parent;
        e.Win_Int = objet;
        e.Win_Num = n;
        e.Win_Typ = kind;
        Nbre_W(kind) += 1;
    }
    plat::ProcessPendingMessages();
}

void Init_Table_Win()
{
    Nbre_Obj_Windows = 0;
    for (int k = 1; k <= 49; ++k)
        Nbre_W(k) = 0;
    if (Table_Obj_Windows.size() < size_t(Form1->NB_TWN) + 1)
        Table_Obj_Windows.resize(size_t(Form1->NB_TWN) + 1);
    QObject* principale = Table_Obj_Windows[0].Win_Int;
    for (Tableau_Obj_Windows& e : Table_Obj_Windows)
        e = Tableau_Obj_Windows{};
    Table_Obj_Windows[0].Win_Int = principale;
    TForm1& f = *Form1;
    f.Target_Obj_Win = 0;
    f.Target_Obj_2D = 0;
    f.Target_Obj_3D = 0;
    f.Target_Obj_S2D = 0;
    f.Source_Input_Obj_Win = 0;
    f.Source_Input_Obj_Win_Type = 0;
    f.Target_Synedit = 1;
}

void Objet_Win_Delete(int32_t n)
{
    if (n < 1 || !Enregistre(n))
        return;
    const int32_t kind = Table_Obj_Windows[size_t(n)].Win_Typ;
    if (kind == 0 || kind == 44 || kind == 45 || kind > 49 || kind < 0)
        return;

    Supprime_Dependants(n, kind);

    // The platform objects of every list of the kind.
    for (std::vector<QObject*>* liste : Listes_Du_Type(kind)) {
        if (size_t(n) >= liste->size())
            continue;
        QObject*& slot = (*liste)[size_t(n)];
        if (slot) {
            Oublie_Impressions_De(slot);
            Libere_Objet_Plateforme(slot);
            slot = nullptr;
        }
    }

    Nbre_W(kind) -= 1;
    Table_Obj_Windows[size_t(n)] = Tableau_Obj_Windows{};
    Nbre_Obj_Windows -= 1;
    Retire_Des_Cibles(n);
}

void Objet_Win_Delete_All()
{
    for (int32_t n = 1; n <= Form1->NB_TWN && n < int32_t(Table_Obj_Windows.size()); ++n)
        if (Table_Obj_Windows[size_t(n)].Win_Num != 0)
            Objet_Win_Delete(n);
}

void Pose_Tag(QObject* objet, int32_t n)
{
    if (objet)
        objet->setProperty(kTag, n);
}

int32_t Tag_De(const QObject* objet)
{
    if (!objet)
        return -1;
    const QVariant v = objet->property(kTag);
    return v.isValid() ? v.toInt() : -1;
}

void Libere_Objet_Plateforme(QObject* objet)
{
    if (!objet)
        return;
    objet->setProperty(kTag, QVariant());
    if (auto* w = qobject_cast<QWidget*>(objet)) {
        w->hide();
        // Out of its window at once: freed objects waiting for the event
        // loop must not weigh on the controls that a program creates
        // meanwhile (a main part that creates and deletes in a loop).
        if (w->parentWidget())
            w->setParent(nullptr);
    }
    if (auto* t = qobject_cast<QTimer*>(objet))
        t->stop();
    // A serial port is free for the next opening at once.
    if (auto* p = qobject_cast<TPortSerie*>(objet))
        p->close();
    // A menu item leaves the menus that show it at once.
    if (auto* a = qobject_cast<QAction*>(objet))
        for (QObject* o : a->associatedObjects())
            if (auto* w = qobject_cast<QWidget*>(o))
                w->removeAction(a);
    Coupe_Signaux(objet);
    objet->deleteLater();
}

void Libere_Objets_En_Attente()
{
    if (Livraisons_En_Cours() == 0 && QCoreApplication::instance())
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
