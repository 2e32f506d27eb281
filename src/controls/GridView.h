// GRID: a string grid painted from its model. The fixed rows and columns
// stay in place while the others scroll (by whole cells) and are painted in
// the fixed colour; the user may drag the borders of rows and columns in
// the fixed part when the sizing options allow it; a click selects a
// scrollable cell; cells are not edited. Changes of the model schedule one
// repaint, and painting touches the visible cells only.
#pragma once
#include "controls/GridModel.h"
#include <QAbstractScrollArea>
#include <QPoint>

class TGrille final : public QAbstractScrollArea {
public:
    explicit TGrille(QWidget* parent = nullptr);

    // The model; call Changed() after changing it.
    TGrilleModele& Model() { return modele; }
    const TGrilleModele& Model() const { return modele; }
    void Changed();

    // The column and row (indices from 0) under a point of the client area,
    // -1 over no cell.
    int32_t ColumnAt(int x) const;
    int32_t RowAt(int y) const;

    int32_t TopRow() const { return hautVisible; }
    int32_t LeftCol() const { return gaucheVisible; }
    QPoint Selection() const { return selection; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    // Where a border the mouse can drag lies: the index of the row or
    // column it ends, -1 when none.
    int32_t Bord_Colonne(const QPoint& p) const;
    int32_t Bord_Ligne(const QPoint& p) const;
    // The column or row index at a client coordinate, along one axis.
    int32_t Index_A(int pos, bool colonnes) const;
    void Ajuste_Barres();

    TGrilleModele modele;
    int32_t hautVisible = 1, gaucheVisible = 1;
    QPoint selection{1, 1};            // column, row
    int32_t tireColonne = -1, tireLigne = -1;
    int origineTire = 0, tailleOrigine = 0;
};
