// The binary-file commands: numbered byte streams, read and written one
// byte, a block of an integer array or a run of hexadecimal digits at a time.
#include "core/DNoyau.h"
#include "core/Error.h"
#include "core/Form1.h"
#include "evaluator/Variables.h"
#include "executor/Common.h"
#include "executor/HandlerTable.h"
#include "executor/files/BinaryRead.h"
#include "executor/files/FileSlots.h"
#include "platform/FileOps.h"
#include "platform/Paths.h"
#include "platform/RtlErrors.h"
#include <QFile>

namespace {

// Error numbers raised by these commands; the slot errors come from FileSlots.h.
enum : int32_t {
    ERR_INDICE = 30,
    ERR_TAILLE = 38,
    ERR_CONVERSION = 48,
    ERR_1_A_2000 = 72,
    ERR_0_A_255 = 75,
    ERR_NEGATIF_OU_NUL = 79,
    ERR_CHAINE_SEULEMENT = 117,
    ERR_NEGATIF = 125,
    ERR_TABLEAU_ENTIER = 145,
};

// Dereferences without a test, so k must have passed a slot check that found it in use. Opening
// sets the stream and Typ together and closing clears them together.
QFile& Flux(int32_t k) { return *Flux_Fichiers_Binaires[size_t(k)]; }

[[noreturn]] void Echec_Ouverture(const QString& nom)
{
    // The platform's file-open failure: not a failure these commands expect.
    throw rtl::Exception(QStringLiteral("Impossible d'ouvrir le fichier %1").arg(nom));
}

void Occupe(int32_t k, const char* typ, const QString& nom, std::shared_ptr<QFile> flux)
{
    // Called only after the file has opened, so a failed opening leaves the slot free.
    Flux_Fichiers_Binaires[size_t(k)] = std::move(flux);
    Table_Fichiers_Binaires[size_t(k)].Typ = QLatin1String(typ);
    Table_Fichiers_Binaires[size_t(k)].Nom = nom;
}

void Cmd_FILEBIN_OPEN_READ()
{
    const TForm1& f = *Form1;
    int32_t k = 0;
    QString nom;
    if (!Arg_Ouverture(Slots_Binaires(), f.Param1, f.Param2, k, nom))
        return;
    const QString chemin = plat::MapPath(nom);
    auto flux = std::make_shared<QFile>(chemin);
    if (!plat::FileExists(chemin) || !flux->open(QIODevice::ReadOnly))
        Echec_Ouverture(nom);
    // The slot keeps the name as the program gave it, not the mapped path; Arg_Ouverture compares
    // those names to refuse a second opening.
    Occupe(k, "R", nom, std::move(flux));
}

// An existing file keeps its bytes and is written from its start; a missing
// one is created.
void Cmd_FILEBIN_OPEN_WRITE()
{
    const TForm1& f = *Form1;
    int32_t k = 0;
    QString nom;
    if (!Arg_Ouverture(Slots_Binaires(), f.Param1, f.Param2, k, nom))
        return;
    const QString chemin = plat::MapPath(nom);
    auto flux = std::make_shared<QFile>(chemin);
    // Decides the open mode. WriteOnly alone would truncate an existing file, hence ReadWrite for
    // that case. ExistingOnly and NewOnly make the opening fail if the file vanished or appeared
    // since this test.
    const bool existe = plat::EntryExists(chemin);
    if (chemin.isEmpty() || plat::FolderExists(chemin) || (existe && plat::IsReadOnly(chemin))
        || !flux->open(existe ? QIODevice::ReadWrite | QIODevice::ExistingOnly
                              : QIODevice::WriteOnly | QIODevice::NewOnly))
        Echec_Ouverture(nom);
    Occupe(k, "W", nom, std::move(flux));
}

void Cmd_FILEBIN_CLOSE()
{
    int32_t k = 0;
    if (!Arg_Numero_Utilise(Slots_Binaires(), Form1->Param1, k))
        return;
    // An empty Typ is what marks a slot as free for the next opening.
    Table_Fichiers_Binaires[size_t(k)].Typ.clear();
    Table_Fichiers_Binaires[size_t(k)].Nom.clear();
    // Drops the table's reference; the QFile closes when its last owner releases it.
    Flux_Fichiers_Binaires[size_t(k)].reset();
}

void Cmd_FILEBIN_POSITION()
{
    const TForm1& f = *Form1;
    int32_t k = 0;
    long double p = 0;
    if (!Arg_Numero_Utilise(Slots_Binaires(), f.Param1, k) || !Arg_Nombre(f.Param2, ERR_ARITHMETIQUE, p))
        return;
    // The sign is tested on the rounded value. Positions count bytes from 0, the start of the
    // file.
    const int32_t position = Arrondi(p);
    if (position < 0) {
        Erreur_Execution(ERR_NEGATIF);
        return;
    }
    Flux(k).seek(position);
}

void Cmd_FILEBIN_READ()
{
    const TForm1& f = *Form1;
    int32_t k = 0;
    Cible_Fichier c;
    if (!Arg_Numero_Mode(Slots_Binaires(), f.Param1, "R", k) || !Arg_Cible(f.Param2, c))
        return;
    // Read before the variable's type is examined, so the position moves on by one byte even when
    // a string variable receives nothing.
    const int octet = Lit_Octet(Flux(k));
    // A string variable is not a byte's place: it is left as it is.
    if (c.Entier())
        Stocke(c, int32_t(octet));
    else if (!c.Chaine())
        Stocke(c, double(octet));
}

bool Arg_Octet(const QString& texte, int& octet)
{
    long double v = 0;
    if (!Arg_Nombre(texte, ERR_ARITHMETIQUE, v))
        return false;
    const int32_t r = Arrondi(v);
    // The unrounded value is tested as well, so a number too large for int32_t is refused whatever
    // its conversion gave.
    if (r < 0 || r > 255 || v < -0.5L || v > 255.5L)
        return !Erreur_Execution(ERR_0_A_255);
    octet = r;
    return true;
}

void Ecrit_Octet(int32_t k, int octet)
{
    const char c = char(octet);
    // A failed write throws, so it does not return to the loops of the block and hexadecimal
    // commands.
    if (!Flux(k).putChar(c))
        throw rtl::Exception(QStringLiteral("Erreur E/S 101"));
}

void Cmd_FILEBIN_WRITE()
{
    const TForm1& f = *Form1;
    int32_t k = 0;
    int octet = 0;
    if (!Arg_Numero_Mode(Slots_Binaires(), f.Param1, "W", k) || !Arg_Octet(f.Param2, octet))
        return;
    Ecrit_Octet(k, octet);
}

// The number and the count of the block and hexadecimal commands (errors 55
// and 29), then the slot (78) and its mode.
bool Arg_Numero_Et_Compte(const char* typ, int32_t& k, int32_t& c, long double& compte)
{
    const TForm1& f = *Form1;
    // Both texts are evaluated before the slot is checked, so a faulty count is reported ahead of
    // an unusable number. compte goes back unrounded because the callers test its range next to
    // the rounded c.
    if (!Arg_Entier(f.Param1, ERR_NUMERO_FICHIER, k) || !Arg_Nombre(f.Param2, ERR_ARITHMETIQUE, compte))
        return false;
    c = Arrondi(compte);
    const Table_Slots t = Slots_Binaires();
    if (!Controle_Numero(t, k))
        return false;
    if (t.table[size_t(k)].Typ != QLatin1String(typ))
        return !Erreur_Execution(typ[0] == 'R' ? ERR_FICHIER_LECTURE : ERR_FICHIER_ECRITURE);
    return true;
}

// The element A(i) of a one-index integer array whose c elements from i on
// all lie within its bounds.
bool Arg_Bloc(int32_t c, long double compte, Cible_Fichier& cible)
{
    if (c < 1 || compte < 0.5L)
        return !Erreur_Execution(ERR_NEGATIF_OU_NUL);
    if (!Arg_Cible(Form1->Param3, cible))
        return false;
    // Only an element of a one-index integer array will do: the block fills consecutive indices
    // from cible.i.
    if (cible.type != VT_Int1)
        return !Erreur_Execution(ERR_TABLEAU_ENTIER);
    // The first element was checked with the variable, so only the last is left to check. Index 5
    // with 10 elements ends at 14. In 64 bits, index 2147483647 with 2 elements gives 2147483648,
    // which is refused instead of wrapping.
    const int64_t dernier = int64_t(cible.i) + c - 1;
    if (dernier > INT32_MAX || !Controle_Indice1(cible.nom, int32_t(dernier)))
        return !Erreur_Execution(ERR_INDICE);
    return true;
}

void Cmd_FILEBIN_BLOCK_READ()
{
    int32_t k = 0, c = 0;
    long double compte = 0;
    Cible_Fichier cible;
    if (!Arg_Numero_Et_Compte("R", k, c, compte) || !Arg_Bloc(c, compte, cible))
        return;
    // The whole block is read before any element is stored, so a read error leaves the array
    // unchanged.
    const QByteArray octets = Lit_Octets(Flux(k), c);
    // Elements past the end of the file become 0: with 4 asked and 2 bytes left, the last two are
    // zeroed. uint8_t keeps bytes from 128 up positive where char is signed.
    for (int32_t j = 0; j < c; ++j)
        Affecte_Tableau_Int1(cible.index, cible.i + j, j < octets.size() ? uint8_t(octets[j]) : 0);
}

void Cmd_FILEBIN_BLOCK_WRITE()
{
    int32_t k = 0, c = 0;
    long double compte = 0;
    Cible_Fichier cible;
    if (!Arg_Numero_Et_Compte("W", k, c, compte) || !Arg_Bloc(c, compte, cible))
        return;
    for (int32_t j = 0; j < c; ++j) {
        const int32_t v = Valeur_Tableau_Int1(cible.nom, cible.i + j);
        // Tested element by element while writing, so bytes before an unsuitable value are already
        // in the file when the error is raised.
        if (v < 0 || v > 255) {
            Erreur_Execution(ERR_0_A_255);
            return;
        }
        Ecrit_Octet(k, v);
    }
}

bool Compte_Hexa(int32_t c, long double compte)
{
    if (c < 1 || c > 2000 || compte < 0.5L || compte > 2000.5L)
        return !Erreur_Execution(ERR_1_A_2000);
    return true;
}

void Cmd_FILEBIN_HEXA_READ()
{
    int32_t k = 0, c = 0;
    long double compte = 0;
    Cible_Fichier cible;
    if (!Arg_Numero_Et_Compte("R", k, c, compte) || !Compte_Hexa(c, compte)
        || !Arg_Cible(Form1->Param3, cible))
        return;
    // Only a plain string variable is accepted, not an element of a string array.
    if (cible.type != VT_String) {
        Erreur_Execution(ERR_CHAINE_SEULEMENT);
        return;
    }
    // The string always receives 2 * c digits, since Lit_Hexa pads a short read with zeros.
    Affecte_Variable_String(cible.index, Lit_Hexa(Flux(k), c));
}

int Chiffre_Hexa(QChar ch)
{
    const char16_t u = ch.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    // Tells the caller that the character is not a hexadecimal digit; valid digits give 0 to 15,
    // in either case.
    return -1;
}

void Cmd_FILEBIN_HEXA_WRITE()
{
    const TForm1& f = *Form1;
    int32_t k = 0, c = 0;
    long double compte = 0;
    QString texte;
    // Arg_Numero_Et_Compte is not used because the text, too, is evaluated before the slot is
    // checked.
    if (!Arg_Entier(f.Param1, ERR_NUMERO_FICHIER, k) || !Arg_Nombre(f.Param2, ERR_ARITHMETIQUE, compte)
        || !Arg_Chaine(f.Param3, ERR_CHAINE, texte))
        return;
    c = Arrondi(compte);
    const Table_Slots t = Slots_Binaires();
    if (!Controle_Numero(t, k))
        return;
    if (t.table[size_t(k)].Typ != QLatin1String("W")) {
        Erreur_Execution(ERR_FICHIER_ECRITURE);
        return;
    }
    if (!Compte_Hexa(c, compte))
        return;
    // Each byte takes two digits, so a count of 3 needs at least 6 characters; extra ones are
    // ignored.
    if (2 * int64_t(c) > texte.size()) {
        Erreur_Execution(ERR_TAILLE);
        return;
    }
    for (int32_t j = 0; j < c; ++j) {
        // The high digit comes first: "4F" gives 4 * 16 + 15 = 79. A wrong digit stops the loop,
        // and the pairs before it are already written.
        const int h = Chiffre_Hexa(texte[2 * j]), l = Chiffre_Hexa(texte[2 * j + 1]);
        if (h < 0 || l < 0) {
            Erreur_Execution(ERR_CONVERSION);
            return;
        }
        Ecrit_Octet(k, h * 16 + l);
    }
}

const HandlerRow kRows[] = {
    {17009, Cmd_FILEBIN_OPEN_READ},
    {18002, Cmd_FILEBIN_OPEN_WRITE},
    {13012, Cmd_FILEBIN_CLOSE},
    {16008, Cmd_FILEBIN_POSITION},
    {12016, Cmd_FILEBIN_READ},
    {13013, Cmd_FILEBIN_WRITE},
    {18003, Cmd_FILEBIN_BLOCK_READ},
    {19003, Cmd_FILEBIN_BLOCK_WRITE},
    {17011, Cmd_FILEBIN_HEXA_READ},
    {18004, Cmd_FILEBIN_HEXA_WRITE},
};

} // namespace

TV_REGISTER_HANDLERS(BinaryFiles, kRows)
