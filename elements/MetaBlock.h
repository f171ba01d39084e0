#pragma once
// What the Meta Editor writes: a block of META elements from its fields, inserted at the caret or
// put in place of every META element of the document; and the fields it keeps in the settings
// ("Quirnel 2.x", section "Meta"). Widget-free.

#include "core/Preferences.h"

#include <QString>
#include <optional>

namespace quirnel {

struct MetaFields {
    QString author;
    QString email;
    QString expire;
    QString base;
    QString refresh;
    QString time = QStringLiteral("0");
    QString description;
    QString keywords;
    bool index = true;  // "Search robots index?" Yes

    bool operator==(const MetaFields&) const = default;

    static MetaFields load();
    void save() const;
};

// The block for the caret: one line per filled field, each a TAB and the META element, lines
// joined by line breaks; empty when no line applies.
QString metaInsertBlock(const MetaFields& fields, const TagCaseOptions& options);

// The document with every META element removed, also those in comments (a line left empty by the
// removal goes too), but not those in the text of a SCRIPT, STYLE, TITLE, TEXTAREA and the like;
// and the block, led by the generator line, placed after the line of the first "</TITLE>" (else
// after the HEAD start tag, else before "</HEAD>", else after the HTML start tag, else at the
// start). blockEnd, when given, gets where the block ends in the result (after its last line
// break). nullopt when a META element has no closing ">".
std::optional<QString> replaceMetaBlock(const QString& document, const MetaFields& fields,
                                        const TagCaseOptions& options, qsizetype* blockEnd = nullptr);

}  // namespace quirnel
