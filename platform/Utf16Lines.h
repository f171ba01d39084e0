#pragma once
// Where every line of a UTF-8 text starts, counted in UTF-16 units, kept in step with edits.
// Lines end as the editor ends them: at CR LF, a lone CR or a lone LF. A byte that is not part
// of a valid UTF-8 sequence counts as one unit.

#include <QByteArrayView>
#include <QtGlobal>

#include <algorithm>
#include <functional>
#include <vector>

namespace quirnel {

// UTF-16 units of the UTF-8 bytes [p, end), which do not split a character.
qint64 utf16Units(const char* p, const char* end);

class Utf16LineStarts {
public:
    Utf16LineStarts() : starts_{0, 0} {}
    // The starts of the lines of a whole text.
    static Utf16LineStarts of(QByteArrayView text);

    qsizetype lineCount() const { return qsizetype(starts_.size()) - 1; }
    // Where the line starts; line == lineCount() gives the length of the text.
    qint64 start(qsizetype line) const { return starts_[size_t(std::clamp<qsizetype>(line, 0, lineCount()))]; }
    // The line holding the position (the last line for positions at or past the end).
    qsizetype lineAt(qint64 pos) const;

    // After an edit that added linesAdded lines (fewer than zero: removed): every line up to
    // `first` starts where it did, lines from `unchanged` on are old lines moved as a whole, and
    // units(line) gives the length of each line in [first, unchanged). False, and nothing
    // changed, when those lines cannot be the ones this count has.
    bool edited(qsizetype first, qsizetype unchanged, qsizetype linesAdded,
                const std::function<qint64(qsizetype line)>& units);

    bool operator==(const Utf16LineStarts&) const = default;

private:
    std::vector<qint64> starts_;  // one per line, then the length of the text
};

}  // namespace quirnel
