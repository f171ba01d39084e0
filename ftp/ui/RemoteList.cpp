#include "ftp/ui/RemoteList.h"

#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QListView>
#include <QStyle>
#include <QTreeView>

#include <algorithm>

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
    details->setModel(model);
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
