/*
 * Checks the HTML pages that the script builders write from structs of fields. A builder returns a
 * ScriptPage that carries either the text or an error. Some pages are compared whole with the
 * literals below, which page() turns into CR LF text; for other field values only chosen lines are
 * compared by number, after lines() has split the text. The remaining tests cover delays, scroll
 * intervals, encoded file names, the engine table and the choice of a page by number. A changed
 * template line has to be changed here too, and an added one shifts the line numbers that follow
 * it.
 */
#include "core/FileUrls.h"
#include "scripts/ScriptPages.h"
#include "scripts/ScriptTemplates.h"

#include <QRegularExpression>
#include <gtest/gtest.h>
#include <functional>

using namespace quirnel;

namespace {

// A page as the tests write it: lines by "\n", TABs as "\t", the first and last line breaks
// belong to the literal. The result has CR LF lines and no final line break.
QString page(const char* written)
{
    // The first and last character have to go while a line break is still the single character
    // "\n"; after the replacement below it takes two, and mid would leave half of one behind. In a
    // raw literal "\t" is a backslash and a letter, which is why it is replaced by hand. The
    // literals can thus show their TABs, but they can't contain those two characters as text.
    QString t = QString::fromUtf8(written);
    t = t.mid(1, t.size() - 2);
    t.replace(QStringLiteral("\\t"), QStringLiteral("\t"));
    t.replace(u'\n', QStringLiteral("\r\n"));
    return t;
}

// Splits at CR LF only, so a lone CR or LF stays inside its line and shows up as a difference. A
// line break at the very end would add an empty last element.
QStringList lines(const ScriptPage& p)
{
    return p.text.split(QStringLiteral("\r\n"));
}

// The first flag is for element names and the second for attribute names. Both true gives upper
// case elements with lower case attributes, as in the literals below; both false turns each the
// other way round, lower case elements with upper case attributes.
const TagCaseOptions kUpper{true, true};
const TagCaseOptions kOther{false, false};

// The jump after 5 seconds to a typed address. The address appears twice, in the script and in the
// visible sentence, both times with the http prefix added. The delay in onload is the seconds with
// "000" behind them, 5 giving 5000, while the sentence shows the seconds as they were typed.
const char* const kAutoJump = R"page(
<HTML>
<HEAD>

<!-- This starts Quirnel Jump Script -->
<SCRIPT type="text/javascript">
<!-- hide javascript
function QuirnelJump()
\t{
\tdocument.location.href="http://next.html"
\t}
// done hiding -->
</SCRIPT>
<!-- This ends Quirnel Jump Script -->

</HEAD>

<BODY onload="setTimeout('QuirnelJump()',5000)"><!--1000 for each second.-->

<CENTER>This page automatically jumps to "http://next.html" in 5 Seconds !</CENTER>

</BODY>
</HTML>
)page";

// One browser is ticked, so there is one line that compares browser and version before the first
// entrance test; a second tick would add another line below it. The ok branch keeps its default, a
// text written into the page, and the other branch shows its text with alert because the test sets
// DisplayAlert. Here the script tag's type has no quotes, unlike in the other pages, and the
// comparison is exact to the character.
const char* const kBrowserCheck = R"page(
<HTML>
<HEAD>

<!-- This starts Quirnel Browser Check Script -->
<SCRIPT type=text/javascript>
<!-- hide javascript
\tvar browser=''; // Variable to store Browser name
\tvar version=''; // Variable to store Browser version
\tvar entrance=''; //Variable to store result
\tvar oktext=''; // Variable to store ok-text
\tvar notok=''; // Variable to store NotOk-text
if (navigator.appName.indexOf('Microsoft') != -1)
\tbrowser = 'IE'
else if (navigator.appName.indexOf('Netscape') != -1)
\tbrowser = 'Netscape'
else browser = 'NN';
if (version == '')
\t{
\tversion= navigator.appVersion;
\tparen = version.indexOf('(');
\twhole_version = navigator.appVersion.substring(0,paren-1);
\tversion         = parseInt(whole_version);
\t}
if (browser=="Netscape" & version>=  "2.0")entrance="ok"
if (entrance=="ok")
\t{
\tdocument.write("Entrance OK, your browser meets requirements")
\t}
if (entrance==!"ok")
\t{
\talert("Entrance failed, your browser doesn't meets requirements")
\t}

// done hiding -->
</SCRIPT>
<!-- This ends Quirnel Browser Check Script -->
</HEAD>
<BODY>
</BODY>
</HTML>
)page";

// Each entry becomes one OPTION line in the order of the list, with the address as its value and
// the name as its visible text. The script reads the value of the selected option and loads it
// into the top window, so form and select must keep the names QNCombo and QNcom that the script
// looks up. The caption is used for the button alone.
const char* const kCombo = R"page(
<HTML>
<HEAD>

<!-- This starts Quirnel Combo Script -->
<SCRIPT type="text/javascript">
<!-- hide javascript

function QuirnelCombo(UrlAddress)
\t{
\tUrlAddress=document.QNCombo.QNcom[document.QNCombo.QNcom.selectedIndex].value;
\ttop.document.location.href=UrlAddress;
\t}
// done hiding -->
</SCRIPT>
<!-- This ends Quirnel Combo Script -->

</HEAD>
<BODY>

<FORM name="QNCombo">
<SELECT name="QNcom"size="1">
<OPTION value="http://a.html">Alpha</OPTION>
<OPTION value="http://www.b.org/">Beta</OPTION>
</SELECT>
<INPUT type="button" value="Go there" onclick="QuirnelCombo()">
</FORM>

</BODY>
</HTML>
)page";

// The script works out weekday, month name, date and year whatever format is asked for; the format
// number decides what the document.write line near the end puts together. Number 7, used here,
// writes all four parts: weekday, date, month and year. The default writes the weekday alone and
// number 2 the month and the date, and the page keeps its 51 lines in each case.
const char* const kDate = R"page(
<HTML>
<HEAD>
</HEAD>

<BODY>

<!-- This starts Quirnel Date Script -->
<SCRIPT type="text/javascript">
<!-- hide javascript

QNone="";
QNtwo="";
QNthree="";
today = new Date();
weekday = today.getDay();
if (weekday == 0) QNone='Sunday';
if (weekday == 1) QNone='Monday';
if (weekday == 2) QNone='Tuesday';
if (weekday == 3) QNone='Wednesday';
if (weekday == 4) QNone='Thursday';
if (weekday == 5) QNone='Friday';
if (weekday == 6) QNone='Saturday';
month = today.getMonth();
if (month == 0) QNtwo='January';
if (month == 1) QNtwo='Febuary';
if (month == 2) QNtwo='March';
if (month == 3) QNtwo='April';
if (month == 4) QNtwo='May';
if (month == 5) QNtwo='June';
if (month == 6) QNtwo='July';
if (month == 7) QNtwo='August';
if (month == 8) QNtwo='September';
if (month == 9) QNtwo='October';
if (month == 10) QNtwo='November';
if (month == 11) QNtwo='December';
date = today.getDate();
year = today.getYear();

