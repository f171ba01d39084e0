#pragma once
// The three lists of the file panel: drives, the folder tree of the current folder, and the
// files of a folder that match a pattern. A right-button press never changes their selection;
// it is handed on for the pop-up menus.

#include "core/FilePanelRules.h"

#include <QComboBox>
#include <QListWidget>
#include <QTreeWidget>

namespace quirnel {

// Adds an entry to a list kept in sorted order (letter case counts last).
void addSorted(QListWidget& list, const QString& text);

class DriveListBox : public QComboBox {
    Q_OBJECT
public:
    explicit DriveListBox(QWidget* parent = nullptr);
    // The selected drive as the list shows it, and the folder it opens.
    QString drive() const;
    QString root() const;
    // Re-reads the mounted volumes, keeping the selection where it can.
    void refresh();
    // Selects without raising a change; false when there is no such entry.
    bool selectDrive(const QString& text);
    // Selects the drive holding a folder, without raising a change.
    void selectDriveOf(const QString& folder);
    void showPopup() override;

private:
    QList<DriveEntry> drives_;
};

// The current folder with every folder above it and the folders inside it, one tree.
class DirListBox : public QTreeWidget {
    Q_OBJECT
public:
    explicit DirListBox(QWidget* parent = nullptr);
    QString path() const { return path_; }
    // Shows a folder; raises changed() when it differs from the one shown. False when the
    // folder does not exist.
    bool setPath(const QString& folder);
    // Re-reads the folders, keeping the highlighted entry while it is listed; a shown folder
    // that is gone gives way to the nearest one above it.
    void refresh();
    // Highlights a listed folder without opening it; false when it is not listed.
    bool highlight(const QString& folder);
    // The folders inside the current folder.
    int listCount() const;
    // The full path of an entry; of the selected entry when item is null.
    QString entryPath(const QTreeWidgetItem* item = nullptr) const;
    // The entry of a folder, nullptr when it is not listed.
    QTreeWidgetItem* entryOf(const QString& folder) const;

signals:
    void changed();
    // A left click on an entry, which highlights it; a double-click opens it.
    void entryClicked(const QString& path);
    void rightPressed(const QPoint& globalPos);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    // Lists the shown folder; the entry of `highlighted` is selected when listed, else the
    // shown folder's.
    void rebuild(const QString& highlighted = QString());
    QString path_;
};

class FileListBox : public QListWidget {
    Q_OBJECT
public:
    explicit FileListBox(QWidget* parent = nullptr);
    QString path() const { return path_; }
    void setPath(const QString& folder);
    QString pattern() const { return pattern_; }
    void setPattern(const QString& pattern);
    // Re-reads the folder; the list is rebuilt only when its names changed.
    void refresh();
    // The selected file name, empty when none is selected.
    QString fileName() const;
    // Selects a file by name; false when it is not listed.
    bool selectFile(const QString& name);
    QStringList names() const;

signals:
    void fileClicked();
    void fileDoubleClicked();
    void rightPressed(const QPoint& globalPos);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QString path_;
    QString pattern_;
};

}  // namespace quirnel
