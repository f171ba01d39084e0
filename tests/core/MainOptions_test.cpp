/*
 * Checks how stored text becomes the main window's options, and how the clock and date captions
 * are written. Most option tests pass a map of stored strings through readFrom, which hands
 * readMainWindowOptions a lookup function and a fixed screen size, so neither the real settings
 * nor the real screen matters. Missing or unusable values fall back to defaults, and the tests pin
 * down both the defaults and the point at which a value counts as unusable. The rest call the
 * parsing and formatting functions directly.
 */
#include "core/MainOptions.h"

#include <QMap>
#include <gtest/gtest.h>

using namespace quirnel;

namespace {
// Fixed sizes make the expected values plain arithmetic: the default window is 500 smaller each
// way, 18700 by 13900.
constexpr double kScreenW = 19200, kScreenH = 14400;

MainWindowOptions readFrom(const QMap<QString, QString>& stored)
{
    return readMainWindowOptions(
        [&](const QString& key) -> std::optional<QString> {
            auto it = stored.find(key);
            // A missing key gives an empty optional, which is different from a key stored with an
            // empty text. The font name case below depends on that difference.
            return it == stored.end() ? std::nullopt : std::optional<QString>(*it);
        },
        kScreenW, kScreenH);
}
}  // namespace

TEST(MainOptions, EmptyStoreGivesTheDefaults)
{
    const MainWindowOptions o = readFrom({});
    EXPECT_EQ(o.colors.CommentColor, "8421504");
    EXPECT_EQ(o.colors.AttributeColor, "2231735");
    EXPECT_EQ(o.colors.ElementColor, "16711680");
    EXPECT_EQ(o.colors.ValueColor, "32768");
    EXPECT_EQ(o.colors.TextColor, "0");
    EXPECT_EQ(o.colors.BackgroundColor, "16777215");
    EXPECT_TRUE(o.tagCase.ElementsUpperCase);
    EXPECT_TRUE(o.tagCase.AttributesLowerCase);
    // The menu check marks have to agree with the options they stand for: item 1 with upper-case
    // elements, and item 5 rather than item 4 with lower-case attributes.
    EXPECT_TRUE(o.tagItemChecked[1]);
    EXPECT_FALSE(o.tagItemChecked[4]);
    EXPECT_TRUE(o.tagItemChecked[5]);
    EXPECT_TRUE(o.wordWrap);
    EXPECT_EQ(o.EditorFontName, "MS Sans Serif");
    EXPECT_EQ(o.EditorFontSize, "8");
    EXPECT_FALSE(o.userFontChecked);
    EXPECT_EQ(o.winState, 2);
    EXPECT_TRUE(o.storeWinState);
    EXPECT_EQ(o.width, kScreenW - 500);
    EXPECT_EQ(o.height, kScreenH - 500);
    EXPECT_EQ(o.colorMode, ColorMode::Full);
    EXPECT_TRUE(o.colorItemChecked[2]);
}

