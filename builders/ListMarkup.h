#pragma once
// List markup: an ordered or unordered list of typed items, each item on its own line after
// one TAB, with an optional type attribute, followed by an empty line.

#include "core/Workspace.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace quirnel {

constexpr int kListMaxItems = 20;

enum class ListKind { Ordered, Unordered };

// One entry of a type list: what the list shows and the type value it writes (empty: no type
// attribute).
struct ListTypeEntry {
    QString shown;
    QString value;
};
const QList<ListTypeEntry>& listTypes(ListKind kind);

// The list with `items` (empty items included). An empty typeValue writes no type attribute.
QString listMarkup(ListKind kind, const QString& typeValue, const QStringList& items, const TagCaseOptions& options);

}  // namespace quirnel
