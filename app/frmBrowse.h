#pragma once
// "Browser Selection": one button for each external browser configured in the settings.

#include <QDialog>
#include <array>

class QPushButton;

namespace quirnel {

class frmBrowse : public QDialog {
    Q_OBJECT
public:
    explicit frmBrowse(QWidget* owner);

    // Each button shows its browser's path as tooltip and is enabled when the path is set.
    void setBrowserPaths(const std::array<QString, 3>& paths);

    QPushButton* cmdBrowse1;
    QPushButton* cmdBrowse2;
    QPushButton* cmdBrowse3;

signals:
    // Button n (1 to 3) was pressed; the receiver decides when the window goes.
    void browserChosen(int n);
};

}  // namespace quirnel
