#pragma once
// What the Body Editor reads from and writes into a document's BODY start tag: the background
// picture and the five colours. Widget-free.

#include "core/Preferences.h"

#include <QString>
#include <optional>

namespace quirnel {

struct BodyFields {
    QString image;       // background
    QString background;  // bgcolor
    QString text;
    QString link;
    QString vlink;
    QString alink;

    bool operator==(const BodyFields&) const = default;
};

enum class BodyTagState { Missing, Found, Unreadable };

struct BodyReading {
    BodyTagState state = BodyTagState::Missing;
    BodyFields fields;
};

// The fields as the document's first BODY start tag holds them; a BGCOLOR of six hexadecimal
// digits without "#" is shown with one. Unreadable: the text ends inside the tag.
BodyReading readBodyFields(const QString& document);

enum class BodyRewriteError {
    None,
    Unreadable,     // the text ends inside the BODY start tag
    TagLost,        // the rewritten start tag no longer reads as one tag (a value with quotes)
    NoEndTagPlace,  // "</BODY>" belongs at the end, but the text ends inside markup (a tag, a comment,
                    // a script, a title)
};

struct BodyRewrite {
    BodyRewriteError error = BodyRewriteError::None;
    QString document;  // the rewritten document; empty unless error is None
    qsizetype caret = 0;  // right after the last text written: an added "</BODY>" line, else the start tag

    bool ok() const { return error == BodyRewriteError::None; }
};

// The document with its BODY start tag rewritten from the fields. Only attributes whose field
// differs from what readBodyFields shows are touched: a changed field replaces that attribute's
// value, an emptied one removes the attribute, a new one is added after the last attribute; every
// other attribute stays as written (an empty unquoted value before new attributes gets its
// quotes, so that they do not become its value). A missing start tag goes on a line of its own at
// openCaret (the caret when the Body Editor opened); when that lies inside markup (a tag, a
// comment, the text of a SCRIPT, TITLE or TEXTAREA: see insideMarkup), after "</HEAD>" (else
// after the HTML start tag, else at the start). A missing "</BODY>" goes, followed by a line
// break, before "</HTML>" (else at the end). On an error the document is not changed.
BodyRewrite rewriteBodyTag(const QString& document, const BodyFields& fields, const TagCaseOptions& options,
                           qsizetype openCaret);

// The colour number (red in the low byte) of "#RRGGBB" or "RRGGBB"; nullopt for anything else.
std::optional<qint64> bodyColour(const QString& value);

}  // namespace quirnel
