/*
 * Paints the grid and turns mouse positions into cells by the same walk: fixed rows or columns
 * first, then a jump to the first scrolled one. The scroll bars hold cell indices, and the first
 * visible row and column are copied from them on each scroll. After a model change, Changed() must
 * run to bring those indices and the bar ranges back inside the counts and to ask for a repaint. A
 * mouse press either starts a border drag or selects a cell, and moves resize from the size noted
 * at the press.
 */
#include "controls/GridView.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

namespace {

constexpr int kZoneBord = 3; // pixels either side of a border that start a drag

} // namespace

TGrille::TGrille(QWidget* parent)
    : QAbstractScrollArea(parent)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, moves arrive only while a button is down, and the cursor could not change
    // over a border.
    viewport()->setMouseTracking(true);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    Ajuste_Barres();
}

void TGrille::Changed()
{
    Ajuste_Barres();
    viewport()->update();
}

void TGrille::Ajuste_Barres()
{
    const int32_t lignesFixes = modele.FixedRows(), colonnesFixes = modele.FixedCols();
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
    // not allow. Five rows with one fixed give 1 to 4.
    hautVisible = std::clamp(hautVisible, lignesFixes, std::max(lignesFixes, modele.RowCount() - 1));
    gaucheVisible = std::clamp(gaucheVisible, colonnesFixes, std::max(colonnesFixes, modele.ColCount() - 1));
    // A new range can move a bar's value, which calls scrollContentsBy and rewrites both indices
    // from the bars; the setValue calls at the end leave bars and indices equal.
    verticalScrollBar()->setRange(lignesFixes, std::max(lignesFixes, modele.RowCount() - 1));
    horizontalScrollBar()->setRange(colonnesFixes, std::max(colonnesFixes, modele.ColCount() - 1));
    verticalScrollBar()->setPageStep(1);
    horizontalScrollBar()->setPageStep(1);
    verticalScrollBar()->setValue(hautVisible);
    horizontalScrollBar()->setValue(gaucheVisible);
}

void TGrille::scrollContentsBy(int, int)
{
    // The bar values are taken as they are; the distances passed in are not needed, since the
    // whole viewport is repainted.
    hautVisible = verticalScrollBar()->value();
    gaucheVisible = horizontalScrollBar()->value();
    viewport()->update();
}

void TGrille::resizeEvent(QResizeEvent* e)
{
    QAbstractScrollArea::resizeEvent(e);
    viewport()->update();
}

int32_t TGrille::Index_A(int pos, bool colonnes) const
{
    if (pos < 0)
        return -1;
    const int32_t fixes = colonnes ? modele.FixedCols() : modele.FixedRows();
    const int32_t compte = colonnes ? modele.ColCount() : modele.RowCount();
    const int32_t premier = colonnes ? gaucheVisible : hautVisible;
    const int ligne = modele.GridLineWidth();
    const int limite = colonnes ? viewport()->width() : viewport()->height();
    int p = 0;
    // pos can lie past the viewport, as when a border is probed a few pixels further on; pos + 1
    // lets the walk reach it.
    for (int32_t i = 0; i < compte && p < std::max(limite, pos + 1); ++i) {
        // Scrolled-off cells are jumped over, not measured. With one fixed column, first visible
        // column 5 and widths of 64 plus a line of 1, x = 70 passes column 0 (0 to 64) and falls
        // in column 5 (65 to 129).
        if (i >= fixes && i < premier)
            i = premier;
        if (i >= compte)
            break;
        const int taille = (colonnes ? modele.ColWidth(i) : modele.RowHeight(i)) + ligne;
        // The grid line belongs to the cell before it, so even a cell of size 0 keeps one pixel
        // that can be found and dragged.
        if (pos < p + taille)
            return i;
        p += taille;
    }
    return -1;
}

int32_t TGrille::ColumnAt(int x) const { return Index_A(x, true); }
int32_t TGrille::RowAt(int y) const { return Index_A(y, false); }

