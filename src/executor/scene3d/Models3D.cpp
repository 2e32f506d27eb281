// Loading a model file into a mesh or an actor, and the playback of an
// actor's animations.
#include "core/Error.h"
#include "core/Form1.h"
#include "executor/Common.h"
#include "executor/HandlerTable.h"
#include "executor/scene3d/Checks3D.h"
#include "platform/Paths.h"
#include "platform/scene3d/Modele3DS.h"
#include "platform/scene3d/ModeleMD2.h"
#include "platform/scene3d/Noeud3D.h"

#include <QFile>
#include <QFileInfo>
#include <memory>

namespace {

enum : int32_t {
    ERR_CHARGEMENT = 99,  // "Impossible to load the FILE"
    ERR_EXTENSION = 140,  // "File extension is not correct"
};

// Larger than any MD2 model within the format's limits.
constexpr qint64 kModeleMax = 64 * 1024 * 1024;

// The bytes of a model file: false for a missing or unreadable file, a
// folder, or one larger than the most its format allows (refused before
// reading).
bool Lit_Octets(const QString& chemin, qint64 maximum, QByteArray& octets)
{
    const QFileInfo info(chemin);
    QFile f(chemin);
    if (!info.isFile() || info.size() > maximum || !f.open(QIODevice::ReadOnly))
        return false;
    octets = f.readAll();
    return f.error() == QFileDevice::NoError;
}

bool Charge_Acteur(const QString& chemin, TNoeud3D& o)
{
    QByteArray octets;
    auto m = std::make_shared<TModeleMD2>();
    QString raison;
    if (!Lit_Octets(chemin, kModeleMax, octets) || !Lit_MD2(octets, *m, raison))
        return false;
    o.Animations = int32_t(m->Animations.size());
    o.Trames = m->Trames();
    o.Modele = std::move(m);
    o.Lecture = TLecture3D{};
    return true;
}

// Texture maps the model names come from its own folder.
bool Charge_Maillage(const QString& chemin, TNoeud3D& o)
{
    QByteArray octets;
    auto m = std::make_shared<TModele3DS>();
    QString raison;
    if (!Lit_Octets(chemin, kTaille3DSMax, octets) ||
        !Lit_3DS(octets, QFileInfo(chemin).absolutePath(), *m, raison))
        return false;
    o.Forme = std::move(m);
    return true;
}

// What each loading type requires and does.
struct TChargement {
    int32_t type;
    const char* extension;
    bool (*charge)(const QString& chemin, TNoeud3D& o);
};

const TChargement kChargements[] = {
    {11, ".3DS", Charge_Maillage},
    {12, ".MD2", Charge_Acteur},
};

void Cmd_3D_LOAD_OBJECT()
{
    long double v = 0;
    QString nom;
    int32_t n = 0;
    if (!Arg_Numero_3D(Form1->Param1, v) || !Arg_Chaine(Form1->Param2, ERR_CHAINE, nom) ||
        !Controle_Existe_3D(v, n))
        return;
    const TChargement* c = nullptr;
    for (const TChargement& k : kChargements)
        if (k.type == Type_3D(n))
            c = &k;
    if (!c) {
        Erreur_Execution(ERR_SORTE_3D);
        return;
    }
    if (nom.size() < 4 || nom.right(4).toUpper() != QLatin1String(c->extension)) {
        Erreur_Execution(ERR_EXTENSION);
        return;
    }
    TNoeud3D* o = Noeud_3D(n);
    if (!o || !c->charge(plat::MapPath(nom), *o)) {
        Erreur_Execution(ERR_CHARGEMENT);
        return;
    }
}

// The actor n of an animation command whose number passed the range test.
TNoeud3D* Acteur(long double v)
{
    int32_t n = 0;
    if (!Controle_Existe_3D(v, n))
        return nullptr;
    if (Type_3D(n) != 12) {
        Erreur_Execution(ERR_SORTE_3D);
        return nullptr;
    }
    return Noeud_3D(n);
}

template <TLecture3D::TMode mode> void Cmd_Animation()
{
    long double v = 0, k = 0;
    if (!Arg_Numero_3D(Form1->Param1, v) || !Arg_Nombre(Form1->Param2, ERR_ARITHMETIQUE, k))
        return;
    if (k < 0) {
        Erreur_Execution(ERR_VALEUR_NEGATIVE);
        return;
    }
    TNoeud3D* o = Acteur(v);
    if (!o)
        return;
    // Beyond the model's animations the current one goes on.
    if (o->Modele && k < 2147483647.0L)
        o->Lecture.Passe_A(Arrondi(k), *o->Modele);
    o->Lecture.Mode = mode;
}

void Cmd_3D_ANIMATION_STOP()
{
    long double v = 0;
    if (!Arg_Numero_3D(Form1->Param1, v))
        return;
    if (TNoeud3D* o = Acteur(v))
        o->Lecture.Mode = TLecture3D::Aucun;
}

const HandlerRow kRows[] = {
    {14004, Cmd_3D_LOAD_OBJECT},
    {17003, Cmd_Animation<TLecture3D::UneFois>},
    {17001, Cmd_Animation<TLecture3D::Boucle>},
    {17002, Cmd_3D_ANIMATION_STOP},
};

} // namespace

extern const HandlerGroup HandlerGroup_Models3D;
const HandlerGroup HandlerGroup_Models3D{__FILE__, kRows, int(std::size(kRows))};
