// The commands that create 3D primitives, texts, lines, sky boxes and
// planes, and change a text or a line's width.
#include "core/DObjOS.h"
#include "core/Error.h"
#include "core/Form1.h"
#include "core/PrObj3D.h"
#include "executor/Common.h"
#include "executor/HandlerTable.h"
#include "executor/scene3d/Checks3D.h"
#include "platform/scene3d/Scene3D.h"

#include <array>

namespace {

// What a primitive's size arguments set, in the order of its arguments.
using Reglage = void (*)(TNoeud3D& o, const float* tailles);

// One creation command. Cmd_Primitive finds the row by code, reads as many sizes as tailles says,
// and registers the object under type, the number that Type_3D is compared with later. tailles may
// be 3 at most, the length of the buffer that regle receives, and regle may be null when there is
// nothing to set.
struct TPrimitive {
    int32_t code;
    int32_t type;
    TSorte3D sorte;
    int tailles;  // size arguments after the number
    Reglage regle;
};

// Types 1 and 2 build the same node kind: code 7012 copies its one size to all three sides, while
// 6001 takes three separate ones. Each function may read no more entries than its row's tailles,
// since the rest of the buffer stays 0. Row 8013 takes no size but still needs its function for
// the fixed plane dimensions.
const TPrimitive kPrimitives[] = {
    {7012, 1, TSorte3D::Cube, 1, [](TNoeud3D& o, const float* t) { o.Taille = {t[0], t[0], t[0]}; }},
    {6001, 2, TSorte3D::Cube, 3, [](TNoeud3D& o, const float* t) { o.Taille = {t[0], t[1], t[2]}; }},
    {9013, 3, TSorte3D::Sphere, 1, [](TNoeud3D& o, const float* t) { o.Rayon = t[0]; }},
    {7011, 4, TSorte3D::Cone, 2, [](TNoeud3D& o, const float* t) { o.Hauteur = t[0]; o.RayonBas = t[1]; }},
    {8012, 5, TSorte3D::Tore, 2, [](TNoeud3D& o, const float* t) { o.GrandRayon = t[0]; o.PetitRayon = t[1]; }},
    {11001, 6, TSorte3D::Cylindre, 3,
     [](TNoeud3D& o, const float* t) { o.Hauteur = t[0]; o.RayonBas = t[1]; o.RayonHaut = t[2]; }},
    {15006, 7, TSorte3D::Dodecaedre, 0, nullptr},
    {9014, 8, TSorte3D::Theiere, 0, nullptr},
    {7010, 11, TSorte3D::FormeLibre, 0, nullptr},
    {8001, 12, TSorte3D::Acteur, 0, nullptr},
    {8013, 16, TSorte3D::Plan, 0,
     [](TNoeud3D& o, const float*) { o.HauteurPlan = 10; o.LargeurPlan = 10; o.TuilesX = 2; o.TuilesY = 2; }},
};

// k counts from 1, so that Parametre(2) is Param2. It must lie in 1 to 6, as it indexes the array
// directly.
const QString& Parametre(int k)
{
    TForm1& f = *Form1;
    const QString* p[] = {&f.Param1.Texte(), &f.Param2.Texte(), &f.Param3.Texte(), &f.Param4.Texte(), &f.Param5.Texte(), &f.Param6.Texte()};
    return *p[k - 1];
}

// A new object n of the given kind under the root of the 3D target (no
// parent when the target names no live scene), registered with its type.
TNoeud3D* Cree(int32_t n, int32_t type, TSorte3D sorte)
{
    // The number must already be checked as free and in range, because the list slot is
    // overwritten without a test.
    auto* o = new TNoeud3D(sorte);
    if (TScene3D* s = Scene_De(Form1->Target_Obj_3D))
        o->Attache(&s->Racine());
    (*Liste_3D_Du_Type(type))[size_t(n)] = o;
    Nouvel_Objet_3D(n, type);
    // The target number is recorded even when it names no live scene and the node has stayed
    // without a parent.
    Table_Objets_3D[size_t(n)].O3D_Per = Form1->Target_Obj_3D;
    o->Tag = n;
    return o;
}

// Raises the error itself, so callers just return on false. They call it after reading their
// arguments, so a bad argument is reported before a number already in use.
bool Libre(int32_t n)
{
    if (!Not_Object_3D(n)) {
        Erreur_Execution(ERR_3D_DEJA_DEFINI);
        return false;
    }
    return true;
}

// Shared by all rows of kPrimitives. For code 6001, tailles is 3, so Param2, Param3 and Param4
// fill tailles[0] to [2] and become the three sides of Taille.
void Cmd_Primitive()
{
    const TPrimitive* p = nullptr;
    for (const TPrimitive& r : kPrimitives)
        if (r.code == Form1->Code_Mot_Cle)
            p = &r;
    int32_t n = 0;
    if (!p || !Controle_Creation_3D(Form1->Param1, n))
        return;
    float tailles[3] = {};
    for (int k = 0; k < p->tailles; ++k)
        if (!Arg_Taille(Parametre(k + 2), tailles[k]))
            return;
    // Nothing has been created up to here, so any failed check leaves the tables as they were.
    if (!Libre(n))
        return;
    TNoeud3D* o = Cree(n, p->type, p->sorte);
    if (p->regle)
        p->regle(*o, tailles);
    o->Materiau.Texture = true;
}

void Cmd_3D_TEXT()
{
    int32_t n = 0;
    if (!Controle_Creation_3D(Form1->Param1, n))
        return;
    QString texte;
    if (!Arg_Chaine(Form1->Param2, ERR_CHAINE, texte) || !Libre(n))
        return;
    // Type 9 is what Cmd_3D_TEXT_CHANGE requires before it replaces the text.
    TNoeud3D* o = Cree(n, 9, TSorte3D::TexteEspace);
    o->Extrusion = 0.1f;
    o->Texte = texte.toStdString();
    o->Materiau.Texture = true;
}

// The first call on a free number creates the line with one point, and later calls on it append.
// Three calls with number 5 give one node holding three points in call order.
void Cmd_3D_LINE()
{
    int32_t n = 0;
    if (!Controle_Creation_3D(Form1->Param1, n))
        return;
    long double c[3];
    for (int k = 0; k < 3; ++k)
        if (!Arg_Nombre(Parametre(k + 2), ERR_ARITHMETIQUE, c[k]))
            return;
    const TVec3 point{float(c[0]), float(c[1]), float(c[2])};
    // An occupied number is not an error here as in the other creation commands, provided that it
    // belongs to a line.
    if (Not_Object_3D(n)) {
        TNoeud3D* o = Cree(n, 10, TSorte3D::Lignes);
        o->CouleurLigne[0] = o->CouleurLigne[1] = o->CouleurLigne[2] = 0;
        o->LargeurLigne = 1;
        o->Points.push_back(point);
    } else if (Type_3D(n) == 10) {
        Noeud_3D(n)->Points.push_back(point);
    } else {
        Erreur_Execution(ERR_SORTE_3D);
    }
}

void Cmd_3D_SKYBOX()
{
    long double v = 0;
    if (!Arg_Numero_3D(Form1->Param1, v))
        return;
    // A sky box needs an existing scene, and this is tested before the number is checked for being
    // free.
    if (Nbre_W01 == 0) {
        Erreur_Execution(ERR_PAS_DE_SCENE_RECEVOIR);
        return;
    }
    const int32_t n = Arrondi(v);
    if (!Libre(n))
        return;
    TNoeud3D* o = Cree(n, 14, TSorte3D::CielBoite);
    o->Materiau.Texture = true;
    // The material library goes under the same number as the node, so both are found from n.
    Liste_TGLMaterialLibrary[size_t(n)] = new TBibliotheque3D;
}

void Cmd_3D_TEXT_CHANGE()
{
    long double v = 0;
    QString texte;
    int32_t n = 0;
    if (!Arg_Numero_3D(Form1->Param1, v) || !Arg_Chaine(Form1->Param2, ERR_CHAINE, texte) ||
        !Controle_Existe_3D(v, n))
        return;
    // The type is tested after existence, and Noeud_3D is dereferenced only once both tests have
    // passed.
    if (Type_3D(n) != 9) {
        Erreur_Execution(ERR_SORTE_3D);
        return;
    }
    Noeud_3D(n)->Texte = texte.toStdString();
}

void Cmd_3D_LINE_WIDTH()
{
    long double v = 0;
    int32_t largeur = 0, n = 0;
    if (!Arg_Numero_3D(Form1->Param1, v) || !Arg_Entier(Form1->Param2, ERR_ARITHMETIQUE, largeur) ||
        !Controle_Existe_3D(v, n))
        return;
    // Widths 1 and 200 are accepted, 0 and 201 are refused. A bad width is reported before a wrong
    // object type.
    if (largeur < 1 || largeur > 200) {
        Erreur_Execution(121);
        return;
    }
    if (Type_3D(n) != 10) {
        Erreur_Execution(ERR_SORTE_3D);
        return;
    }
    Noeud_3D(n)->LargeurLigne = float(largeur);
}

// Expands to one row per kPrimitives entry, all leading to Cmd_Primitive, followed by the five
// written out here: 11 + 5 = 16 rows. A new primitive needs no change here, but another written
// row needs the 5 raised with it.
template <size_t... I>
constexpr auto Lignes_Primitives(std::index_sequence<I...>)
{
    return std::array<HandlerRow, sizeof...(I) + 5>{{{kPrimitives[I].code, Cmd_Primitive}...,
                                                     {7009, Cmd_3D_TEXT},
                                                     {7015, Cmd_3D_LINE},
                                                     {9024, Cmd_3D_SKYBOX},
                                                     {14005, Cmd_3D_TEXT_CHANGE},
                                                     {13008, Cmd_3D_LINE_WIDTH}}};
}
const auto kRows = Lignes_Primitives(std::make_index_sequence<std::size(kPrimitives)>{});

} // namespace

// A const object at namespace scope has internal linkage in C++; this declaration makes the group
// visible to other translation units.
extern const HandlerGroup HandlerGroup_Objects3D;
const HandlerGroup HandlerGroup_Objects3D{__FILE__, kRows.data(), int(kRows.size())};
