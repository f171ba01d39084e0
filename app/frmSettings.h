#pragma once
// The Settings dialog: the internal browser choice, the browser image note, the browse mode,
// the external browser paths and the six source colours. OK stores them, puts the paths and
// colours in use and recolours every open document.

#include "core/SettingsValues.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabBar;
class QToolBar;

namespace quirnel {

class frmEditor;

// What OK needs of windows that are not part of this dialog.
struct SettingsServices {
    // The Browser Selection window: enable each browser button whose path is set, with the path
    // as tooltip; disable the others.
    std::function<void()> browserPathsChanged;
    // The main window's editor controls back on after the browse view.
    std::function<void(frmEditor&)> EnableEditorUi;
};
SettingsServices& settingsServices();

class frmSettings : public QDialog {
    Q_OBJECT
public:
    explicit frmSettings(frmEditor& owner);

    // Fills the controls from the settings store and the colours in use.
    void Form_Load();

    void tabSettings_Click(int tab);         // tab from 1
    void Option4_Click(int slot);            // shows that slot's path box
    void cmdFind_Click();
    void cmdDelete_Click();
    void ToolBarColor_ButtonClick(const QString& key);
    void cmdReset_Click();
    void cmdOK_Click();
    void cmdCancel_Click();

    // The slot whose path box is in front (0 to 2) and the colour a swatch shows.
    int browserSlot() const;
    qint64 swatch(int index) const { return swatch_[index]; }
    // The options as the controls show them.
    SettingsValues values() const;

    QTabBar* tabSettings = nullptr;
    QWidget* Settings[3] = {};
    QRadioButton* Option3[2] = {};
    QCheckBox* Check1_7 = nullptr;           // Check1(7)
    QRadioButton* Option1[3] = {};
    QLineEdit* txtBrowser[3] = {};
    QRadioButton* Option4[3] = {};
    QPushButton* cmdFind = nullptr;
    QPushButton* cmdDelete = nullptr;
    QToolBar* ToolBarColor[kSwatchCount] = {};
    QLineEdit* txtColor[kSwatchCount] = {};
    QPushButton* cmdReset = nullptr;
    QWidget* picContainer = nullptr;
    QLabel* labComColor = nullptr;
    QLabel* labHrefColor = nullptr;
    QLabel* labTagColor = nullptr;
    QLabel* labStrColor = nullptr;
    QLabel* labText = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

private:
    void setSwatch(int index, qint64 colour);

    frmEditor& owner_;
    QStackedWidget* pages_ = nullptr;
    QStackedWidget* paths_ = nullptr;
    qint64 swatch_[kSwatchCount] = {};
};

// Opens the dialog modally over the main window.
void showSettings(frmEditor& w);

}  // namespace quirnel
