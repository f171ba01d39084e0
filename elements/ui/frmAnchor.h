#pragma once
// The Quick Link dialog: one A element from a typed address, a picked web file or an Internet
// shortcut, with target frame, anchor name and content (typed, the document's selection or an
// IMG element from the Quick Image dialog).

#include "elements/QuickMarkup.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace quirnel {

class ToolHost;

class frmAnchor : public QDialog {
    Q_OBJECT
public:
    // The content box starts with the document's selection; the path option is the stored one.
    explicit frmAnchor(ToolHost& host);

    QLineEdit* txtHREF = nullptr;
    QRadioButton* optHREFPath[2] = {};
    QComboBox* cboTarget = nullptr;
    QLineEdit* txtName = nullptr;
    QPlainTextEdit* txtDesc = nullptr;
    QToolButton* SysFile = nullptr;   // AnchorToolBar "Select File"
    QToolButton* FavFile = nullptr;   // AnchorToolBar "Select from MSIE Favorites"
    QPushButton* cmdAddImg = nullptr;
    QPushButton* cmdClear = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdOK = nullptr;

    // The fields as OK reads them.
    QuickLinkFields fields() const;

    void optHREFPath_Click(int index);
    void AnchorToolBar_ButtonClick(const QString& key);
    void cmdAddImg_Click();
    void cmdClear_Click();
    void cmdOK_Click();

private:
    // What the last picker put into the target box, and where it came from. The box counts as
    // typed as soon as its text differs.
    QString pickedShown_;
    QString pickedPath_;
    LinkSource pickedSource_ = LinkSource::Typed;

    ToolHost& host_;
};

}  // namespace quirnel
