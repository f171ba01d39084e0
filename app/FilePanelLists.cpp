/*
 * Fills a drive box, a folder tree and a file list, and keeps them in step with the disk. Each
 * refresh() reads its source again and puts the earlier selection back by value, since clearing a
 * list drops it. Refills run with the list's own signals blocked, so the owner hears of user
 * actions and of changed(), which the folder tree raises after it shows a different folder. The
 * lists do not call each other: a new folder or pattern has to be passed on to the next list from
 * outside.
 */
#include "app/FilePanelLists.h"

#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QMouseEvent>
#include <QStyle>

namespace quirnel {

namespace {
// The right button leaves a list's selection alone; true when the event was that button's.
bool rightButton(QMouseEvent* event)
{
    if (event->button() != Qt::RightButton)
        return false;
    // Accepted here because the callers then skip the base class handler; an ignored event would
    // travel on to the parent widget.
    event->accept();
    return true;
}
}  // namespace

// Inserts before the first entry that sorts after the text, so the list must already be in this
// order. With "alpha" and "Beta" listed, "Alpha" goes in front of "alpha" (equal but for case, and
// the capital has the lower code), while "beta" lands after "Beta". An exact duplicate is added
// behind its twin.
void addSorted(QListWidget& list, const QString& text)
{
    auto before = [&](const QString& other) {
        const int c = text.compare(other, Qt::CaseInsensitive);
        return c < 0 || (c == 0 && text < other);
    };
    int at = 0;
    while (at < list.count() && !before(list.item(at)->text()))
        ++at;
    list.insertItem(at, text);
}

// ---------------------------------------------------------------- drives

DriveListBox::DriveListBox(QWidget* parent)
    : QComboBox(parent)
{
    refresh();
}

QString DriveListBox::drive() const
{
    return currentText();
}

QString DriveListBox::root() const
{
    return currentData().toString();
}

void DriveListBox::refresh()
{
    const QString kept = root();
    const QList<DriveEntry> drives = listDrives();
    // An unchanged set of drives leaves the box untouched.
    if (drives == drives_)
        return;
    drives_ = drives;
    const QSignalBlocker block(this);
    clear();
    // Entries go in the order of drives_, so an index into one is valid for the other;
    // selectDriveOf() relies on this.
    for (const DriveEntry& d : drives_)
        addItem(d.text, d.root);
    // The selection is found again by root folder, not by position, which may have shifted. If
    // that drive is gone the first entry is selected, without a signal.
    const int at = findData(kept);
    setCurrentIndex(at >= 0 ? at : 0);
}

bool DriveListBox::selectDrive(const QString& text)
{
    const int at = findText(text);
    if (at < 0)
        return false;
    const QSignalBlocker block(this);
    setCurrentIndex(at);
    return true;
}

void DriveListBox::selectDriveOf(const QString& folder)
{
    const int at = driveHolding(drives_, folder);
    if (at < 0)
        return;
    const QSignalBlocker block(this);
    setCurrentIndex(at);
}

void DriveListBox::showPopup()
{
    // A volume mounted since the last look shows up when the list opens.
    refresh();
    QComboBox::showPopup();
}

// ---------------------------------------------------------------- folders

namespace {
constexpr int kPathRole = Qt::UserRole;

// QDir leaves hidden folders out unless QDir::Hidden is asked for, so they are not listed.
QStringList subfolders(const QString& folder)
{
    return QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
}
}  // namespace

DirListBox::DirListBox(QWidget* parent)
    : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setColumnCount(1);
    setRootIsDecorated(false);
    // The tree stays fully open: the user cannot fold it, and rebuild() expands it after each
    // fill.
    setItemsExpandable(false);
    setExpandsOnDoubleClick(false);
    setIndentation(12);
    connect(this, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { emit entryClicked(entryPath(item)); });
}

bool DirListBox::setPath(const QString& folder)
{
    if (!isFolderOnDisk(folder))
        return false;
    const QString clean = QDir::cleanPath(folder);
    const bool differs = clean != path_;
    // path_ and the tree are both up to date before changed() goes out, so a handler can already
    // query the new state. Showing the same folder again still rebuilds, which moves the highlight
    // back to that folder's entry.
    path_ = clean;
    rebuild();
    if (differs)
        emit changed();
    return true;
}

void DirListBox::refresh()
{
    // Climbs until a folder exists: if /a/b/c and /a/b are both gone, /a is shown through
    // setPath(), which raises changed(). If the folder still exists, the tree is only rebuilt with
    // its highlight kept, and no signal is raised.
    QString folder = path_;
    while (!folder.isEmpty() && !QFileInfo(folder).isDir() && folder != u"/")
        folder = QFileInfo(folder).path();
    if (folder != path_)
        setPath(folder.isEmpty() ? QStringLiteral("/") : folder);
    else
        rebuild(entryPath());
}

bool DirListBox::highlight(const QString& folder)
{
    QTreeWidgetItem* item = entryOf(folder);
    if (!item)
        return false;
    const QSignalBlocker block(this);
    setCurrentItem(item);
    return true;
}

