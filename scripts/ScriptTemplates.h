#pragma once
// The twelve pages of the Script Editor's catalogue: each a plain function of its page's fields
// giving the complete page text (CR LF lines, no final line break). Fields hold what the user
// typed; the field structs start with the window's designed defaults. Widget-free.

#include "core/Preferences.h"

#include <QList>
#include <QString>
#include <array>
#include <optional>

namespace quirnel {

// A built page, or why none could be built (a message for the user; the text is then empty).
struct ScriptPage {
    QString text;
    QString error;
    bool ok() const { return error.isEmpty(); }
};

// An address box: typed text gets "http://" in front; a name picked from disk is relative and
// is written as it stands (already percent-encoded by fileNameUrl).
struct PageAddress {
    QString text;
    bool picked = false;
};

// The pauses that a page converts (the Text Scroller's pause between lines, the seconds before
// Auto Jump or Auto Scroll) as whole milliseconds: a decimal number of milliseconds, or of seconds
// times 1000, rounded; nothing for text that is no number or lies beyond what a timer takes.
std::optional<qint64> wholeMilliseconds(const QString& text);
std::optional<qint64> secondsAsMilliseconds(const QString& text);

// Page 0.
struct AutoJumpFields {
    PageAddress url;
    QString seconds = QStringLiteral("0");
};

// Page 1.
struct BrowserOutcome {
    enum Action { DisplayText, DisplayAlert, GotoUrl, DoNothing };
    Action action = DisplayText;
    QString text;
    PageAddress url;
};
struct BrowserCheckFields {
    bool netscape = false;
    QString netscapeVersion = QStringLiteral(">=  \"2.0\"");
    bool ie = false;
    QString ieVersion = QStringLiteral(">=  \"2.0\"");
    BrowserOutcome ok{BrowserOutcome::DisplayText, QStringLiteral("Entrance OK, your browser meets requirements"), {}};
    BrowserOutcome notOk{BrowserOutcome::DisplayText,
                         QStringLiteral("Entrance failed, your browser doesn't meets requirements"), {}};
};

// Page 2.
struct ComboEntry {
    QString name, url;
};
struct ComboFields {
    QList<ComboEntry> entries;
    QString caption = QStringLiteral("GoTo");
};

// Page 3: the date arrangement, 0 "Day" to 7 "Day : Date : Month : Year".
struct DateFields {
    int format = 0;
};

// Page 4.
struct AudioFields {
    QString file;
};

// Page 5.
struct TextScrollerFields {
    std::array<QString, 6> lines{QStringLiteral("This is the first line of text. ")};
    QString delay = QStringLiteral("100");
    QString pause = QStringLiteral("1000");
    QString length = QStringLiteral("40");
};

// Page 6: features in the order toolbar, location, resizable, status, scrollbars, menubar.
struct NewWindowFields {
    PageAddress url;
    QString width = QStringLiteral("150"), height = QStringLiteral("400");
    QString left = QStringLiteral("10"), top = QStringLiteral("10");
    std::array<bool, 6> features{};
};

// Page 8.
struct RevisedDateFields {
    bool withTime = true;
    QString at = QStringLiteral("Last revised at");
    QString on = QStringLiteral("on");
    QString using_ = QStringLiteral("using Quirnel");
};

// Page 9.
struct SearchEngine {
    const char* caption;  // the check box
    const char* name;     // as the page lists it
    const char* home;
    const char* search;   // holds "hunt" once, where the query goes
};
const std::array<SearchEngine, 9>& searchEngines();
struct SearchFields {
    std::array<bool, 9> engines{};
    bool newWindow = true;
};

// Page 10: the slider from 1 (slow) to 20 (fast).
struct AutoScrollFields {
    int speed = 1;
    QString seconds = QStringLiteral("2");
};
int autoScrollInterval(int speed);

// Page 11.
struct StatusTextFields {
    bool flash = false;
    std::array<QString, 6> messages{QStringLiteral("This is the first line of text. ")};
    QString writeDelay = QStringLiteral("100");
    QString flashDelay = QStringLiteral("1000");
};

ScriptPage autoJumpPage(const AutoJumpFields& f, const TagCaseOptions& o);
ScriptPage browserCheckPage(const BrowserCheckFields& f, const TagCaseOptions& o);
ScriptPage comboPage(const ComboFields& f, const TagCaseOptions& o);
ScriptPage datePage(const DateFields& f, const TagCaseOptions& o);
ScriptPage audioPage(const AudioFields& f, const TagCaseOptions& o);
ScriptPage textScrollerPage(const TextScrollerFields& f, const TagCaseOptions& o);
ScriptPage newWindowPage(const NewWindowFields& f, const TagCaseOptions& o);
ScriptPage timePage(const TagCaseOptions& o);
ScriptPage revisedDatePage(const RevisedDateFields& f, const TagCaseOptions& o);
ScriptPage searchPage(const SearchFields& f, const TagCaseOptions& o);
ScriptPage autoScrollPage(const AutoScrollFields& f, const TagCaseOptions& o);
ScriptPage statusTextPage(const StatusTextFields& f, const TagCaseOptions& o);

// Every page's fields; scriptPage builds the page with the given number (0 to 11).
struct ScriptFields {
    AutoJumpFields autoJump;
    BrowserCheckFields browserCheck;
    ComboFields combo;
    DateFields date;
    AudioFields audio;
    TextScrollerFields textScroller;
    NewWindowFields newWindow;
    RevisedDateFields revisedDate;
    SearchFields search;
    AutoScrollFields autoScroll;
    StatusTextFields statusText;
};
constexpr int kScriptPageCount = 12;
ScriptPage scriptPage(int page, const ScriptFields& f, const TagCaseOptions& o);

}  // namespace quirnel
