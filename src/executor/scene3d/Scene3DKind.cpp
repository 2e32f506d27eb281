// SCENE3D's own creation steps, the printing into a scene, and the commands
// that delete, show and hide 3D objects.
#include "executor/scene3d/Scene3DKind.h"

#include "core/DObjOS.h"
#include "core/Error.h"
#include "core/Form1.h"
#include "core/PrObj3D.h"
#include "core/PrintOutput.h"
#include "executor/HandlerTable.h"
#include "executor/scene3d/Checks3D.h"
#include "platform/scene3d/Scene3D.h"
#include "platform/scene3d/Viewer3D.h"

namespace {

void Libere(void* objet) { delete static_cast<TElement3D*>(objet); }

// A print into a scene: a head-up text and its font, owned by the scene of
// the print target, so that they go with it.
void Imprime_Dans_Scene(const QString& texte)
{
    TForm1& f = *Form1;
    TScene3D* s = Scene_De(f.Print_Vers_Objet);
    if (!s)
        return;
    auto* police = new TPoliceHUD(s);
    police->Taille = f.Print_taille;
    auto* t = new TTexteHUD(s);
    t->Police = police;
    t->Couleur = QColor(f.Print_rouge & 0xFF, f.Print_vert & 0xFF, f.Print_bleu & 0xFF);
    t->Texte = texte;
    t->X = float(f.Text_X);
    t->Y = float(f.Text_Y);
    f.Impr = t;
    f.Police = police;
    f.ImprList.push_back(t);
    f.PoliceList.push_back(police);
}

const bool kCrochets = [] {
    Libere_Objet_3D = Libere;
    Imprime_Scene3D = Imprime_Dans_Scene;
    return true;
}();

void Cmd_3D_DELETE()
{
    int32_t n = 0;
    if (!Controle_Objet_3D(Form1->Param1, n))
        return;
    if (Table_Objets_3D[size_t(n)].O3D_Cnf != 0) {
        Erreur_Execution(104);
        return;
    }
    Objet_3D_Delete(n);
}

void Cmd_3D_DELETE_ALL()
{
    ++TNoeud3D::Generation;
    Objet_3D_Delete_All();
}

void Montre(bool visible)
{
    int32_t n = 0;
    if (!Controle_Objet_3D(Form1->Param1, n))
        return;
    if (TNoeud3D* o = Noeud_3D(n))
        o->Visible = visible;
}

void Cmd_3D_SHOW() { Montre(true); }
void Cmd_3D_HIDE() { Montre(false); }

const HandlerRow kRows[] = {
    {9009, Cmd_3D_DELETE},
    {13006, Cmd_3D_DELETE_ALL},
    {7008, Cmd_3D_SHOW},
    {7013, Cmd_3D_HIDE},
};

} // namespace

TV_REGISTER_HANDLERS(Scene3D, kRows)

QObject* Fabrique_Scene3D(QWidget* owner)
{
    auto* v = new TViewer3D(owner);
    v->Pose_Scene(new TScene3D(v));
    return v;
}

void Apres_Scene3D(QObject* viewer, int32_t n)
{
    auto* v = qobject_cast<TViewer3D*>(viewer);
    if (!v || size_t(n) >= Liste_TGLScene.size())
        return;
    Liste_TGLScene[size_t(n)] = v->Scene();
    if (Form1->Target_Obj_3D == 0)
        Form1->Target_Obj_3D = n;
}
