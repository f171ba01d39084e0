#pragma once
// The wait box shown while a tag-case conversion runs: no caption, centred on its owner.

#include <QWidget>

class QLabel;

namespace quirnel {

class frmMsgBox2 : public QWidget {
    Q_OBJECT
public:
    explicit frmMsgBox2(QWidget* owner);
    // Shows the box and lets it paint before the caller goes on with its work; no event loop
    // is entered, so nothing the user does runs meanwhile.
    void showAndPaint();

    QLabel* labText;
};

}  // namespace quirnel
