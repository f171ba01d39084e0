#pragma once
// The Meta Editor: a block of META elements inserted at the caret, or put in place of every
// META element of the document. Its fields can be kept in the settings ("Save Info").

#include "elements/MetaBlock.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace quirnel {

class ToolHost;

class frmMeta : public QDialog {
    Q_OBJECT
public:
    // Lays out the window and fills the fields from the settings.
    frmMeta(ToolHost& host, QWidget* owner);

    QLineEdit* txtAuthor = nullptr;
    QLineEdit* txtEmail = nullptr;
    QLineEdit* txtExpire = nullptr;
    QLineEdit* txtBase = nullptr;
    QLineEdit* txtRefresh = nullptr;
    QSpinBox* txtTime = nullptr;  // 0 to 60 seconds, changed only by its spinner
    QRadioButton* Option1 = nullptr;  // "Yes"
    QRadioButton* Option2 = nullptr;  // "No"
    QPlainTextEdit* txtDesc = nullptr;
    QPlainTextEdit* txtKeywords = nullptr;
    QCheckBox* ChkMeta = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdClear = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdOK = nullptr;

    MetaFields fields() const;
    void setFields(const MetaFields& f);

    void cmdSave_Click();
    void cmdClear_Click();
    void cmdCancel_Click();
    void cmdOK_Click();

protected:
    // Esc runs Save Info; the dialog stays open.
    void keyPressEvent(QKeyEvent* event) override;

private:
    ToolHost& host_;
};

// Opens the Meta Editor over the host's window, modal.
void openMetaEditor(ToolHost& host);

}  // namespace quirnel
