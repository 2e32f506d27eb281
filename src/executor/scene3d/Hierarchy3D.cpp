// The current scene, chains between 3D objects, and aiming objects and the
// camera.
#include "core/DObjOS.h"
#include "core/Error.h"
#include "core/Form1.h"
#include "core/PrObj3D.h"
#include "executor/Common.h"
#include "executor/HandlerTable.h"
#include "executor/scene3d/Checks3D.h"
#include "platform/scene3d/Scene3D.h"

namespace {

// The up direction given whenever the camera is aimed in this file: the y axis.
constexpr TVec3 kHautScene{0, 1, 0};

void Cmd_3D_TARGET_IS()
{
    int32_t n = 0;
    if (!Arg_Objet_Win(Form1->Param1, n))
        return;
    // Type 1 is what Scene_De also requires. The old target stays in place when either test fails.
    if (Table_Obj_Windows[size_t(n)].Win_Typ != 1) {
        Erreur_Execution(ERR_SORTE_OBJET);
        return;
    }
    Form1->Target_Obj_3D = n;
}

// Both numbers evaluated and in range (53, 76 for each), then rounded.
bool Deux_Numeros(long double& a, long double& b)
{
    // The second number is not evaluated when the first fails. Both range tests come before the
    // callers' existence tests, so 76 for the second number is raised ahead of 92 for the first.
    return Arg_Numero_3D(Form1->Param1, a) && Arg_Numero_3D(Form1->Param2, b);
}

void Cmd_3D_CHAIN()
{
    long double a = 0, b = 0;
    int32_t enfant = 0, pere = 0;
    if (!Deux_Numeros(a, b) || !Controle_Existe_3D(a, enfant) || !Controle_Existe_3D(b, pere))
        return;
    // Compared after rounding, so 1.9 and 2.1 are the same object.
    if (enfant == pere) {
        Erreur_Execution(100);
        return;
    }
    Tableau_Objets_3D& e = Table_Objets_3D[size_t(enfant)];
    // An object has one father at a time; a chained one must go through Cmd_3D_CHAIN_BREAK first.
    if (e.O3D_Chb) {
        Erreur_Execution(101);
        return;
    }
    // A loop in the chains, or a father in another scene, is refused.
    Tableau_Objets_3D& p = Table_Objets_3D[size_t(pere)];
    // Starts true when the scenes differ, which skips the walk and leads to the same error 89.
    bool boucle = e.O3D_Per != p.O3D_Per;
    // Climbs from the father through O3D_Cnp. With 3 under 2 and 2 under 1, chaining 1 to 3 visits
    // 3, 2, then 1, the child itself, and is refused. The count in pas ends the walk even if the
    // table already held a loop.
    for (int32_t m = pere, pas = 0; !boucle && m > 0 && pas <= Form1->NB_T3D; ++pas) {
        const Tableau_Objets_3D& x = Table_Objets_3D[size_t(m)];
        if (m == enfant)
            boucle = true;
        m = x.O3D_Chb && x.O3D_Num == m ? x.O3D_Cnp : 0;
    }
    if (boucle) {
        Erreur_Execution(ERR_LIAISON_IMPOSSIBLE);
        return;
    }
    // The table records the link for any registered pair, but the scene node moves only when both
    // types are chainable. O3D_Cnf counts the father's children.
    e.O3D_Chb = true;
    e.O3D_Cnp = pere;
    p.O3D_Cnf += 1;
    TNoeud3D* o = Noeud_Chainable(enfant);
    TNoeud3D* q = Noeud_Chainable(pere);
    if (o && q)
        o->Attache(q);
}

void Cmd_3D_CHAIN_BREAK()
{
    long double a = 0, b = 0;
    if (!Deux_Numeros(a, b))
        return;
    const int32_t enfant = Arrondi(a), pere = Arrondi(b);
    // Here the equality test precedes the existence test, unlike in Cmd_3D_CHAIN: the same free
    // number given twice raises 100, not 92.
    if (enfant == pere) {
        Erreur_Execution(100);
        return;
    }
    int32_t x = 0;
    if (!Controle_Existe_3D(a, x) || !Controle_Existe_3D(b, x))
        return;
    Tableau_Objets_3D& e = Table_Objets_3D[size_t(enfant)];
    // The link must exist and lead to exactly the father named.
    if (!e.O3D_Chb || e.O3D_Cnp != pere) {
        Erreur_Execution(124);
        return;
    }
    // Undoes the three table changes made by Cmd_3D_CHAIN; the father's count must drop with the
    // link to stay right.
    e.O3D_Chb = false;
    e.O3D_Cnp = 0;
    Table_Objets_3D[size_t(pere)].O3D_Cnf -= 1;
    // Back under the root of its own scene (none when that scene went).
    if (TNoeud3D* o = Noeud_Chainable(enfant)) {
        TScene3D* s = Scene_De(e.O3D_Per);
        o->Attache(s ? &s->Racine() : nullptr);
    }
}

void Cmd_3D_POINT_OBJECT()
{
    long double a = 0, b = 0;
    int32_t n = 0, m = 0;
    if (!Deux_Numeros(a, b) || !Controle_Existe_3D(a, n) || !Controle_Existe_3D(b, m))
        return;
    if (n == m) {
        Erreur_Execution(123);
        return;
    }
    TNoeud3D* o = Noeud_Chainable(n);
    TNoeud3D* cible = Noeud_Chainable(m);
    // Passes the object's own up direction, where the camera commands use the scene's. The aim is
    // taken from the target's position at this moment.
    if (o && cible)
        o->Pointe_Vers(cible->Position_Absolue(), o->Haut_Absolu());
}

void Cmd_POINT_OBJECT()
{
    int32_t n = 0;
    if (!Controle_Objet_3D(Form1->Param1, n))
        return;
    TScene3D* s = Scene_Courante();
    if (!s)
        return;
    // Only the camera turns; the scene's Point is not written. The next Cmd_Camera_Position
    // therefore aims at the Point again, not at this object.
    if (TNoeud3D* o = Noeud_Chainable(n))
        s->Camera().Pointe_Vers(o->Position_Absolue(), kHautScene);
}

void Point(int axe)
{
    TForm1& f = *Form1;
    const QString* textes[3] = {&f.Param1.Texte(), &f.Param2.Texte(), &f.Param3.Texte()};
    const int nombre = axe < 0 ? 3 : 1;
    float c[3] = {};
    // The arguments are all converted before the scene is changed, so an error leaves the point as
    // it was.
    for (int k = 0; k < nombre; ++k) {
        long double x = 0;
        if (!Arg_Nombre(*textes[k], ERR_ARITHMETIQUE, x))
            return;
        c[k] = float(x);
    }
    TScene3D* s = Scene_Courante();
    if (!s)
        return;
    // A reference into the scene, so coordinates not given keep their values: with (1,2,3), axis 1
    // and 9, the point becomes (1,9,3), and the camera is aimed at all three.
    TVec3& p = s->Point().Position;
    if (axe < 0)
        p = {c[0], c[1], c[2]};
    else
        (axe == 0 ? p.x : axe == 1 ? p.y : p.z) = c[0];
    s->Camera().Pointe_Vers(p, kHautScene);
}

void Cmd_POINT_POSITION() { Point(-1); }
void Cmd_POINT_X_POSITION() { Point(0); }
void Cmd_POINT_Y_POSITION() { Point(1); }
void Cmd_POINT_Z_POSITION() { Point(2); }

const HandlerRow kRows[] = {
    {12002, Cmd_3D_TARGET_IS},
    {8014, Cmd_3D_CHAIN},
    {14011, Cmd_3D_CHAIN_BREAK},
    {15012, Cmd_3D_POINT_OBJECT},
    {12032, Cmd_POINT_OBJECT},
    {14013, Cmd_POINT_POSITION},
    {16002, Cmd_POINT_X_POSITION},
    {16003, Cmd_POINT_Y_POSITION},
    {16004, Cmd_POINT_Z_POSITION},
};

} // namespace

TV_REGISTER_HANDLERS(Hierarchy3D, kRows)
