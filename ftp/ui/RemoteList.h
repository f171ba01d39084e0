#pragma once
// The FTP window's remote list: the entries of the current remote folder in two views over one
// model and one selection, the "List" view (names in columns) and the "Details" view (name, size,
// date). Entries are kept as values and every row shares one of three icons, so a folder of a
// hundred thousand entries is shown at once and stays small.

#include "ftp/ListingParser.h"

#include <QAbstractTableModel>
#include <QIcon>
#include <QStackedWidget>

class QAbstractItemView;
class QItemSelectionModel;
class QListView;
class QTreeView;

namespace quirnel {

class RemoteListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit RemoteListModel(QObject* parent = nullptr);

    void setEntries(QList<RemoteEntry> entries);
    const QList<RemoteEntry>& entries() const { return m_entries; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QList<RemoteEntry> m_entries;
    QIcon m_parentIcon, m_folderIcon, m_fileIcon;
};

class RemoteList : public QStackedWidget {
    Q_OBJECT
public:
    explicit RemoteList(QWidget* parent = nullptr);

    RemoteListModel* model;
    QItemSelectionModel* selection;
    QListView* names;    // the "List" view
    QTreeView* details;  // the "Details" view

    // The "List" view (names only) or the "Details" view.
    void setListView(bool list);
    bool isListView() const;
    // The view on show.
    QAbstractItemView* view() const;

    void setEntries(QList<RemoteEntry> entries);
    void clear();
    int count() const;
    // The entry the user chose last (the current row), nullptr when none.
    const RemoteEntry* current() const;
    // The selected entries, in list order.
    QList<RemoteEntry> selectedEntries() const;
    // The shown names, in list order.
    QStringList shownNames() const;
    // Makes the first entry current when none is.
    void ensureCurrent();

signals:
    void clicked();
    void doubleClicked();
    void contextMenu(const QPoint& globalPos);
};

}  // namespace quirnel
