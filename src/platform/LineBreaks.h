// Line breaks of text editors: programs see a break as CR LF, Qt's editors
// hold it as one LF. Text pasted or dropped into an editor with CR LF or
// CR breaks becomes plain line breaks (no position holds a stray CR); text
// copied out of it carries CR LF.
#pragma once
#include <QMimeData>
#include <QString>
#include <QTextCursor>

// Line breaks of any kind (CR LF, CR, LF, paragraph and line separators)
// as LF, and as CR LF.
QString Sauts_En_LF(const QString& texte);
QString Sauts_En_CRLF(const QString& texte);

// An editor (QPlainTextEdit, QTextEdit) whose clipboard and drops follow
// that model.
template <class Editeur> class TSautsCRLF : public Editeur {
public:
    using Editeur::Editeur;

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
