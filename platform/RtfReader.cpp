/*
 * Turns rich text bytes into plain text and a parallel array of colour slots, in one forward pass.
 * The loop in read() copies plain body runs in bulk and hands braces and backslashes to the group
 * and control word handlers. Those change the slot and destination that later bytes take, and a
 * closing brace puts back what its opening brace saved. Both output buffers are sized once at the
 * start, written through raw pointers at the shared offset size_, and cut to length at the end. A
 * Reader serves a single read, since the result is moved out of it.
 */
#include "platform/RtfReader.h"

#include "platform/MemoryPages.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace quirnel {

namespace {

constexpr int kSlotCount = 5;                  // colours the editor shows by slot
constexpr std::size_t kMaxSavedGroups = 4096;  // deeper groups are counted, their state not saved
constexpr qsizetype kShortRun = 32;            // runs up to this length are copied as one block

enum class Destination : unsigned char { Body, FontTable, ColourTable };

// What a closing brace restores. The font name, the colours and the size carry on across groups.
struct GroupState {
    char slot;
    Destination destination;
};

// Bytes that end a run of plain body text.
constexpr std::array<bool, 256> makeStops()
{
    std::array<bool, 256> t{};
    t['\\'] = t['{'] = t['}'] = t['\r'] = t['\n'] = true;
    return t;
}
constexpr std::array<bool, 256> kStops = makeStops();

// Returns the first stop byte, or end when there is none. Blocks of 16 are loaded only while 16
// bytes remain, so no load passes the end; the table handles the tail.
const char* findStop(const char* p, const char* end)
{
#ifdef __SSE2__
    const __m128i backslash = _mm_set1_epi8('\\'), open = _mm_set1_epi8('{'), close = _mm_set1_epi8('}');
    const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n');
    while (end - p >= 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i hits = _mm_or_si128(
            _mm_or_si128(_mm_cmpeq_epi8(v, backslash), _mm_or_si128(_mm_cmpeq_epi8(v, open), _mm_cmpeq_epi8(v, close))),
            _mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf)));
        // Bit k is set when byte k matched, so the lowest set bit is the first stop: a mask of
        // 0x28 (bits 3 and 5) gives offset 3.
        if (const int bits = _mm_movemask_epi8(hits))
            return p + __builtin_ctz(static_cast<unsigned>(bits));
        p += 16;
    }
#endif
    while (p < end && !kStops[static_cast<unsigned char>(*p)])
        ++p;
    return p;
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

class Reader {
public:
    // Keeps pointers into rtf and copies nothing, so the bytes must outlive the Reader.
    Reader(QByteArrayView rtf, bool dropFinalPar)
        : p_(rtf.data()), end_(rtf.data() + rtf.size()), dropFinalPar_(dropFinalPar)
    {
        // Every output byte takes at least one input byte (\par: four for two); the slack lets
        // short runs be copied as whole blocks.
        result_.text.resize(rtf.size() + kShortRun);
        result_.slotBytes.resize(rtf.size() + kShortRun);
        // These pointers hold because the arrays are not resized again until reading has ended.
        text_ = result_.text.data();
        slots_ = result_.slotBytes.data();
        adviseHugePages(text_, result_.text.size());
        adviseHugePages(slots_, result_.slotBytes.size());
    }

    RichText read()
    {
        while (p_ < end_) {
            // Bulk copying is for the body only; table bytes go one at a time, because put() must
            // see each ";".
            if (destination_ == Destination::Body) {
                const char* run = p_;
                p_ = findStop(p_, end_);
                copyRun(run, p_ - run);
                if (p_ == end_)
                    break;
            }
            // In the body this byte is always a stop, so the put() at the end of the chain serves
            // only the tables.
            const char c = *p_++;
            if (c == '{') {
                openGroup();
            } else if (c == '}') {
                // Input after the outermost closing brace is ignored.
                if (closeGroup())
                    break;
            } else if (c == '\\') {
                if (!colourReset())
                    controlSequence();
            } else if (c != '\r' && c != '\n') {  // literal line ends are not text
                put(c);
            }
        }
        for (QByteArray* bytes : {&result_.text, &result_.slotBytes}) {
            bytes->resize(size_);
            bytes->squeeze();
        }
        return std::move(result_);
    }

private:
    void copyRun(const char* run, qsizetype n)
    {
        // The block copy writes 32 bytes even for a run of 5, yet size_ moves by 5; the surplus is
        // overwritten by later output or cut off at the end. It needs 32 readable bytes in the
        // input, hence the second test, and the slack in the output.
        if (n <= kShortRun && end_ - run >= kShortRun) {
            std::memcpy(text_ + size_, run, kShortRun);
            std::memset(slots_ + size_, slot_, kShortRun);
        } else {
            std::memcpy(text_ + size_, run, size_t(n));
            std::memset(slots_ + size_, slot_, size_t(n));
        }
        size_ += n;
    }

