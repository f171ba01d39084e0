#pragma once
// The List Editor: ordered or unordered, its numbering or bullet type, 1 to 20 items; OK
// inserts the list at the caret.

#include "builders/ListMarkup.h"

#include <QDialog>
#include <array>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QSpinBox;

namespace quirnel {

class ToolHost;

class frmList : public QDialog {
    Q_OBJECT
public:
    explicit frmList(ToolHost& host);

    QSpinBox* txtRow;              // item count, 1 to 20
    QRadioButton* ListOptOrder;
    QRadioButton* ListOptUnorder;
    QComboBox* Combo1;             // ordered types
    QComboBox* Combo2;             // unordered types
    QWidget* ListPicture1;         // window onto the item boxes
    QWidget* Picture1;             // holds the item boxes, moved by the scroll bar
    QScrollBar* VScroll1;
    std::array<QLineEdit*, kListMaxItems> txtList{};
    QPushButton* ListCmdClear;
    QPushButton* ListCmdCancel;
    QPushButton* ListCmdOK;

    // The list as the fields stand.
    QString markup() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showCount(int count);
    void chooseKind();
    void ListCmdClear_Click();
    void ListCmdOK_Click();

    ToolHost& host_;
};

frmList* showListEditor(ToolHost& host);

}  // namespace quirnel
