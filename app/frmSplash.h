#pragma once
// The splash: a black, always-on-top window shown for 3500 ms while the main window loads.

#include <QWidget>

class QTimer;

namespace quirnel {

class frmSplash : public QWidget {
    Q_OBJECT
public:
    explicit frmSplash(QWidget* parent = nullptr);
    static constexpr int kShowMilliseconds = 3500;
    // Restarts the 3500 ms (the splash was activated again).
    void restartTimer();

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    QTimer* Timer1;
};

}  // namespace quirnel
