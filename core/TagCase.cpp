/*
 * Re-cases element and attribute names in markup in place, and loads and saves the options that
 * choose the case. One forward scan finds each "<", steps over declarations and comments, re-cases
 * the names the conversion asks for, and skips attribute values and the content of SCRIPT and
 * STYLE. The helpers pass positions along: each takes an offset and returns where scanning goes
 * on, with n_ as the shared end and as the answer for "not found". Only ASCII letters change and
 * the length stays the same, so offsets remain valid while the text is being edited.
 */
#include "core/TagCase.h"

#include "core/StoredNumber.h"
#include "platform/ProgramName.h"
#include "platform/SettingsStore.h"

#include <cstring>
#include <string_view>

namespace quirnel {

// Returns the literal as it stands for upper case, so callers must pass it in upper case already;
// ApplyAttributeCase expects lower case in the same way.
QString ApplyElementCase(const QString& literal, const TagCaseOptions& options)
{
    return options.ElementsUpperCase ? literal : literal.toLower();
}

QString ApplyAttributeCase(const QString& literal, const TagCaseOptions& options)
{
    return options.AttributesLowerCase ? literal : literal.toUpper();
}

namespace {

inline char16_t unit(QChar c) { return c.unicode(); }
// Going through unsigned char keeps bytes from 0x80 up as 0x80 to 0xFF; a signed char would be
// sign-extended to 0xFF80 and above.
inline char16_t unit(char c) { return static_cast<unsigned char>(c); }

inline bool isSpace(char16_t c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; }
inline bool isLetter(char16_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
inline bool isQuote(char16_t c) { return c == '"' || c == '\''; }
inline char16_t asciiLower(char16_t c) { return (c >= 'A' && c <= 'Z') ? c + 32 : c; }

// One pass over the text. Reads through s_; the first re-cased letter detaches the buffer
// (so an unchanged text is never copied) and later reads see the same data.
template <typename Str, typename Ch>
class TagCaseScanner {
public:
    // constData does not detach, so a shared text stays shared until recase makes its first
    // change.
    TagCaseScanner(Str& text, TagCaseConversion which, const TagCaseOptions& options)
        : text_(text), s_(text.constData()), n_(text.size()),
          elements_(which != TagCaseConversion::Attributes), commentTags_(which == TagCaseConversion::Elements),
          attributes_(which != TagCaseConversion::Elements),
          elementsUpper_(options.ElementsUpperCase), attributesUpper_(!options.AttributesLowerCase)
    {
    }

    bool run()
    {
        scan(0, false);
        // w_ is set at the first changed letter, so the result is true only if the text was
        // altered.
        return w_ != nullptr;
    }

private:
    // The tags from i up to n_. Inside a comment there is no SCRIPT or STYLE content.
    void scan(qsizetype i, bool inComment)
    {
        while ((i = find(u'<', i)) < n_) {
            if (i + 1 >= n_)
                break;
            const char16_t next = at(i + 1);
            if (next == '!') {
                // The element conversion re-cases the tags of commented-out markup too.
                if (commentTags_ && !inComment && isCommentStart(i)) {
                    const qsizetype end = n_;
                    // Narrowing n_ to the comment's end keeps an unfinished tag or open quote
                    // inside the comment from running on into the markup after it. The old end
                    // must be back before skipDeclaration looks for the "-->". Since the inner
                    // scan passes inComment, the recursion goes one level deep.
                    n_ = commentClose(i);
                    scan(i + 4, true);
                    n_ = end;
                }
                i = skipDeclaration(i);
                continue;
            }
            const bool closing = next == '/';
            const qsizetype nameStart = closing ? i + 2 : i + 1;
            if (nameStart >= n_ || !isLetter(at(nameStart))) {
                ++i;  // a "<" in text
                continue;
            }
            qsizetype nameEnd = nameStart;
            while (nameEnd < n_ && !endsName(at(nameEnd)))
                ++nameEnd;
            if (elements_)
                recase(nameStart, nameEnd, elementsUpper_);
            i = skipAttributes(nameEnd);
            if (!closing && !inComment) {
                // Raw content may hold "<" in strings or operators, so scanning resumes at the
                // matching end tag, whose own name is then re-cased by the next round. Without an
                // end tag the rest of the text is left alone.
                if (nameIs(nameStart, nameEnd, "script"))
                    i = findEndTag(i, "script");
                else if (nameIs(nameStart, nameEnd, "style"))
                    i = findEndTag(i, "style");
            }
        }
    }

    char16_t at(qsizetype i) const { return unit(s_[i]); }

    static bool endsName(char16_t c) { return isSpace(c) || c == '/' || c == '>'; }
    static bool endsAttributeName(char16_t c) { return endsName(c) || c == '=' || isQuote(c); }

    qsizetype find(char16_t c, qsizetype from) const
    {
        if constexpr (sizeof(Ch) == 1) {
            // Without this test a start beyond the end would turn into a huge unsigned length for
            // memchr.
            if (from >= n_)
                return n_;
            const void* p = std::memchr(s_ + from, c, size_t(n_ - from));
            return p ? static_cast<const Ch*>(p) - s_ : n_;
        } else {
            while (from < n_ && at(from) != c)
                ++from;
            return from;
        }
    }

    bool isCommentStart(qsizetype i) const { return i + 3 < n_ && at(i + 2) == '-' && at(i + 3) == '-'; }

    // The "--" of the "-->" that ends the comment starting at i, or the end of the text.
    qsizetype commentClose(qsizetype i) const
    {
        for (qsizetype p = i + 4; (p = find(u'>', p)) < n_; ++p)
            if (p - 2 >= i + 4 && at(p - 1) == '-' && at(p - 2) == '-')
                return p - 2;
        return n_;
    }

    // "<!-- ... -->" or another "<!" declaration up to its ">"; returns the position after it.
    qsizetype skipDeclaration(qsizetype i) const
    {
        if (isCommentStart(i)) {
            const qsizetype close = commentClose(i);
            return close < n_ ? close + 3 : n_;
        }
        const qsizetype end = find(u'>', i + 2);
        return end < n_ ? end + 1 : n_;
    }

    // From after the element name to after the tag's ">"; re-cases attribute names on the way.
    qsizetype skipAttributes(qsizetype p)
    {
        for (;;) {
            while (p < n_ && (isSpace(at(p)) || at(p) == '/'))
                ++p;
            if (p >= n_)
                return n_;
            if (at(p) == '>')
                return p + 1;
            if (isQuote(at(p))) {  // stray quoted text: left alone like a value
                p = skipValue(p);
                continue;
            }
            // The name can be empty here only if the character is "=", which the code below
            // consumes, so each round of the loop moves forward.
            const qsizetype nameStart = p;
            while (p < n_ && !endsAttributeName(at(p)))
                ++p;
            if (attributes_)
                recase(nameStart, p, attributesUpper_);
            // Looks past blanks with a separate position, so that "a = b" is read as name and
            // value, while in "a b" p stays at the end of "a" and "b" becomes the next attribute.
            qsizetype q = p;
            while (q < n_ && isSpace(at(q)))
                ++q;
            if (q < n_ && at(q) == '=') {
                p = q + 1;
                while (p < n_ && isSpace(at(p)))
                    ++p;
                p = skipValue(p);
            }
        }
    }

    // A quoted value up to after its closing quote, or an unquoted one up to a blank or ">".
    qsizetype skipValue(qsizetype p) const
    {
        if (p >= n_)
            return n_;
        if (isQuote(at(p))) {
            // A ">" inside quotes does not end the tag. If the quote is never closed, the scan
            // ends here and the rest stays unchanged.
            const qsizetype end = find(at(p), p + 1);
            return end < n_ ? end + 1 : n_;
        }
        // A "/" belongs to an unquoted value, so "href=a/b" is skipped whole.
        while (p < n_ && !isSpace(at(p)) && at(p) != '>')
            ++p;
        return p;
    }

    bool nameIs(qsizetype b, qsizetype e, std::string_view name) const
    {
        if (e - b != qsizetype(name.size()))
            return false;
        for (qsizetype k = 0; k < e - b; ++k)
            if (asciiLower(at(b + k)) != char16_t(name[size_t(k)]))
                return false;
        return true;
    }

    // The "<" of the first "</name" that ends the raw content starting at p, or the end.
    qsizetype findEndTag(qsizetype p, std::string_view name) const
    {
        const qsizetype len = qsizetype(name.size());
        for (; (p = find(u'<', p)) < n_; ++p) {
            const qsizetype b = p + 2, e = b + len;
            // The length test comes first because it keeps the reads that follow in bounds. The
            // character after the name must end it, so "</scripts>" does not close a SCRIPT.
            if (e <= n_ && at(p + 1) == '/' && nameIs(b, e, name) && (e == n_ || endsName(at(e))))
                return p;
        }
        return n_;
    }

    void recase(qsizetype b, qsizetype e, bool upper)
    {
        for (qsizetype k = b; k < e; ++k) {
            const char16_t c = at(k);
            char16_t to = c;
            if (upper && c >= 'a' && c <= 'z')
                to = c - 32;
            else if (!upper && c >= 'A' && c <= 'Z')
                to = c + 32;
            if (to == c)
                continue;
            if (!w_) {
                w_ = text_.data();  // detaches once
                // Detaching may move the data to a new buffer, so reads must switch to it or they
                // would miss the letters already changed.
                s_ = w_;
            }
            w_[k] = Ch(to);
        }
    }

    Str& text_;
    const Ch* s_;
    qsizetype n_;  // where the scan stops: the text's end, or a comment's while inside it
    const bool elements_, commentTags_, attributes_, elementsUpper_, attributesUpper_;
    Ch* w_ = nullptr;
};

const QString kConfig = QStringLiteral("Config");
const QString kTagInfo1 = QStringLiteral("TagInfo1");
const QString kTagInfo2 = QStringLiteral("TagInfo2");

// Accepts just the two words in any letter case; all other text, "1" included, gives the fallback.
bool readFlag(const QString& key, bool missing)
{
    const QString v = SettingsStore::GetSetting(settingsApp(), kConfig, key);
    if (v.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (v.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    return missing;
}

}  // namespace

bool ConvertTagCase(QString& text, TagCaseConversion which, const TagCaseOptions& options)
{
    return TagCaseScanner<QString, QChar>(text, which, options).run();
}

bool ConvertTagCase(QByteArray& utf8Text, TagCaseConversion which, const TagCaseOptions& options)
{
    return TagCaseScanner<QByteArray, char>(utf8Text, which, options).run();
}

TagCaseOptions loadTagCaseOptions()
{
    TagCaseOptions o;
    o.ElementsUpperCase = readFlag(kTagInfo1, true);
    // "TagInfo2" holds the opposite of the field: "True" means upper-case attributes.
    // writeTagCaseOptions inverts it again, and both sides must change together. With nothing
    // stored, elements are upper case and attributes lower case.
    o.AttributesLowerCase = !readFlag(kTagInfo2, false);
    return o;
}

void saveTagCaseOptions(const TagCaseOptions& options)
{
    writeTagCaseOptions(options, [](const QString& key, const QString& value) {
        SettingsStore::SaveSetting(settingsApp(), kConfig, key, value);
    });
}

void writeTagCaseOptions(const TagCaseOptions& options, const ConfigWriter& write)
{
    write(kTagInfo1, flagText(options.ElementsUpperCase));
    write(kTagInfo2, flagText(!options.AttributesLowerCase));
}

}  // namespace quirnel
