#pragma once
// The Script Editor: twelve ready-made script pages, one per tab. The user fills the visible
// page and "Add Script File" opens the complete page as a new document and closes the window.

#include "scripts/ScriptTemplates.h"

#include <QAbstractSpinBox>
#include <QDialog>
#include <array>
#include <limits>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSlider;
class QTabWidget;
class QTimer;
class QToolBar;

namespace quirnel {

class ToolHost;

// A number box with a spinner: the arrows step the whole number in it by one within their
// bounds; typed text stays as typed.
class NumberTextBox : public QAbstractSpinBox {
    Q_OBJECT
public:
    NumberTextBox(int minimum, int maximum, const QString& text, QWidget* parent = nullptr);
    QString text() const;
    void setText(const QString& text);
    void stepBy(int steps) override;

protected:
    StepEnabled stepEnabled() const override;

private:
    int minimum_, maximum_;
};

class frmScript : public QDialog {
    Q_OBJECT
public:
    explicit frmScript(ToolHost& host);
    // Opens a new Script Editor on the host's window; modal windows block the rest of the
    // program without waiting here.
    static frmScript* open(ToolHost& host, bool modal);

    QTabWidget* TabStrip = nullptr;
    std::array<QWidget*, kScriptPageCount> fraScript{};
    QPushButton* cmdClose = nullptr;
    QPushButton* cmdAdd = nullptr;
    QTimer* Timer1 = nullptr;

    // Page 0.
    QLineEdit* txtHref = nullptr;
    NumberTextBox* txtTime = nullptr;
    QToolBar* JumpToolBar = nullptr;
    // Page 1.
    QCheckBox* chkNetscape = nullptr;
    QCheckBox* chkIE = nullptr;
    QComboBox* cboNetscape = nullptr;
    QComboBox* cboIE = nullptr;
    QRadioButton *optOKtext = nullptr, *optOKmess = nullptr, *optOKurl = nullptr, *optOKdo = nullptr;
    QLineEdit* txtOKtext = nullptr;
    QLineEdit* txtOKurl = nullptr;
    QToolBar* BrwOKtoolbar = nullptr;
    QRadioButton *optNotOKtext = nullptr, *optNotOKmess = nullptr, *optNotOKurl = nullptr, *optNotOKdo = nullptr;
    QLineEdit* txtNotOKtext = nullptr;
    QLineEdit* txtNotOKurl = nullptr;
    QToolBar* BrwNotOKtoolbar = nullptr;
    // Page 2.
    QListWidget* lstCombo = nullptr;
    QLineEdit* txtComboName = nullptr;
    QLineEdit* txtComboURL = nullptr;
    QLineEdit* txtButCaption = nullptr;
    QPushButton* cmdComboAdd = nullptr;
    QPushButton* cmdComboRemove = nullptr;
    QPushButton* cmdComboNew = nullptr;
    // Page 3.
    std::array<QRadioButton*, 8> Option1{};
    // Page 4.
    QLineEdit* txtAudio = nullptr;
    QToolBar* AudioToolBar = nullptr;
    // Page 5.
    std::array<QLineEdit*, 6> txtScroller{};
    QComboBox* cboScrollerDelay = nullptr;
    QComboBox* cboScrollerPause = nullptr;
    QComboBox* cboScrollerLength = nullptr;
    // Page 6.
    QLineEdit* txtWindowUrl = nullptr;
    QToolBar* Toolbar1 = nullptr;
    QLineEdit *txtWindowWidth = nullptr, *txtWindowHeight = nullptr, *txtWindowLeft = nullptr, *txtWindowTop = nullptr;
    std::array<QCheckBox*, 6> Check1{};
    // Page 7.
    QLineEdit* txtSysTime = nullptr;
    // Page 8.
    QCheckBox* chkTimeUsed = nullptr;
    std::array<QLineEdit*, 3> txtDateRev{};
    QLabel* labRevisedTime = nullptr;
    // Page 9.
    std::array<QCheckBox*, 9> chkSearch{};
    QPushButton* cmdAll = nullptr;
    QPushButton* cmdUncheck = nullptr;
    QRadioButton* optSearchWindow = nullptr;
    QRadioButton* optSearchFrame = nullptr;
    // Page 10.
    QSlider* Slider1 = nullptr;
    NumberTextBox* txtAutoScroll = nullptr;
    // Page 11.
    QRadioButton* optStatusWrite = nullptr;
    QRadioButton* optStatusFlash = nullptr;
    std::array<QLineEdit*, 6> txtStatus{};
    QComboBox* cboStatusDelay = nullptr;
    QComboBox* cboStatusPause = nullptr;

    // The number of the visible page and every page's fields as they stand.
    int pageIndex() const;
    ScriptFields fields() const;

    void cmdAdd_Click();
    void Timer1_Timer();
    void cmdComboAdd_Click();
    void cmdComboRemove_Click();
    void cmdComboNew_Click();
    void lstCombo_Click();
    // The file picker of a toolbar, writing the picked name into box.
    void pickFile(QLineEdit* box, bool sound);

private:
    QWidget* autoJumpPage();
    QWidget* browserCheckPage();
    QWidget* comboPage();
    QWidget* datePage();
    QWidget* audioPage();
    QWidget* textScrollerPage();
    QWidget* newWindowPage();
    QWidget* timePage();
    QWidget* revisedDatePage();
    QWidget* searchPage();
    QWidget* autoScrollPage();
    QWidget* statusTextPage();
    QToolBar* pickerBar(const QString& name, QLineEdit* box, bool sound);
    QLineEdit* box(const QString& name, const QString& text = QString());
    void setOutcomesEnabled(bool on);
    void browserChecked();
    void okOptionChanged();
    void applyScrollerLength();
    void statusModeChanged();
    void chkTimeUsed_Click();
    PageAddress address(QLineEdit* box) const;

    ToolHost& host_;
    QStringList comboUrls_;
    // The scroller lines' limit as last set from cboScrollerLength.
    int scrollerLimit_ = std::numeric_limits<int>::max();
};

}  // namespace quirnel
