#pragma once
// The Form Editor: a modeless window whose six pages build a FORM element and its controls; each
// "Add to Document" inserts one element at the caret of the document active at that moment.

#include "elements/FormMarkup.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabBar;

namespace quirnel {

class ToolHost;

class frmForms : public QDialog {
    Q_OBJECT
public:
    enum Page { FormPage, ChoicePage, ListPage, TextPage, ButtonPage, HiddenPage };

    // Lays out the window at its remembered place (by default centred on the owner).
    frmForms(ToolHost& host, QWidget* owner);

    QTabBar* TabStrip = nullptr;
    QGroupBox* fraForm[6] = {};

    QRadioButton* optFormMethod[2] = {};
    QRadioButton* optFormEncode[3] = {};
    QRadioButton* optFormAction[2] = {};
    QLabel* lblFormAction = nullptr;
    QLineEdit* txtFormAddress = nullptr;

    QRadioButton* optInputType[2] = {};
    QRadioButton* optInputDesc[2] = {};
    QLineEdit* txtInputDesc = nullptr;
    QLineEdit* txtInputName = nullptr;
    QLineEdit* txtInputValue = nullptr;
    QCheckBox* chkMark = nullptr;

    QRadioButton* optListType[2] = {};
    QRadioButton* optListDesc[2] = {};
    QLineEdit* txtListDesc = nullptr;
    QLineEdit* txtListName = nullptr;
    QLineEdit* txtListValue = nullptr;
    QPushButton* cmdListAdd = nullptr;
    QPushButton* cmdListRemove = nullptr;
    QListWidget* lstListBuild = nullptr;
    QCheckBox* chkListSelected = nullptr;

    QRadioButton* optTextType[4] = {};
    QRadioButton* optTextDesc[2] = {};
    QLineEdit* txtTextDesc = nullptr;
    QLineEdit* txtTextName = nullptr;
    QLineEdit* txtTextValue = nullptr;
    QLineEdit* txtTextMax = nullptr;
    QLineEdit* txtTextSize = nullptr;
    QLineEdit* txtTextRows = nullptr;
    QLineEdit* txtTextCols = nullptr;
    QLineEdit* txtTextAccept = nullptr;

    QRadioButton* optButType[3] = {};
    QLineEdit* txtButValue = nullptr;
    QLineEdit* txtButImageUrl = nullptr;
    QComboBox* cboButImageAlign = nullptr;

    QLineEdit* txtHidName = nullptr;
    QLineEdit* txtHidValue = nullptr;

    QPushButton* cmdClearCurr = nullptr;
    QPushButton* cmdClearAll = nullptr;
    QPushButton* cmdCancel = nullptr;  // "Close"
    QPushButton* cmdAddClose = nullptr;
    QPushButton* cmdAdd = nullptr;

    // The element the visible page builds from its fields now.
    QString markup() const;

    void TabStrip_Click(int index);
    void cmdListAdd_Click();
    void cmdListRemove_Click();
    // Inserts the visible page's element.
    void cmdAdd_Click();
    void cmdAddClose_Click();
    void cmdClearCurr_Click();
    void cmdClearAll_Click();
    void cmdCancel_Click();

private:
    Page page() const;
    TextFields textFields() const;
    void clearPage(int page);
    void updateEnabling();

    ToolHost& host_;
    QList<QLabel*> rowsColsLabels_, maxSizeLabels_, acceptLabels_, imageLabels_;
};

// Opens the Form Editor over the host's window, modeless; an open one is brought to the front.
void openFormEditor(ToolHost& host);

}  // namespace quirnel
