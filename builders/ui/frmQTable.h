#pragma once
// The Quick Table picker: a grid of 10 x 5 squares; pointing at a square shows the table size
// it stands for, clicking it inserts an empty table of that size.

#include <QDialog>
#include <optional>

class QLabel;

namespace quirnel {

class ToolHost;

// The squares, drawn in one widget: row r and column c (from 1) at 30 + 300 (c - 1),
// 300 (r - 1) twips, each 285 twips square.
class QuickTableGrid : public QWidget {
    Q_OBJECT
public:
    explicit QuickTableGrid(QWidget* parent);
    // The square's centre, for row and column from 1.
    QPoint squareCentre(int row, int column) const;

signals:
    void pointed(int row, int column);
    void picked(int row, int column);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // Row and column of the square under a point; {0, 0} between squares.
    QPoint squareAt(const QPoint& p) const;
    QRect squareRect(int row, int column) const;

    QPoint pressed_;  // the square the left button went down on
};

class frmQTable : public QDialog {
    Q_OBJECT
public:
    explicit frmQTable(ToolHost& host);

    QuickTableGrid* Picture1;
    QLabel* labRows;
    QLabel* labCols;

protected:
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    void Picture1_Click(int row, int column);

    ToolHost& host_;
    std::optional<QPoint> place_;  // where it was shown; it cannot be moved from there
};

frmQTable* showQuickTable(ToolHost& host);

}  // namespace quirnel