void DirListBox::rebuild(const QString& highlighted)
{
    const QSignalBlocker block(this);
    clear();
    if (path_.isEmpty())
        return;
    QStringList chain;
    // Collects the path from the bottom up, each parent put in front: /usr/lib gives "/", "/usr",
    // "/usr/lib". The second test ends the loop at a path that is its own parent, which would
    // otherwise repeat forever.
    for (QString p = path_;; p = QFileInfo(p).path()) {
        chain.prepend(p);
        if (p == u"/" || QFileInfo(p).path() == p)
            break;
    }
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
    QTreeWidgetItem* parent = nullptr;
    for (const QString& p : chain) {
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(this);
        item->setText(0, p == u"/" ? p : QFileInfo(p).fileName());
        item->setData(0, kPathRole, p);
        item->setIcon(0, open);
        parent = item;
    }
    // After the chain loop, parent is the entry of the shown folder, so the subfolders hang below
    // it. A name that nameInFolder() gives no path for is left out.
    for (const QString& name : subfolders(path_)) {
        const std::optional<QString> path = nameInFolder(path_, name);
        if (!path)
            continue;
        auto* item = new QTreeWidgetItem(parent);
        item->setText(0, name);
        item->setData(0, kPathRole, *path);
        item->setIcon(0, closed);
    }
    expandAll();
    QTreeWidgetItem* current = highlighted.isEmpty() ? nullptr : entryOf(highlighted);
    setCurrentItem(current ? current : parent);
    scrollToItem(currentItem());
}

int DirListBox::listCount() const
{
    const QTreeWidgetItem* current = entryOf(path_);
    return current ? current->childCount() : 0;
}

QString DirListBox::entryPath(const QTreeWidgetItem* item) const
{
    if (!item)
        item = currentItem();
    return item ? item->data(0, kPathRole).toString() : QString();
}

// Compares the stored paths as exact text, so "/usr/" does not find the entry "/usr". The
// const_cast is needed because the iterator takes only a non-const tree.
QTreeWidgetItem* DirListBox::entryOf(const QString& folder) const
{
    for (QTreeWidgetItemIterator it(const_cast<DirListBox*>(this)); *it; ++it)
        if ((*it)->data(0, kPathRole).toString() == folder)
            return *it;
    return nullptr;
}

void DirListBox::mousePressEvent(QMouseEvent* event)
{
    if (rightButton(event))
        emit rightPressed(event->globalPosition().toPoint());
    else
        QTreeWidget::mousePressEvent(event);
}

void DirListBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (!rightButton(event))
        QTreeWidget::mouseReleaseEvent(event);
}

void DirListBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The first click highlighted the entry; the double-click opens it.
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    // A double-click on empty space must stop here, because entryPath() takes a null item to mean
    // the selected entry. The path is fetched as a copy before setPath() deletes the item.
    if (const QTreeWidgetItem* item = itemAt(event->position().toPoint()))
        setPath(entryPath(item));
}

// ---------------------------------------------------------------- files

FileListBox::FileListBox(QWidget* parent)
    : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QListWidget::itemClicked, this, [this] { emit fileClicked(); });
    connect(this, &QListWidget::itemDoubleClicked, this, [this] { emit fileDoubleClicked(); });
}

void FileListBox::setPath(const QString& folder)
{
    path_ = folder;
    refresh();
}

void FileListBox::setPattern(const QString& pattern)
{
    pattern_ = pattern;
    refresh();
}

void FileListBox::refresh()
{
    QStringList wanted;
    if (!path_.isEmpty())
        for (const QString& name : QDir(path_).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase))
            if (matchesFilePattern(name, pattern_))
                wanted.append(name);
    // With the same names the list keeps its items, selection and scroll position, even when the
    // folder or pattern is a new one.
    if (wanted == names())
        return;
    const QString kept = fileName();
    const QSignalBlocker block(this);
    clear();
    addItems(wanted);
    // A selected file that is no longer listed leaves nothing selected, and fileName() then
    // returns an empty string.
    if (!kept.isEmpty())
        selectFile(kept);
}

QString FileListBox::fileName() const
{
    const QList<QListWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->text();
}

bool FileListBox::selectFile(const QString& name)
{
    for (int i = 0; i < count(); ++i)
        if (item(i)->text() == name) {
            setCurrentRow(i);
            return true;
        }
    return false;
}

QStringList FileListBox::names() const
{
    QStringList out;
    for (int i = 0; i < count(); ++i)
        out.append(item(i)->text());
    return out;
}

void FileListBox::mousePressEvent(QMouseEvent* event)
{
    if (rightButton(event))
        emit rightPressed(event->globalPosition().toPoint());
    else
        QListWidget::mousePressEvent(event);
}

void FileListBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (!rightButton(event))
        QListWidget::mouseReleaseEvent(event);
}

void FileListBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A right double-click ends here, so it never becomes fileDoubleClicked().
    if (!rightButton(event))
        QListWidget::mouseDoubleClickEvent(event);
}

}  // namespace quirnel
