/*
 * Builds a synthetic HTML page of an exact byte size from a seeded random number generator. run()
 * writes the head, appends random blocks until the size is reached, then adds the closing tags and
 * cuts. The element methods write through line(), which wraps text in the shared indent_ and eol_,
 * so block() and minifiedLine() change the layout just by setting those. Each random choice
 * advances the one state_, so an added or dropped draw changes what follows for the same seed.
 */
#include "support/HtmlSample.h"

namespace quirnel {

namespace {

constexpr qsizetype kMinifiedFrom = 1024 * 1024;
constexpr qsizetype kMinifiedLine = 200 * 1024;

const char* const kWords[] = {
    "the", "page", "shows", "a", "list", "of", "links", "and", "tables", "for", "our", "visitors",
    "news", "about", "products", "contact", "us", "today", "with", "more", "information",
    "café", "naïve", "Grüße", "Ελληνικά", "日本語", "—", "€ 20", "über", "señor",
};
const char* const kInlineTags[] = {"b", "i", "em", "strong", "span", "code"};
const char* const kClasses[] = {"note", "wide", "menu item", "footer", "intro lead", "c3"};

// Good for one run(): out_ and minifiedDone_ are not reset, so a second call would append to the
// first page.
class Generator {
public:
    // Zero maps to itself under the shifts and XORs in next(), so every draw would be 0; seed 0
    // therefore gives the same page as the constant.
    explicit Generator(quint32 seed) : state_(seed ? seed : 0x9e3779b9u) {}

