#pragma once
// The "Font Selection" window: the installed font families with a preview. The Quick Font
// dialog and the Style Sheet Editor ask it for a family name.

#include <QDialog>
#include <QStringList>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace quirnel {

// The installed font families by their family names, each once, sorted without regard to case.
QStringList installedFontFamilies();

class frmFontList : public QDialog {
    Q_OBJECT
public:
    // Lays out the window, fills the list from families as the font database names them (a
    // "[foundry]" after a name dropped, each family once, sorted here) and takes its remembered
    // place, by default centred on the owner.
    explicit frmFontList(QWidget* owner, const QStringList& families = installedFontFamilies());

    QLineEdit* txtFontList = nullptr;
    QListWidget* lstFontList = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    // The family OK handed over; empty after Cancel or with an empty list.
    QString chosenFamily() const { return chosen_; }

    void lstFontList_Click(int index);
    void lstFontList_DblClick(int index);
    void cmdOK_Click();
    void cmdCancel_Click();

    void done(int result) override;

private:
    void showPreview(int index);

    int listIndex_ = 0;  // the last clicked entry
    QString chosen_;
};

// Shows the modal font selection over owner. Returns the family picked with OK or a double
// click (the first family when none was clicked), or an empty string when cancelled.
QString ShowFontList(QWidget* owner);

}  // namespace quirnel
