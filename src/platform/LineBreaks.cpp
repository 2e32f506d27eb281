/*
 * Rewrites the line breaks of a text in one pass, as LF or as CR LF, and leaves the other
 * characters as they are.
 */
#include "platform/LineBreaks.h"

static bool Est_Saut(QChar c) { return c == u'\n' || c == QChar::ParagraphSeparator || c == QChar::LineSeparator; }

QString Sauts_En_LF(const QString& texte)
{
    QString r;
    r.reserve(texte.size());
    for (qsizetype i = 0; i < texte.size(); ++i) {
        const QChar c = texte[i];
        // A CR takes the LF right after it along, so that "a\r\nb" keeps one break, not two; a CR
        // before anything else, or at the end, is a break by itself.
        if (c == u'\r') {
            r += u'\n';
            if (i + 1 < texte.size() && texte[i + 1] == u'\n')
                ++i;
        } else {
            r += Est_Saut(c) ? QChar(u'\n') : c;
        }
    }
    return r;
}

QString Sauts_En_CRLF(const QString& texte)
{
    QString r;
    r.reserve(texte.size() + texte.size() / 8);
    for (qsizetype i = 0; i < texte.size(); ++i) {
        const QChar c = texte[i];
        if (c == u'\r' || Est_Saut(c)) {
            r += QLatin1String("\r\n");
            if (c == u'\r' && i + 1 < texte.size() && texte[i + 1] == u'\n')
                ++i;
        } else {
            r += c;
        }
    }
    return r;
}