if ((navigator.appName == "Microsoft Internet Explorer") && (year < 2000))
year = "19"+ year;
if (navigator.appName == "Netscape")
year = 1900 + year;
QNthree = year
document.write (QNone,',', ' ',date, ' ', QNtwo,',',' ', QNthree);

// done hiding -->
</SCRIPT>
<!-- This ends Quirnel Date Script -->

</BODY>
</HTML>
)page";

// The file name goes into both branches, since the choice between them is made in the browser.
// indexOf gives -1 when a name is absent, so the first branch runs when MSIE or Opera is found in
// the user agent. The other one writes a single EMBED tag in two calls: the first leaves the tag
// open and the second closes it.
const char* const kAudio = R"page(
<HTML>
<HEAD>
</HEAD>
<BODY>

<!-- This starts Quirnel Audio Script -->
<SCRIPT type="text/javascript">
<!-- hide javascript
\tvar MSIE=navigator.userAgent.indexOf("MSIE");
\tvar NETS=navigator.userAgent.indexOf("Netscape");
\tvar OPER=navigator.userAgent.indexOf("Opera");
if((MSIE>-1) || (OPER>-1))
\t{
\tdocument.write("<BGSOUND SRC='sound.mid'LOOP='infinite'>");
\t}
else
\t{
\tdocument.write("<EMBED src='sound.mid' autostart='true'");
\tdocument.write("hidden='True' volume='100' loop='true'>");
\t}
// done hiding -->
</SCRIPT>
<!-- This ends Quirnel Audio Script -->

</BODY>
</HTML>
)page";

// The lines become the arguments of one call, with a comma after each but the last. A line is
// typed out by showing one more character per call: "First" has 5, so pos runs from 0 to 5 and the
// sixth call shows it whole. That call sets pos back to 0, waits the 750 milliseconds of the pause
// field and moves on to the next line, or to the first one when x reaches max. The other calls
// wait 100.
const char* const kTextScroller = R"page(
<HTML>
<HEAD>

<!-- This starts Quirnel TextScroller Script -->
<SCRIPT type="text/javascript">
<!-- hide javascript

\tvar max=0;
function QuirnelFScrollText()
\t{
\tmax=QuirnelFScrollText.arguments.length;
\tfor (i=0; i<max; i++)
\tthis[i]=QuirnelFScrollText.arguments[i]
\t}
\ttl = new QuirnelFScrollText
\t(
\t"First",
\t"Second one"
\t);

\tvar x=0; pos=0;
\tvar l=tl[0].length;
function QuirnelFormScroll()
\t{
\tdocument.QNFormScroll.QNtype.value=tl[x].substring(0,pos)+"_";
\tif(pos++==l)
\t\t{
\t\tpos=0; setTimeout("QuirnelFormScroll()",750); x++;
\t\tif(x==max) x=0; l=tl[x].length;
\t\t}
\telse
\tsetTimeout("QuirnelFormScroll()",100);
\t}
// done hiding -->
</SCRIPT>
<!-- This ends Quirnel Text Scroller Script -->

</HEAD>

<BODY onload="QuirnelFormScroll()">

<FORM name="QNFormScroll">
<INPUT type="text" name="QNtype" size="40">
</FORM>

</BODY>
</HTML>
)page";

// The page for untouched fields: no address beyond the prefix, a window of 150 by 400 at 10,10 and
// every feature off. The features stand in the order of the call's text, which is not the order of
// the features field.
const char* const kNewWindow = R"page(
<HTML>
<HEAD>

<!-- This starts Quirnel NewWindow Script -->
<SCRIPT type="text/javascript">
<!-- hide javascript
window.open("http://","QX7","top=10,left=10,width=150,height=400,toolbar=no,scrollbars=no,location=no,menubar=no,resizable=no,status=no");
// done hiding -->
</SCRIPT>
<!-- This ends Quirnel NewWindow Script -->

</HEAD>
<BODY>
</BODY>
</HTML>
)page";

// The clock takes no fields apart from the tag case. It calls itself again each second and puts
// the time into the form's box, so the form must carry the names QNForm and QNClock. Hours above
// 12 are reduced by 12, and minutes and seconds below 10 get a zero in front: 13:05:09 shows as
// 1:05:09 pm.
const char* const kTime = R"page(
<HTML>
<HEAD>

<!-- This starts Quirnel Time Script -->
<SCRIPT type="text/javascript">
<!-- hide javascript
\tfunction QuirnelClock()
\t{
\tTime = new Date();
\tHour = Time.getHours();
\tMins = Time.getMinutes();
\tSecs = Time.getSeconds();
\tQNTime = (Hour > 12) ? Hour - 12 :Hour;
\tQNTime += ((Mins < 10) ? ':0' : ':') + Mins;
\tQNTime += ((Secs < 10) ? ':0' : ':') + Secs;
\tQNTime += (Hour >= 12) ? ' pm': ' am';
\tdocument.QNForm.QNClock.value = QNTime;
\tsetTimeout('QuirnelClock()',1000);
\t}
// done hiding -->
</SCRIPT>
<!-- This ends Quirnel Clock Script -->

</HEAD>

<BODY onload="QuirnelClock();">

<!-- This starts Quirnel Clock Form -->
<FORM name="QNForm"><INPUT type="text" name="QNClock" size="12"></FORM>
<!-- This ends Quirnel Time Form -->

</BODY>
</HTML>
)page";

// The default page with the time of day. The browser supplies the date of the document's last
// change; getMonth counts from 0, so the script adds 1 before it writes the month. Three texts
// come from the fields: the one before the time, the one between time and date, and the one at the
// end. Without the time, the lines for hour, minutes and seconds are left out, but the line that
// creates Time stays.
const char* const kRevisedDate = R"page(
<HTML>

<HEAD>
</HEAD>
<BODY>
<!-- This starts Quirnel DateRevised Script -->
<SCRIPT type="text/javascript">
<!-- hide javascript
LastModDate = new Date(document.lastModified)
month = LastModDate.getMonth()
month = (month * 1) + 1
Time = new Date(document.lastModified);
\tHour = Time.getHours();
\tMins = Time.getMinutes();
\tSecs = Time.getSeconds();
day = LastModDate.getDate()
year = LastModDate.getFullYear()

document.write("Last revised at ", Hour,":",Mins,":",Secs," on " ,month,"/",day,"/",year," ","using Quirnel")
// done hiding -->
</SCRIPT>
<!-- This ends Quirnel DateRevised Script -->
</BODY>

</HTML>
)page";

