/*
 * Saves a block of grid cells as a text file and loads such a file back into the model. Both
 * directions share one layout: two count lines, then the cells row by row, so a change to one side
 * must be mirrored in the other. File failures leave through one throwing helper, and the local
 * QFile closes itself as the exception passes.
 */
#include "executor/windows/GridFiles.h"

#include "controls/GridModel.h"
#include "platform/Encoding.h"
#include "platform/NumberText.h"
#include "platform/RtlErrors.h"

#include <QFile>

namespace {

[[noreturn]] void Echec_Fichier(const QFile& f, const QString& chemin)
{
    throw rtl::EInOutError(QStringLiteral("Erreur d'E/S sur le fichier \"%1\" : %2").arg(chemin, f.errorString()));
}

} // namespace

void Enregistre_Grille(const TGrilleModele& g, int32_t rows, int32_t cols, const QString& chemin)
{
    QFile f(chemin);
    if (chemin.isEmpty() || !f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        Echec_Fichier(f, chemin);
    QByteArray tampon;
    tampon.reserve(1 << 16);
    const auto ligne = [&](const QString& s) {
        tampon += rtl::EncodeAnsi(s);
        tampon += "\r\n";
        if (tampon.size() >= (1 << 16)) {
            // A short write counts as a failure, not only a negative result.
            if (f.write(tampon) != tampon.size())
                Echec_Fichier(f, chemin);
            tampon.clear();
        }
    };
    ligne(QString::number(rows));
    ligne(QString::number(cols));
    for (int32_t r = 0; r < rows; ++r)
        for (int32_t c = 0; c < cols; ++c)
            ligne(g.Cell(c, r));
    // The flush brings out errors still held back by QFile's buffer; closing in the destructor
    // could not report them.
    if (f.write(tampon) != tampon.size() || !f.flush())
        Echec_Fichier(f, chemin);
}

void Charge_Grille(TGrilleModele& g, const QString& chemin)
{
    QFile f(chemin);
    if (chemin.isEmpty() || !f.open(QIODevice::ReadOnly))
        Echec_Fichier(f, chemin);
    const QByteArray octets = f.readAll();
    if (f.error() != QFileDevice::NoError)
        Echec_Fichier(f, chemin);
    f.close();
    const QStringList lignes = rtl::SplitLines(rtl::DecodeWithBom(octets));
    const auto lue = [&](qsizetype i) { return i < lignes.size() ? lignes[i] : QString(); };
    const int64_t rows = rtl::StrToInt(lue(0));
    const int64_t cols = rtl::StrToInt(lue(1));
    // This also keeps a zero cols out of the division below.
    if (rows <= 0 || cols <= 0)
        return;
    // The cells the file holds, then the rest of its range emptied.
    const int64_t dans = std::min<int64_t>(std::max<qsizetype>(0, lignes.size() - 2), rows * cols);
    // With counts 2 and 3 but four cell lines, k = 3 lands in row 1, column 0, and clearing starts
    // at position 4.
    for (int64_t k = 0; k < dans; ++k)
        g.SetCell(int32_t(k % cols), int32_t(k / cols), lignes[qsizetype(k + 2)]);
    g.ClearFrom(dans, rows, cols);
}
