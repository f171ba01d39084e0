#pragma once
// One document tab: a coloured picture with the tab outline and the caption label inside.

#include <QColor>
#include <QWidget>

class QLabel;

namespace quirnel {

class TabPicture : public QWidget {
    Q_OBJECT
public:
    TabPicture(int index, QWidget* parent);
    int index() const { return index_; }
    QLabel* caption() const { return caption_; }
    void setBackColor(const QColor& c);
    QColor backColor() const { return back_; }

signals:
    void clicked(int index);
    void hovered(int index);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int index_;
    QLabel* caption_;
    QColor back_;
};

}  // namespace quirnel
