/*
 * Maps a Tags menu item to replacement text for the selection plus a caret offset counted back
 * from its end. Literal tags take their case from the options, while the selection is copied in
 * unchanged and unescaped. Nothing is kept between calls.
 */
#include "core/TagsText.h"

#include "core/MenuTables.h"
#include "core/TagCase.h"

namespace quirnel {

std::optional<TagsInsertion> tagsMenuInsertion(int item, const QString& sel, const TagCaseOptions& o)
{
    // Pass literals in upper case: with ElementsUpperCase set they come back as written.
    const auto el = [&](const char* s) { return ApplyElementCase(QString::fromLatin1(s), o); };
    // An element around the selection: "<X>" selection "</X>", the caret before the end tag.
    const auto wrap = [&](const char* open, const char* close) {
        const QString end = el(close);
        // Measuring the end tag keeps the caret right for any element: "</B>" gives 4, "</H1>"
        // gives 5. The cast is needed because braces reject narrowing from qsizetype.
        return TagsInsertion{el(open) + sel + end, int(end.size())};
    };
    const auto fontSize = [&](const char* value) {
        const QString end = el("</FONT>");
        // Element and attribute follow separate options, so they are cased apart; by default "x"
        // with "+1" becomes <FONT size="+1">x</FONT>, back 7.
        return TagsInsertion{el("<FONT") + ApplyAttributeCase(QStringLiteral(" size="), o) + u'"'
                                 + QString::fromLatin1(value) + QStringLiteral("\">") + sel + end,
                             int(end.size())};
    };
    switch (item) {
    case TagsItem::Bold: return wrap("<B>", "</B>");
    case TagsItem::Italic: return wrap("<I>", "</I>");
    case TagsItem::Underline: return wrap("<U>", "</U>");
    // Back 1 leaves the caret before ">", ready for a name or attributes.
    case TagsItem::StartTag: return TagsInsertion{u'<' + sel + u'>', 1};
    case TagsItem::EndTag: return TagsInsertion{QStringLiteral("</") + sel + u'>', 1};
    case TagsItem::FontSizeUp: return fontSize("+1");
    case TagsItem::FontSizeDown: return fontSize("-1");
    case TagsItem::Center: return wrap("<CENTER>", "</CENTER>");
    case TagsItem::Paragraph: return TagsInsertion{el("<P>") + u'\n' + sel, 0};
    case TagsItem::Break: return TagsInsertion{el("<BR>") + QStringLiteral("\r\n"), 0};
    case TagsItem::NonBreakingSpace: return TagsInsertion{QStringLiteral("&nbsp;"), 0};
    case TagsItem::Blockquote: return wrap("<BLOCKQUOTE>", "</BLOCKQUOTE>");
    case TagsItem::H1: return wrap("<H1>", "</H1>");
    case TagsItem::H2: return wrap("<H2>", "</H2>");
    case TagsItem::H3: return wrap("<H3>", "</H3>");
    case TagsItem::H4: return wrap("<H4>", "</H4>");
    case TagsItem::H5: return wrap("<H5>", "</H5>");
    case TagsItem::H6: return wrap("<H6>", "</H6>");
    default: return std::nullopt;
    }
}

}  // namespace quirnel
