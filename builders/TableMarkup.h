#pragma once
// Table markup: the Table Editor's table with caption, attributes and cell texts, and the
// Quick Table's empty grid. Element and attribute names follow the tag-case options; user text
// goes in exactly as typed. Lines end in LF, cells are indented with one TAB.

#include "core/Workspace.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace quirnel {

constexpr int kTableMaxColumns = 3;
constexpr int kTableMaxRows = 10;

struct TableSpec {
    QString caption;      // no CAPTION line when empty
    QString border;       // each attribute left out when empty
    QString cellpadding;
    QString cellspacing;
    int columns = 1;
    int rows = 1;
    // cells[r][c]; a missing row or cell is empty.
    QList<QStringList> cells;
};

// The Table Editor's table; the last line ends in CR LF.
QString tableMarkup(const TableSpec& table, const TagCaseOptions& options);

constexpr int kQuickTableRows = 10;
constexpr int kQuickTableColumns = 5;

// An empty table of rows x columns without attributes or caption; the last line ends in LF.
QString quickTableMarkup(int rows, int columns, const TagCaseOptions& options);

}  // namespace quirnel
