/*
 * Builds table source as one growing string, keeping nothing between calls. Tags pass through the
 * element-case helper and attribute names through the attribute one, while captions, values and
 * cell texts are appended unchanged. One builder reads a filled-in spec, the other repeats an
 * identical empty row.
 */
#include "builders/TableMarkup.h"

#include "core/TagCase.h"

namespace quirnel {

namespace {

// One attribute with a quoted value, left out when the value is empty.
QString optionalAttribute(const char* literal, const QString& value, const TagCaseOptions& options)
{
    if (value.isEmpty())
        return QString();
    return ApplyAttributeCase(QString::fromLatin1(literal), options) + u'"' + value + u'"';
}

}  // namespace

QString tableMarkup(const TableSpec& table, const TagCaseOptions& options)
{
    const auto el = [&](const char* literal) { return ApplyElementCase(QString::fromLatin1(literal), options); };
    QString out = el("<TABLE");
    out += optionalAttribute(" border=", table.border, options);
    out += optionalAttribute(" cellpadding=", table.cellpadding, options);
    out += optionalAttribute(" cellspacing=", table.cellspacing, options);
    out += QStringLiteral(">\n");
    if (!table.caption.isEmpty())
        out += el("<CAPTION>") + table.caption + el("</CAPTION>") + u'\n';
    for (int r = 0; r < table.rows; ++r) {
        out += el("<TR> ") + u'\n';
        // value() gives an empty list or string past the end, so short cell data is fine: with
        // rows 2 and a single stored row, the second row is written with empty cells.
        const QStringList row = table.cells.value(r);
        for (int c = 0; c < table.columns; ++c)
            out += u'\t' + el("<TD>") + row.value(c) + el("</TD>") + u'\n';
        out += el("</TR>") + u'\n';
    }
    out += el("</TABLE>") + QStringLiteral("\r\n");
    return out;
}

QString quickTableMarkup(int rows, int columns, const TagCaseOptions& options)
{
    const auto el = [&](const char* literal) { return ApplyElementCase(QString::fromLatin1(literal), options); };
    QString out = el("<TABLE>") + u'\n';
    // The cell line is built once and repeated; 3 columns give three such lines per row.
    const QString cell = u'\t' + el("<TD></TD>") + u'\n';
    for (int r = 0; r < rows; ++r)
        out += el("<TR>") + u'\n' + cell.repeated(columns) + el("</TR>") + u'\n';
    out += el("</TABLE>") + u'\n';
    return out;
}

}  // namespace quirnel
