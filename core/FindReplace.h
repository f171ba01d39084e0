#pragma once
// Search and replace over text, shared by the Find & Replace window (one document) and the
// advanced find (open documents and files on disk), and the search state both windows share.
// Positions are indexes into the text (UTF-16 units, a CR LF line break counts two). Widget-free.

#include <QString>
#include <QStringView>

namespace quirnel {

// The process-wide search state.
struct SearchState {
    QString FindText;       // the last search text
    int FindMatchCase = 0;  // 1: Match Case ticked, 0: not
    bool NewSearch = false; // a search was (re)started: the next find starts at the caret itself
    int ReplaceCount = 0;   // single replacements since the last end-of-search message
    QString ReplaceText;    // the advanced find's last replacement text
    QString ReplaceLog;     // the advanced find's log
};

SearchState& searchState();

// First occurrence of `needle` in `text` at or after `from`; -1 when there is none or the needle
// is empty. The search never wraps round to the start.
qint64 findInText(QStringView text, QStringView needle, qint64 from, bool matchCase);

// Where a find starts: one past the caret when it still stands on the hit the last find selected
// (caret == lastCaret and no new search), else at the caret.
qint64 searchStart(qint64 caret, qint64 lastCaret, bool newSearch);

// Replaces every occurrence of `find` in `text` by `replacement`, letter case exact, scanning
// from the start without overlapping occurrences; returns the count. An empty text or search
// text changes nothing.
qint64 ReplaceAllInText(QString& text, QStringView find, QStringView replacement);

// The message that ends a search: "not found !" for 0, else the count of replaced items.
QString searchEndMessage(const QString& findText, qint64 replaced);

}  // namespace quirnel