// Each engine address holds the word "hunt" where the query belongs. Engine() cuts the address
// there, and HandleForm joins the two parts around the encoded query: a plus sign becomes %2B and
// a run of blanks a single plus, so "a  b+c" turns into "a+b%2Bc". An empty query opens the
// engine's home address instead. The engines are stored from 1 on, which is why 1 is added to the
// selected index. Here two engines are ticked, so two Add lines stand before the blank line and
// DisplayForm.
const char* const kSearch = R"page(
<HTML>
<HEAD>
</HEAD>
<BODY>

<!-- This starts Quirnel Search Script -->
<SCRIPT type="text/javascript">
<!-- hide javascript
\tvar MAX_ENGINES = 35;
\tvar tp='';
\tvar tpp='';
\tvar find = 'hunt';
\tvar hold=0;
\tvar hold2=0;
\tvar gog=0;
\tvar ap='';
function MakeArray(n)
\t{
\tfor (var i = 1; i <= n; i++)
\t\t{
\t\tthis[i] = 0;
\t\t}
\tthis.maxlen = n;
\tthis.len = 0;
\treturn this;
\t}
\tvar engs = new MakeArray(MAX_ENGINES)
function find_substring(QNwhat, QNwhere)
\t{
\tvar i, QNwhatLen = QNwhat.length, QNwhereLen = QNwhere.length;
\tfor (i=0; i<=QNwhereLen-QNwhatLen; i++)
\t\t{
\t\tif (QNwhat == QNwhere.substring(i,i+QNwhatLen))
\t\treturn i;
\t\t}
\treturn false;
\t}
function Engine(name, opts, home, search)
\t{
\tvar QNfound = find_substring(find, search);
\tthis.name = name;
\tthis.opts = opts;
\tthis.home = home;
\tthis.pre_QNfound = search.substring(0,QNfound);
\tthis.post_QNfound= search.substring(QNfound+find.length, search.length);
\t}
function Add(name, opts, home, search)
\t{
\tengs.len++;
\tif (engs.len <= engs.maxlen)
\t\t{
\t\tengs[engs.len] = new Engine(name, opts, home, search)
\t\t}
\telse
\t\t{
\t\talert ('Better increase MAX_ENGINES: ' + engs.Len + '>' + engs.maxlen)
\t\t}
\t}
function DisplayForm()
\t{
\tdocument.writeln('<CENTER><FORM name=QNfoundForm onsubmit="HandleForm(this); return false">');
\tdocument.writeln('<STRONG>Search for</STRONG>&nbsp;<INPUT size=30 name="query">');
\tdocument.writeln('&nbsp;<STRONG>with</STRONG>&nbsp;<SELECT name="service">');
\tfor (i=1; i <= engs.len; i++)
\t\t{
\t\tdocument.writeln("<OPTION " + engs[i].opts + "> " + engs[i].name);
\t\t}
\tdocument.writeln('</SELECT> <INPUT type=submit value="Search"><BR>');
\tdocument.writeln('</FORM> </CENTER>');
\tdocument.QNfoundForm.query.focus()
\t}
function HandleForm(form)
\t{
\tvar i, newq="", oldq=form.query.value, lastchar="";
\tfor (i=0; i<oldq.length; i++)
\t\t{
\t\tvar thischar = oldq.charAt(i);
\t\tif (thischar =="+")newq += "%2B";
\t\telse
\t\tif (thischar != ' ')
\t\t\tnewq += thischar;
\t\telse if (lastchar != ' ')
\t\t\tnewq += '+';
\t\t\tlastchar = thischar;
\t\t}
\tvar eng = engs[1+form.service.selectedIndex];

\tsearch=window.open(newq ? eng.pre_QNfound + newq + eng.post_QNfound : eng.home,"SmartSearch","scrollbars=yes,toolbar=yes,location=yes,directories=yes,status=yes,menubar=yes,resizable=yes,width='100%',hight='100%'");
\t}
\tAdd("Yahoo","","https://www.yahoo.com/","https://search.yahoo.com/search?p=hunt");
\tAdd("WebCrawler","","https://www.webcrawler.com/","https://www.webcrawler.com/serp?q=hunt");

DisplayForm();
// done hiding -->
</SCRIPT>
<!-- This ends Quirnel Search Script -->

</BODY>
</HTML>
)page";

// The page for speed 1 and a start after 2 seconds. The speed sets both the step added to pos and
// the interval, here 200 milliseconds, which appears three times. Scrolling stops when the reader
// has moved more than 20 pixels away from pos: the MSIE branch then sets no new timeout, the other
// one clears its interval. The first script uses ie4, which the second one sets; that works
// because its functions run only after loading.
const char* const kAutoScroll = R"page(
<HTML>
<HEAD>

<!-- This starts Quirnel Auto Scroll Script -->
<SCRIPT type="text/javascript">
<!-- hide javascript
var browserOK= false;
var moveID = 0;
var pos = -1;
function QNmove()
\t{
\tpos  = pos + 1
\tif(ie4!=-1)
\t\t{
\t\tyoff = document.body.scrollTop;
\t\t}
\telse
\t\t{
\t\tyoff = self.pageYOffset;
\t\t}
\tif((yoff-pos)<-20 || (yoff-pos)>20)
\t\t{
\t\tif(ie4==-1)
\t\t\t{
\t\t\tclearInterval(moveID);
\t\t\t}
\t\t}
\telse
\t\t{
\t\tself.scroll(0,pos);
\t\tif(ie4!=-1)
\t\t\t{
\t\t\twindow.setTimeout("QNmove();", 200);
\t\t\t}
\t\t}
\t}
function QNstart ()
\t{
\tif(ie4!=-1)
\t\t{
\t\tpos=document.body.scrollTop;
\t\twindow.setTimeout("QNmove();", 200);
\t\t}
\telse
\t\t{
\t\tpos=self.pageYOffset;
\t\tmoveID=setInterval("QNmove()", 200);
\t\t}
\t}
function QNscrollPause ()
\t{
\tif (browserOK)
\t\t{
\t\tself.scroll(0,0);
\t\tsetTimeout("QNstart()", 2000);
\t\t}
\t}
// done hiding -->
</SCRIPT><SCRIPT type="text/javascript">
<!-- hide javascript
var browserOK=true;
var ua = navigator.userAgent;
var ie4 = ua.indexOf("MSIE");
if(ie4!=-1)
\t{
\tbrowserOK=true;
\twindow.onload=QNscrollPause;
\t}
// done hiding -->
</SCRIPT>
<!-- This ends Quirnel Auto Scroll Script -->
</HEAD>

<BODY onload="QNscrollPause()">

</BODY>
</HTML>
)page";

// Types a message into the status bar, one character every 100 milliseconds. The message here has
// 32 characters. When a reaches 32, QNStatusCheck finds no character there and moves it to 33; the
// reset comes at 37, so the whole line stands for five ticks. The number in the curmes test is the
// index of the last message, 0 here, and passing it starts again with the first one.
const char* const kStatusWrite = R"page(
<HTML>
<HEAD>

