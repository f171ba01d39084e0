#pragma once
// One open document: where it lives, how its file is encoded, its changed mark and its undo
// history. The text itself lives in the document's editor.

#include "core/TextFile.h"
#include "core/UndoHistory.h"

#include <QCryptographicHash>
#include <QString>

namespace quirnel {

struct Document {
    QString path = QStringLiteral("Untitled");  // absolute path, or "Untitled"
    TextEncoding encoding = TextEncoding::Utf8;
    LineEndStyle lineEnds = LineEndStyle::Lf;
    OriginalLineBreaks originalBreaks;  // kept only for files with mixed line breaks
    bool changed = false;
    UndoHistory history;
    // A digest of the editor text that matches the file, noted when the file was last read or
    // written; empty while no file text is known.
    QByteArray fileTextDigest;

    bool untitled() const { return path == QLatin1String("Untitled"); }
    void noteFileText(const QByteArray& editorText) { fileTextDigest = digest(editorText); }
    // True when the editor text is not what the file held when last read or written.
    bool differsFromFile(const QByteArray& editorText) const
    {
        return !fileTextDigest.isEmpty() && fileTextDigest != digest(editorText);
    }

private:
    static QByteArray digest(const QByteArray& text)
    {
        return QCryptographicHash::hash(text, QCryptographicHash::Sha256);
    }
};

}  // namespace quirnel
