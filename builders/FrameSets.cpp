/*
 * Builds nested frame-set markup from a checked shape. The outer set divides the page into bands
 * along the main direction, and a band of several frames gets an inner set that divides it along
 * the cross direction. Element and attribute names go through the case options, while sizes, names
 * and the scrolling value are written unchanged.
 */
#include "builders/FrameSets.h"

#include "core/TagCase.h"

namespace quirnel {

namespace {

// The sizes that divide a page or band into n parts.
QString partSizes(int parts)
{
    switch (parts) {
    case 1: return QStringLiteral("100%");
    case 2: return QStringLiteral("50%,*");
    // The star takes what the percentages leave, so three parts still fill the whole width or
    // height.
    default: return QStringLiteral("33%,33%,*");
    }
}

}  // namespace

QString frameSetMarkup(const FrameSetSpec& frameSet, const TagCaseOptions& options)
{
    if (!frameShapeValid(frameSet.framesPerBand))
        return QString();
    const auto el = [&](const char* literal) { return ApplyElementCase(QString::fromLatin1(literal), options); };
    const auto at = [&](const char* literal) { return ApplyAttributeCase(QString::fromLatin1(literal), options); };
    const bool rows = frameSet.direction == FrameDirection::Rows;
    const QString main = at(rows ? " rows" : " cols");
    const QString cross = at(rows ? " cols" : " rows");
    const auto sizes = [](const QString& attribute, int parts) {
        return attribute + QStringLiteral(" =\"") + partSizes(parts) + u'"';
    };

    const int bands = int(frameSet.framesPerBand.size());
    QString out = el("<FRAMESET") + sizes(cross, 1) + sizes(main, bands) + QStringLiteral(">\n");
    // Runs on across the bands, so with counts 1 and 2 the second band uses names 1 and 2; value()
    // gives an empty name past the end of the list.
    int j = 0;
    for (int frames : frameSet.framesPerBand) {
        // A band of one frame needs no inner set; the same test below must decide on the closing
        // tag.
        if (frames > 1)
            out += u'\t' + el("<FRAMESET") + sizes(cross, frames) + QStringLiteral(">\n");
        for (int k = 0; k < frames; ++k, ++j) {
            out += QStringLiteral("\t\t") + el("<FRAME") + at(" name=") + u'"' + frameSet.names.value(j) + u'"'
                   + at(" src=") + QStringLiteral("\"\"") + at(" scrolling=") + u'"' + frameSet.scrolling + u'"';
            if (frameSet.noResize)
                out += at(" noresize");
            out += QStringLiteral(">\n");
        }
        if (frames > 1)
            out += u'\t' + el("</FRAMESET>") + u'\n';
    }
    out += el("</FRAMESET>") + u'\n';
    return out;
}

}  // namespace quirnel