<!-- This starts Quirnel StatusScroll Script -->
<SCRIPT type="text/javascript">
<!-- hide javascript
\tvar curmes = 0
\tvar a = 0
\tvar counter = 0
\tvar message = new Array()
\tmessage[0] = "This is the first line of text. "
\tvar temp = ""
function QNStatusType()
\t{
\ta = a + 1
\tQNStatusCheck()
\twindow.status = message[curmes].substring(0, a)
\tif(a == message[curmes].length + 5)
\t\t{
\t\tcurmes = curmes + 1
\t\ta = 0
\t\t}
\tif(curmes > 0)
\t\t{
\t\tcurmes = 0
\t\t}
\tcounter = setTimeout("QNStatusType()",100)
\t}
function QNStatusCheck()
\t{
\tif(a <= message[curmes].length)
\t\t{
\t\tif(message[curmes].substring(a, a + 1) == "")
\t\t\t{
\t\t\ta = a + 1
\t\t\tQNStatusCheck()
\t\t\t}
\t\t}
\t}
// done hiding -->
</SCRIPT>
<!-- This ends Quirnel StatusScroll Script -->

</HEAD>

<BODY onload=QNStatusType()>

</BODY>
</HTML>
)page";

// Switches the status bar between the text and nothing, with control remembering which comes next.
// It uses the first message only. The speed is written as a quoted string, so what was typed in
// the delay field reaches the page unchanged.
const char* const kStatusFlash = R"page(
<HTML>

<HEAD>
<!-- This starts Quirnel StatusScroll Script -->
<SCRIPT type="text/javascript">
<!-- hide javascript
var txt = "This is the first line of text. ";
var speed = "1000";
var control = 1;
function flash()
\t{
\tif (control == 1)
\t\t{
\t\twindow.status=txt;
\t\tcontrol=0;
\t\t}
\telse
\t\t{
\t\twindow.status="";
\t\tcontrol=1;
\t\t}
\tsetTimeout("flash();",speed);
\t}
// done hiding -->
</SCRIPT>
<!-- This ends Quirnel StatusScroll Script -->
</HEAD>

<BODY onload="flash();">

</BODY>
</HTML>
)page";

}  // namespace

// Builds a page from each of the twelve templates, and the status text in both its forms, and
// compares it with its literal. The fields set here are those whose values the literals show; {}
// stands for the defaults.
TEST(ScriptTemplates, WholePages)
{
    AutoJumpFields jump;
    jump.url.text = "next.html";
    jump.seconds = "5";
    BrowserCheckFields check;
    check.netscape = true;
    check.notOk.action = BrowserOutcome::DisplayAlert;
    ComboFields combo;
    // Both addresses are given without a scheme; the builder puts the http prefix in front of
    // them.
    combo.entries = {{"Alpha", "a.html"}, {"Beta", "www.b.org/"}};
    combo.caption = "Go there";
    TextScrollerFields scroller;
    scroller.lines = {"First", "Second one"};
    scroller.pause = "750";
    SearchFields search;
    // The Yahoo and WebCrawler entries. Index 8 is the last engine, and ticking it puts a blank
    // line in front of DisplayForm, as the literal has it.
    search.engines[1] = search.engines[8] = true;
    StatusTextFields flash;
    flash.flash = true;
    // Must leave no trace in the result, because the flashing form shows the first message only.
    flash.messages[1] = "not in the flash page";

    struct Case {
        const char* name;
        // Built while the table is filled, so a refused page is noticed only in the loop below,
        // which then prints its error.
        ScriptPage built;
        const char* expected;
    };
    const Case cases[] = {
        {"auto jump", autoJumpPage(jump, kUpper), kAutoJump},
        {"browser check", browserCheckPage(check, kUpper), kBrowserCheck},
        {"combo", comboPage(combo, kUpper), kCombo},
        {"date", datePage({7}, kUpper), kDate},
        {"audio", audioPage({"sound.mid"}, kUpper), kAudio},
        {"text scroller", textScrollerPage(scroller, kUpper), kTextScroller},
        {"new window", newWindowPage({}, kUpper), kNewWindow},
        {"time", timePage(kUpper), kTime},
        {"revised date", revisedDatePage({}, kUpper), kRevisedDate},
        {"search", searchPage(search, kUpper), kSearch},
        {"auto scroll", autoScrollPage({}, kUpper), kAutoScroll},
        {"status write", statusTextPage({}, kUpper), kStatusWrite},
        {"status flash", statusTextPage(flash, kUpper), kStatusFlash},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(c.built.ok()) << c.name << ": " << c.built.error.toStdString();
        const QStringList got = lines(c.built), want = page(c.expected).split("\r\n");
        // Only the common length is walked, so neither list is read past its end. The first
        // differing line is reported with its number, which tells more than a difference in size;
        // the size is compared afterwards and catches lines missing or added at the end.
        for (qsizetype i = 0; i < std::min(got.size(), want.size()); ++i)
            ASSERT_EQ(got[i].toStdString(), want[i].toStdString()) << c.name << ", line " << i + 1;
        EXPECT_EQ(got.size(), want.size()) << c.name;
        EXPECT_FALSE(c.built.text.endsWith("\r\n")) << c.name;
    }
}

