/*
 * Turns the field values of one form element into a string of HTML. Each public function chains
 * pieces onto a local Markup builder, which passes literal tag and attribute names through the tag
 * case functions and adds the caller's text unchanged. The functions share no mutable state, so
 * they can be called in any order.
 */
#include "elements/FormMarkup.h"

#include "core/TagCase.h"

namespace quirnel {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Builds markup from literal pieces in the current tag case.
class Markup {
public:
    explicit Markup(const TagCaseOptions& o) : o_(o) {}
    // Each step returns the builder itself, so the order of the calls in a chain is the order of
    // the output.
    Markup& el(const char* literal) { s_ += ApplyElementCase(QString::fromLatin1(literal), o_); return *this; }
    Markup& at(const char* literal) { s_ += ApplyAttributeCase(QString::fromLatin1(literal), o_); return *this; }
    Markup& tx(const QString& text) { s_ += text; return *this; }
    Markup& tx(const char* text) { s_ += QString::fromLatin1(text); return *this; }
    // An attribute with its value in double quotes.
    Markup& attr(const char* literal, const QString& value) { return at(literal).tx(u'"' + value + u'"'); }
    // The same, only when the value is not empty.
    Markup& opt(const char* literal, const QString& value) { return value.isEmpty() ? *this : attr(literal, value); }
    Markup& when(bool b, const char* literal) { return b ? at(literal) : *this; }
    QString str() const { return s_; }

private:
    // Held by reference: the options must outlive the builder, which here lives only within one
    // call.
    const TagCaseOptions& o_;
    QString s_;
};

}  // namespace

QString formElementMarkup(const FormElementFields& f, const TagCaseOptions& o)
{
    // Indexed by FormElementFields::Encoding, so the order must follow Url, PlainText, MultiPart.
    static const char* const encodings[] = {"application/x-www-form-urlencoded", "text/plain",
                                            "multipart/form-data"};
    // The action attribute is written even for an empty address: Mailto then gives
    // action="mailto:", CgiScript gives action="".
    const QString action = (f.action == FormElementFields::Mailto ? QStringLiteral("mailto:") : QString()) + f.address;
    return Markup(o)
        .el("<FORM")
        .attr(" method=", f.method == FormElementFields::Post ? QStringLiteral("post") : QStringLiteral("get"))
        .attr(" enctype=", QString::fromLatin1(encodings[f.encoding]))
        .attr(" action=", action)
        .tx(">\r\n\r\n")
        .el("</FORM>")
        .str();
}

QString choiceMarkup(const ChoiceFields& f, const TagCaseOptions& o)
{
    const bool before = f.place == DescriptionPlace::BeforeTag;
    Markup m(o);
    if (before)
        m.tx(f.description);
    m.el("<INPUT")
        .attr(" type=", f.checkBox ? QStringLiteral("checkbox") : QStringLiteral("radio"))
        .opt(" name=", f.name)
        .opt(" value=", f.value)
        .when(f.checked, " checked");
    // The description goes in before "<INPUT" or after its ">", and the break ends the line either
    // way: a checked radio button described as Yes, placed after, ends in checked>Yes<BR>.
    if (before)
        m.el("><BR>");
    else
        m.tx(">").tx(f.description).el("<BR>");
    return m.tx(kCrLf).str();
}

QString listMarkup(const ListFields& f, const TagCaseOptions& o)
{
    // The line break belongs to the description, so an empty one leaves no blank line in the
    // markup.
    const QString description = f.description.isEmpty() ? QString() : f.description + kCrLf;
    const bool before = f.place == DescriptionPlace::BeforeTag;
    Markup m(o);
    if (before)
        m.tx(description);
    m.el("<SELECT").opt(" name=", f.name).when(f.multiple, " multiple").tx(">\r\n");
    // Each entry serves as both the value and the visible text. A selected index of -1, or one
    // past the last entry, matches no i and marks nothing.
    for (qsizetype i = 0; i < f.values.size(); ++i)
        m.tx("\t").el("<OPTION").attr(" value=", f.values[i]).when(i == f.selected, " selected").tx(">")
            .tx(f.values[i]).tx(kCrLf);
    if (before)
        m.el("</SELECT><BR>").tx(kCrLf);
    else
        m.el("</SELECT>").tx(kCrLf).tx(description).el("<BR>").tx(kCrLf);
    return m.str();
}

QString textMarkup(const TextFields& f, const TagCaseOptions& o)
{
    const bool before = f.place == DescriptionPlace::BeforeTag;
    Markup m(o);
    if (before)
        m.tx(f.description);
    // A text area carries its value between the tags rather than in an attribute, and it returns
    // here, so maxLength, size and accept have no effect on it.
    if (f.type == TextFields::TextArea) {
        m.el("<TEXTAREA").opt(" name=", f.name).opt(" rows=", f.rows).opt(" cols=", f.cols)
            .tx(">").tx(f.value);
        if (before)
            m.el("</TEXTAREA><BR>");
        else
            m.el("</TEXTAREA>").tx(f.description).el("<BR>");
        return m.tx(kCrLf).str();
    }
    // Indexed by TextFields::Type. The empty string only holds the place of TextArea, which has
    // already returned, so that Password and File find their own entries.
    static const char* const types[] = {"text", "", "password", "file"};
    m.el("<INPUT")
        .attr(" type=", QString::fromLatin1(types[f.type]))
        .opt(" name=", f.name)
        .opt(" value=", f.value)
        .opt(" maxlength=", f.maxLength)
        .opt(" size=", f.size);
    if (f.type == TextFields::File)
        m.opt(" accept=", f.accept);
    if (before)
        m.el("><BR>");
    else
        m.tx(">").tx(f.description).el("<BR>");
    return m.tx(kCrLf).str();
}

QString buttonMarkup(const ButtonFields& f, const TagCaseOptions& o)
{
    // Same order as ButtonFields::Type.
    static const char* const types[] = {"submit", "reset", "image"};
    Markup m(o);
    m.el("<INPUT").attr(" type=", QString::fromLatin1(types[f.type])).opt(" value=", f.value);
    // The image address and alignment are left out for submit and reset buttons, even when filled
    // in.
    if (f.type == ButtonFields::Image)
        m.opt(" src=", f.imageUrl).opt(" align=", f.align);
    return m.el("><BR>").tx(kCrLf).str();
}

QString hiddenMarkup(const HiddenFields& f, const TagCaseOptions& o)
{
    return Markup(o)
        .el("<INPUT")
        .attr(" type=", QStringLiteral("hidden"))
        .opt(" name=", f.name)
        .opt(" value=", f.value)
        .tx(">\r\n")
        .str();
}

}  // namespace quirnel
