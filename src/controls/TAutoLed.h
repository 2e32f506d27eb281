// The LED: a small round lamp that shows one of two prepared pictures, the
// lamp in its true colour or in its false colour, and can blink between
// them on a timer while its value is true. It draws no background of its
// own: what the lamp picture leaves of the control shows the parent.
#pragma once
#include <QColor>
#include <QImage>
#include <QWidget>

class QTimer;

class TAutoLed final : public QWidget {
    Q_OBJECT
public:
    // 22 x 22, true colour lime, false colour silver, blinking with an
    // interval of 1000 ms, value false; the first paint shows the false
    // colour and no timer runs.
    explicit TAutoLed(QWidget* owner = nullptr);
    ~TAutoLed() override;

    // The lamp picture of 22 x 22 pixels, its face lime.
    static QImage LampPicture();

    QColor TrueColor() const { return fTrueColor; }
    QColor FalseColor() const { return fFalseColor; }
    bool Blink() const { return fBlink; }
    bool Value() const { return fValue; }
    int Interval() const { return fInterval; }
    // The picture shown now: false the true colour, true the false colour.
    bool ColorTemp() const { return colorTemp; }
    // The blink timer; null while the lamp does not blink.
    QTimer* LedTimer() const { return fLedTimer; }
    // The two pictures: [false] the lamp in the true colour, [true] in the
    // false colour.
    const QImage& LedBitmap(bool falseColour) const { return fLedBitmap[falseColour ? 1 : 0]; }

    // A new colour rebuilds both pictures and repaints; the same colour does
    // nothing.
    void SetTrueColor(const QColor& c);
    void SetFalseColor(const QColor& c);
    void ChangeBlink(bool v);
    void ChangeValue(bool v);
    // Changes the interval, also of the running timer.
    void SetInterval(int ms);

    // Show the true or the false colour at once; the value and the timer
    // stay as they are.
    void SetToTrueColor();
    void SetToFalseColor();

    // One blink: swaps the picture, shows it at once and reports sender.
    void LedTimerTick(QObject* sender);

    // Draws the lamp shown now stretched over the control's size into
    // image, whose pixel (0, 0) stands for the control's point origin.
    void paintTo(QImage& image, QPoint origin = QPoint()) const;

signals:
    void OnTimer(QObject* sender);
    void OnMouseEnter(QObject* sender);
    void OnMouseLeave(QObject* sender);

protected:
    void paintEvent(QPaintEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    void CreateLedBitmap();
    void ChangeColour(QColor& field, const QColor& c);
    void SetLedTimer();
    void ResetLedTimer();
    void Montre(bool falseColour);

    QImage fLedBitmap[2];
    QTimer* fLedTimer = nullptr;
    QColor fTrueColor;
    QColor fFalseColor;
    bool fBlink = true;
    int fInterval = 1000;
    bool fValue = false;
    bool colorTemp = true;
};