// Each row changes a few fields and names the lines that depend on them. Empty input is handled
// per page: the text scroller drops empty lines but keeps one that is a single blank, and with no
// line left it writes one empty string. The status text numbers its filled boxes without gaps, so
// "one", "" and "three" become messages 0 and 1 with 1 as the last index; with all boxes empty it
// still writes message 0 as an empty string.
TEST(ScriptTemplates, LinesThatFollowTheFields)
{
    using Build = std::function<ScriptPage()>;
    struct Case {
        const char* name;
        // A function instead of a finished page, so that each page is built in the loop when its
        // row is reached.
        Build build;
        // Many counts follow from the fields. The combo page has 27 lines and one more per entry.
        // The scroller has 46 with one line or none and 48 with three. The search page has 96
        // without an engine, one more for each ticked one and another for the blank line that
        // comes with the last engine, so all nine give 106.
        int lineCount;                             // 0: not checked
        QList<std::pair<int, QString>> wantLines;  // 1-based line number, text
    };
    // Takes a default struct by value, lets `change` edit that copy by reference and returns it,
    // so that no row affects the fields of another. The rows capture this helper by reference,
    // which holds because they run before the test ends.
    const auto fields = [](auto f, auto change) { change(f); return f; };
    // The jump rows pin down how seconds become milliseconds. A whole number gets "000" behind it
    // as text: " 5" gives " 5000", "+5" gives "+5000", the default 0 gives 0000 and an empty box
    // 000. Leading zeros and trailing blanks are dropped, so "05" and "5 " both give 5000, and 0.5
    // is calculated to 500. Text that is no number gets the zeros too: "soon" becomes soon000. The
    // visible sentence shows the typed text in every row that checks it.
    const Case cases[] = {
        {"auto jump with the defaults", [] { return autoJumpPage({}, kUpper); }, 22,
         {{9, "\tdocument.location.href=\"http://\""},
          {17, "<BODY onload=\"setTimeout('QuirnelJump()',0000)\"><!--1000 for each second.-->"},
          {19, "<CENTER>This page automatically jumps to \"http://\" in 0 Seconds !</CENTER>"}}},
        {"auto jump with an empty seconds box",
         [&] { return autoJumpPage(fields(AutoJumpFields{}, [](auto& f) { f.seconds.clear(); }), kUpper); }, 22,
         {{17, "<BODY onload=\"setTimeout('QuirnelJump()',000)\"><!--1000 for each second.-->"},
          {19, "<CENTER>This page automatically jumps to \"http://\" in  Seconds !</CENTER>"}}},
        {"auto jump with a leading zero, which JavaScript would read as octal",
         [&] { return autoJumpPage(fields(AutoJumpFields{}, [](auto& f) { f.seconds = "05"; }), kUpper); }, 22,
         {{17, "<BODY onload=\"setTimeout('QuirnelJump()',5000)\"><!--1000 for each second.-->"},
          {19, "<CENTER>This page automatically jumps to \"http://\" in 05 Seconds !</CENTER>"}}},
        {"auto jump with a blank before the seconds, as typed",
         [&] { return autoJumpPage(fields(AutoJumpFields{}, [](auto& f) { f.seconds = " 5"; }), kUpper); }, 22,
         {{17, "<BODY onload=\"setTimeout('QuirnelJump()', 5000)\"><!--1000 for each second.-->"},
          {19, "<CENTER>This page automatically jumps to \"http://\" in  5 Seconds !</CENTER>"}}},
        {"auto jump with a plus sign, as typed",
         [&] { return autoJumpPage(fields(AutoJumpFields{}, [](auto& f) { f.seconds = "+5"; }), kUpper); }, 22,
         {{17, "<BODY onload=\"setTimeout('QuirnelJump()',+5000)\"><!--1000 for each second.-->"}}},
        {"auto jump with a blank after the seconds, which would split the number",
         [&] { return autoJumpPage(fields(AutoJumpFields{}, [](auto& f) { f.seconds = "5 "; }), kUpper); }, 22,
         {{17, "<BODY onload=\"setTimeout('QuirnelJump()',5000)\"><!--1000 for each second.-->"}}},
        {"auto jump with seconds that are no number, as typed",
         [&] { return autoJumpPage(fields(AutoJumpFields{}, [](auto& f) { f.seconds = "soon"; }), kUpper); }, 22,
         {{17, "<BODY onload=\"setTimeout('QuirnelJump()',soon000)\"><!--1000 for each second.-->"}}},
        {"auto jump to a picked name and half a second",
         [&] { return autoJumpPage(fields(AutoJumpFields{}, [](auto& f) { f.url = {"my%20page.html", true}; f.seconds = "0.5"; }), kUpper); }, 22,
         {{9, "\tdocument.location.href=\"my%20page.html\""},
          {17, "<BODY onload=\"setTimeout('QuirnelJump()',500)\"><!--1000 for each second.-->"},
          {19, "<CENTER>This page automatically jumps to \"my%20page.html\" in 0.5 Seconds !</CENTER>"}}},
        {"browser check with neither browser", [] { return browserCheckPage({}, kUpper); }, 39,
         {{24, "if (entrance==\"ok\")"}, {26, "\tdocument.write(\"Entrance OK, your browser meets requirements\")"},
          {30, "\tdocument.write(\"Entrance failed, your browser doesn't meets requirements\")"}}},
        {"browser check with both browsers",
         [&] { return browserCheckPage(fields(BrowserCheckFields{}, [](auto& f) { f.netscape = f.ie = true; f.ieVersion = ">=  \"4.0\""; }), kUpper); }, 41,
         {{24, "if (browser==\"Netscape\" & version>=  \"2.0\")entrance=\"ok\""},
          {25, "if (browser==\"IE\" && version>=  \"4.0\")entrance=\"ok\""}}},
        {"browser check going to typed and picked addresses",
         [&] { return browserCheckPage(fields(BrowserCheckFields{}, [](auto& f) {
                   f.ie = true;
                   // The flag behind the address tells a picked file from a typed address: false
                   // adds the http prefix, true leaves the address as it is. The text "ignored" is
                   // there to show that GotoUrl uses the address and not the message.
                   f.ok = {BrowserOutcome::GotoUrl, "ignored", {"welcome.html", false}};
                   f.notOk = {BrowserOutcome::GotoUrl, "ignored", {"sorry.html", true}}; }), kUpper); }, 40,
         {{27, "\tdocument.location.href=\"http://welcome.html\";"}, {31, "\tdocument.location.href=\"sorry.html\";"}}},
        {"browser check doing nothing",
         [&] { return browserCheckPage(fields(BrowserCheckFields{}, [](auto& f) {
                   // The braces stay and only the line between them goes, once per branch. That
                   // takes the 39 lines of a page with no browser ticked down to 37.
                   f.ok.action = f.notOk.action = BrowserOutcome::DoNothing; }), kUpper); }, 37,
         {{24, "if (entrance==\"ok\")"}, {25, "\t{"}, {26, "\t}"}, {27, "if (entrance==!\"ok\")"}, {28, "\t{"}, {29, "\t}"}}},
        {"combo with an empty list", [] { return comboPage({}, kUpper); }, 27,
         {{21, "<SELECT name=\"QNcom\"size=\"1\">"}, {22, "</SELECT>"},
          {23, "<INPUT type=\"button\" value=\"GoTo\" onclick=\"QuirnelCombo()\">"}}},
        {"combo names written whole",
         [&] { return comboPage({{{QString(70, u'n'), "x"}}}, kUpper); }, 28,
         {{22, "<OPTION value=\"http://x\">" + QString(70, u'n') + "</OPTION>"}}},
        {"date as day", [] { return datePage({}, kUpper); }, 51, {{44, "document.write (QNone);"}, {37, "year = today.getYear();"}}},
        {"date as month and date", [] { return datePage({2}, kUpper); }, 51, {{44, "document.write (QNtwo, ' ', date);"}}},
        {"text scroller with the defaults", [] { return textScrollerPage({}, kUpper); }, 46,
         {{17, "\t\"This is the first line of text. \""}, {18, "\t);"},
          {27, "\t\tpos=0; setTimeout(\"QuirnelFormScroll()\",1000); x++;"},
          {31, "\tsetTimeout(\"QuirnelFormScroll()\",100);"}, {42, "<INPUT type=\"text\" name=\"QNtype\" size=\"40\">"}}},
        {"text scroller skips empty lines",
         [&] { return textScrollerPage(fields(TextScrollerFields{}, [](auto& f) { f.lines = {"", "b", "", " ", "", "f"}; }), kUpper); }, 48,
         {{17, "\t\"b\","}, {18, "\t\" \","}, {19, "\t\"f\""}, {20, "\t);"}}},
        {"text scroller with no line", [&] { return textScrollerPage(fields(TextScrollerFields{}, [](auto& f) { f.lines = {}; }), kUpper); }, 46,
         {{17, "\t\"\""}}},
        {"text scroller delay as typed, pause in whole milliseconds",
         [&] { return textScrollerPage(fields(TextScrollerFields{}, [](auto& f) { f.delay = "050"; f.pause = " 750.4"; f.length = "15"; }), kUpper); }, 46,
         {{27, "\t\tpos=0; setTimeout(\"QuirnelFormScroll()\",750); x++;"},
          {31, "\tsetTimeout(\"QuirnelFormScroll()\",050);"}, {42, "<INPUT type=\"text\" name=\"QNtype\" size=\"15\">"}}},
        {"text scroller delay that is no number, as typed",
         [&] { return textScrollerPage(fields(TextScrollerFields{}, [](auto& f) { f.delay = "fast"; }), kUpper); }, 46,
         {{31, "\tsetTimeout(\"QuirnelFormScroll()\",fast);"}}},
        {"new window with toolbar and menu",
         [&] { return newWindowPage(fields(NewWindowFields{}, [](auto& f) {
                   // Index 0 is the toolbar and index 5 the menu bar, although the menu bar is
                   // written fourth, after the location. The next row sets the four indexes in
                   // between and gets scrollbars, location, resizable and status. A picked address
                   // goes in without the prefix.
                   f.url = {"menu.html", true}; f.features[0] = f.features[5] = true; f.width = "300"; f.top = "5"; }), kUpper); }, 15,
         {{7, "window.open(\"menu.html\",\"QX7\",\"top=5,left=10,width=300,height=400,toolbar=yes,scrollbars=no,"
              "location=no,menubar=yes,resizable=no,status=no\");"}}},
        {"new window with the other four features",
         [&] { return newWindowPage(fields(NewWindowFields{}, [](auto& f) { f.url.text = "www.x.org"; f.features = {false, true, true, true, true, false}; }), kUpper); }, 15,
         {{7, "window.open(\"http://www.x.org\",\"QX7\",\"top=10,left=10,width=150,height=400,toolbar=no,scrollbars=yes,"
              "location=yes,menubar=no,resizable=yes,status=yes\");"}}},
        {"revised date without the time",
         [&] { return revisedDatePage(fields(RevisedDateFields{}, [](auto& f) { f.withTime = false; f.at.clear(); f.on = "Last revised on"; }), kUpper); }, 22,
         {{12, "Time = new Date(document.lastModified);"}, {13, "day = LastModDate.getDate()"},
          {16, "document.write(\"Last revised on \" ,month,\"/\",day,\"/\",year,\" \",\"using Quirnel\")"}}},
        {"revised date with empty statements",
         [&] { return revisedDatePage(fields(RevisedDateFields{}, [](auto& f) { f.on.clear(); f.using_ = "by me"; }), kUpper); }, 25,
         {{19, "document.write(\"Last revised at \", Hour,\":\",Mins,\":\",Secs,\"  \" ,month,\"/\",day,\"/\",year,\" \",\"by me\")"}}},
        {"search with no engine", [] { return searchPage({}, kUpper); }, 96,
         {{88, "\tsearch=window.open(newq ? eng.pre_QNfound + newq + eng.post_QNfound : eng.home,\"SmartSearch\","
               "\"scrollbars=yes,toolbar=yes,location=yes,directories=yes,status=yes,menubar=yes,resizable=yes,"
               "width='100%',hight='100%'\");"},
          {89, "\t}"}, {90, "\tDisplayForm();"}, {91, "// done hiding -->"}}},
        {"search in every engine",
         [&] { return searchPage(fields(SearchFields{}, [](auto& f) { f.engines.fill(true); }), kUpper); }, 106,
         {{90, "\tAdd(\"AltaVista\",\"\",\"https://www.altavista.com/\",\"https://www.altavista.com/web/results?q=hunt\");"},
          {98, "\tAdd(\"WebCrawler\",\"\",\"https://www.webcrawler.com/\",\"https://www.webcrawler.com/serp?q=hunt\");"},
          {99, ""}, {100, "DisplayForm();"}}},
        {"search in one engine but the last, in a frame",
         [&] { return searchPage(fields(SearchFields{}, [](auto& f) { f.engines[6] = true; f.newWindow = false; }), kUpper); }, 97,
         {{88, "\tparent.location.href=newq ? eng.pre_QNfound + newq + eng.post_QNfound : eng.home;"},
          {90, "\tAdd(\"Lycos\",\"\",\"https://www.lycos.com/\",\"https://search.lycos.com/web/?q=hunt\");"},
          {91, "\tDisplayForm();"}}},
        {"search in the last engine only",
         [&] { return searchPage(fields(SearchFields{}, [](auto& f) { f.engines[8] = true; }), kUpper); }, 98,
         {{90, "\tAdd(\"WebCrawler\",\"\",\"https://www.webcrawler.com/\",\"https://www.webcrawler.com/serp?q=hunt\");"},
          {91, ""}, {92, "DisplayForm();"}}},
        {"auto scroll fast", [] { return autoScrollPage({18, "0"}, kUpper); }, 77,
         {{12, "\tpos  = pos + 18"}, {33, "\t\t\twindow.setTimeout(\"QNmove();\", 30);"},
          {42, "\t\twindow.setTimeout(\"QNmove();\", 30);"}, {47, "\t\tmoveID=setInterval(\"QNmove()\", 30);"},
          {55, "\t\tsetTimeout(\"QNstart()\", 0);"}}},
        {"auto scroll at 19 and 1.5 seconds", [] { return autoScrollPage({19, "1.5"}, kUpper); }, 77,
         {{12, "\tpos  = pos + 19"}, {47, "\t\tmoveID=setInterval(\"QNmove()\", 200);"},
          {55, "\t\tsetTimeout(\"QNstart()\", 1500);"}}},
        {"auto scroll at 20, a negative delay and a fraction of a millisecond",
         [] { return autoScrollPage({20, "-1.0004"}, kUpper); }, 77,
         {{12, "\tpos  = pos + 20"}, {42, "\t\twindow.setTimeout(\"QNmove();\", 10);"},
          {55, "\t\tsetTimeout(\"QNstart()\", -1000);"}}},
        {"status text numbers the filled boxes without gaps, the delay as typed",
         [&] { return statusTextPage(fields(StatusTextFields{}, [](auto& f) { f.messages = {"one", "", "three"}; f.writeDelay = "050"; }), kUpper); }, 50,
         {{11, "\tmessage[0] = \"one\""}, {12, "\tmessage[1] = \"three\""}, {13, "\tvar temp = \"\""},
          {24, "\tif(curmes > 1)"}, {28, "\tcounter = setTimeout(\"QNStatusType()\",050)"}}},
        {"status text with only a later box",
         [&] { return statusTextPage(fields(StatusTextFields{}, [](auto& f) { f.messages = {"", "", "", "four"}; }), kUpper); }, 49,
         {{11, "\tmessage[0] = \"four\""}, {23, "\tif(curmes > 0)"}}},
        {"status text with every box empty",
         [&] { return statusTextPage(fields(StatusTextFields{}, [](auto& f) { f.messages = {}; }), kUpper); }, 49,
         {{11, "\tmessage[0] = \"\""}, {23, "\tif(curmes > 0)"}}},
        {"status flash with an empty box", [&] {
             // The two forms have their own delays: flashing reads flashDelay, so the "x" in
             // writeDelay must neither be refused nor appear. An empty first box gives an empty
             // text.
             return statusTextPage(fields(StatusTextFields{}, [](auto& f) { f.flash = true; f.messages[0].clear(); f.flashDelay = "250"; f.writeDelay = "x"; }), kUpper); }, 32,
         {{7, "var txt = \"\";"}, {8, "var speed = \"250\";"}}},
        {"status flash delay as typed", [&] {
             // The delay stands in quotes in the page, so the blank and the leading zero are kept
             // as typed.
             return statusTextPage(fields(StatusTextFields{}, [](auto& f) { f.flash = true; f.flashDelay = " 0500"; }), kUpper); }, 32,
         {{8, "var speed = \" 0500\";"}}},
        {"user text goes in as typed",
         [&] { return comboPage({{{"<b>\"A&B\"</b>", "q?a=1&b=\"2\""}}, "Go \"now\""}, kUpper); }, 28,
         {{22, "<OPTION value=\"http://q?a=1&b=\"2\"\"><b>\"A&B\"</b></OPTION>"},
          {24, "<INPUT type=\"button\" value=\"Go \"now\"\" onclick=\"QuirnelCombo()\">"}}},
    };
    for (const Case& c : cases) {
        const ScriptPage p = c.build();
        // Text that is no number, such as "soon" or "fast", is no reason to refuse these pages, so
        // every row here must give a page.
        ASSERT_TRUE(p.ok()) << c.name << ": " << p.error.toStdString();
        const QStringList got = lines(p);
        if (c.lineCount)
            EXPECT_EQ(got.size(), c.lineCount) << c.name;
        for (const auto& [n, text] : c.wantLines) {
            // Guards the access below: n counts from 1, so n - 1 is a valid index only while n is
            // no larger than the number of lines. Stopping here also avoids reading past the end
            // of a page that came out too short.
            ASSERT_LE(n, got.size()) << c.name;
            EXPECT_EQ(got[n - 1].toStdString(), text.toStdString()) << c.name << ", line " << n;
        }
        // Once the CR LF pairs are taken out, no CR or LF may be left, which proves that no line
        // ends in just one of them. remove changes the string it is called on, so it works on a
        // copy.
        EXPECT_FALSE(QString(p.text).remove("\r\n").contains(QRegularExpression("[\r\n]"))) << c.name;
    }
}