void TGrille::paintEvent(QPaintEvent*)
{
    QPainter p(viewport());
    const QRect zone = viewport()->rect();
    const int ligne = modele.GridLineWidth();
    const QColor couleurLigne = palette().color(QPalette::Mid);
    p.setFont(font());
    int y = 0;
    for (int32_t r = 0; r < modele.RowCount() && y < zone.height(); ++r) {
        // This must skip the same rows as Index_A, or a click would hit another cell than the one
        // painted there.
        if (r >= modele.FixedRows() && r < hautVisible)
            r = hautVisible;
        if (r >= modele.RowCount())
            break;
        const int h = modele.RowHeight(r);
        int x = 0;
        for (int32_t c = 0; c < modele.ColCount() && x < zone.width(); ++c) {
            if (c >= modele.FixedCols() && c < gaucheVisible)
                c = gaucheVisible;
            if (c >= modele.ColCount())
                break;
            const int w = modele.ColWidth(c);
            const QRect cellule(x, y, w, h);
            const bool fixe = r < modele.FixedRows() || c < modele.FixedCols();
            // The selection can end up in the fixed part when the fixed counts grow; it is then
            // not highlighted.
            const bool choisie = !fixe && selection == QPoint(c, r);
            QColor fond = fixe ? modele.FixedColor : palette().color(QPalette::Base);
            if (choisie)
                fond = palette().color(QPalette::Highlight);
            p.fillRect(cellule, fond);
            p.setPen(choisie ? palette().color(QPalette::HighlightedText) : palette().color(QPalette::Text));
            const QString texte = modele.Cell(c, r);
            if (!texte.isEmpty())
                p.drawText(cellule.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, texte);
            // Lines go to the right of and below the cell, outside its own width and height, which
            // is why x and y advance by the size plus the line.
            p.fillRect(QRect(x + w, y, ligne, h + ligne), couleurLigne);
            p.fillRect(QRect(x, y + h, w + ligne, ligne), couleurLigne);
            x += w + ligne;
        }
        y += h + ligne;
    }
}

int32_t TGrille::Bord_Colonne(const QPoint& p) const
{
    if (!modele.ColSizing || RowAt(p.y()) < 0 || RowAt(p.y()) >= modele.FixedRows())
        return -1;
    // Looks for two neighbouring pixels in different columns. If column 0 ends at pixel 64, any x
    // from 61 to 67 finds it. After the last column b is -1, which also differs, so the last
    // border can be dragged too. Where several borders are in reach, the leftmost wins.
    for (int d = -kZoneBord; d <= kZoneBord; ++d) {
        const int32_t a = ColumnAt(p.x() + d), b = ColumnAt(p.x() + d + 1);
        if (a >= 0 && b != a)
            return a;
    }
    return -1;
}

int32_t TGrille::Bord_Ligne(const QPoint& p) const
{
    if (!modele.RowSizing || ColumnAt(p.x()) < 0 || ColumnAt(p.x()) >= modele.FixedCols())
        return -1;
    for (int d = -kZoneBord; d <= kZoneBord; ++d) {
        const int32_t a = RowAt(p.y() + d), b = RowAt(p.y() + d + 1);
        if (a >= 0 && b != a)
            return a;
    }
    return -1;
}

void TGrille::mousePressEvent(QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    if (e->button() == Qt::LeftButton) {
        // Columns are tried first, so they win where both kinds of border are in reach. A miss
        // stores -1, which means no drag.
        if ((tireColonne = Bord_Colonne(p)) >= 0) {
            origineTire = p.x();
            tailleOrigine = modele.ColWidth(tireColonne);
        } else if ((tireLigne = Bord_Ligne(p)) >= 0) {
            origineTire = p.y();
            tailleOrigine = modele.RowHeight(tireLigne);
        } else {
            const int32_t c = ColumnAt(p.x()), r = RowAt(p.y());
            // Over no cell the index is -1, below a fixed count of 0 or more, so such a click
            // keeps the selection.
            if (c >= modele.FixedCols() && r >= modele.FixedRows()) {
                selection = QPoint(c, r);
                viewport()->update();
            }
        }
    }
    QAbstractScrollArea::mousePressEvent(e);
}

void TGrille::mouseMoveEvent(QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    if (tireColonne >= 0) {
        // Computed from the press, not from the last move, so that rounding or clamping does not
        // add up. A width of 64 gripped at x = 65 and pulled to 80 becomes 79; pulled far left it
        // stops at 0.
        modele.SetColWidth(tireColonne, std::max(0, tailleOrigine + p.x() - origineTire));
        Changed();
    } else if (tireLigne >= 0) {
        modele.SetRowHeight(tireLigne, std::max(0, tailleOrigine + p.y() - origineTire));
        Changed();
    } else {
        const bool bord = Bord_Colonne(p) >= 0, bordLigne = Bord_Ligne(p) >= 0;
        viewport()->setCursor(bord ? Qt::SplitHCursor : bordLigne ? Qt::SplitVCursor : Qt::ArrowCursor);
    }
    QAbstractScrollArea::mouseMoveEvent(e);
}

void TGrille::mouseReleaseEvent(QMouseEvent* e)
{
    // Releasing any button ends the drag; the size set by the last move stays.
    tireColonne = tireLigne = -1;
    QAbstractScrollArea::mouseReleaseEvent(e);
}
