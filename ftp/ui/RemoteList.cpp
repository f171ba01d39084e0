#include "ftp/ui/RemoteList.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QListView>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTreeView>

#include <algorithm>
#include <cmath>
#include <vector>

namespace quirnel {

RemoteListModel::RemoteListModel(QObject* parent)
    : QAbstractTableModel(parent)
    , m_parentIcon(QApplication::style()->standardIcon(QStyle::SP_FileDialogToParent))
    , m_folderIcon(QApplication::style()->standardIcon(QStyle::SP_DirIcon))
    , m_fileIcon(QApplication::style()->standardIcon(QStyle::SP_FileIcon))
{
}

void RemoteListModel::setEntries(QList<RemoteEntry> entries)
{
    beginResetModel();
    m_entries = std::move(entries);
    endResetModel();
}

int RemoteListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_entries.size());
}

int RemoteListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 3;
}

QVariant RemoteListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_entries.size())
        return {};
    const RemoteEntry& e = m_entries[index.row()];
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
        case 0: return e.name;
        case 1: return e.sizeText;
        default: return e.date;
        }
    }
    if (role == Qt::DecorationRole && index.column() == 0)
        return e.kind == RemoteKind::Parent ? m_parentIcon : e.kind == RemoteKind::Folder ? m_folderIcon : m_fileIcon;
    return {};
}

QVariant RemoteListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    static const char* const captions[] = {"Name", "Size", "Date"};
    return section >= 0 && section < 3 ? QString::fromLatin1(captions[section]) : QVariant();
}

namespace {

// Every name cell takes the size the widest name needs, so every name shows whole: the "List"
// view asks one cell for the size of all (which keeps a folder of many entries quick), and the
// "Details" view sizes its Name column from the cells near those on show. The size is found once
// per listing, when the view first lays it out.
class WidestNameDelegate : public QStyledItemDelegate {
public:
    WidestNameDelegate(RemoteListModel* model, QObject* parent) : QStyledItemDelegate(parent), m_model(model)
    {
        connect(model, &QAbstractItemModel::modelReset, this, [this] { m_size = QSize(); });
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (!m_size.isValid())
            m_size = widestCell(option, index);
        return m_size;
    }

private:
    // Each name is measured as the sum of its characters' widths, from a table filled as the
    // characters first appear, which is quick for a hundred thousand names. The shaped text is
    // never wider than that sum but for rounding (kerning and ligatures only narrow it), so the
    // widest name's cell, widened to the widest sum, holds every name.
    QSize widestCell(const QStyleOptionViewItem& option, const QModelIndex& index) const
    {
        const QList<RemoteEntry>& entries = m_model->entries();
        if (entries.isEmpty())
            return QStyledItemDelegate::sizeHint(option, index);
        const QFontMetricsF metrics(option.font);
        std::vector<qreal> charWidths(0x10000, -1);
        qreal widest = -1;
        qsizetype widestRow = 0;
        for (qsizetype row = 0; row < entries.size(); ++row) {
            qreal width = 0;
            for (const QChar c : entries[row].name) {
                qreal& known = charWidths[c.unicode()];
                if (known < 0)  // half of a character beyond the 16-bit range: the widest glyph each
                    known = c.isSurrogate() ? metrics.maxWidth() : metrics.horizontalAdvance(c);
                width += known;
            }
            if (width > widest) {
                widest = width;
                widestRow = row;
            }
        }
        QSize size = QStyledItemDelegate::sizeHint(option, index.siblingAtRow(int(widestRow)));
        const qreal shaped = metrics.horizontalAdvance(entries[widestRow].name);
        size.rwidth() += int(std::ceil(std::max<qreal>(0, widest - shaped))) + 1;
        return size;
    }

    RemoteListModel* m_model;
    mutable QSize m_size;
};

}  // namespace

RemoteList::RemoteList(QWidget* parent)
    : QStackedWidget(parent)
    , model(new RemoteListModel(this))
    , selection(new QItemSelectionModel(model, this))
    , names(new QListView(this))
    , details(new QTreeView(this))
{
    setObjectName(QStringLiteral("ListView1"));
    names->setObjectName(QStringLiteral("ListView1List"));
    details->setObjectName(QStringLiteral("ListView1Details"));
    names->setModel(model);
    names->setViewMode(QListView::ListMode);
    names->setFlow(QListView::TopToBottom);
    names->setWrapping(true);
    names->setResizeMode(QListView::Adjust);
    names->setUniformItemSizes(true);
    // Sideways by pixels: a column wider than the pane would otherwise never show its end.
    names->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    names->setItemDelegate(new WidestNameDelegate(model, names));
    details->setModel(model);
    details->setItemDelegateForColumn(0, new WidestNameDelegate(model, details));
    details->setRootIsDecorated(false);
    details->setUniformRowHeights(true);
    details->setAllColumnsShowFocus(true);
    details->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    details->header()->setStretchLastSection(false);
    for (QAbstractItemView* v : {static_cast<QAbstractItemView*>(names), static_cast<QAbstractItemView*>(details)}) {
        v->setSelectionModel(selection);
        v->setSelectionMode(QAbstractItemView::ExtendedSelection);
        v->setSelectionBehavior(QAbstractItemView::SelectRows);
        v->setEditTriggers(QAbstractItemView::NoEditTriggers);
        v->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(v, &QAbstractItemView::clicked, this, &RemoteList::clicked);
        connect(v, &QAbstractItemView::doubleClicked, this, &RemoteList::doubleClicked);
        connect(v, &QWidget::customContextMenuRequested, this,
                [this, v](const QPoint& at) { emit contextMenu(v->viewport()->mapToGlobal(at)); });
    }
    addWidget(details);
    addWidget(names);
    setCurrentWidget(details);
}

void RemoteList::setListView(bool list)
{
    setCurrentWidget(list ? static_cast<QWidget*>(names) : static_cast<QWidget*>(details));
}

bool RemoteList::isListView() const
{
    return currentWidget() == names;
}

QAbstractItemView* RemoteList::view() const
{
    return isListView() ? static_cast<QAbstractItemView*>(names) : static_cast<QAbstractItemView*>(details);
}

void RemoteList::setEntries(QList<RemoteEntry> entries)
{
    model->setEntries(std::move(entries));
}

void RemoteList::clear()
{
    model->setEntries({});
}

int RemoteList::count() const
{
    return model->rowCount();
}

const RemoteEntry* RemoteList::current() const
{
    const QModelIndex i = selection->currentIndex();
    return i.isValid() && i.row() < model->entries().size() ? &model->entries()[i.row()] : nullptr;
}

QList<RemoteEntry> RemoteList::selectedEntries() const
{
    QList<int> rows;
    for (const QModelIndex& i : selection->selectedIndexes())
        rows.append(i.row());
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    QList<RemoteEntry> out;
    for (int r : rows)
        out.append(model->entries()[r]);
    return out;
}

QStringList RemoteList::shownNames() const
{
    QStringList out;
    out.reserve(model->entries().size());
    for (const RemoteEntry& e : model->entries())
        out.append(e.name);
    return out;
}

void RemoteList::ensureCurrent()
{
    if (!selection->currentIndex().isValid() && count() > 0)
        selection->setCurrentIndex(model->index(0, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

}  // namespace quirnel