    void openGroup()
    {
        // The limit keeps deeply nested input from growing the vector without bound. A group that
        // is only counted restores nothing when it closes.
        if (groups_.size() < kMaxSavedGroups)
            groups_.push_back({slot_, destination_});
        else
            ++unsavedGroups_;
    }

    // Returns true when the document's outermost group has closed.
    bool closeGroup()
    {
        // The groups that were only counted are the innermost, so they must close before a saved
        // one is popped.
        if (unsavedGroups_ > 0) {
            --unsavedGroups_;
            return false;
        }
        if (groups_.empty())  // a stray closing brace
            return false;
        slot_ = groups_.back().slot;
        destination_ = groups_.back().destination;
        groups_.pop_back();
        if (!groups_.empty())
            return false;
        // Equal offsets mean that no text followed the latest \par. For "ab\par}" both are 4, and
        // dropping CR LF leaves 2.
        if (dropFinalPar_ && lastParEnd_ == size_)
            size_ -= 2;
        return true;
    }

    // A byte of the current destination; escaped bytes are never syntax (";" ends table entries).
    void put(char c, bool escaped = false)
    {
        switch (destination_) {
        case Destination::Body:
            text_[size_] = c;
            slots_[size_] = slot_;
            ++size_;
            break;
        case Destination::FontTable:
            // Only the first font counts. In "{\fonttbl{\f0\fnil Courier New;}}" the control words
            // are consumed elsewhere, so font_ gathers just "Courier New".
            if (fontDone_)
                break;
            if (c == ';' && !escaped) {
                result_.fontName = QString::fromUtf8(font_);
                fontDone_ = true;
            } else {
                font_ += c;
            }
            break;
        case Destination::ColourTable:
            if (c == ';' && !escaped) {
                // Red 255, green 128, blue 0 gives 255 + 128 * 256 = 33023. An empty entry appends
                // 0 and still takes up an index, which keeps later \cf numbers in step.
                result_.colours.append(qint64(red_) | (qint64(green_) << 8) | (qint64(blue_) << 16));
                red_ = green_ = blue_ = 0;
            }
            break;
        }
    }

    // Reads a run of digits (at most seven) at q; returns the end, or nullptr when there is none.
    static const char* number(const char* q, const char* end, int& value)
    {
        const char* const first = q;
        value = 0;
        while (q < end && isDigit(*q) && q - first < 7)
            value = value * 10 + (*q++ - '0');
        // An eighth digit makes the match fail instead of returning part of the number; seven
        // digits always fit an int.
        return q == first || (q < end && isDigit(*q)) ? nullptr : q;
    }

    // The colouring's reset sequence "\plain\f0\fsN\cfK " read in one step (the backslash taken);
    // anything else is left to the general reader.
    bool colourReset()
    {
        static constexpr char kLead[] = "plain\\f0\\fs";
        constexpr qsizetype kLeadSize = sizeof(kLead) - 1;
        // The shortest tail after the lead is 6 bytes: one size digit, "\cf", one slot digit and
        // the blank.
        if (end_ - p_ < kLeadSize + 6 || std::memcmp(p_, kLead, kLeadSize) != 0)
            return false;
        int size = 0, slot = 0;
        const char* q = number(p_ + kLeadSize, end_, size);
        if (!q || end_ - q < 4 || std::memcmp(q, "\\cf", 3) != 0)
            return false;
        q = number(q + 3, end_, slot);
        if (!q || q == end_ || *q != ' ')
            return false;
        // The position moves only after a full match, so on failure controlSequence() starts from
        // the same byte. "plain" must be applied before "cf", as it clears the slot.
        p_ = q + 1;
        apply("plain", false, 0);
        apply("fs", true, size);
        apply("cf", true, slot);
        return true;
    }

