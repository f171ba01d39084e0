/*
 * Turns the main window's stored texts into typed options, and formats dates and times for the
 * status bar and the Tags menu. The reading works on a structure that already holds defaults, and
 * a missing or unreadable value leaves or restores a default. Window size is settled before
 * position, because the on-screen correction needs both. The date functions share small helpers
 * that take separators, day names and AM/PM texts from the locale but fix the order of the fields
 * themselves.
 */
#include "core/MainOptions.h"

#include "core/MenuTables.h"
#include "core/StoredNumber.h"
#include "core/WindowPlace.h"

#include <limits>

namespace quirnel {

bool useBrowserWindow(const QString& option3)
{
    if (option3.isEmpty())
        return true;
    // Text that cannot be read as a boolean counts as false, unlike an empty one.
    return parseStoredBool(option3).value_or(false);
}

MainWindowOptions readMainWindowOptions(const ConfigReader& read, double screenW, double screenH)
{
    MainWindowOptions o;
    // A missing key and a stored empty text look the same through this helper; code that must tell
    // them apart calls read itself.
    auto text = [&](const char* key) { return read(QString::fromLatin1(key)).value_or(QString()); };

    // Colours: a stored text is used when it is not empty.
    auto colour = [&](const char* key, QString& target) {
        const QString v = text(key);
        if (!v.isEmpty())
            target = v;
    };
    colour("color0", o.colors.CommentColor);
    colour("color1", o.colors.AttributeColor);
    colour("color2", o.colors.ElementColor);
    colour("color3", o.colors.ValueColor);
    colour("color4", o.colors.TextColor);
    colour("color5", o.colors.BackgroundColor);

    // Elements' case ("TagInfo1" holds the check of "Elements UpperCase").
    if (auto v = parseStoredBool(text("TagInfo1")); v && read(QStringLiteral("TagInfo1"))) {
        // The two items are a pair and must be set together, so that exactly one is checked. A
        // missing or unreadable value skips the block and leaves the defaults.
        o.tagItemChecked[1] = *v;
        o.tagItemChecked[2] = !*v;
        o.tagCase.ElementsUpperCase = *v;
    }
    // Attributes' case ("TagInfo2" holds the check of "Attributes UpperCase").
    if (auto v = parseStoredBool(text("TagInfo2")); v && read(QStringLiteral("TagInfo2"))) {
        o.tagItemChecked[4] = *v;
        o.tagItemChecked[5] = !*v;
        o.tagCase.AttributesLowerCase = !*v;
    }
    if (auto v = parseStoredBool(text("wordwrap")); v && read(QStringLiteral("wordwrap")))
        o.wordWrap = *v;

    // Editor font.
    const QString fntName = text("fntName");
    const QString fntSize = text("fntSize");
    const bool userFont = parseStoredBool(text("fntCheck")).value_or(false);
    if (userFont) {
        o.userFontChecked = true;
        o.EditorFontName = fntName;
        // A size the editor cannot draw is brought into range; one that is no number at all is 8.
        o.EditorFontSize = fntSize.isEmpty() ? fntSize : QString::number(editorFontPoints(fntSize));
        // An empty name or size is kept but not marked for use, so the flags have to be looked at
        // along with the texts.
        o.setTemplateFontName = !fntName.isEmpty();
        o.setTemplateFontSize = !fntSize.isEmpty();
    } else {
        o.userFontChecked = false;
        o.EditorFontName = QStringLiteral("MS Sans Serif");
        o.EditorFontSize = QStringLiteral("8");
        o.setTemplateFontName = o.setTemplateFontSize = true;
    }

    for (int i = 0; i < 3; ++i)
        o.browserPath[i] = text(QStringLiteral("txtBrowser%1").arg(i).toLatin1().constData());

    // Window state: missing means "2", stored first; minimised opens maximised.
    const std::optional<QString> storedState = read(QStringLiteral("frmEditorWinState"));
    if (!storedState)
        o.storeWinState = true;
    // Only "0" keeps the normal state; minimised, anything else and unreadable values maximise.
    o.winState = parseStoredNumber(storedState, 0, 2) == 0.0 ? 0 : 2;

    auto twips = [&](const char* key, double min, double defaultValue) {
        // An unusable value gives way to the default: without a stored width, a screen 15360 twips
        // wide gives 14860.
        return parseStoredNumber(read(QString::fromLatin1(key)), min, kMaxStoredTwips).value_or(defaultValue);
    };
    o.width = twips("frmEditorWidth", 0, screenW - 500);
    o.height = twips("frmEditorHeight", 0, screenH - 500);
    // Positions may be negative, while width and height start at 0.
    o.top = twips("frmEditorTop", -kMaxStoredTwips, 0);
    o.left = twips("frmEditorLeft", -kMaxStoredTwips, 0);
    // Uses the width and height read above, so this must stay behind them.
    const WindowPlace place = keepOnScreen({o.top, o.left}, o.width, o.height, screenW, screenH);
    o.top = place.top;
    o.left = place.left;

    // Colour mode: the check marks decide; an unknown number leaves "None" checked as designed.
    o.colorInfoText = text("ColorInfo");
    if (o.colorInfoText.isEmpty())
        o.colorInfoText = QStringLiteral("2");
    bool ok = false;
    const int mode = o.colorInfoText.trimmed().toInt(&ok);
    // The structure starts with Full checked, so the marks are cleared before one is set. A stored
    // "7" checks None, yet colorInfoText stays "7".
    o.colorItemChecked[0] = o.colorItemChecked[1] = o.colorItemChecked[2] = false;
    if (ok && mode >= 0 && mode <= 2)
        o.colorItemChecked[mode] = true;
    else
        o.colorItemChecked[0] = true;
    o.colorMode = o.colorItemChecked[0] ? ColorMode::None
        : o.colorItemChecked[1]         ? ColorMode::Minimal
                                        : ColorMode::Full;

    o.panelDrive = text("txtDrive");
    o.panelFolder = text("txtDir");
    return o;
}

namespace {
QString ampm(const QDateTime& when, const QLocale& locale)
{
    return when.time().hour() < 12 ? locale.amText() : locale.pmText();
}

QString hour12(const QDateTime& when)
{
    // Hours 0 and 12 both leave 0 and show as 12, while 13 shows as 1.
    int h = when.time().hour() % 12;
    if (h == 0)
        h = 12;
    return QString::number(h);
}

// The separator a locale's own short format puts between its fields ("." in "dd.MM.yy"); the
// fallback when the format shows none.
QString separatorOf(const QString& format, QChar fallback)
{
    // Text between apostrophes in a date format is literal, so punctuation in it is not taken as
    // the separator.
    bool quoted = false;
    for (const QChar c : format) {
        if (c == u'\'')
            quoted = !quoted;
        else if (!quoted && !c.isLetter() && !c.isSpace())
            return QString(c);
    }
    return QString(fallback);
}

QString shortDate(const QDateTime& when, const QLocale& locale)
{
    const QDate d = when.date();
    const QString sep = separatorOf(locale.dateFormat(QLocale::ShortFormat), u'/');
    // The month comes first whatever the locale; the locale supplies just the separator. Day 5 of
    // month 3 in 2007 gives "3/5/07", or "3.5.07" where the format uses dots.
    return QString::number(d.month()) + sep + QString::number(d.day()) + sep
        + QStringLiteral("%1").arg(d.year() % 100, 2, 10, QLatin1Char('0'));
}

QString timeOfDay(const QDateTime& when, const QLocale& locale)
{
    // Minutes are padded but hours are not, as in "9:05 AM ". The blank at the end is part of the
    // result, and callers build on it.
    return hour12(when) + separatorOf(locale.timeFormat(QLocale::ShortFormat), u':')
        + QStringLiteral("%1").arg(when.time().minute(), 2, 10, QLatin1Char('0')) + u' ' + ampm(when, locale) + u' ';
}

QString longDate(const QDateTime& when, const QLocale& locale)
{
    const QDate d = when.date();
    // Two blanks follow the day name and one ends the text; the day is padded to two digits, so 5
    // becomes "05".
    return locale.dayName(d.dayOfWeek(), QLocale::LongFormat) + QStringLiteral(",  ")
        + locale.monthName(d.month(), QLocale::LongFormat) + u' '
        + QStringLiteral("%1").arg(d.day(), 2, 10, QLatin1Char('0')) + QStringLiteral(", ")
        + QString::number(d.year()) + u' ';
}
}  // namespace

QString formatClock(const QDateTime& when, const QLocale& locale)
{
    return shortDate(when, locale) + u' ' + timeOfDay(when, locale);
}

QString formatDateCaption(int item, const QDateTime& when, const QLocale& locale)
{
    switch (item) {
    case TagsDatetimeItem::Date: return shortDate(when, locale);
    case TagsDatetimeItem::DateTime: return formatClock(when, locale);
    case TagsDatetimeItem::FullDate: return longDate(when, locale);
    // Any other item number lands here too. The blank ending the long date and the one added here
    // put two between date and time.
    default: return longDate(when, locale) + u' ' + timeOfDay(when, locale);
    }
}

}  // namespace quirnel
