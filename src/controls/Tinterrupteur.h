// The toggle switch: a rocker drawn in perspective with its state text on
// the face that stands out; a press on the other half flips it. It lies
// vertically or horizontally, sizes itself from its width and length
// settings at each paint, and lets a caller refuse each change. Pixels it
// does not draw show the parent.
#pragma once
#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>
#include <QWidget>

class Tinterrupteur final : public QWidget {
    Q_OBJECT
public:
    enum class Tsens { InVertical, InHorizontal };

    // At (10, 10), 15 x 70, vertical, on, sizing itself, width and length
    // settings 3, texts "1" and "0"; the first paint makes it 25 x 54.
    explicit Tinterrupteur(QWidget* owner = nullptr);

    // The state (true: on). Writing a new state asks OnBeforeOn or
    // OnBeforeOff, then repaints at once and reports OnChange.
    bool Allumer() const { return fAllumer; }
    void SetAllumer(bool v);
    // Switch on, switch off (nothing when already so).
    void Ouvrir();
    void Fermer();

    // Width and length settings, 1 to 100 (a new value is clamped).
    int Largeur() const { return fLargeur; }
    int Longueur() const { return fLongueur; }
    void SetLargeur(int v);
    void SetLongueur(int v);

    bool AutoSize() const { return fAutoSize; }
    void SetAutoSize(bool v);
    Tsens Sens() const { return fSens; }
    void SetSens(Tsens v);
    QColor OnColor() const { return fOnColor; }
    QColor OffColor() const { return fOffColor; }
    QColor BordColor() const { return fBordColor; }
    QColor FondColor() const { return fFondColor; }
    void SetOnColor(const QColor& c);
    void SetOffColor(const QColor& c);
    void SetBordColor(const QColor& c);
    // Black is kept as grey.
    void SetFondColor(const QColor& c);
    QString TextOn() const { return fTextOn; }
    QString TextOff() const { return fTextOff; }
    void SetTextOn(const QString& s);
    void SetTextOff(const QString& s);

    // The press zones of the last paint (empty before the first one).
    QRect ZoneOff() const { return zoneOff; }
    QRect ZoneOn() const { return zoneOn; }

    // The size the switch draws at its settings.
    QSize DrawnSize() const;
    // Draws the switch into image at (0, 0) and takes its press zones.
    void paintTo(QImage& image);

    // A press at (x, y): the OnMouseDown report first, then, when enabled,
    // off or on by the zone pressed.
    void SwitchMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);

signals:
    void OnChange(QObject* sender, bool allume);
    // Clear bascule to refuse the change.
    void OnBeforeOn(QObject* sender, bool& bascule);
    void OnBeforeOff(QObject* sender, bool& bascule);
    void OnMouseDown(QObject* sender, Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    template <class T> void Change(T& champ, const T& v);

    Tsens fSens = Tsens::InVertical;
    QColor fOnColor;
    QColor fOffColor;
    QColor fBordColor;
    QColor fFondColor;
    bool fAutoSize = true;
    int laLargeur = 0;
    int laLongueur = 0;
    QString fTextOn;
    QString fTextOff;
    QRect zoneOff;
    QRect zoneOn;
    int fLargeur = 3;
    int fLongueur = 3;
    bool fAllumer = true;
};