    void controlSequence()
    {
        if (p_ == end_)
            return;
        const char c = *p_;
        if (c == '\\' || c == '{' || c == '}') {
            ++p_;
            put(c, true);
        } else if (c == '\'') {
            ++p_;
            // \'41 gives 4 * 16 + 1 = 65, "A". Passing it as escaped keeps \'3b from ending a
            // table entry. Without two hex digits only the \' is dropped, and what follows is read
            // as usual.
            if (end_ - p_ >= 2 && hexValue(p_[0]) >= 0 && hexValue(p_[1]) >= 0) {
                put(static_cast<char>(hexValue(p_[0]) * 16 + hexValue(p_[1])), true);
                p_ += 2;
            }
        } else if (isLetter(c)) {
            controlWord();
        } else {
            ++p_;  // a control symbol of no meaning here
        }
    }

    void controlWord()
    {
        const char* word = p_;
        while (p_ < end_ && isLetter(*p_))
            ++p_;
        const QByteArrayView name(word, p_ - word);
        bool negative = false;
        // A minus sign belongs to the word only when a digit follows; otherwise it stays in the
        // input as text.
        if (p_ + 1 < end_ && *p_ == '-' && isDigit(p_[1])) {
            negative = true;
            ++p_;
        }
        bool hasParam = false;
        qint64 param = 0;
        while (p_ < end_ && isDigit(*p_)) {
            hasParam = true;
            // The cap is applied at each digit, so a parameter of any length cannot overflow.
            param = std::min<qint64>(param * 10 + (*p_ - '0'), 1000000000);
            ++p_;
        }
        if (negative)
            param = -param;
        if (p_ < end_ && *p_ == ' ')  // the delimiting blank belongs to the word
            ++p_;
        apply(name, hasParam, param);
    }

    void apply(QByteArrayView name, bool hasParam, qint64 param)
    {
        if (name == "par") {
            if (destination_ != Destination::Body)
                return;
            text_[size_] = '\r';
            text_[size_ + 1] = '\n';
            slots_[size_] = slots_[size_ + 1] = slot_;
            size_ += 2;
            lastParEnd_ = size_;
        } else if (name == "cf") {
            // A slot must be below 5 and exist in the colours read so far. With three colours \cf2
            // gives 2 and \cf3 gives 0, as does any \cf ahead of the colour table.
            const qint64 limit = std::min<qint64>(kSlotCount, result_.colours.size());
            slot_ = (param >= 0 && param < limit) ? static_cast<char>(param) : 0;
        } else if (name == "plain") {
            slot_ = 0;
        } else if (name == "fs") {
            if (!sizeSeen_ && hasParam && param > 0) {
                result_.sizeField = static_cast<int>(param);
                sizeSeen_ = true;
            }
        } else if (name == "fonttbl") {
            // The destination lasts until the enclosing group closes and closeGroup() brings back
            // the earlier one.
            destination_ = Destination::FontTable;
        } else if (name == "colortbl") {
            destination_ = Destination::ColourTable;
            red_ = green_ = blue_ = 0;
        } else if (destination_ == Destination::ColourTable) {
            // \red300 counts as 255, and a component without a number as 0.
            const int component = static_cast<int>(std::clamp<qint64>(param, 0, 255));
            if (name == "red")
                red_ = component;
            else if (name == "green")
                green_ = component;
            else if (name == "blue")
                blue_ = component;
        }
    }

    const char* p_;
    const char* const end_;
    const bool dropFinalPar_;
    RichText result_;
    char* text_ = nullptr;
    char* slots_ = nullptr;
    qsizetype size_ = 0;
    qsizetype lastParEnd_ = -1;  // text size right after the latest \par
    char slot_ = 0;
    Destination destination_ = Destination::Body;
    std::vector<GroupState> groups_;
    std::size_t unsavedGroups_ = 0;
    QByteArray font_;
    bool fontDone_ = false;
    bool sizeSeen_ = false;
    int red_ = 0, green_ = 0, blue_ = 0;
};

}  // namespace

RichText ReadRtf(QByteArrayView rtf, bool dropFinalPar)
{
    return Reader(rtf, dropFinalPar).read();
}

}  // namespace quirnel
