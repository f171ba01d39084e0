#pragma once
// The Table Editor: caption, column and row counts, the three table attributes and the text of
// every cell; OK inserts the table at the caret.

#include "builders/TableMarkup.h"

#include <QDialog>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace quirnel {

class ToolHost;

class frmTable : public QDialog {
    Q_OBJECT
public:
    explicit frmTable(ToolHost& host);

    QLineEdit* Text1;        // caption
    QSpinBox* txtColumns;    // column count, 1 to 3
    QSpinBox* txtRows;       // row count, 1 to 10
    QLineEdit* txtBorder;
    QLineEdit* txtCellpadding;
    QLineEdit* txtCellspacing;
    QWidget* TWPicture;      // white area showing the cell grid
    QWidget* Picture1;       // holds the cell boxes
    // Cell (r, c) is Text2[10 * c + r].
    std::array<QLineEdit*, 30> Text2{};
    QPushButton* TWCmdClear;
    QPushButton* TWCmdCancel;
    QPushButton* TWCmdOK;

    QLineEdit* cell(int row, int column) const { return Text2[10 * column + row]; }
    // The table as the fields stand.
    TableSpec table() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void layOutGrid();
    void TWCmdClear_Click();
    void TWCmdOK_Click();

    ToolHost& host_;
};

frmTable* showTableEditor(ToolHost& host);

}  // namespace quirnel
