#pragma once
// One open document: where it lives, how its file is encoded, its changed mark and its undo
// history. The text itself lives in the document's editor.

#include "core/TextFile.h"
#include "core/UndoHistory.h"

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
};

}  // namespace quirnel
