// Rich text (RTF) read into and written from a QTextDocument, the subset a
// word processor's plain documents use: text and paragraphs, line breaks,
// tabs, characters by code page (\ansicpg, default 1252) and by Unicode
// (\uN with \ucN), font, colour, size, bold, italic, underline, strike,
// alignment and indents. Groups of other destinations ({\*...}, pictures,
// \info, \stylesheet, headers) and unknown control words are skipped.
// The writer writes that subset in 7-bit text.
#pragma once
#include <QByteArray>

class QTextDocument;

namespace plat {

// The data is RTF: it starts with "{\rtf".
bool IsRtf(const QByteArray& data);
// Replaces the document's content; false for data that is not well-formed
// RTF (unbalanced braces, groups nested deeper than 1000), the document
// then left empty.
bool ReadRtf(const QByteArray& data, QTextDocument& document);
QByteArray WriteRtf(const QTextDocument& document);

} // namespace plat