    QByteArray run(qsizetype bytes)
    {
        out_.reserve(bytes + 1024);
        head();
        // -1 turns the minified line off. For 1 MiB, minifiedAt is 524288, which leaves ample room
        // for the line's 204800 bytes before the cut.
        const qsizetype minifiedAt = bytes >= kMinifiedFrom ? bytes / 2 : -1;
        static const QByteArray closing = "</body>\r\n</html>\r\n";
        // Ends once the page plus the 18 closing bytes reaches `bytes`, so cut() only has to
        // shorten. The last block may overshoot, and then the closing tags are lost partly or
        // wholly. With bytes = 100 the head alone is longer, so no block is written.
        while (out_.size() + closing.size() < bytes) {
            if (minifiedAt >= 0 && out_.size() >= minifiedAt && !minifiedDone_)
                minifiedLine();
            else
                block();
        }
        out_ += closing;
        cut(bytes);
        return out_;
    }

private:
    quint32 next()
    {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    int below(int n) { return static_cast<int>(next() % quint32(n)); }
    template <class T, std::size_t N>
    const T& pick(const T (&items)[N]) { return items[below(int(N))]; }

    void line(const QByteArray& text)
    {
        out_ += indent_;
        out_ += text;
        out_ += eol_;
    }

    void head()
    {
        out_ += "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\r\n";
        line("<html>");
        line("<head>");
        line("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">");
        line("<title>Sample page for Quirnel</title>");
        script();
        line("</head>");
        line("<body bgcolor=#FFFFFF text=\"#000000\" link=blue>");
    }

    QByteArray words(int count)
    {
        QByteArray s;
        for (int i = 0; i < count; ++i) {
            if (i)
                s += below(12) == 0 ? ", " : " ";
            // Tried in order, each test with a draw of its own: 1 word in 8 gets an inline tag, 1
            // in 20 of the rest a link, and 1 in 40 of what then remains a font tag.
            if (below(8) == 0) {
                const char* tag = pick(kInlineTags);
                s += QByteArray("<") + tag + ">" + pick(kWords) + "</" + tag + ">";
            } else if (below(20) == 0) {
                s += "<a href=\"page" + QByteArray::number(below(100)) + ".html\" target=_blank>"
                    + pick(kWords) + "</a>";
            } else if (below(40) == 0) {
                s += "<font face=Arial, Helvetica size=2>";
                s += pick(kWords);
                s += "</font>";
            } else {
                s += pick(kWords);
            }
        }
        return s;
    }

    void paragraph()
    {
        line("<p class=\"" + QByteArray(pick(kClasses)) + "\">" + words(5 + below(25)) + "</p>");
    }

    void list()
    {
        line("<ul type=disc>");
        indent_ += "  ";
        // n is drawn once, before the first item; a draw in the condition would move the limit
        // every round.
        for (int i = 0, n = 1 + below(6); i < n; ++i)
            line("<li>" + words(2 + below(8)) + "</li>");
        indent_.chop(2);
        line("</ul>");
    }

    void table()
    {
        line("<table border=0 cellpadding=\"2\" cellspacing=\"0\" width=\"100%\">");
        indent_ += "  ";
        for (int r = 0, rows = 1 + below(4); r < rows; ++r) {
            line("<tr>");
            // Comes on top of the table's two blanks, so each chop must remove exactly what its
            // own level added.
            indent_ += "\t";
            for (int c = 0, cols = 1 + below(4); c < cols; ++c)
                line("<td align=left valign=\"top\">" + words(1 + below(5)) + "</td>");
            indent_.chop(1);
            line("</tr>");
        }
        indent_.chop(2);
        line("</table>");
    }

    void comment()
    {
        if (below(3) == 0)
            line("<!-- outer note <!-- inner note, width=3 --> still the outer note -->");
        else
            line("<!-- section " + QByteArray::number(below(1000)) + ": " + words(3) + " -->");
    }

    void script()
    {
        line("<script type=\"text/javascript\" language=JavaScript>");
        line("<!--");
        line("function check(a, b) {");
        line("  if (a < b && x >= y) { return a > 0 ? a : b; }");
        line("  for (var i = 0; i <= b; i++) total += i;");
        line("}");
        line("//-->");
        line("</script>");
        if (below(2) == 0)
            line("<script>if (count > 0 && n >= 2) show(count); else if (n<limit) more();</script>");
    }

    void image()
    {
        line("<img src=\"images/pic" + QByteArray::number(below(50))
             + ".gif\" alt=\"A picture\" width=120 height=80 border=0>");
    }

    void form()
    {
        line("<form action=\"/cgi-bin/send.pl\" method=post>");
        line("<input type=\"text\" name=q size=30 value=\"search here\"><input type=submit value=Go>");
        line("</form>");
    }

    void block()
    {
        // Mostly CR LF lines, now and then a stretch of LF lines.
        eol_ = below(5) == 0 ? "\n" : "\r\n";
        switch (below(10)) {
        case 0: list(); break;
        case 1: table(); break;
        case 2: comment(); break;
        case 3: script(); break;
        case 4: image(); break;
        case 5: form(); break;
        case 6:
            line("<div id=\"box" + QByteArray::number(below(9)) + "\" style=\"margin: 0 4px\">");
            indent_ += "  ";
            paragraph();
            indent_.chop(2);
            line("</div>");
            break;
        default: paragraph(); break;
        }
    }

    void minifiedLine()
    {
        const QByteArray savedIndent = indent_;
        indent_.clear();
        // Left empty on return: the next block() sets its own line end and the closing tags bring
        // theirs. The elements are called directly below because block() would put line breaks
        // back.
        eol_ = "";
        const qsizetype start = out_.size();
        while (out_.size() - start < kMinifiedLine) {
            switch (below(4)) {
            case 0: list(); break;
            case 1: table(); break;
            case 2: comment(); break;
            default: paragraph(); break;
            }
        }
        out_ += "\r\n";
        indent_ = savedIndent;
        minifiedDone_ = true;
    }

    // Cuts to exactly `bytes`, blanking a UTF-8 sequence the cut would split.
    void cut(qsizetype bytes)
    {
        out_.truncate(bytes);
        // Steps back over continuation bytes to the byte that starts the last character. For € (E2
        // 82 AC) cut after E2 82, lead stops at E2, length is 3 and only 2 bytes are left, so both
        // become blanks and the size stays as asked.
        qsizetype lead = out_.size() - 1;
        while (lead >= 0 && (static_cast<unsigned char>(out_[lead]) & 0xc0) == 0x80)
            --lead;
        if (lead < 0 || static_cast<unsigned char>(out_[lead]) < 0xc0)
            return;
        const unsigned char b = static_cast<unsigned char>(out_[lead]);
        const qsizetype length = b >= 0xf0 ? 4 : b >= 0xe0 ? 3 : 2;
        if (out_.size() - lead < length) {
            for (qsizetype i = lead; i < out_.size(); ++i)
                out_[i] = ' ';
        }
    }

    quint32 state_;
    QByteArray out_;
    QByteArray indent_;
    const char* eol_ = "\r\n";
    bool minifiedDone_ = false;
};

}  // namespace

QByteArray generateSampleHtml(qsizetype bytes, quint32 seed)
{
    if (bytes <= 0)
        return {};
    return Generator(seed).run(bytes);
}

}  // namespace quirnel
