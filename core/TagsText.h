#pragma once
// The texts of the Tags menu: common tags around the selection, start and end tags made from a
// typed name, paragraph, break and non-breaking space. Widget-free.

#include "core/Preferences.h"

#include <QString>
#include <optional>

namespace quirnel {

struct TagsInsertion {
    QString text;
    int back = 0;  // how far the caret goes back from the end of the text
};

// The text and caret offset of Tags item `item` around the selection; nullopt for separators
// and the date submenu.
std::optional<TagsInsertion> tagsMenuInsertion(int item, const QString& selection, const TagCaseOptions& options);

}  // namespace quirnel
