#pragma once
// The frame every page of the Script Editor shares: lines joined by CR LF with no line break
// after the last (the HTML close line), element and attribute literals through the tag case,
// and the script block with its comments. Widget-free.

#include "core/Preferences.h"

#include <QString>
#include <QStringList>

namespace quirnel {

class ScriptPageLines {
public:
    explicit ScriptPageLines(const TagCaseOptions& options) : options_(options) {}

    // An element literal ("<BODY", "</SCRIPT>") and an attribute literal (" onload=") in the
    // chosen case.
    QString el(const QString& literal) const;
    QString at(const QString& literal) const;

    // Appends one line after tabs leading TABs; blank() appends an empty line.
    ScriptPageLines& line(const QString& text, int tabs = 0);
    ScriptPageLines& blank();

    ScriptPageLines& htmlOpen() { return line(el(QStringLiteral("<HTML>"))); }
    ScriptPageLines& headOpen() { return line(el(QStringLiteral("<HEAD>"))); }
    ScriptPageLines& headClose() { return line(el(QStringLiteral("</HEAD>"))); }
    ScriptPageLines& bodyOpen() { return line(el(QStringLiteral("<BODY>"))); }
    // "<BODY onload=" + the handler call, in double quotes unless quoted is false, + ">".
    ScriptPageLines& bodyOpen(const QString& handler, bool quoted = true);
    ScriptPageLines& bodyClose() { return line(el(QStringLiteral("</BODY>"))); }
    ScriptPageLines& htmlClose() { return line(el(QStringLiteral("</HTML>"))); }

    // "<SCRIPT type=" + "\"text/javascript\">" (the type unquoted when quotedType is false).
    QString scriptOpen(bool quotedType = true) const;
    QString scriptClose() const { return el(QStringLiteral("</SCRIPT>")); }

    // The script block: start comment, script open, hide line, the script lines, done-hiding
    // line, script close, end comment.
    ScriptPageLines& scriptBlock(const QString& startName, const QString& endName, const QStringList& script,
                                 bool quotedType = true);

    // The lines joined by CR LF.
    QString text() const { return lines_.join(QStringLiteral("\r\n")); }

private:
    TagCaseOptions options_;
    QStringList lines_;
};

// Script lines in the block's own notation: a line's leading TABs are written as they stand.
inline QString tabs(int n, const QString& text) { return QString(n, u'\t') + text; }

}  // namespace quirnel
