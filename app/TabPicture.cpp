/*
 * Paints one document tab and reports clicks and hovers with the index given at construction. The
 * caption label covers nearly the whole widget, so most mouse events reach the label first; an
 * event filter on it sends the same two signals as the widget's own handlers. A colour change only
 * schedules a repaint, and the outline is drawn afresh each time.
 */
#include "app/TabPicture.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace quirnel {

TabPicture::TabPicture(int index, QWidget* parent)
    : QWidget(parent)
    , index_(index)
    , caption_(new QLabel(this))
    , back_(161, 240, 249)
{
    caption_->setAlignment(Qt::AlignCenter);
    caption_->setAttribute(Qt::WA_TranslucentBackground);
    caption_->installEventFilter(this);
    setMouseTracking(true);
    caption_->setMouseTracking(true);
}

void TabPicture::setBackColor(const QColor& c)
{
    back_ = c;
    update();
}

void TabPicture::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The outline ends one pixel before the right edge, leaving the last column plain background.
    const QRect r = rect().adjusted(0, 0, -1, 0);
    p.fillRect(rect(), back_);
    // The tab outline: a raised card with a slanted right edge.
    p.setPen(QColor(255, 255, 255));
    p.drawLine(r.left(), r.bottom(), r.left(), r.top() + 2);
    p.drawLine(r.left(), r.top() + 2, r.left() + 2, r.top());
    p.drawLine(r.left() + 2, r.top(), r.right() - 4, r.top());
    p.setPen(QColor(64, 64, 64));
    p.drawLine(r.right() - 4, r.top(), r.right(), r.top() + 4);
    p.drawLine(r.right(), r.top() + 4, r.right(), r.bottom());
}

void TabPicture::resizeEvent(QResizeEvent*)
{
    // A tab of 100 by 20 pixels gives a label of 94 by 18.
    caption_->setGeometry(rect().adjusted(3, 2, -3, 0));
}

void TabPicture::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton)
        emit clicked(index_);
}

void TabPicture::enterEvent(QEnterEvent*)
{
    emit hovered(index_);
}

bool TabPicture::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == caption_) {
        if (event->type() == QEvent::MouseButtonPress
            && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            emit clicked(index_);
            // Swallowed here, because a press the label ignores would go on to mousePressEvent and
            // send clicked twice.
            return true;
        }
        if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove)
            emit hovered(index_);
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace quirnel
