#include "platform/RtfReader.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace quirnel {

namespace {

constexpr int kSlotCount = 5;        // colours the editor shows by slot
constexpr std::size_t kMaxSavedGroups = 4096;  // deeper groups are counted, their state not saved

enum class Destination : unsigned char { Body, FontTable, ColourTable };

struct GroupState {
    int slot;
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
    Reader(QByteArrayView rtf, bool dropFinalPar)
        : p_(rtf.data()), end_(rtf.data() + rtf.size()), dropFinalPar_(dropFinalPar)
    {
        // Every output byte takes at least one input byte (\par: four for two).
        result_.text.resize(rtf.size());
        result_.slotBytes.resize(rtf.size());
        text_ = result_.text.data();
        slots_ = result_.slotBytes.data();
    }

    RichText read()
    {
        while (p_ < end_) {
            if (destination_ == Destination::Body && !kStops[static_cast<unsigned char>(*p_)]) {
                const char* run = p_;
                while (p_ < end_ && !kStops[static_cast<unsigned char>(*p_)])
                    ++p_;
                std::memcpy(text_ + size_, run, size_t(p_ - run));
                std::memset(slots_ + size_, slot_, size_t(p_ - run));
                size_ += p_ - run;
                continue;
            }
            const char c = *p_++;
            if (c == '{') {
                openGroup();
            } else if (c == '}') {
                if (closeGroup())
                    break;
            } else if (c == '\\') {
                controlSequence();
            } else if (c != '\r' && c != '\n') {  // literal line ends are not text
                put(c);
            }
        }
        result_.text.resize(size_);
        result_.slotBytes.resize(size_);
        return std::move(result_);
    }

private:
    void openGroup()
    {
        if (groups_.size() < kMaxSavedGroups)
            groups_.push_back({slot_, destination_});
        else
            ++unsavedGroups_;
    }

    // Returns true when the document's outermost group has closed.
    bool closeGroup()
    {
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
                result_.colours.append(qint64(red_) | (qint64(green_) << 8) | (qint64(blue_) << 16));
                red_ = green_ = blue_ = 0;
            }
            break;
        }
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
        if (p_ + 1 < end_ && *p_ == '-' && isDigit(p_[1])) {
            negative = true;
            ++p_;
        }
        bool hasParam = false;
        qint64 param = 0;
        while (p_ < end_ && isDigit(*p_)) {
            hasParam = true;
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
            destination_ = Destination::FontTable;
        } else if (name == "colortbl") {
            destination_ = Destination::ColourTable;
            red_ = green_ = blue_ = 0;
        } else if (destination_ == Destination::ColourTable) {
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
