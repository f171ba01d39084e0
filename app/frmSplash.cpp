/*
 * Shows a borderless window that places itself on the screen and closes itself by a timer. The
 * constructor sets up the caption label and starts the countdown, a mouse press starts it anew
 * through restartTimer, and paintEvent draws the picture above the label.
 */
#include "app/frmSplash.h"

#include "platform/ui/Screen.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QTimer>

namespace quirnel {

frmSplash::frmSplash(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , Timer1(new QTimer(this))
{
    setObjectName(QStringLiteral("frmSplash"));
    // The close() called by the timer also deletes the object, so it must be created with new, and
    // a plain pointer to it dangles afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    const int w = Screen::toPixels(4890), h = Screen::toPixels(3120);
    setFixedSize(w, h);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::black);
    setPalette(p);
    setAutoFillBackground(true);

    auto* lblProductName = new QLabel(QStringLiteral("HTML Editor"), this);
    lblProductName->setObjectName(QStringLiteral("lblProductName"));
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(14.25);
    f.setBold(true);
    lblProductName->setFont(f);
    QPalette lp = lblProductName->palette();
    lp.setColor(QPalette::WindowText, Qt::white);
    lblProductName->setPalette(lp);
    lblProductName->setAlignment(Qt::AlignCenter);
    lblProductName->setGeometry(0, Screen::toPixels(2100), w, Screen::toPixels(600));

    // Centred horizontally, its centre at 45 % of the screen height.
    const QRect screen = Screen::availablePixels();
    // On a screen area 1080 high, a window 200 high gets 486 - 100 = 386 below the area's top,
    // which puts its centre at 486.
    move(screen.left() + (screen.width() - w) / 2, screen.top() + int(screen.height() * 0.9 / 2 - h / 2.0));

    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &QWidget::close);
    restartTimer();
}

void frmSplash::restartTimer()
{
    // Starting a running QTimer restarts it: a click after 3000 ms closes the splash at 6500 ms.
    Timer1->start(kShowMilliseconds);
}

void frmSplash::mousePressEvent(QMouseEvent*)
{
    // A click activates the splash again: it stays its full time from now.
    restartTimer();
    raise();
}

void frmSplash::paintEvent(QPaintEvent*)
{
    // The product picture: the program's name on a framed panel.
    QPainter p(this);
    const QRect pic((width() - Screen::toPixels(4470)) / 2, Screen::toPixels(120), Screen::toPixels(4470),
                    Screen::toPixels(1890));
    QLinearGradient g(pic.topLeft(), pic.bottomRight());
    g.setColorAt(0, QColor(30, 60, 140));
    g.setColorAt(1, QColor(10, 20, 50));
    p.fillRect(pic, g);
    p.setPen(QColor(249, 240, 161));
    // A one-pixel outline reaches one pixel past the rectangle's width and height; the smaller
    // rectangle keeps it on the panel.
    p.drawRect(pic.adjusted(0, 0, -1, -1));
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(pic.height() / 3);
    f.setBold(true);
    p.setFont(f);
    p.drawText(pic, Qt::AlignCenter, QStringLiteral("Quirnel"));
}

}  // namespace quirnel
