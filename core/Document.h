#pragma once
// One open document: where it lives, how its file is encoded, its changed mark and its undo
// history. The text itself lives in the document's editor.

#include "core/TextFile.h"
#include "core/UndoHistory.h"

#include <QHash>
#include <QString>

namespace quirnel {

struct Document {
    QString path = QStringLiteral("Untitled");  // absolute path, or "Untitled"
    TextEncoding encoding = TextEncoding::Utf8;
    LineEndStyle lineEnds = LineEndStyle::Lf;
    OriginalLineBreaks originalBreaks;  // kept only for files with mixed line breaks
    bool changed = false;
    UndoHistory history;
    bool untitled() const { return path == QLatin1String("Untitled"); }
    // Notes the editor text that matches the file, when the file is read or written.
    void noteFileText(const QByteArray& editorText) { fileText_ = fingerprint(editorText); }
    void forgetFileText() { fileText_ = {}; }
    // True when the editor text is not what the file held when last read or written.
    bool differsFromFile(const QByteArray& editorText) const
    {
        return fileText_.size >= 0 && fileText_ != fingerprint(editorText);
    }

    // Size and a fast hash of a text: this runs on every open and save of any size, where a
    // cryptographic digest would cost tens of milliseconds. The hash is seeded afresh for every
    // run of the program, so that no file can be made to look like another.
    struct Fingerprint {
        qsizetype size = -1;  // no file text known
        size_t hash = 0;
        bool operator==(const Fingerprint&) const = default;
    };
    static Fingerprint fingerprint(const QByteArray& text)
    {
        return {text.size(), qHash(QByteArrayView(text), QHashSeed::globalSeed())};
    }

private:
    Fingerprint fileText_;
};

}  // namespace quirnel
