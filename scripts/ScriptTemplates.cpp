/*
 * Turns the form fields of twelve script pages into complete HTML text. scriptPage picks a builder
 * by number; the builder puts its JavaScript together as a list of lines, lets ScriptPageLines add
 * the frame and the tag case, and returns the joined text, or an empty text with a message when a
 * needed number cannot be read. Names tie the parts of a page together: the function called by
 * onload or onclick, and the form and field names used in the script, must match the markup
 * written beside it.
 */
#include "scripts/ScriptTemplates.h"

#include "scripts/ScriptPages.h"

#include <QLocale>
#include <QRegularExpression>
#include <QUrl>
#include <cmath>
#include <limits>

namespace quirnel {

namespace {

QString address(const PageAddress& a)
{
    return a.picked ? a.text : QStringLiteral("http://") + a.text;
}

ScriptPage page(const ScriptPageLines& lines)
{
    return {lines.text(), {}};
}

ScriptPage refused(const QString& message)
{
    return {{}, message};
}

std::optional<double> decimalNumber(const QString& text)
{
    bool ok = false;
    const QString t = text.trimmed();
    double v = QLocale::c().toDouble(t, &ok);
    if (!ok)
        v = QLocale().toDouble(t, &ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

// The limit is 2147483647, the longest delay a browser timer holds in 32 bits. It is checked on
// the double before rounding, so the conversion cannot overflow. Negative numbers within the limit
// pass.
std::optional<qint64> roundedMilliseconds(std::optional<double> ms)
{
    constexpr double limit = std::numeric_limits<qint32>::max();
    if (!ms || std::abs(*ms) > limit)
        return std::nullopt;
    return qRound64(*ms);
}

}  // namespace

std::optional<qint64> wholeMilliseconds(const QString& text)
{
    return roundedMilliseconds(decimalNumber(text));
}

// Multiplies before the range check, so the limit applies to milliseconds: "2.5" gives 2500, while
// "2147484" becomes 2147484000 and gives no value.
std::optional<qint64> secondsAsMilliseconds(const QString& text)
{
    const std::optional<double> s = decimalNumber(text);
    return roundedMilliseconds(s ? std::optional<double>(*s * 1000) : std::nullopt);
}

namespace {

// The seconds followed by "000", as typed, when JavaScript reads that as the same number of
// milliseconds ("0" gives "0000", an empty box "000", "+5" "+5000"; blanks before the number or
// after its sign are JavaScript's too). A number that would read as something else (a fraction, a
// leading zero read as octal, an exponent, a blank after the digits) is written in whole
// milliseconds; text that is no number at all is written as typed.
QString jumpDelay(const QString& seconds)
{
    // An optional sign, then nothing, a single 0, or digits that do not start with 0. "05" fails
    // here, because "05000" would be read as octal 2560, and becomes 5000 through the conversion
    // below.
    static const QRegularExpression plain(QStringLiteral("^[ \\t]*([+-][ \\t]*)?(0|[1-9][0-9]*)?$"));
    // "1.5" does not match and returns 1500 here. Text that fails both the pattern and the
    // conversion, such as "abc", falls through to the last return and gives "abc000".
    if (!plain.match(seconds).hasMatch())
        if (const std::optional<qint64> ms = secondsAsMilliseconds(seconds))
            return QString::number(*ms);
    return seconds + QStringLiteral("000");
}

}  // namespace

// The delay appears twice and in two forms: converted by jumpDelay in the onload timer, and as
// typed in the visible sentence. With "1.5" the timer gets 1500 and the reader sees 1.5 Seconds.
ScriptPage autoJumpPage(const AutoJumpFields& f, const TagCaseOptions& o)
{
    const QString url = address(f.url);
    ScriptPageLines p(o);
    p.htmlOpen().headOpen().blank();
    p.scriptBlock(QStringLiteral("Jump"), QStringLiteral("Jump"),
                  {QStringLiteral("function QuirnelJump()"), tabs(1, QStringLiteral("{")),
                   tabs(1, QStringLiteral("document.location.href=\"") + url + u'"'), tabs(1, QStringLiteral("}"))});
    p.blank().headClose().blank();
    // Built by hand rather than with bodyOpen because a comment follows the tag on the same line.
    // The timer call sits in single quotes inside the double-quoted attribute.
    p.line(p.el(QStringLiteral("<BODY")) + p.at(QStringLiteral(" onload="))
           + QStringLiteral("\"setTimeout('QuirnelJump()',") + jumpDelay(f.seconds)
           + QStringLiteral(")\"><!--1000 for each second.-->"));
    p.blank();
    p.line(p.el(QStringLiteral("<CENTER>")) + QStringLiteral("This page automatically jumps to \"") + url
           + QStringLiteral("\" in ") + f.seconds + QStringLiteral(" Seconds !") + p.el(QStringLiteral("</CENTER>")));
    p.blank().bodyClose().htmlClose();
    return page(p);
}

namespace {

// The statement of one outcome group; empty for "Do nothing".
QStringList outcomeStatement(const BrowserOutcome& o)
{
    switch (o.action) {
    case BrowserOutcome::DisplayText:
        return {tabs(1, QStringLiteral("document.write(\"") + o.text + QStringLiteral("\")"))};
    case BrowserOutcome::DisplayAlert:
        return {tabs(1, QStringLiteral("alert(\"") + o.text + QStringLiteral("\")"))};
    case BrowserOutcome::GotoUrl:
        return {tabs(1, QStringLiteral("document.location.href=\"") + address(o.url) + QStringLiteral("\";"))};
    // Ends in the empty list, which adds no line between the braces browserCheckPage writes around
    // it.
    case BrowserOutcome::DoNothing:
        break;
    }
    return {};
}

}  // namespace

ScriptPage browserCheckPage(const BrowserCheckFields& f, const TagCaseOptions& o)
{
    // The script sorts the browser into IE, Netscape or NN by its name, then cuts the main version
    // number out of appVersion: for "4.0 (X11)" the bracket is at 4, the part before the blank is
    // "4.0" and parseInt gives 4. The tests appended below compare with that number, so they must
    // follow this block.
    QStringList s = {
        tabs(1, QStringLiteral("var browser=''; // Variable to store Browser name")),
        tabs(1, QStringLiteral("var version=''; // Variable to store Browser version")),
        tabs(1, QStringLiteral("var entrance=''; //Variable to store result")),
        tabs(1, QStringLiteral("var oktext=''; // Variable to store ok-text")),
        tabs(1, QStringLiteral("var notok=''; // Variable to store NotOk-text")),
        QStringLiteral("if (navigator.appName.indexOf('Microsoft') != -1)"),
        tabs(1, QStringLiteral("browser = 'IE'")),
        QStringLiteral("else if (navigator.appName.indexOf('Netscape') != -1)"),
        tabs(1, QStringLiteral("browser = 'Netscape'")),
        QStringLiteral("else browser = 'NN';"),
        QStringLiteral("if (version == '')"),
        tabs(1, QStringLiteral("{")),
        tabs(1, QStringLiteral("version= navigator.appVersion;")),
        tabs(1, QStringLiteral("paren = version.indexOf('(');")),
        tabs(1, QStringLiteral("whole_version = navigator.appVersion.substring(0,paren-1);")),
        tabs(1, QStringLiteral("version         = parseInt(whole_version);")),
        tabs(1, QStringLiteral("}")),
    };
    // The field supplies the operator together with the number: ">=4" makes the test read
    // version>=4. With neither browser chosen no test is written and entrance stays empty.
    if (f.netscape)
        s << QStringLiteral("if (browser==\"Netscape\" & version") + f.netscapeVersion + QStringLiteral(")entrance=\"ok\"");
    if (f.ie)
        s << QStringLiteral("if (browser==\"IE\" && version") + f.ieVersion + QStringLiteral(")entrance=\"ok\"");
    s << QStringLiteral("if (entrance==\"ok\")") << tabs(1, QStringLiteral("{")) << outcomeStatement(f.ok)
      << tabs(1, QStringLiteral("}"));
    s << QStringLiteral("if (entrance==!\"ok\")") << tabs(1, QStringLiteral("{")) << outcomeStatement(f.notOk)
      << tabs(1, QStringLiteral("}"));
    s << QString();
    ScriptPageLines p(o);
    p.htmlOpen().headOpen().blank();
    p.scriptBlock(QStringLiteral("Browser Check"), QStringLiteral("Browser Check"), s, false);
    p.headClose().bodyOpen().bodyClose().htmlClose();
    return page(p);
}

// The button calls QuirnelCombo, which reads the value of the selected option and loads it in the
// topmost frame. QNCombo and QNcom in that script are the names given to the form and the list
// below.
ScriptPage comboPage(const ComboFields& f, const TagCaseOptions& o)
{
    ScriptPageLines p(o);
    p.htmlOpen().headOpen().blank();
    p.scriptBlock(QStringLiteral("Combo"), QStringLiteral("Combo"),
                  {QString(), QStringLiteral("function QuirnelCombo(UrlAddress)"), tabs(1, QStringLiteral("{")),
                   tabs(1, QStringLiteral("UrlAddress=document.QNCombo.QNcom[document.QNCombo.QNcom.selectedIndex].value;")),
                   tabs(1, QStringLiteral("top.document.location.href=UrlAddress;")), tabs(1, QStringLiteral("}"))});
    p.blank().headClose().bodyOpen().blank();
    p.line(p.el(QStringLiteral("<FORM")) + p.at(QStringLiteral(" name=")) + QStringLiteral("\"QNCombo\">"));
    p.line(p.el(QStringLiteral("<SELECT")) + p.at(QStringLiteral(" name=")) + QStringLiteral("\"QNcom\"size=\"1\">"));
    for (const ComboEntry& e : f.entries)
        p.line(QStringLiteral("<OPTION value=\"http://") + e.url + QStringLiteral("\">") + e.name
               + QStringLiteral("</OPTION>"));
    p.line(p.el(QStringLiteral("</SELECT>")));
    p.line(p.el(QStringLiteral("<INPUT")) + p.at(QStringLiteral(" type=")) + QStringLiteral("\"button\"")
           + p.at(QStringLiteral(" value=")) + u'"' + f.caption + u'"' + p.at(QStringLiteral(" onclick="))
           + QStringLiteral("\"QuirnelCombo()\">"));
    p.line(p.el(QStringLiteral("</FORM>")));
    p.blank().bodyClose().htmlClose();
    return page(p);
}

ScriptPage datePage(const DateFields& f, const TagCaseOptions& o)
{
    // Indexed by f.format, so the order is part of the meaning of that number. QNone holds the
    // weekday name, QNtwo the month name, date the day and QNthree the year: entry 4 writes "5
    // March, 2024" and entry 5 "March 5, 2024".
    static const char* const writes[] = {
        "document.write (QNone);",
        "document.write (QNtwo);",
        "document.write (QNtwo, ' ', date);",
        "document.write (date, ' ', QNtwo);",
        "document.write (date, ' ', QNtwo,',',' ', QNthree);",
        "document.write (QNtwo, ' ', date,',',' ', QNthree);",
        "document.write (QNone,',', ' ',QNtwo, ' ', date,',',' ', QNthree);",
        "document.write (QNone,',', ' ',date, ' ', QNtwo,',',' ', QNthree);",
    };
    // The positions are the numbers JavaScript returns: getDay counts from 0 for Sunday and
    // getMonth, for the next table, from 0 for January.
    static const char* const days[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    static const char* const months[] = {"January", "Febuary", "March",     "April",   "May",      "June",
                                         "July",    "August", "September", "October", "November", "December"};
    QStringList s = {QString(), QStringLiteral("QNone=\"\";"), QStringLiteral("QNtwo=\"\";"),
                     QStringLiteral("QNthree=\"\";"), QStringLiteral("today = new Date();"),
                     QStringLiteral("weekday = today.getDay();")};
    for (int i = 0; i < 7; ++i)
        s << QStringLiteral("if (weekday == %1) QNone='%2';").arg(i).arg(QLatin1String(days[i]));
    s << QStringLiteral("month = today.getMonth();");
    for (int i = 0; i < 12; ++i)
        s << QStringLiteral("if (month == %1) QNtwo='%2';").arg(i).arg(QLatin1String(months[i]));
    // getYear counts from 1900 in a browser that calls itself Netscape, so 124 becomes 2024.
    // Internet Explorer gives the full year from 2000 on, so only a smaller value gets 19 in
    // front. The format is clamped: -1 picks the first line of writes and 9 the last.
    s << QStringLiteral("date = today.getDate();") << QStringLiteral("year = today.getYear();") << QString()
      << QStringLiteral("if ((navigator.appName == \"Microsoft Internet Explorer\") && (year < 2000))")
      << QStringLiteral("year = \"19\"+ year;") << QStringLiteral("if (navigator.appName == \"Netscape\")")
      << QStringLiteral("year = 1900 + year;") << QStringLiteral("QNthree = year")
      << QLatin1String(writes[std::clamp(f.format, 0, 7)]) << QString();
    ScriptPageLines p(o);
    p.htmlOpen().headOpen().headClose().blank().bodyOpen().blank();
    // The block goes into the body, since document.write puts the date where the script stands.
    p.scriptBlock(QStringLiteral("Date"), QStringLiteral("Date"), s);
    p.blank().bodyClose().htmlClose();
    return page(p);
}

ScriptPage audioPage(const AudioFields& f, const TagCaseOptions& o)
{
    // Created before the script lines because they already need its tag case.
    ScriptPageLines p(o);
    // Browsers that name MSIE or Opera get a BGSOUND element, others an EMBED element; indexOf
    // gives -1 for a missing name, hence the tests against -1. The EMBED tag is written by two
    // calls: the first leaves it open and the second finishes it. Inside these double-quoted
    // JavaScript strings the attribute values use single quotes.
    const QStringList s = {
        tabs(1, QStringLiteral("var MSIE=navigator.userAgent.indexOf(\"MSIE\");")),
        tabs(1, QStringLiteral("var NETS=navigator.userAgent.indexOf(\"Netscape\");")),
        tabs(1, QStringLiteral("var OPER=navigator.userAgent.indexOf(\"Opera\");")),
        QStringLiteral("if((MSIE>-1) || (OPER>-1))"),
        tabs(1, QStringLiteral("{")),
        tabs(1, QStringLiteral("document.write(\"<BGSOUND SRC='") + f.file + QStringLiteral("'LOOP='infinite'>\");")),
        tabs(1, QStringLiteral("}")),
        QStringLiteral("else"),
        tabs(1, QStringLiteral("{")),
        tabs(1, QStringLiteral("document.write(\"") + p.el(QStringLiteral("<EMBED")) + p.at(QStringLiteral(" src='"))
                    + f.file + p.at(QStringLiteral("' autostart")) + QStringLiteral("='true'\");")),
        tabs(1, QStringLiteral("document.write(\"") + p.at(QStringLiteral("hidden=")) + QStringLiteral("'True' ")
                    + p.at(QStringLiteral("volume")) + QStringLiteral("='100' ") + p.at(QStringLiteral("loop"))
                    + QStringLiteral("='true'>\");")),
        tabs(1, QStringLiteral("}")),
    };
    p.htmlOpen().headOpen().headClose().bodyOpen().blank();
    p.scriptBlock(QStringLiteral("Audio"), QStringLiteral("Audio"), s);
    p.blank().bodyClose().htmlClose();
    return page(p);
}

namespace {

// The filled lines of a multi-line page in order; one empty line when none is filled, so the
// script always has a first entry.
QStringList filledLines(const std::array<QString, 6>& lines)
{
    // Gaps close up: "a", "", "b" give two entries. A line of blanks is not empty and counts as
    // filled.
    QStringList filled;
    for (const QString& l : lines)
        if (!l.isEmpty())
            filled << l;
    if (filled.isEmpty())
        filled << QString();
    return filled;
}

}  // namespace

// The page types each line into a form field and starts again after the last. The loaded body
// calls QuirnelFormScroll, which then keeps itself going through setTimeout: f.delay between
// characters, the pause after a full line.
ScriptPage textScrollerPage(const TextScrollerFields& f, const TagCaseOptions& o)
{
    // The write delay goes in as typed; only the pause is converted to whole milliseconds.
    const std::optional<qint64> pause = wholeMilliseconds(f.pause);
    // Checked before anything is built, since the pause is written into the script as a number:
    // "250.6" goes in as 251.
    if (!pause)
        return refused(QStringLiteral("Type the pause between lines in milliseconds."));
    // Each entry becomes a quoted argument. They are joined with commas into a single item of s
    // below, so no comma follows the last one.
    QStringList args;
    for (const QString& l : filledLines(f.lines))
        args << tabs(1, u'"' + l + u'"');
    // tl holds the lines by number and max their count, which the constructor takes from its
    // arguments. For the line "Hi" the field shows "_", "H_" and "Hi_"; pos then equals the length
    // 2, the pause is set, and x moves to the next line, or back to 0 at max.
    QStringList s = {QString(),
                     tabs(1, QStringLiteral("var max=0;")),
                     QStringLiteral("function QuirnelFScrollText()"),
                     tabs(1, QStringLiteral("{")),
                     tabs(1, QStringLiteral("max=QuirnelFScrollText.arguments.length;")),
                     tabs(1, QStringLiteral("for (i=0; i<max; i++)")),
                     tabs(1, QStringLiteral("this[i]=QuirnelFScrollText.arguments[i]")),
                     tabs(1, QStringLiteral("}")),
                     tabs(1, QStringLiteral("tl = new QuirnelFScrollText")),
                     tabs(1, QStringLiteral("(")),
                     args.join(QStringLiteral(",\r\n")),
                     tabs(1, QStringLiteral(");")),
                     QString(),
                     tabs(1, QStringLiteral("var x=0; pos=0;")),
                     tabs(1, QStringLiteral("var l=tl[0].length;")),
                     QStringLiteral("function QuirnelFormScroll()"),
                     tabs(1, QStringLiteral("{")),
                     tabs(1, QStringLiteral("document.QNFormScroll.QNtype.value=tl[x].substring(0,pos)+\"_\";")),
                     tabs(1, QStringLiteral("if(pos++==l)")),
                     tabs(2, QStringLiteral("{")),
                     tabs(2, QStringLiteral("pos=0; setTimeout(\"QuirnelFormScroll()\",%1); x++;").arg(*pause)),
                     tabs(2, QStringLiteral("if(x==max) x=0; l=tl[x].length;")),
                     tabs(2, QStringLiteral("}")),
                     tabs(1, QStringLiteral("else")),
                     tabs(1, QStringLiteral("setTimeout(\"QuirnelFormScroll()\",") + f.delay + QStringLiteral(");")),
                     tabs(1, QStringLiteral("}"))};
    ScriptPageLines p(o);
    p.htmlOpen().headOpen().blank();
    p.scriptBlock(QStringLiteral("TextScroller"), QStringLiteral("Text Scroller"), s);
    p.blank().headClose().blank().bodyOpen(QStringLiteral("QuirnelFormScroll()")).blank();
    p.line(p.el(QStringLiteral("<FORM")) + p.at(QStringLiteral(" name=")) + QStringLiteral("\"QNFormScroll\">"));
    p.line(p.el(QStringLiteral("<INPUT")) + p.at(QStringLiteral(" type=")) + QStringLiteral("\"text\"")
           + p.at(QStringLiteral(" name=")) + QStringLiteral("\"QNtype\"") + p.at(QStringLiteral(" size=")) + u'"'
           + f.length + QStringLiteral("\">"));
    p.line(p.el(QStringLiteral("</FORM>")));
    p.blank().bodyClose().htmlClose();
    return page(p);
}

ScriptPage newWindowPage(const NewWindowFields& f, const TagCaseOptions& o)
{
    // Positions in f.features: 0 toolbar, 1 location, 2 resizable, 3 status, 4 scrollbars, 5
    // menubar. The string below names them in another order, so the index counts and not the
    // place.
    const auto yn = [&](int box) { return f.features[box] ? QStringLiteral("yes") : QStringLiteral("no"); };
    // QX7 is the name of the new window; a later open under the same name reuses that window. The
    // size and place fields go in as typed.
    const QString open = QStringLiteral("window.open(\"") + address(f.url) + QStringLiteral("\",\"QX7\",\"top=") + f.top
                         + QStringLiteral(",left=") + f.left + QStringLiteral(",width=") + f.width
                         + QStringLiteral(",height=") + f.height + QStringLiteral(",toolbar=") + yn(0)
                         + QStringLiteral(",scrollbars=") + yn(4) + QStringLiteral(",location=") + yn(1)
                         + QStringLiteral(",menubar=") + yn(5) + QStringLiteral(",resizable=") + yn(2)
                         + QStringLiteral(",status=") + yn(3) + QStringLiteral("\");");
    ScriptPageLines p(o);
    p.htmlOpen().headOpen().blank();
    // The call stands outside a function, so it runs while the head is being read and needs no
    // onload.
    p.scriptBlock(QStringLiteral("NewWindow"), QStringLiteral("NewWindow"), {open});
    p.blank().headClose().bodyOpen().bodyClose().htmlClose();
    return page(p);
}

ScriptPage timePage(const TagCaseOptions& o)
{
    // At 13:05:09 the hour becomes 1, the minutes and seconds get a leading 0, and the field shows
    // "1:05:09 pm". The hour 12 stays 12 and counts as pm. Each run sets a timer that calls the
    // function again after a second.
    const QStringList s = {
        tabs(1, QStringLiteral("function QuirnelClock()")),
        tabs(1, QStringLiteral("{")),
        tabs(1, QStringLiteral("Time = new Date();")),
        tabs(1, QStringLiteral("Hour = Time.getHours();")),
        tabs(1, QStringLiteral("Mins = Time.getMinutes();")),
        tabs(1, QStringLiteral("Secs = Time.getSeconds();")),
        tabs(1, QStringLiteral("QNTime = (Hour > 12) ? Hour - 12 :Hour;")),
        tabs(1, QStringLiteral("QNTime += ((Mins < 10) ? ':0' : ':') + Mins;")),
        tabs(1, QStringLiteral("QNTime += ((Secs < 10) ? ':0' : ':') + Secs;")),
        tabs(1, QStringLiteral("QNTime += (Hour >= 12) ? ' pm': ' am';")),
        tabs(1, QStringLiteral("document.QNForm.QNClock.value = QNTime;")),
        tabs(1, QStringLiteral("setTimeout('QuirnelClock()',1000);")),
        tabs(1, QStringLiteral("}")),
    };
    ScriptPageLines p(o);
    p.htmlOpen().headOpen().blank();
    p.scriptBlock(QStringLiteral("Time"), QStringLiteral("Clock"), s);
    // Called from onload because the field the clock writes to stands in the body, below the
    // script.
    p.blank().headClose().blank().bodyOpen(QStringLiteral("QuirnelClock();")).blank();
    p.line(QStringLiteral("<!-- This starts Quirnel Clock Form -->"));
    p.line(p.el(QStringLiteral("<FORM")) + p.at(QStringLiteral(" name=")) + QStringLiteral("\"QNForm\">")
           + p.el(QStringLiteral("<INPUT")) + p.at(QStringLiteral(" type=")) + QStringLiteral("\"text\"")
           + p.at(QStringLiteral(" name=")) + QStringLiteral("\"QNClock\"") + p.at(QStringLiteral(" size="))
           + QStringLiteral("\"12\"") + p.el(QStringLiteral("></FORM>")));
    p.line(QStringLiteral("<!-- This ends Quirnel Time Form -->"));
    p.blank().bodyClose().htmlClose();
    return page(p);
}

ScriptPage revisedDatePage(const RevisedDateFields& f, const TagCaseOptions& o)
{
    // getMonth counts from 0, so 1 is added for the written month. Hour, Mins and Secs are set
    // only with f.withTime, and the statement that uses them is chosen by the same flag.
    QStringList s = {QStringLiteral("LastModDate = new Date(document.lastModified)"),
                     QStringLiteral("month = LastModDate.getMonth()"), QStringLiteral("month = (month * 1) + 1"),
                     QStringLiteral("Time = new Date(document.lastModified);")};
    if (f.withTime)
        s << tabs(1, QStringLiteral("Hour = Time.getHours();")) << tabs(1, QStringLiteral("Mins = Time.getMinutes();"))
          << tabs(1, QStringLiteral("Secs = Time.getSeconds();"));
    // The full year: the two-digit year of older scripts is wrong from 2000 on.
    s << QStringLiteral("day = LastModDate.getDate()") << QStringLiteral("year = LastModDate.getFullYear()") << QString();
    // The shared end of both statements. It closes a JavaScript string that the text put in front
    // has opened: with "Revised" as on, 5 March 2024 comes out as "Revised 3/5/2024", a blank and
    // then using_.
    const QString date = QStringLiteral(" \" ,month,\"/\",day,\"/\",year,\" \",\"") + f.using_ + QStringLiteral("\")");
    if (f.withTime)
        s << QStringLiteral("document.write(\"") + f.at + QStringLiteral(" \", Hour,\":\",Mins,\":\",Secs,\" ") + f.on + date;
    else
        s << QStringLiteral("document.write(\"") + f.on + date;
    ScriptPageLines p(o);
    p.htmlOpen().blank().headOpen().headClose().bodyOpen();
    p.scriptBlock(QStringLiteral("DateRevised"), QStringLiteral("DateRevised"), s);
    p.bodyClose().blank().htmlClose();
    return page(p);
}

// The position of a row is its index in the engines field of SearchFields, and searchPage treats
// row 8 specially, so rows cannot be reordered on their own. Each search address in the last
// column has to contain the word hunt, which marks where the query goes.
const std::array<SearchEngine, 9>& searchEngines()
{
    // Services that closed point to the service that took them over.
    static const std::array<SearchEngine, 9> engines = {{
        {"AltaVista", "AltaVista", "https://www.altavista.com/", "https://www.altavista.com/web/results?q=hunt"},
        {"YaHoo", "Yahoo", "https://www.yahoo.com/", "https://search.yahoo.com/search?p=hunt"},
        {"DejaNews", "DejaNews", "https://groups.google.com/", "https://groups.google.com/search?q=hunt"},
        {"Excite", "Excite", "https://www.excite.com/", "https://results.excite.com/serp?q=hunt"},
        {"HotBot", "HotBot", "https://www.hotbot.com/", "https://www.hotbot.com/web?q=hunt"},
        {"InfoSeek", "Infoseek", "https://www.infoseek.co.jp/", "https://websearch.rakuten.co.jp/Web?qt=hunt"},
        {"LyCos", "Lycos", "https://www.lycos.com/", "https://search.lycos.com/web/?q=hunt"},
        {"Magellan", "Magellan", "https://www.excite.com/", "https://results.excite.com/serp?q=hunt"},
        {"Webcrawler", "WebCrawler", "https://www.webcrawler.com/", "https://www.webcrawler.com/serp?q=hunt"},
    }};
    return engines;
}

ScriptPage searchPage(const SearchFields& f, const TagCaseOptions& o)
{
    ScriptPageLines p(o);
    const auto L = [](const char* s) { return QString::fromLatin1(s); };
    // The script splits each search address at hunt and puts the query between the two parts; an
    // empty query opens the engine's home address. HandleForm turns a plus into %2B and a run of
    // blanks into one plus, so "a  b" becomes "a+b" and "a+b" becomes "a%2Bb". Engines are
    // numbered from 1, hence 1+selectedIndex. The submit handler returns false so that the browser
    // does not send the form itself. f.newWindow decides whether the result opens in another
    // window or in the parent frame.
    QStringList s = {
        tabs(1, L("var MAX_ENGINES = 35;")), tabs(1, L("var tp='';")), tabs(1, L("var tpp='';")),
        tabs(1, L("var find = 'hunt';")), tabs(1, L("var hold=0;")), tabs(1, L("var hold2=0;")),
        tabs(1, L("var gog=0;")), tabs(1, L("var ap='';")),
        L("function MakeArray(n)"), tabs(1, L("{")), tabs(1, L("for (var i = 1; i <= n; i++)")), tabs(2, L("{")),
        tabs(2, L("this[i] = 0;")), tabs(2, L("}")), tabs(1, L("this.maxlen = n;")), tabs(1, L("this.len = 0;")),
        tabs(1, L("return this;")), tabs(1, L("}")), tabs(1, L("var engs = new MakeArray(MAX_ENGINES)")),
        L("function find_substring(QNwhat, QNwhere)"), tabs(1, L("{")),
        tabs(1, L("var i, QNwhatLen = QNwhat.length, QNwhereLen = QNwhere.length;")),
        tabs(1, L("for (i=0; i<=QNwhereLen-QNwhatLen; i++)")), tabs(2, L("{")),
        tabs(2, L("if (QNwhat == QNwhere.substring(i,i+QNwhatLen))")), tabs(2, L("return i;")), tabs(2, L("}")),
        tabs(1, L("return false;")), tabs(1, L("}")),
        L("function Engine(name, opts, home, search)"), tabs(1, L("{")),
        tabs(1, L("var QNfound = find_substring(find, search);")), tabs(1, L("this.name = name;")),
        tabs(1, L("this.opts = opts;")), tabs(1, L("this.home = home;")),
        tabs(1, L("this.pre_QNfound = search.substring(0,QNfound);")),
        tabs(1, L("this.post_QNfound= search.substring(QNfound+find.length, search.length);")), tabs(1, L("}")),
        L("function Add(name, opts, home, search)"), tabs(1, L("{")), tabs(1, L("engs.len++;")),
        tabs(1, L("if (engs.len <= engs.maxlen)")), tabs(2, L("{")),
        tabs(2, L("engs[engs.len] = new Engine(name, opts, home, search)")), tabs(2, L("}")), tabs(1, L("else")),
        tabs(2, L("{")), tabs(2, L("alert ('Better increase MAX_ENGINES: ' + engs.Len + '>' + engs.maxlen)")),
        tabs(2, L("}")), tabs(1, L("}")),
        L("function DisplayForm()"), tabs(1, L("{")),
        tabs(1, L("document.writeln('") + p.el(L("<CENTER><FORM")) + p.at(L(" name=")) + L("QNfoundForm")
                    + p.at(L(" onsubmit=")) + L("\"HandleForm(this); return false\">');")),
        tabs(1, L("document.writeln('") + p.el(L("<STRONG>")) + L("Search for") + p.el(L("</STRONG>")) + L("&nbsp;")
                    + p.el(L("<INPUT")) + p.at(L(" size=30 name=")) + L("\"query\">');")),
        tabs(1, L("document.writeln('&nbsp;") + p.el(L("<STRONG>")) + L("with") + p.el(L("</STRONG>")) + L("&nbsp;")
                    + p.el(L("<SELECT")) + p.at(L(" name=")) + L("\"service\">');")),
        tabs(1, L("for (i=1; i <= engs.len; i++)")), tabs(2, L("{")),
        tabs(2, L("document.writeln(\"") + p.el(L("<OPTION ")) + L("\" + engs[i].opts + \"> \" + engs[i].name);")),
        tabs(2, L("}")),
        tabs(1, L("document.writeln('") + p.el(L("</SELECT> <INPUT")) + p.at(L(" type=")) + L("submit")
                    + p.at(L(" value=")) + L("\"Search\"") + p.el(L("><BR>');"))),
        tabs(1, L("document.writeln('") + p.el(L("</FORM> </CENTER>');"))),
        tabs(1, L("document.QNfoundForm.query.focus()")), tabs(1, L("}")),
        L("function HandleForm(form)"), tabs(1, L("{")),
        // lastchar starts empty: a query that begins with a blank would otherwise read it undeclared.
        tabs(1, L("var i, newq=\"\", oldq=form.query.value, lastchar=\"\";")),
        tabs(1, L("for (i=0; i<oldq.length; i++)")), tabs(2, L("{")),
        tabs(2, L("var thischar = oldq.charAt(i);")), tabs(2, L("if (thischar ==\"+\")newq += \"%2B\";")),
        tabs(2, L("else")), tabs(2, L("if (thischar != ' ')")), tabs(3, L("newq += thischar;")),
        tabs(2, L("else if (lastchar != ' ')")), tabs(3, L("newq += '+';")), tabs(3, L("lastchar = thischar;")),
        tabs(2, L("}")), tabs(1, L("var eng = engs[1+form.service.selectedIndex];")), QString(),
        tabs(1, f.newWindow
                    ? L("search=window.open(newq ? eng.pre_QNfound + newq + eng.post_QNfound : eng.home,\"SmartSearch\","
                        "\"scrollbars=yes,toolbar=yes,location=yes,directories=yes,status=yes,menubar=yes,resizable=yes,"
                        "width='100%',hight='100%'\");")
                    : L("parent.location.href=newq ? eng.pre_QNfound + newq + eng.post_QNfound : eng.home;")),
        tabs(1, L("}")),
    };
    // f.engines and the table are read with the same index, so the table needs at least as many
    // rows. An engine skipped here gets no Add line and does not appear in the list.
    for (std::size_t k = 0; k < f.engines.size(); ++k) {
        if (!f.engines[k])
            continue;
        const SearchEngine& e = searchEngines()[k];
        s << tabs(1, L("Add(\"") + L(e.name) + L("\",\"\",\"") + L(e.home) + L("\",\"") + L(e.search) + L("\");"));
    }
    // Index 8 is the last row of the table; choosing it also changes the layout of the script, by
    // an empty line and an untabbed DisplayForm.
    const bool webCrawler = f.engines[8];
    if (webCrawler)
        s << QString();
    // Has to follow the Add lines, because DisplayForm lists the engines present when it runs.
    s << tabs(webCrawler ? 0 : 1, L("DisplayForm();"));
    p.htmlOpen().headOpen().headClose().bodyOpen().blank();
    p.scriptBlock(L("Search"), L("Search"), s);
    p.blank().bodyClose().htmlClose();
    return page(p);
}

// Speeds 1 to 18 shorten the interval from 200 to 30 milliseconds in steps of 10: 5 gives 210 - 50
// = 160. 19 and 20 have values of their own outside that row. Other numbers are pulled into 1 to
// 18, so 0 gives 200 and 25 gives 30.
int autoScrollInterval(int speed)
{
    if (speed == 19)
        return 200;
    if (speed == 20)
        return 10;
    return 210 - 10 * std::clamp(speed, 1, 18);
}

ScriptPage autoScrollPage(const AutoScrollFields& f, const TagCaseOptions& o)
{
    const std::optional<qint64> delay = secondsAsMilliseconds(f.seconds);
    if (!delay)
        return refused(QStringLiteral("Type the number of seconds to pause before Auto Scroll activates."));
    // The speed is also the number of pixels per move. The script stops once the page is more than
    // 20 pixels away from pos, and pos has already grown by one step when this is tested, so a
    // step of 21 would end the scrolling at the first move.
    const int step = std::clamp(f.speed, 1, 20);
    const QString interval = QString::number(autoScrollInterval(step));
    const auto L = [](const char* s) { return QString::fromLatin1(s); };
    ScriptPageLines p(o);
    p.htmlOpen().headOpen().blank();
    // Written line by line because the start and end comments enclose two script elements, where
    // scriptBlock makes one.
    p.line(L("<!-- This starts Quirnel Auto Scroll Script -->")).line(p.scriptOpen()).line(L("<!-- hide javascript"));
    // The first script defines the functions and the second sets ie4 and browserOK; the functions
    // run from onload, when both are in place. With MSIE each move sets a timer for the next, so
    // stopping means setting none; elsewhere one interval runs until clearInterval ends it. When
    // the reader scrolls well away, or the page has reached its end, yoff and pos drift apart and
    // the movement stops.
    const QStringList first = {
        L("var browserOK= false;"), L("var moveID = 0;"), L("var pos = -1;"), L("function QNmove()"), tabs(1, L("{")),
        tabs(1, L("pos  = pos + ") + QString::number(step)), tabs(1, L("if(ie4!=-1)")), tabs(2, L("{")),
        tabs(2, L("yoff = document.body.scrollTop;")), tabs(2, L("}")), tabs(1, L("else")), tabs(2, L("{")),
        tabs(2, L("yoff = self.pageYOffset;")), tabs(2, L("}")), tabs(1, L("if((yoff-pos)<-20 || (yoff-pos)>20)")),
        tabs(2, L("{")), tabs(2, L("if(ie4==-1)")), tabs(3, L("{")), tabs(3, L("clearInterval(moveID);")),
        tabs(3, L("}")), tabs(2, L("}")), tabs(1, L("else")), tabs(2, L("{")), tabs(2, L("self.scroll(0,pos);")),
        tabs(2, L("if(ie4!=-1)")), tabs(3, L("{")), tabs(3, L("window.setTimeout(\"QNmove();\", ") + interval + L(");")),
        tabs(3, L("}")), tabs(2, L("}")), tabs(1, L("}")),
        L("function QNstart ()"), tabs(1, L("{")), tabs(1, L("if(ie4!=-1)")), tabs(2, L("{")),
        tabs(2, L("pos=document.body.scrollTop;")), tabs(2, L("window.setTimeout(\"QNmove();\", ") + interval + L(");")),
        tabs(2, L("}")), tabs(1, L("else")), tabs(2, L("{")), tabs(2, L("pos=self.pageYOffset;")),
        tabs(2, L("moveID=setInterval(\"QNmove()\", ") + interval + L(");")), tabs(2, L("}")), tabs(1, L("}")),
        L("function QNscrollPause ()"), tabs(1, L("{")), tabs(1, L("if (browserOK)")), tabs(2, L("{")),
        tabs(2, L("self.scroll(0,0);")), tabs(2, L("setTimeout(\"QNstart()\", %1);").arg(*delay)), tabs(2, L("}")),
        tabs(1, L("}")),
        L("// done hiding -->"), p.scriptClose() + p.scriptOpen(), L("<!-- hide javascript"),
        L("var browserOK=true;"), L("var ua = navigator.userAgent;"), L("var ie4 = ua.indexOf(\"MSIE\");"),
        L("if(ie4!=-1)"), tabs(1, L("{")), tabs(1, L("browserOK=true;")), tabs(1, L("window.onload=QNscrollPause;")),
        tabs(1, L("}")), L("// done hiding -->"), p.scriptClose(), L("<!-- This ends Quirnel Auto Scroll Script -->"),
    };
    for (const QString& l : first)
        p.line(l);
    p.headClose().blank().bodyOpen(L("QNscrollPause()")).blank().bodyClose().htmlClose();
    return page(p);
}

ScriptPage statusTextPage(const StatusTextFields& f, const TagCaseOptions& o)
{
    const auto L = [](const char* s) { return QString::fromLatin1(s); };
    ScriptPageLines p(o);
    // Flashing uses the first message alone, even when it is empty; control switches between
    // showing it and clearing the status line on each timer run.
    if (f.flash) {
        const QStringList s = {
            L("var txt = \"") + f.messages[0] + L("\";"), L("var speed = \"") + f.flashDelay + L("\";"),
            L("var control = 1;"),
            L("function flash()"), tabs(1, L("{")), tabs(1, L("if (control == 1)")), tabs(2, L("{")),
            tabs(2, L("window.status=txt;")), tabs(2, L("control=0;")), tabs(2, L("}")), tabs(1, L("else")),
            tabs(2, L("{")), tabs(2, L("window.status=\"\";")), tabs(2, L("control=1;")), tabs(2, L("}")),
            tabs(1, L("setTimeout(\"flash();\",speed);")), tabs(1, L("}")),
        };
        p.htmlOpen().blank().headOpen();
        p.scriptBlock(L("StatusScroll"), L("StatusScroll"), s);
        p.headClose().blank().bodyOpen(L("flash();")).blank().bodyClose().htmlClose();
        return page(p);
    }
    // The filled boxes are numbered from 0 without gaps: the script steps through every number.
    const QStringList messages = filledLines(f.messages);
    QStringList s = {tabs(1, L("var curmes = 0")), tabs(1, L("var a = 0")), tabs(1, L("var counter = 0")),
                     tabs(1, L("var message = new Array()"))};
    // arg fills only the fixed part and the message is added afterwards, so a %1 inside a message
    // stays as typed.
    for (int k = 0; k < messages.size(); ++k)
        s << tabs(1, L("message[%1] = \"").arg(k) + messages[k] + u'"');
    // a counts the characters shown. For "Hi" the first run shows "H"; in the next, QNStatusCheck
    // finds nothing after the last character and moves a from 2 to 3. The full text then stays for
    // five runs, 3 to 7, until a equals the length plus 5 and the next message begins. Past the
    // last message curmes returns to 0.
    s << tabs(1, L("var temp = \"\"")) << L("function QNStatusType()") << tabs(1, L("{")) << tabs(1, L("a = a + 1"))
      << tabs(1, L("QNStatusCheck()")) << tabs(1, L("window.status = message[curmes].substring(0, a)"))
      << tabs(1, L("if(a == message[curmes].length + 5)")) << tabs(2, L("{")) << tabs(2, L("curmes = curmes + 1"))
      << tabs(2, L("a = 0")) << tabs(2, L("}")) << tabs(1, L("if(curmes > %1)").arg(messages.size() - 1))
      << tabs(2, L("{")) << tabs(2, L("curmes = 0")) << tabs(2, L("}"))
      << tabs(1, L("counter = setTimeout(\"QNStatusType()\",") + f.writeDelay + u')') << tabs(1, L("}"))
      << L("function QNStatusCheck()") << tabs(1, L("{")) << tabs(1, L("if(a <= message[curmes].length)"))
      << tabs(2, L("{")) << tabs(2, L("if(message[curmes].substring(a, a + 1) == \"\")")) << tabs(3, L("{"))
      << tabs(3, L("a = a + 1")) << tabs(3, L("QNStatusCheck()")) << tabs(3, L("}")) << tabs(2, L("}"))
      << tabs(1, L("}"));
    p.htmlOpen().headOpen().blank();
    p.scriptBlock(L("StatusScroll"), L("StatusScroll"), s);
    p.blank().headClose().blank().bodyOpen(L("QNStatusType()"), false).blank().bodyClose().htmlClose();
    return page(p);
}

// Callers select a page by these numbers, so existing ones have to keep their meaning. Number 7
// needs no fields. Another number, such as -1 or 12, gives a message instead of a page.
ScriptPage scriptPage(int number, const ScriptFields& f, const TagCaseOptions& o)
{
    switch (number) {
    case 0: return autoJumpPage(f.autoJump, o);
    case 1: return browserCheckPage(f.browserCheck, o);
    case 2: return comboPage(f.combo, o);
    case 3: return datePage(f.date, o);
    case 4: return audioPage(f.audio, o);
    case 5: return textScrollerPage(f.textScroller, o);
    case 6: return newWindowPage(f.newWindow, o);
    case 7: return timePage(o);
    case 8: return revisedDatePage(f.revisedDate, o);
    case 9: return searchPage(f.search, o);
    case 10: return autoScrollPage(f.autoScroll, o);
    case 11: return statusTextPage(f.statusText, o);
    default: return refused(QStringLiteral("There is no script page %1.").arg(number));
    }
}

}  // namespace quirnel
