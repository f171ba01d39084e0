#pragma once
// Reads back the rich text that the colouring writes: plain text with one colour slot per byte,
// the colour table, the font name and the size. Any input gives a result.

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

namespace quirnel {

struct RichText {
    QByteArray text;       // each \par as CR LF
    QByteArray slotBytes;  // the \cf in force for each byte of text (0 when out of range)
    QList<qint64> colours; // colour table entries as colour numbers (red in the low byte)
    QString fontName;      // the first font of the font table
    int sizeField = 16;    // the first positive \fs, in half-points
};

// Reads rich text of the subset the colouring writes; unknown control words are skipped.
// With dropFinalPar the \par that directly precedes the document's closing brace adds no line
// break (a whole document's trailer); a snippet keeps every \par.
RichText ReadRtf(QByteArrayView rtf, bool dropFinalPar);

}  // namespace quirnel
