#pragma once
// Realistic HTML for benchmarks and tests, the same for the same size and seed.

#include <QByteArray>

namespace quirnel {

// Exactly `bytes` bytes of HTML: a DOCTYPE, nested tags with quoted, unquoted and comma-listed
// attribute values, comments (some nested), inline scripts with comparisons, non-ASCII UTF-8
// text, CR LF and LF lines and, from 1 MB on, one minified line of at least 200 KB. The text is
// cut at `bytes`, never inside a UTF-8 sequence (a cut sequence is padded with blanks).
QByteArray generateSampleHtml(qsizetype bytes, quint32 seed = 1);

}  // namespace quirnel
