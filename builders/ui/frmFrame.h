#pragma once
// The Frame Editor wizard: rows or columns, 2 or 3 bands, 1 to 3 frames per band, a preview
// whose boxes the user clicks and names, one scrolling value and one no-resize flag; Finish
// inserts the frame set at the caret.

#include "builders/FrameLayouts.h"

#include <QDialog>
#include <QFrame>
#include <array>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QToolButton;

namespace quirnel {

class ToolHost;

// The up and down arrows beside a count box.
class UpDown : public QWidget {
    Q_OBJECT
public:
    explicit UpDown(QWidget* parent);
    QToolButton* up;
    QToolButton* down;

protected:
    void resizeEvent(QResizeEvent* event) override;
};

// The picture of a square cut into three rows or three columns, drawn in black or cyan.
class BandPicture : public QWidget {
    Q_OBJECT
public:
    BandPicture(FrameDirection direction, QWidget* parent);
    void setLit(bool lit);
    bool lit() const { return lit_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    FrameDirection direction_;
    bool lit_ = false;
};

// One frame's box in the preview: white, yellow while selected, holding its name.
class PreviewBox : public QFrame {
    Q_OBJECT
public:
    PreviewBox(int index, QWidget* parent);
    QLabel* label;
    void setSelected(bool selected);
    bool selected() const { return selected_; }
    // Centres the name in the box.
    void centreLabel();

signals:
    void clicked(int index);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    int index_;
    bool selected_ = false;
};

class frmFrame : public QDialog {
    Q_OBJECT
public:
    explicit frmFrame(ToolHost& host);

    QStackedWidget* pages;          // Frame1(0) to Frame1(5)
    QRadioButton* optRows;
    QRadioButton* optCols;
    BandPicture* picRows;
    BandPicture* picCols;
    std::array<QLineEdit*, 2> txtRow{};      // band counts: rows, columns
    std::array<UpDown*, 2> UpDown1{};
    std::array<QWidget*, 2> countPicture{};  // Picture1(0), Picture1(1)
    std::array<QLineEdit*, 6> Text2{};       // frames in rows 1-3, columns 1-3
    std::array<UpDown*, 6> UpDown2{};
    std::array<QWidget*, 2> preview{};       // Picture1(2) rows, Picture1(3) columns
    std::array<std::array<PreviewBox*, kMaxFrames>, 2> boxes{};  // Frame3 / Frame4 with Label7 / Label8
    QLineEdit* Text3;                // the selected frame's name
    QComboBox* Combo1;               // scrolling
    QCheckBox* Check1;               // no resize
    QPushButton* cmdCancel;
    QPushButton* cmdBack;
    QPushButton* cmdNext;
    QPushButton* cmdFinish;

    int page() const;
    PreviewBox* box(FrameDirection direction, int index) const { return boxes[side(direction)][index]; }

private:
    static int side(FrameDirection direction) { return direction == FrameDirection::Rows ? 0 : 1; }
    FrameDirection direction() const;
    void showPage(int page);
    void cmdNext_Click();
    void cmdBack_Click();
    void cmdFinish_Click();
    void chooseDirection();
    void step(QLineEdit* box, int lowest, int highest, int by);
    // The band count and the frames per band of a direction; a message and nothing when a count
    // is not within its range.
    std::optional<int> bandCount(FrameDirection direction);
    std::optional<QList<int>> framesPerBand(FrameDirection direction);
    void openPreview(FrameDirection direction, const QList<int>& frames);
    void selectBox(FrameDirection direction, int index);
    void nameChanged(const QString& name);
    void refuse(const QString& text, QLineEdit* box);

    ToolHost& host_;
};

frmFrame* showFrameEditor(ToolHost& host);

}  // namespace quirnel
