// The memo controls: a plain-text editor (MEMO) and a rich-text editor
// (MEMO_RICH) whose text programs see with CR LF line breaks (see
// platform/LineBreaks.h). A new memo has no scroll bars.
#pragma once
#include "platform/LineBreaks.h"

#include <QPlainTextEdit>
#include <QTextEdit>

template <class Editeur> class TMemoCRLF final : public TSautsCRLF<Editeur> {
public:
    explicit TMemoCRLF(QWidget* parent = nullptr)
        : TSautsCRLF<Editeur>(parent)
    {
        this->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        this->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
};

using TMemoEdit = TMemoCRLF<QPlainTextEdit>;
using TMemoRiche = TMemoCRLF<QTextEdit>;
