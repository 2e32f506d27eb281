#include "executor/windows/EditText.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

QString Texte_Vers_CRLF(const QString& qt)
{
    QString r;
    r.reserve(qt.size() + qt.count(u'\n'));
    for (QChar c : qt) {
        if (c == u'\n' || c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            r += QLatin1String("\r\n");
        else
            r += c;
    }
    return r;
}

QString Texte_Depuis_CRLF(const QString& texte)
{
    QString r;
    r.reserve(texte.size());
    for (int i = 0; i < texte.size(); ++i) {
        const QChar c = texte[i];
        if (c == u'\r') {
            r += u'\n';
            if (i + 1 < texte.size() && texte[i + 1] == u'\n')
                ++i;
        } else {
            r += c;
        }
    }
    return r;
}

static bool Est_Saut(QChar c)
{
    return c == u'\n' || c == QChar::ParagraphSeparator || c == QChar::LineSeparator;
}

int Position_Vers_CRLF(const QString& qt, int pos)
{
    if (pos < 0)
        return 0;
    const int fin = std::min<int>(pos, int(qt.size()));
    int r = 0;
    for (int i = 0; i < fin; ++i)
        r += Est_Saut(qt[i]) ? 2 : 1;
    return r;
}

int Position_Depuis_CRLF(const QString& qt, int pos)
{
    if (pos <= 0)
        return 0;
    int compte = 0;
    for (int i = 0; i < qt.size(); ++i) {
        const int largeur = Est_Saut(qt[i]) ? 2 : 1;
        if (compte + largeur > pos)
            return i;
        compte += largeur;
    }
    return int(qt.size());
}

QString Texte_Controle(const QObject* c)
{
    if (auto* e = qobject_cast<const QLineEdit*>(c))
        return e->text();
    if (auto* m = qobject_cast<const QPlainTextEdit*>(c))
        return Texte_Vers_CRLF(m->toPlainText());
    if (auto* t = qobject_cast<const QTextEdit*>(c))
        return Texte_Vers_CRLF(t->toPlainText());
    if (auto* b = qobject_cast<const QComboBox*>(c))
        return b->currentText();
    return QString();
}

bool Ecrit_Texte_Controle(QObject* c, const QString& texte)
{
    if (auto* e = qobject_cast<QLineEdit*>(c)) {
        e->setText(texte);
        return true;
    }
    if (auto* m = qobject_cast<QPlainTextEdit*>(c)) {
        m->setPlainText(Texte_Depuis_CRLF(texte));
        return true;
    }
    if (auto* t = qobject_cast<QTextEdit*>(c)) {
        t->setPlainText(Texte_Depuis_CRLF(texte));
        return true;
    }
    if (auto* b = qobject_cast<QComboBox*>(c)) {
        b->setEditText(texte);
        return true;
    }
    return false;
}