TEST(MainOptions, StoredValues)
{
    struct Case {
        const char* name;
        QMap<QString, QString> stored;
        // Each case brings its own check, so it looks only at the options that its stored values
        // affect.
        std::function<void(const MainWindowOptions&)> check;
    };
    // Two results here are worked out from the screen: a top of 99999 with a height of 4000
    // becomes 14400 - 4000 = 10400, and a left of -300 becomes 0.
    const std::vector<Case> cases = {
        {"minimised state opens maximised", {{"frmEditorWinState", "1"}},
         [](const MainWindowOptions& o) { EXPECT_EQ(o.winState, 2); EXPECT_FALSE(o.storeWinState); }},
        {"normal state keeps its place", {{"frmEditorWinState", "0"}, {"frmEditorTop", "100"}, {"frmEditorLeft", "200"},
                                          {"frmEditorWidth", "9000"}, {"frmEditorHeight", "7000"}},
         [](const MainWindowOptions& o) {
             EXPECT_EQ(o.winState, 0);
             EXPECT_EQ(o.top, 100);
             EXPECT_EQ(o.left, 200);
             EXPECT_EQ(o.width, 9000);
         }},
        {"top past the screen puts the bottom edge at the screen's bottom; negative left becomes 0",
         {{"frmEditorWinState", "0"}, {"frmEditorTop", "99999"}, {"frmEditorLeft", "-300"}, {"frmEditorHeight", "4000"},
          {"frmEditorWidth", "8000"}},
         [](const MainWindowOptions& o) { EXPECT_EQ(o.top, kScreenH - 4000); EXPECT_EQ(o.left, 0); }},
        {"not a number falls back to the default", {{"frmEditorWidth", "wide"}},
         [](const MainWindowOptions& o) { EXPECT_EQ(o.width, kScreenW - 500); }},
        {"user font with an empty name keeps the designed face", {{"fntCheck", "True"}, {"fntName", ""}, {"fntSize", "12"}},
         [](const MainWindowOptions& o) {
             EXPECT_TRUE(o.userFontChecked);
             // An empty stored name is kept as empty instead of turning into the default font, and
             // the flag below tells that no name is to be set. The size is handled separately and
             // still applies.
             EXPECT_TRUE(o.EditorFontName.isEmpty());
             EXPECT_FALSE(o.setTemplateFontName);
             EXPECT_TRUE(o.setTemplateFontSize);
             EXPECT_EQ(o.EditorFontSize, "12");
         }},
        {"ColorInfo 1 checks only Minimal", {{"ColorInfo", "1"}},
         [](const MainWindowOptions& o) {
             EXPECT_EQ(o.colorMode, ColorMode::Minimal);
             EXPECT_FALSE(o.colorItemChecked[0]);
             EXPECT_TRUE(o.colorItemChecked[1]);
         }},
        {"ColorInfo 7 leaves None checked as designed", {{"ColorInfo", "7"}},
         [](const MainWindowOptions& o) { EXPECT_EQ(o.colorMode, ColorMode::None); EXPECT_TRUE(o.colorItemChecked[0]); }},
        {"TagInfo2 True writes attributes in upper case", {{"TagInfo2", "True"}},
         [](const MainWindowOptions& o) {
             // Items 4 and 5 are the two halves of one choice, so exactly one of them may be
             // checked.
             EXPECT_FALSE(o.tagCase.AttributesLowerCase);
             EXPECT_TRUE(o.tagItemChecked[4]);
             EXPECT_FALSE(o.tagItemChecked[5]);
         }},
        {"TagInfo1 false in any case", {{"TagInfo1", "fALSE"}},
         [](const MainWindowOptions& o) { EXPECT_FALSE(o.tagCase.ElementsUpperCase); EXPECT_TRUE(o.tagItemChecked[2]); }},
        {"word wrap off", {{"wordwrap", "False"}}, [](const MainWindowOptions& o) { EXPECT_FALSE(o.wordWrap); }},
        {"stored colour used unchanged", {{"color2", "255"}, {"color5", ""}},
         [](const MainWindowOptions& o) {
             EXPECT_EQ(o.colors.ElementColor, "255");
             // An empty stored colour counts as missing and gives the default, whereas an empty
             // font name does not.
             EXPECT_EQ(o.colors.BackgroundColor, "16777215");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.check(readFrom(c.stored));
    }
}

// Damaged or hand-edited numbers never reach a cast or a window size: each falls back to its
// default, and a font size is kept to what the editor draws.
TEST(MainOptions, UnusableStoredNumbersFallBack)
{
    // 1e10 is a proper number but lies beyond a 32-bit int, whose largest value is 2147483647, so
    // being finite is not enough to be accepted.
    const char* unusable[] = {"nan", "inf", "-inf", "1e10", "1e308", "-1e308"};
    for (const char* key : {"frmEditorWinState", "frmEditorWidth", "frmEditorHeight", "frmEditorTop", "frmEditorLeft"}) {
        for (const char* value : unusable) {
            SCOPED_TRACE(std::string(key) + "=" + value);
            // The normal state is stored first because the other four values belong to a window in
            // that state. When the key under test is the state itself, the next line overwrites
            // this entry, and the default 2 is expected.
            QMap<QString, QString> stored{{"frmEditorWinState", "0"}};
            stored[QString::fromLatin1(key)] = QString::fromLatin1(value);
            const MainWindowOptions o = readFrom(stored);
            EXPECT_EQ(o.winState, std::string(key) == "frmEditorWinState" ? 2 : 0);
            EXPECT_EQ(o.width, kScreenW - 500);
            EXPECT_EQ(o.height, kScreenH - 500);
            EXPECT_EQ(o.top, 0);
            EXPECT_EQ(o.left, 0);
        }
    }
    // A usable size is limited to the range from 1 to 400: 5000 becomes 400 and 0.2 becomes 1.
    // Negative sizes, texts that are no number and the huge 1e308 give the default 8 instead of
    // the nearest limit.
    const std::pair<const char*, const char*> fontSizes[] = {
        {"12", "12"}, {"1e308", "8"}, {"nan", "8"}, {"inf", "8"}, {"-3", "8"}, {"big", "8"}, {"5000", "400"}, {"0.2", "1"},
    };
    for (const auto& [stored, used] : fontSizes) {
        SCOPED_TRACE(stored);
        EXPECT_EQ(readFrom({{"fntCheck", "True"}, {"fntSize", stored}}).EditorFontSize, used);
    }
}

TEST(MainOptions, StoredBooleans)
{
    // Any number except zero is true, blanks around it are allowed, and the words count in any
    // letter case. An empty optional lets the caller choose its own default.
    const std::pair<const char*, std::optional<bool>> cases[] = {
        {"True", true}, {"false", false}, {"0", false}, {"-1", true}, {" 2 ", true},
        {"nan", std::nullopt}, {"inf", std::nullopt}, {"", std::nullopt}, {"yes", std::nullopt},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(parseStoredBool(QString::fromLatin1(text)), value) << text;
}

TEST(MainOptions, WhichMainWindow)
{
    // Here an empty text means true, but an unreadable one such as "maybe" means false, so the two
    // cases cannot share one fallback.
    const std::vector<std::pair<QString, bool>> cases = {
        {"", true}, {"True", true}, {"true", true}, {"-1", true}, {"5", true},
        {"False", false}, {"FALSE", false}, {"0", false}, {"maybe", false},
    };
    for (const auto& [text, browser] : cases)
        EXPECT_EQ(useBrowserWindow(text), browser) << text.toStdString();
}

TEST(MainOptions, ClockAndDateCaptions)
{
    const QLocale c(QLocale::English, QLocale::UnitedStates);
    // Five past midnight shows that the twelve-hour clock writes hour 0 as 12.
    const QDateTime morning(QDate(2026, 3, 7), QTime(0, 5));
    const QDateTime evening(QDate(2026, 12, 17), QTime(15, 42));
    // The blank at the end belongs to the caption, as do the double blanks in the long forms
    // below.
    EXPECT_EQ(formatClock(morning, c), "3/7/26 12:05 AM ");
    EXPECT_EQ(formatClock(evening, c), "12/17/26 3:42 PM ");
    EXPECT_EQ(formatDateCaption(0, morning, c), "3/7/26");
    EXPECT_EQ(formatDateCaption(2, morning, c), "Saturday,  March 07, 2026 ");
    EXPECT_EQ(formatDateCaption(3, evening, c), "Thursday,  December 17, 2026  3:42 PM ");
}

// The date and time separators are the locale's own; the patterns stay as they are.
TEST(MainOptions, DateSeparatorsComeFromTheLocale)
{
    const QDateTime evening(QDate(2026, 12, 17), QTime(15, 42));
    // Month, day and year keep their order in every locale: German gives 12.17.26, not 17.12.26.
    // The Finnish row also shows a different time separator and the locale's own text for PM.
    const std::pair<const char*, const char*> cases[] = {
        {"en_US", "12/17/26 3:42 PM "},
        {"de_DE", "12.17.26 3:42 PM "},
        {"fi_FI", "12.17.26 3.42 ip. "},
        {"C", "12/17/26 3:42 PM "},
    };
    for (const auto& [name, clock] : cases)
        EXPECT_EQ(formatClock(evening, QLocale(QString::fromLatin1(name))), QString::fromUtf8(clock)) << name;
}
