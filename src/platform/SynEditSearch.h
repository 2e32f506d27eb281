// The search engine of the source editor: finds a text in the editor's
// text, the ASCII letters compared without regard to case, as FIND and
// REPLACE search. Positions count from 0 in the text given.
#pragma once
#include <QObject>
#include <QString>

class TSynEditSearch final : public QObject {
public:
    explicit TSynEditSearch(QObject* owner = nullptr)
        : QObject(owner)
    {
    }

    // The first place of pattern in text at or after start, -1 when there
    // is none (an empty pattern is found at start while start is within the
    // text or at its end).
    static qsizetype FindFirst(const QString& text, const QString& pattern, qsizetype start);
};