TEST(ScriptTemplates, OtherTagCase)
{
    // Element literals in lower case, attribute literals in upper case; everything else as is.
    struct Case {
        const char* name;
        ScriptPage built;
        QList<std::pair<int, QString>> wantLines;
    };
    AudioFields audio{"sound.mid"};
    SearchFields search;
    // With one engine other than the last, the page has its Add line; the lines compared below
    // stand before it and don't depend on the choice.
    search.engines[0] = true;
    // Not every tag follows the options. The combo page's OPTION and the audio page's BGSOUND keep
    // their upper case here, and so does the value attribute's lower case in that OPTION, while
    // the search page writes "option" in lower case. Tags inside script strings change like those
    // in the page itself. Comments, script code and attribute values such as True stay the same.
    const Case cases[] = {
        {"auto jump", autoJumpPage({{"x", false}, "1"}, kOther),
         {{1, "<html>"}, {5, "<script TYPE=\"text/javascript\">"}, {17, "<body ONLOAD=\"setTimeout('QuirnelJump()',1000)\"><!--1000 for each second.-->"},
          {19, "<center>This page automatically jumps to \"http://x\" in 1 Seconds !</center>"}}},
        {"browser check", browserCheckPage({}, kOther), {{5, "<script TYPE=text/javascript>"}, {34, "</script>"}}},
        {"combo", comboPage({{{"A", "a"}}}, kOther),
         {{20, "<form NAME=\"QNCombo\">"}, {21, "<select NAME=\"QNcom\"size=\"1\">"}, {22, "<OPTION value=\"http://a\">A</OPTION>"},
          {24, "<input TYPE=\"button\" VALUE=\"GoTo\" ONCLICK=\"QuirnelCombo()\">"}, {4, "<!-- This starts Quirnel Combo Script -->"}}},
        {"audio", audioPage(audio, kOther),
         {{14, "\tdocument.write(\"<BGSOUND SRC='sound.mid'LOOP='infinite'>\");"},
          {18, "\tdocument.write(\"<embed SRC='sound.mid' AUTOSTART='true'\");"},
          {19, "\tdocument.write(\"HIDDEN='True' VOLUME='100' LOOP='true'>\");"}}},
        {"time", timePage(kOther), {{26, "<body ONLOAD=\"QuirnelClock();\">"},
          {29, "<form NAME=\"QNForm\"><input TYPE=\"text\" NAME=\"QNClock\" SIZE=\"12\"></form>"}}},
        {"search", searchPage(search, kOther),
         {{61, "\tdocument.writeln('<center><form NAME=QNfoundForm ONSUBMIT=\"HandleForm(this); return false\">');"},
          {62, "\tdocument.writeln('<strong>Search for</strong>&nbsp;<input SIZE=30 NAME=\"query\">');"},
          {63, "\tdocument.writeln('&nbsp;<strong>with</strong>&nbsp;<select NAME=\"service\">');"},
          {66, "\t\tdocument.writeln(\"<option \" + engs[i].opts + \"> \" + engs[i].name);"},
          {68, "\tdocument.writeln('</select> <input TYPE=submit VALUE=\"Search\"><br>');"},
          {69, "\tdocument.writeln('</form> </center>');"}}},
        {"auto scroll", autoScrollPage({}, kOther), {{59, "</script><script TYPE=\"text/javascript\">"}, {74, "<body ONLOAD=\"QNscrollPause()\">"}}},
        {"status write", statusTextPage({}, kOther), {{46, "<body ONLOAD=QNStatusType()>"}, {49, "</html>"}}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(c.built.ok()) << c.name;
        const QStringList got = lines(c.built);
        for (const auto& [n, text] : c.wantLines) {
            // There is no line count in this table, so this is the only check that the page is
            // long enough for the access below.
            ASSERT_LE(n, got.size()) << c.name;
            EXPECT_EQ(got[n - 1].toStdString(), text.toStdString()) << c.name << ", line " << n;
        }
    }
}

TEST(ScriptTemplates, RefusedFields)
{
    // Only the pauses that a page converts to milliseconds need a number.
    struct Case {
        const char* name;
        ScriptPage built;
        QString error;
    };
    // One pause is empty and the other is a word; both must give the same message as a pause that
    // can't be read as a number.
    TextScrollerFields badPause, wordPause;
    badPause.pause = "";
    wordPause.pause = "long";
    const Case cases[] = {
        {"scroller pause", textScrollerPage(badPause, kUpper), "Type the pause between lines in milliseconds."},
        {"scroller pause in words", textScrollerPage(wordPause, kUpper), "Type the pause between lines in milliseconds."},
        {"auto scroll seconds", autoScrollPage({1, "2s"}, kUpper), "Type the number of seconds to pause before Auto Scroll activates."},
        {"auto scroll without seconds", autoScrollPage({1, " "}, kUpper), "Type the number of seconds to pause before Auto Scroll activates."},
    };
    // A refused page carries its message and no text, so a caller can't be left with half a page.
    // The message is compared in full, because it names the field to fill in.
    for (const Case& c : cases) {
        EXPECT_EQ(c.built.error.toStdString(), c.error.toStdString()) << c.name;
        EXPECT_TRUE(c.built.text.isEmpty()) << c.name;
    }
}

TEST(ScriptTemplates, DelaysInWholeMilliseconds)
{
    struct Case {
        const char* text;
        // Both columns read the same text, first as milliseconds and then as seconds. No value
        // means that the text was refused.
        std::optional<qint64> ms, secondsMs;
    };
    // Results are rounded to whole milliseconds: "1.5" gives 2, and "0.0005" gives 0, but as
    // seconds it is half a millisecond and gives 1. Blanks around the number, a minus sign and an
    // exponent are accepted; "inf" is not. The size limit applies to the result: "3000000" is fine
    // as milliseconds, but as seconds it would be 3000000000 and is refused. 2147483648 is one
    // more than a signed 32-bit number can hold.
    const Case cases[] = {
        {"100", 100, 100000}, {" 2 ", 2, 2000}, {"1.5", 2, 1500}, {"0.0005", 0, 1}, {"-1", -1, -1000},
        {"", std::nullopt, std::nullopt}, {"abc", std::nullopt, std::nullopt}, {"1e3", 1000, 1000000},
        {"inf", std::nullopt, std::nullopt}, {"3000000", 3000000, std::nullopt}, {"2147483648", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(wholeMilliseconds(c.text), c.ms) << c.text;
        EXPECT_EQ(secondsAsMilliseconds(c.text), c.secondsMs) << c.text;
    }
}

TEST(ScriptTemplates, AutoScrollIntervals)
{
    // Up to 18 the interval is 210 minus ten times the speed, so speed 2 gives 190 and 18 gives
    // 30. Speed 19 is a case of its own with 200, and 20 follows the rule again with 10. As the
    // page also uses the speed as its step in pixels, a higher speed usually means longer steps at
    // shorter intervals.
    const std::pair<int, int> cases[] = {{1, 200}, {2, 190}, {10, 110}, {11, 100}, {18, 30}, {19, 200}, {20, 10}};
    for (const auto& [speed, ms] : cases)
        EXPECT_EQ(autoScrollInterval(speed), ms) << speed;
}

TEST(ScriptTemplates, PickedNamesArePercentEncoded)
{
    // Quotes, angle brackets and the ampersand are encoded because the result is placed inside
    // script strings and attributes. A raw # or ? would end the path and begin a fragment or a
    // query. Characters beyond ASCII are encoded as their UTF-8 bytes, so the one accented letter
    // becomes %C3%A9.
    const std::pair<QString, QString> cases[] = {
        {"page.html", "page.html"},
        {"my page.html", "my%20page.html"},
        {"a\"b'<c>&d.mid", "a%22b%27%3Cc%3E%26d.mid"},
        {"caf\u00e9#1?.htm", "caf%C3%A9%231%3F.htm"},
    };
    for (const auto& [name, url] : cases)
        EXPECT_EQ(fileNameUrl(name), url) << name.toStdString();
}

TEST(ScriptTemplates, SearchAddressesHoldTheQueryPlaceOnce)
{
    for (const SearchEngine& e : searchEngines()) {
        const QString search = QString::fromLatin1(e.search);
        // The page's script cuts the address at the first "hunt". Without one there would be no
        // place for the query, and a second one would stay in the address as plain text.
        EXPECT_EQ(search.count("hunt"), 1) << e.name;
        EXPECT_TRUE(search.startsWith("https://")) << e.name;
        EXPECT_TRUE(QString::fromLatin1(e.home).startsWith("https://")) << e.name;
    }
}

TEST(ScriptTemplates, PagesByNumber)
{
    ScriptFields f;
    f.search.engines[3] = true;
    // The position in this list is the page number, from 0 for the jump page to 11 for the status
    // text. A new page needs its line here: an entry left out would be an empty string, and a page
    // with a blank line would match that.
    const QString firstScriptLine[kScriptPageCount] = {
        "<!-- This starts Quirnel Jump Script -->", "<!-- This starts Quirnel Browser Check Script -->",
        "<!-- This starts Quirnel Combo Script -->", "<!-- This starts Quirnel Date Script -->",
        "<!-- This starts Quirnel Audio Script -->", "<!-- This starts Quirnel TextScroller Script -->",
        "<!-- This starts Quirnel NewWindow Script -->", "<!-- This starts Quirnel Time Script -->",
        "<!-- This starts Quirnel DateRevised Script -->", "<!-- This starts Quirnel Search Script -->",
        "<!-- This starts Quirnel Auto Scroll Script -->", "<!-- This starts Quirnel StatusScroll Script -->",
    };
    for (int i = 0; i < kScriptPageCount; ++i) {
        const ScriptPage p = scriptPage(i, f, kUpper);
        // The default fields, with one engine ticked, are enough for every page to be built.
        ASSERT_TRUE(p.ok()) << i;
        EXPECT_TRUE(lines(p).contains(firstScriptLine[i])) << i;
        // The closing tag must be the very end of the text, on a line of its own and without a
        // line break after it.
        EXPECT_TRUE(p.text.endsWith("\r\n</HTML>")) << i;
    }
    // 12 is the first number past the last page. It has to come back as an error and not as some
    // other page.
    EXPECT_FALSE(scriptPage(12, f, kUpper).ok());
}
