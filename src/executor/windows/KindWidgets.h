// The platform objects of the window-object kinds that are more than a
// stock Qt widget: the spin box, the panel, the radio group, the tab page,
// the picture button, the shape, the HTML viewer and the settings of the
// file dialogs. The menu kinds are in Menus.h.
#pragma once
#include <QButtonGroup>
#include <QFrame>
#include <QGroupBox>
#include <QImage>
#include <QPen>
#include <QPushButton>
#include <QSpinBox>
#include <QString>
#include <QTextBrowser>
#include <QTimer>
#include <QWidget>

class QLineEdit;

// SPIN: a spin box that is unbounded while MinValue = MaxValue (both 0 at
// creation) and clamps its value to them otherwise.
class TSpin final : public QSpinBox {
public:
    explicit TSpin(QWidget* parent);
    int32_t MinValue() const { return minValue; }
    int32_t MaxValue() const { return maxValue; }
    void SetMinValue(int32_t v);
    void SetMaxValue(int32_t v);
    // The value, clamped to the range when it is bounded.
    void SetValue(int32_t v);
    // The edit part: its mouse events are the spin box's.
    QLineEdit* Edit() const { return lineEdit(); }

private:
    void Applique();
    int32_t minValue = 0, maxValue = 0;
};

// PANEL: a raised frame with its caption centred.
class TPanneau final : public QFrame {
public:
    explicit TPanneau(QWidget* parent);
    QString Caption() const { return caption; }
    void SetCaption(const QString& c);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QString caption;
};

// CONTAINER_OPTION: a group box of radio buttons, one per item, laid out
// one below the other; ItemIndex -1 while none is chosen.
class TGroupeOptions final : public QGroupBox {
public:
    explicit TGroupeOptions(QWidget* parent);
    int Count() const;
    void AddItem(const QString& texte);
    void Clear();
    QString Item(int i) const;
    int ItemIndex() const;
    void SetItemIndex(int i);

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void Dispose();
    QButtonGroup groupe;
};

// TAB: a tab page. Free (zero size, no page) until PARENT adds it to a
// CONTAINER_TAB; its caption is then the tab's text.
class TOnglet final : public QWidget {
public:
    explicit TOnglet(QWidget* parent);
    QString Caption() const { return caption; }
    void SetCaption(const QString& c);

private:
    QString caption;
};

// Where a picture button's glyph stands relative to its caption.
enum class TPlaceGlyphe : uint8_t { Gauche, Droite, Haut, Bas };

// BUTTON_PICTURE: a push button that paints its glyph beside, above or
// below its caption, 4 pixels apart. The glyph's bottom-left colour is
// transparent.
class TBoutonImage final : public QPushButton {
public:
    explicit TBoutonImage(QWidget* parent);
    const QImage& Glyph() const { return glyph; }
    void SetGlyph(const QImage& image);
    TPlaceGlyphe Layout() const { return place; }
    void SetLayout(TPlaceGlyphe p);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QImage glyph;    // as set
    QImage affiche;  // with its transparent colour made transparent
    TPlaceGlyphe place = TPlaceGlyphe::Gauche;
};

// The figures of a shape, in the language's order.
enum class TFigure : uint8_t { Rectangle, Carre, RectangleArrondi, CarreArrondi, Ellipse, Cercle };

// SHAPE: a figure painted with a pen for its outline and a brush for its
// inside (white brush, black pen of width 1, a circle at creation).
class TForme final : public QWidget {
public:
    explicit TForme(QWidget* parent);
    TFigure Figure() const { return figure; }
    void SetFigure(TFigure f);
    QPen Pen() const { return pen; }
    void SetPen(const QPen& p);
    QBrush Brush() const { return brush; }
    void SetBrush(const QBrush& b);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    TFigure figure = TFigure::Cercle;
    QPen pen;
    QBrush brush;
};

// HVIEWER: shows HTML 4 with simple CSS. A link to a local HTML file opens
// in the viewer; no other link is followed (no network, program or script).
class TVueHtml final : public QTextBrowser {
public:
    explicit TVueHtml(QWidget* parent);
    QVariant loadResource(int type, const QUrl& name) override;

private:
    void Lien(const QUrl& url);
};

// TIMER: enabled and ticking every 1000 ms from its creation. An interval
// of 0 leaves it enabled and silent (a platform timer at 0 would fire
// without end): it ticks again once it has a positive interval.
class TMinuterie final : public QTimer {
public:
    explicit TMinuterie(QObject* owner);
    bool Enabled() const { return actif; }
    void SetEnabled(bool e);
    int Interval() const { return intervalle; }
    void SetInterval(int ms);

private:
    void Applique();
    bool actif = true;
    int intervalle = 1000;
};

// OPEN_DIALOG, SAVE_DIALOG, OPEN_DIALOG_PIC, SAVE_DIALOG_PIC: the settings
// of a file dialog, which the commands that run it read and write.
class TDialogueFichier final : public QObject {
public:
    TDialogueFichier(QObject* owner, int32_t kind) : QObject(owner), Kind(kind) {}
    const int32_t Kind;   // 17, 18, 33 or 34
    QString Filter;       // "Text|*.txt|All|*.*"
    int FilterIndex = 1;
    QString FileName;     // the name chosen last, or the default one
    QString InitialDir;
    QString DefaultExt;
    QString Title;
};
