/*
 * Collects page lines in order and joins them only when the text is asked for. Each adding method
 * returns the object, so a page can be written as one chain of calls. Element and attribute
 * literals pass through the case options; handler calls and script lines are kept as given, since
 * JavaScript is case-sensitive.
 */
#include "scripts/ScriptPages.h"

#include "core/TagCase.h"

namespace quirnel {

QString ScriptPageLines::el(const QString& literal) const
{
    return ApplyElementCase(literal, options_);
}

QString ScriptPageLines::at(const QString& literal) const
{
    return ApplyAttributeCase(literal, options_);
}

ScriptPageLines& ScriptPageLines::line(const QString& text, int tabCount)
{
    // The parameter is called tabCount because one named tabs would hide the function called here.
    lines_.append(tabs(tabCount, text));
    return *this;
}

ScriptPageLines& ScriptPageLines::blank()
{
    lines_.append(QString());
    return *this;
}

ScriptPageLines& ScriptPageLines::bodyOpen(const QString& handler, bool quoted)
{
    const QString value = quoted ? u'"' + handler + u'"' : handler;
    return line(el(QStringLiteral("<BODY")) + at(QStringLiteral(" onload=")) + value + u'>');
}

QString ScriptPageLines::scriptOpen(bool quotedType) const
{
    return el(QStringLiteral("<SCRIPT")) + at(QStringLiteral(" type="))
           + (quotedType ? QStringLiteral("\"text/javascript\">") : QStringLiteral("text/javascript>"));
}

ScriptPageLines& ScriptPageLines::scriptBlock(const QString& startName, const QString& endName,
                                              const QStringList& script, bool quotedType)
{
    line(QStringLiteral("<!-- This starts Quirnel ") + startName + QStringLiteral(" Script -->"));
    line(scriptOpen(quotedType));
    line(QStringLiteral("<!-- hide javascript"));
    // Added without further tabs; one entry may itself hold several lines joined by CR LF.
    lines_.append(script);
    line(QStringLiteral("// done hiding -->"));
    line(scriptClose());
    return line(QStringLiteral("<!-- This ends Quirnel ") + endName + QStringLiteral(" Script -->"));
}

}  // namespace quirnel
