// The memo controls: a plain-text editor (MEMO) and a rich-text editor
// (MEMO_RICH) whose text programs see with CR LF line breaks. Text pasted
// or dropped into them with CR LF or CR breaks becomes plain line breaks
// (no position holds a stray CR); text copied out of them carries CR LF. A
// new memo has no scroll bars.
#pragma once
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextEdit>

// Line breaks of any kind (CR LF, CR, LF, paragraph and line separators)
// as LF, and as CR LF.
QString Sauts_En_LF(const QString& texte);
QString Sauts_En_CRLF(const QString& texte);

template <class Editeur> class TMemoCRLF final : public Editeur {
public:
    explicit TMemoCRLF(QWidget* parent = nullptr)
        : Editeur(parent)
    {
        this->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        this->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }

protected:
    bool canInsertFromMimeData(const QMimeData* source) const override { return source->hasText(); }

    void insertFromMimeData(const QMimeData* source) override
    {
        if (!source || !source->hasText())
            return;
        QTextCursor c = this->textCursor();
        c.insertText(Sauts_En_LF(source->text()));
        this->setTextCursor(c);
        this->ensureCursorVisible();
    }

    QMimeData* createMimeDataFromSelection() const override
    {
        auto* d = new QMimeData;
        d->setText(Sauts_En_CRLF(this->textCursor().selectedText()));
        return d;
    }
};

using TMemoEdit = TMemoCRLF<QPlainTextEdit>;
using TMemoRiche = TMemoCRLF<QTextEdit>;
