/*
 * Finds the words of an HTML text worth spell checking, and keeps word lists in line-based files.
 * checkableWords() walks the text once, trying markup, blanks, character references and letters in
 * that order. The markup and reference helpers return the index past their construct, or the index
 * they were given when there is none, which tells the loop whether to jump. Words wait in a list
 * for their run of non-blank text and are dropped if the run turns out to be an address. Appending
 * to a dictionary first makes sure that the file exists.
 */
#include "platform/SpellWords.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace quirnel {

namespace {

// Index just past the first `what` at or after `from` (case-insensitive), or the text's end.
qsizetype pastNext(QStringView text, qsizetype from, QStringView what)
{
    const qsizetype at = text.indexOf(what, from, Qt::CaseInsensitive);
    return at < 0 ? text.size() : at + what.size();
}

// Index past the '>' that closes the tag opened at `i`; quoted attribute values may hold '>'.
qsizetype tagEnd(QStringView text, qsizetype i)
{
    QChar quote;
    QChar lastNonSpace;
    for (qsizetype j = i + 1; j < text.size(); ++j) {
        const QChar c = text[j];
        if (!quote.isNull()) {
            if (c == quote) {
                quote = QChar();
                lastNonSpace = c;
            }
        } else if (c == u'>') {
            return j + 1;
        } else if ((c == u'"' || c == u'\'') && lastNonSpace == u'=') {
            // A quote opens a value only straight after "=", blanks aside, so a stray apostrophe
            // in a tag does not hide its ">". In <a title="x>y"> the first ">" is inside the value
            // and is passed over.
            quote = c;
        } else if (!c.isSpace()) {
            lastNonSpace = c;
        }
    }
    return text.size();
}

// Index past the markup construct that starts at `i`, or `i` when none starts there. The
// contents of script and style elements count as part of their start tag.
qsizetype markupEnd(QStringView text, qsizetype i)
{
    if (text[i] != u'<' || i + 1 >= text.size())
        return i;
    const QChar next = text[i + 1];
    const QStringView rest = text.mid(i);
    // Comments must be tested before the general "<!" case, which would stop at the first ">"
    // inside them.
    if (rest.startsWith(u"<!--"))
        return pastNext(text, i + 4, u"-->");
    if (next == u'!')
        return pastNext(text, i + 2, u">");
    if (next == u'?')
        return pastNext(text, i + 2, u"?>");
    if (next == u'%')
        return pastNext(text, i + 2, u"%>");
    if (next == u'/' && i + 2 < text.size() && text[i + 2].isLetter())
        return tagEnd(text, i);
    // A "<" followed by neither a letter nor one of the marks above is plain text, as in "a < b".
    if (!next.isLetter())
        return i;
    const qsizetype end = tagEnd(text, i);
    qsizetype nameEnd = i + 1;
    while (nameEnd < text.size() && text[nameEnd].isLetterOrNumber())
        ++nameEnd;
    const QStringView name = text.mid(i + 1, nameEnd - i - 1);
    for (QStringView raw : {QStringView(u"script"), QStringView(u"style")}) {
        if (name.compare(raw, Qt::CaseInsensitive) == 0) {
            // Stops at the start of the closing tag, which the next call then skips as an ordinary
            // tag. Without a closing tag the rest of the text is skipped.
            const qsizetype close = text.indexOf(QStringLiteral("</") + raw.toString(), end, Qt::CaseInsensitive);
            return close < 0 ? text.size() : close;
        }
    }
    return end;
}

// Index past the character reference starting at `i` ("&name;", "&#123;", "&#x1F;"), or `i`.
qsizetype entityEnd(QStringView text, qsizetype i)
{
    const qsizetype n = text.size();
    if (text[i] != u'&')
        return i;
    qsizetype j = i + 1;
    if (j < n && text[j] == u'#') {
        ++j;
        const bool hex = j < n && (text[j] == u'x' || text[j] == u'X');
        if (hex)
            ++j;
        const qsizetype digits = j;
        auto isDigit = [hex](QChar c) {
            return hex ? QStringView(u"0123456789abcdefABCDEF").contains(c) : (c >= u'0' && c <= u'9');
        };
        while (j < n && isDigit(text[j]))
            ++j;
        if (j == digits)
            return i;
    } else {
        if (j >= n || !text[j].isLetter())
            return i;
        while (j < n && text[j].isLetterOrNumber())
            ++j;
    }
    // The semicolon is required, so in "AT&T " the "&" is ordinary text and both sides are seen as
    // words.
    return j < n && text[j] == u';' ? j + 1 : i;
}

// True when the character reference [from, to) stands for a letter (&eacute;, &#233;), which
// makes it part of the word it touches; spaces and punctuation (&nbsp;, &amp;) do not.
bool entityIsLetter(QStringView text, qsizetype from, qsizetype to)
{
    // Drops the "&" and the ";": the 8 characters of "&eacute;" leave the 6 of "eacute".
    const QStringView name = text.mid(from + 1, to - from - 2);
    if (name.startsWith(u'#')) {
        const bool hex = name.size() > 1 && (name[1] == u'x' || name[1] == u'X');
        bool ok = false;
        const uint code = name.mid(hex ? 2 : 1).toUInt(&ok, hex ? 16 : 10);
        // A number too large for uint fails to parse and counts as no letter.
        return ok && QChar::isLetter(char32_t(code));
    }
    static const QStringView letterSuffixes[] = {u"acute", u"grave", u"circ", u"uml", u"tilde",
                                                 u"ring", u"cedil", u"slash", u"lig", u"caron"};
    for (QStringView suffix : letterSuffixes) {
        // One or two base letters must precede the suffix: "eacute" and "aelig" pass, while a bare
        // "acute" or "uml" names a mark on its own and does not.
        if (name.size() > suffix.size() && name.size() <= suffix.size() + 2 && name.endsWith(suffix))
            return true;
    }
    for (QStringView letter : {QStringView(u"szlig"), QStringView(u"eth"), QStringView(u"thorn")}) {
        if (name.compare(letter, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// Index past the word starting at the letter at `i`; an apostrophe between letters belongs to it.
qsizetype wordEnd(QStringView text, qsizetype i)
{
    qsizetype j = i;
    while (j < text.size()) {
        const QChar c = text[j];
        // An apostrophe needs a letter on both sides: "don't" is one word, while the one ending
        // "dogs'" stays outside.
        if (c.isLetter() || c.isMark())
            ++j;
        else if ((c == u'\'' || c == u'\u2019') && j > i && j + 1 < text.size() && text[j + 1].isLetter())
            ++j;
        else
            break;
    }
    return j;
}

bool gluesToWord(QChar c)
{
    return c.isLetterOrNumber() || c.isMark() || c == u'_';
}

bool isAddress(QStringView chunk)
{
    return chunk.contains(u"://") || chunk.contains(u'@') || chunk.startsWith(u"www.", Qt::CaseInsensitive);
}

}  // namespace

QList<SpellWord> checkableWords(QStringView text)
{
    QList<SpellWord> words;
    const qsizetype n = text.size();
    // Words of the current run of non-blank text; dropped when the run is an address.
    qsizetype chunkStart = -1;
    QList<SpellWord> chunkWords;
    // Where the latest letter reference ended; a word that starts exactly there is the rest of a
    // longer word.
    qsizetype letterEntityEnd = -1;
    // Ends the current run at a blank, at markup or at the end of the text. The address test needs
    // the whole run, so its words cannot be added to the result earlier.
    auto flush = [&](qsizetype end) {
        if (chunkStart >= 0 && !isAddress(text.mid(chunkStart, end - chunkStart)))
            words += chunkWords;
        chunkStart = -1;
        chunkWords.clear();
    };
    qsizetype i = 0;
    while (i < n) {
        const QChar c = text[i];
        // Markup also ends a run, so "fo<b>o</b>" gives two words, "fo" and "o".
        if (const qsizetype end = markupEnd(text, i); end > i) {
            flush(i);
            i = end;
            continue;
        }
        if (c.isSpace()) {
            flush(i);
            ++i;
            continue;
        }
        if (chunkStart < 0)
            chunkStart = i;
        if (const qsizetype end = entityEnd(text, i); end > i) {
            if (entityIsLetter(text, i, end))
                letterEntityEnd = end;
            i = end;
            continue;
        }
        if (c.isLetter()) {
            const qsizetype end = wordEnd(text, i);
            const qsizetype entityAfter = end < n ? entityEnd(text, end) : end;
            // In "caf&eacute;s" the word "caf" ends at 3, where a letter reference starts, and "s"
            // starts at 11, where it ends; both are left out, since neither is a whole word.
            const bool gluedBefore = i > 0 && (gluesToWord(text[i - 1]) || letterEntityEnd == i);
            const bool gluedAfter = end < n && (gluesToWord(text[end]) ||
                                                (entityAfter > end && entityIsLetter(text, end, entityAfter)));
            if (!gluedBefore && !gluedAfter)
                chunkWords.append({i, end - i});
            // Moves past the word even when it was left out, so its tail is not taken for a new
            // word.
            i = end;
            continue;
        }
        ++i;
    }
    flush(n);
    return words;
}

QStringList readDictionaryFile(const QString& path)
{
    QFile f(path);
    QStringList entries;
    // A file that cannot be opened gives an empty list, with no sign of the error.
    if (!f.open(QIODevice::ReadOnly))
        return entries;
    const QString all = QString::fromUtf8(f.readAll());
    for (QStringView line : QStringView(all).split(u'\n')) {
        // Trimming also takes off the CR of CR LF line ends.
        line = line.trimmed();
        if (!line.isEmpty())
            entries.append(line.toString());
    }
    return entries;
}

bool ensureDictionaryFile(const QString& path, QString* error)
{
    if (QFileInfo::exists(path))
        return true;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // NewOnly refuses a file that already exists, so one created since the check above is not
    // emptied; the check below then still reports success.
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        if (error)
            *error = f.errorString();
        return QFileInfo::exists(path);
    }
    return true;
}

bool appendDictionaryLine(const QString& path, const QString& line, QString* error)
{
    if (!ensureDictionaryFile(path, error))
        return false;
    QFile f(path);
    // ReadWrite keeps the contents and allows the last byte to be read.
    if (!f.open(QIODevice::ReadWrite)) {
        if (error)
            *error = f.errorString();
        return false;
    }
    QByteArray bytes;
    // A last line without a line end gets one first, so adding "bar" to "foo" gives two lines, not
    // "foobar".
    if (f.size() > 0) {
        f.seek(f.size() - 1);
        if (f.read(1) != "\n")
            bytes += '\n';
    }
    bytes += line.toUtf8() + '\n';
    f.seek(f.size());
    // The write is buffered, so flushing here brings out a failure while it can still be reported.
    if (f.write(bytes) != bytes.size() || !f.flush()) {
        if (error)
            *error = f.errorString();
        return false;
    }
    return true;
}

QString correctionLine(const QString& word, const QString& replacement)
{
    return word + u'\t' + replacement;
}

QHash<QString, QString> parseCorrections(const QStringList& lines)
{
    QHash<QString, QString> pairs;
    for (const QString& line : lines) {
        const qsizetype tab = line.indexOf(u'\t');
        // Splits at the first tab and skips lines with an empty word or an empty replacement; any
        // further tab stays in the replacement.
        if (tab > 0 && tab + 1 < line.size())
            pairs.insert(line.left(tab), line.mid(tab + 1));
    }
    return pairs;
}

}  // namespace quirnel
