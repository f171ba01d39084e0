#pragma once
// The Body Editor: the page-wide colours and background picture of the active document's BODY
// start tag, with a small preview. OK rewrites the tag through the host.

#include "elements/BodyTag.h"

#include <QDialog>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace quirnel {

class ToolHost;

class frmBody : public QDialog {
    Q_OBJECT
public:
    // Lays out the window and fills the fields from the document's BODY start tag.
    frmBody(ToolHost& host, QWidget* owner);

    QLineEdit* bdyTextImg = nullptr;
    QLineEdit* bdyTextBkgrndClr = nullptr;
    QLineEdit* bdyTextClr = nullptr;
    QLineEdit* bdyTextLnkClr = nullptr;
    QLineEdit* bdyTextVisLnk = nullptr;
    QLineEdit* bdyTextActLnk = nullptr;
    // Toolbar[0] picks the picture, Toolbar[1] to Toolbar[5] the colours in field order.
    QToolButton* Toolbar[6] = {};
    QFrame* PicContainer = nullptr;
    QLabel* bdyImage = nullptr;
    QLabel* Label1 = nullptr;  // "UNABLE TO DISPLAY SELECTED IMAGE"
    QLabel* bdyLabelClr2 = nullptr;
    QLabel* bdyLabelLnkClr2 = nullptr;
    QLabel* bdyLabelVisLnk2 = nullptr;
    QLabel* bdyLabelActLnk2 = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancel = nullptr;

    // The caret as recorded when the window opened: where a missing start tag goes.
    qint64 OpenCaret = 0;

    BodyFields fields() const;

    void Toolbar_ButtonClick(int index);
    void cmdOk_Click();
    void cmdCancel_Click();

private:
    void showPicture(const QString& file);
    void showColour(int index, const QString& value);

    ToolHost& host_;
};

// Opens the Body Editor over the host's window, modal. A BODY start tag the document ends inside
// is reported and the editor does not open.
void openBodyEditor(ToolHost& host);

}  // namespace quirnel
