#include "core/TagsText.h"

#include "core/TagCase.h"

namespace quirnel {

std::optional<TagsInsertion> tagsMenuInsertion(int item, const QString& sel, const TagCaseOptions& o)
{
    const auto el = [&](const char* s) { return ApplyElementCase(QString::fromLatin1(s), o); };
    // An element around the selection: "<X>" selection "</X>", the caret before the end tag.
    const auto wrap = [&](const char* open, const char* close) {
        const QString end = el(close);
        return TagsInsertion{el(open) + sel + end, int(end.size())};
    };
    const auto fontSize = [&](const char* value) {
        const QString end = el("</FONT>");
        return TagsInsertion{el("<FONT") + ApplyAttributeCase(QStringLiteral(" size="), o) + u'"'
                                 + QString::fromLatin1(value) + QStringLiteral("\">") + sel + end,
                             int(end.size())};
    };
    switch (item) {
    case 0: return wrap("<B>", "</B>");
    case 1: return wrap("<I>", "</I>");
    case 2: return wrap("<U>", "</U>");
    case 4: return TagsInsertion{u'<' + sel + u'>', 1};
    case 5: return TagsInsertion{QStringLiteral("</") + sel + u'>', 1};
    case 7: return fontSize("+1");
    case 8: return fontSize("-1");
    case 10: return wrap("<CENTER>", "</CENTER>");
    case 11: return TagsInsertion{el("<P>") + u'\n' + sel, 0};
    case 12: return TagsInsertion{el("<BR>") + QStringLiteral("\r\n"), 0};
    case 13: return TagsInsertion{QStringLiteral("&nbsp;"), 0};
    case 14: return wrap("<BLOCKQUOTE>", "</BLOCKQUOTE>");
    case 16: return wrap("<H1>", "</H1>");
    case 17: return wrap("<H2>", "</H2>");
    case 18: return wrap("<H3>", "</H3>");
    case 19: return wrap("<H4>", "</H4>");
    case 20: return wrap("<H5>", "</H5>");
    case 21: return wrap("<H6>", "</H6>");
    default: return std::nullopt;
    }
}

}  // namespace quirnel
