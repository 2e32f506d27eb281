// Repaints of a form at most once a frame while window objects are made in
// numbers. Every creation processes messages so that the form is drawn,
// and each repaint of a form whose controls moved or appeared walks all of
// them (the platform works out again which parts they cover), which makes
// a program that creates and places many controls quadratic. While a
// TCadenceRepeint::Portee lives, a repaint that the event queue asks of a
// form painted less than a frame ago waits for the end of that frame: what
// is drawn is the same, drawn fewer times.
#pragma once
#include <QBasicTimer>
#include <QElapsedTimer>
#include <QObject>

class QWidget;

class TCadenceRepeint final : public QObject {
public:
    // Paces the repaints of forme (a top-level form); owned by it.
    explicit TCadenceRepeint(QWidget* forme);

    // The scope in which repaints are paced (they are not elsewhere).
    class Portee {
    public:
        Portee() { ++actives; }
        ~Portee() { --actives; }
        Portee(const Portee&) = delete;
        Portee& operator=(const Portee&) = delete;
    };

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void timerEvent(QTimerEvent* e) override;

private:
    static inline int actives = 0;
    QWidget* forme;
    QElapsedTimer dernier; // since the form's last repaint
    QBasicTimer attente;   // the end of the frame of a repaint that waits
    bool envoi = false;    // the waiting repaint is being sent
};
