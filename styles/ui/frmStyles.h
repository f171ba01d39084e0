#pragma once
// "Quirnel Style Sheet Editor": CSS property values on six pages, written as declarations at the
// caret of the active document.

#include "styles/CssDeclarations.h"

#include <QDialog>
#include <QList>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace quirnel {

class NumberBox;
class ToolHost;

// The controls of one property: its tick box, its value kinds (none for a single input), the
// widgets each kind enables, widgets enabled with the tick whatever the kind, and the inputs in
// the order the declaration writer numbers them.
struct PropertyControls {
    QCheckBox* tick = nullptr;
    QList<QRadioButton*> kinds;
    QButtonGroup* group = nullptr;
    QList<QList<QWidget*>> kindWidgets;
    QList<QWidget*> withTick;
    QList<QWidget*> inputs;

    CssProperty value() const;
    void setKind(int kind);  // -1: none chosen
};

class frmStyles : public QDialog {
    Q_OBJECT
public:
    explicit frmStyles(ToolHost& host);
    ~frmStyles() override;

    QTabWidget* TabStrip = nullptr;
    QGroupBox* fraStyle[6] = {};
    QRadioButton* optStyCode[2] = {};  // Inline, Stack
    QCheckBox* chkStyCode = nullptr;
    QPushButton* cmdClearCurr = nullptr;
    QPushButton* cmdClearAll = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdAddClose = nullptr;
    QPushButton* cmdAdd = nullptr;

    // Fonts.
    PropertyControls fontFamily;  // inputs txtFontFirst, txtFontSecond, cboFontGeneric
    QCheckBox* chkFontFirst = nullptr;
    QCheckBox* chkFontSecond = nullptr;
    QCheckBox* chkFontGeneric = nullptr;
    QLineEdit* txtFontFirst = nullptr;
    QLineEdit* txtFontSecond = nullptr;
    QPushButton* cmdFontFirst = nullptr;
    QPushButton* cmdFontSecond = nullptr;
    QComboBox* cboFontGeneric = nullptr;
    PropertyControls fontSize, fontStyle, fontWeight, fontVariant;
    // Appearance.
    PropertyControls indent, lineHeight, alignHorizontal, alignVertical, wordSpacing, letterSpacing;
    PropertyControls decoration, transform, floatSide, clear;
    // Margin/Sizes and Padding (sides in MarginSide order).
    PropertyControls margin[6];
    QCheckBox* chkAllMarg = nullptr;
    PropertyControls padding[4];
    QCheckBox* chkAllPad = nullptr;
    // Borders.
    PropertyControls border[4];
    QLineEdit* txtBorClr[4] = {};
    QPushButton* cmdBorClr[4] = {};
    QCheckBox* chkAllBor = nullptr;
    // Colors and Backgrounds.
    PropertyControls color[2];
    QLineEdit* txtClrCust[2] = {};
    QPushButton* cmdClrCust[2] = {};
    QComboBox* cboClrVal[2] = {};
    PropertyControls image, attach, repeat, position;
    QLineEdit* txtBkgImg = nullptr;
    QPushButton* cmdFindImg = nullptr;
    QLabel* txtClrPreview = nullptr;

    // The preview colours as decimal text, empty when unset.
    QString NamedColor[2];   // foreground, background
    QString CustomColor[2];

    // The values of every page, and the page shown.
    StyleSheetFields fields() const;
    StylePage currentPage() const;

    void cmdAdd_Click();
    void cmdAddClose_Click();
    void clearPage(StylePage page);
    void cmdClearAll_Click();
    void done(int result) override;

private:
    QWidget* buildFonts();
    QWidget* buildAppearance();
    QWidget* buildSides(PropertyControls* sides, int count, QCheckBox*& allSides, const QString& allCaption,
                        QStringList captions);
    QWidget* buildBorders();
    QWidget* buildColors();
    void buildOptions(QWidget* frame);
    void readOptions();

    QList<PropertyControls*> pageProperties(StylePage page);
    void refreshEnabled();
    void topTicked(QCheckBox* allSides, bool ticked);
    void pickColor(QLineEdit* box, int previewSide);
    void browseFont(QLineEdit* box);
    void cmdFindImg_Click();
    void paintPreview(int side, qint64 colour);
    void showColorKind(int side);
    void colorTicked(int side, bool ticked);

    ToolHost& host_;
    bool placeSaved_ = false;
};

}  // namespace quirnel
