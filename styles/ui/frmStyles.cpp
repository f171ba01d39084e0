/*
 * Collects CSS declarations in a six-page dialog and inserts them into the host document. A
 * PropertyControls ties a property's tick box, option buttons and inputs together, and the page
 * builders fill these in before the constructor connects them. Ticks and kinds run
 * refreshEnabled(), which works out anew what is enabled. On Add, fields() copies the controls
 * into a StyleSheetFields and styleDeclarations() turns that into text. The colour preview runs
 * beside this on its own strings, NamedColor and CustomColor, and the insertion options are kept
 * in the settings.
 */
#include "styles/ui/frmStyles.h"

#include "core/ToolsText.h"
#include "core/ui/EditableList.h"
#include "core/ui/ToolHost.h"
#include "core/ui/ToolWindows.h"
#include "core/ui/RememberedPlace.h"
#include "core/ui/frmFontList.h"
#include "platform/ProgramName.h"
#include "platform/SettingsStore.h"
#include "platform/ui/CommonDialog.h"
#include "styles/StyleLinks.h"
#include "styles/ui/NumberBox.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

namespace quirnel {

namespace {

// Serves both as object name and as the key for the window's saved place, so changing it loses the
// remembered place.
const QString kName = QStringLiteral("frmStyles");
// Holds the index of the chosen option button, not a yes or no: "0" is inline, "1" is stacked.
const QString kInlineKey = QStringLiteral("optStyInline");
const QString kIndentKey = QStringLiteral("chkStyIndent");

// Reads from the same Config section that saveConfig() writes, so the two have to change together.
QString config(const QString& key, const QString& defaultValue)
{
    return SettingsStore::GetSetting(settingsApp(), QStringLiteral("Config"), key, defaultValue);
}

void saveConfig(const QString& key, const QString& value)
{
    SettingsStore::SaveSetting(settingsApp(), QStringLiteral("Config"), key, value);
}

// Packs a colour with red in the lowest byte, then green, then blue, the layout that
// paintPreview() unpacks and the colour dialog's Color uses. Red 255, green 128, blue 0 gives 255
// + 128 * 256 = 33023. Alpha is dropped.
qint64 colourNumber(const QColor& c)
{
    return qint64(c.red()) | (qint64(c.green()) << 8) | (qint64(c.blue()) << 16);
}

// Preview defaults in the packing of colourNumber(); white is 255 + 255 * 256 + 255 * 65536 =
// 16777215.
const qint64 kBlack = 0;
const qint64 kWhite = 16777215;

// The sixteen colour names of HTML 4.0, in the order of the colour lists.
const QStringList& colourNames()
{
    // buildColors() fills its combo boxes from this list and looks a colour up here by the picked
    // row, so the rows of both have to agree. A name that QColor does not know would leave the
    // preview unchanged.
    static const QStringList names = {"aqua", "black", "blue", "fuchsia", "gray", "green", "lime", "maroon",
                                      "navy", "olive", "purple", "red", "silver", "teal", "white", "yellow"};
    return names;
}

// Created without a parent, like the other page widgets; the layout it is added to hands it over
// to the page.
QLabel* unitLabel(const QString& unit)
{
    return new QLabel(unit);
}

QPushButton* pictureButton(const QIcon& picture, const QString& tip)
{
    auto* b = new QPushButton;
    b->setIcon(picture);
    b->setToolTip(tip);
    return b;
}

// Decides which widgets carry a value. Unit labels and picture buttons fail the test, so they are
// greyed with their property but neither read by value() nor emptied by clearProperty().
bool isInput(const QWidget* w)
{
    return qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w)
        || qobject_cast<const QLineEdit*>(w);
}

// Null or an unknown widget type gives an empty string, so an input of a new type has to be added
// here, in isInput() and in setTextOf().
QString textOf(const QWidget* w)
{
    if (auto* c = qobject_cast<const QComboBox*>(w))
        return c->currentText();
    if (auto* s = qobject_cast<const QAbstractSpinBox*>(w))
        return s->text();
    if (auto* e = qobject_cast<const QLineEdit*>(w))
        return e->text();
    return QString();
}

// Null and unknown widgets are passed over in silence. A spin box other than a NumberBox would be
// read by textOf() but not written here.
void setTextOf(QWidget* w, const QString& text)
{
    if (auto* c = qobject_cast<QComboBox*>(w)) {
        // Deselecting first keeps the old row from staying current under a different text.
        // setEditText() has no effect on a combo box that is not editable.
        c->setCurrentIndex(-1);
        c->setEditText(text);
    } else if (auto* n = qobject_cast<NumberBox*>(w)) {
        n->setText(text);
    } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
        e->setText(text);
    }
}

// One way of giving a property's value, such as Length or Percent. Its position in the list passed
// to addProperty() becomes the option button's id and the kind number that value() reports.
struct Kind {
    QString caption;         // empty for the one input of a property without kinds
    QList<QWidget*> widgets; // inputs and unit labels, laid out left to right
};

// Lays out a property from row on: the tick box in column 0; a single input on the tick's row,
// or one row per kind with its option button in column 1 and its widgets after it. Widgets
// enabled with the tick (withTick) are laid out by the caller.
void addProperty(PropertyControls& p, QGridLayout* g, int& row, const QString& caption, const QList<Kind>& kinds,
                 const QList<QWidget*>& withTick = {})
{
    // The caller's row is moved on past the property, so the next call continues below it: Indent
    // with two kinds starts at row 0 and leaves row at 2, and Line Height then takes rows 2 to 4.
    p.tick = new QCheckBox(caption);
    g->addWidget(p.tick, row, 0);
    // No option buttons are made here, so group and kinds stay unset; value() then reports kind 0
    // and setKind() does nothing.
    if (kinds.size() == 1 && kinds.first().caption.isEmpty()) {
        int col = 1;
        for (QWidget* w : kinds.first().widgets)
            g->addWidget(w, row, col++);
        p.kindWidgets = {kinds.first().widgets};
        ++row;
    } else {
        // Radio buttons with the same parent exclude each other by default, so without a group per
        // property choosing a kind for Indent would uncheck the one for Line Height. As a child of
        // the tick box the group goes away with it.
        p.group = new QButtonGroup(p.tick);
        for (int i = 0; i < kinds.size(); ++i) {
            auto* option = new QRadioButton(kinds[i].caption);
            p.group->addButton(option, i);
            p.kinds.append(option);
            g->addWidget(option, row, 1);
            int col = 2;
            for (QWidget* w : kinds[i].widgets)
                g->addWidget(w, row, col++);
            p.kindWidgets.append(kinds[i].widgets);
            ++row;
        }
        // One kind is chosen from the start, so ticking the property enables a set of inputs at
        // once.
        p.kinds.first()->setChecked(true);
    }
    p.withTick = withTick;
    // Fixes the order in which value() reports the texts: kind by kind, left to right, then the
    // withTick inputs. A border gives width keyword, width length, colour and style at 0 to 3.
    // Reordering the widgets shifts these positions for the code that reads them.
    for (const QList<QWidget*>& widgets : p.kindWidgets)
        for (QWidget* w : widgets)
            if (isInput(w))
                p.inputs.append(w);
    for (QWidget* w : withTick)
        if (isInput(w))
            p.inputs.append(w);
}

// The enabling rules of one property; suppressed: turned off whole by its page's all-sides box.
void refreshProperty(PropertyControls& p, bool suppressed)
{
    // The box keeps its check mark while suppressed, so the side comes back as it was when the
    // all-sides box is unticked.
    p.tick->setEnabled(!suppressed);
    const bool on = p.tick->isChecked() && !suppressed;
    for (QRadioButton* k : p.kinds)
        k->setEnabled(on);
    for (int i = 0; i < p.kindWidgets.size(); ++i) {
        // With no kind checked, as after setKind(-1), the widgets of all kinds stay grey until the
        // user picks an option button.
        const bool chosen = p.kinds.isEmpty() || p.kinds[i]->isChecked();
        for (QWidget* w : p.kindWidgets[i])
            w->setEnabled(on && chosen);
    }
    for (QWidget* w : p.withTick)
        w->setEnabled(on);
}

// Empties the inputs of the kinds not chosen as well. kind is the one to leave checked; -1 leaves
// none.
void clearProperty(PropertyControls& p, int kind)
{
    p.tick->setChecked(false);
    p.setKind(kind);
    for (QWidget* w : p.inputs)
        setTextOf(w, QString());
}

}  // namespace

// Reads the controls as they stand, disabled ones included. The texts of all kinds are in inputs,
// so a reader needs kind to pick the right one; -1 means that the property has kinds but none is
// checked.
CssProperty PropertyControls::value() const
{
    CssProperty v;
    v.ticked = tick && tick->isChecked();
    v.kind = kinds.isEmpty() ? 0 : -1;
    for (int i = 0; i < kinds.size(); ++i)
        if (kinds[i]->isChecked())
            v.kind = i;
    for (const QWidget* w : inputs)
        v.inputs.append(textOf(w));
    return v;
}

// Checks one kind, or none when the number is outside the list. Returning early for a property
// without kinds also keeps the unset group from being used.
void PropertyControls::setKind(int kind)
{
    if (kinds.isEmpty())
        return;
    if (kind >= 0 && kind < kinds.size()) {
        kinds[kind]->setChecked(true);
        return;
    }
    // An exclusive group does not let its checked button be unchecked, so exclusivity is lifted
    // for the loop. It has to be restored afterwards, or several kinds could be checked together.
    group->setExclusive(false);
    for (QRadioButton* k : kinds)
        k->setChecked(false);
    group->setExclusive(true);
}

// The steps depend on each other: the pages come first because the connections need their tick
// boxes, then the enabling rules run once by hand as no signal has come yet, then the stored
// options are applied, and the size is fixed before the window is placed.
frmStyles::frmStyles(ToolHost& host)
    : QDialog(host.hostWindow(), kFixedToolWindowFlags), host_(host)
{
    setObjectName(kName);
    setWindowTitle(QStringLiteral("Quirnel Style Sheet Editor"));
    auto* layout = new QVBoxLayout(this);

    TabStrip = new QTabWidget(this);
    // The order has to match the pages array below and StylePage, because currentPage() casts the
    // tab index straight to that type.
    const struct { const char* caption; const char* tip; const char* frame; } tabs[] = {
        {"Fonts", "Font Properties", "Fonts"},
        {"Appearance", "Appearance and Alignment Properties", "Appearance"},
        {"Margin/Sizes", "Margin and Size Properties", "Margin/Sizes"},
        {"Padding", "Padding properties", "Padding"},
        {"Borders", "Border Properties", "Borders"},
        {"Color/Bkgrnd", "Color and Background Properties", "Colors and Backgrounds"},
    };
    // buildSides() creates chkAllMarg and chkAllPad through its reference parameter, so they can
    // be connected only after this list has been evaluated.
    QWidget* pages[6] = {
        buildFonts(),
        buildAppearance(),
        buildSides(margin, 6, chkAllMarg, QStringLiteral("Use Top setting for all margins"),
                   {"Top", "Right", "Bottom", "Left", "Height", "Width"}),
        buildSides(padding, 4, chkAllPad, QStringLiteral("Use Top setting for all paddings"),
                   {"Top", "Right", "Bottom", "Left"}),
        buildBorders(),
        buildColors(),
    };
    for (int i = 0; i < 6; ++i) {
        fraStyle[i] = new QGroupBox(QString::fromLatin1(tabs[i].frame));
        auto* frameLayout = new QVBoxLayout(fraStyle[i]);
        frameLayout->addWidget(pages[i]);
        // Keeps a short page's controls at the top when a taller page sets the height of the tabs.
        frameLayout->addStretch();
        TabStrip->addTab(fraStyle[i], QString::fromLatin1(tabs[i].caption));
        TabStrip->setTabToolTip(i, QString::fromLatin1(tabs[i].tip));
    }
    layout->addWidget(TabStrip);

    auto* options = new QGroupBox(QStringLiteral("Style Code Insertion Options"), this);
    buildOptions(options);
    layout->addWidget(options);

    auto* buttons = new QHBoxLayout;
    cmdClearCurr = new QPushButton(QStringLiteral("Clear Current"), this);
    cmdClearAll = new QPushButton(QStringLiteral("Clear All"), this);
    cmdCancel = new QPushButton(QStringLiteral("Close"), this);
    cmdAddClose = new QPushButton(QStringLiteral("Add and Close"), this);
    cmdAdd = new QPushButton(QStringLiteral("Add to Document"), this);
    for (QPushButton* b : {cmdClearCurr, cmdClearAll, cmdCancel, cmdAddClose, cmdAdd})
        buttons->addWidget(b);
    layout->addLayout(buttons);
    // currentPage() is asked inside the lambda, so the page shown at the time of the click is
    // cleared.
    connect(cmdClearCurr, &QPushButton::clicked, this, [this] { clearPage(currentPage()); });
    connect(cmdClearAll, &QPushButton::clicked, this, [this] { cmdClearAll_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdAddClose, &QPushButton::clicked, this, [this] { cmdAddClose_Click(); });
    connect(cmdAdd, &QPushButton::clicked, this, [this] { cmdAdd_Click(); });

    // Every tick and kind runs the enabling rules.
    for (StylePage page : {StylePage::Fonts, StylePage::Appearance, StylePage::Margins, StylePage::Padding,
                           StylePage::Borders, StylePage::Colors}) {
        // Properties with a single input and the font family have no group, hence the test before
        // the second connection.
        for (PropertyControls* p : pageProperties(page)) {
            connect(p->tick, &QCheckBox::toggled, this, [this] { refreshEnabled(); });
            if (p->group)
                connect(p->group, &QButtonGroup::idToggled, this, [this] { refreshEnabled(); });
        }
    }
    for (QCheckBox* c : {chkFontFirst, chkFontSecond, chkFontGeneric, chkAllMarg, chkAllPad, chkAllBor})
        connect(c, &QCheckBox::toggled, this, [this] { refreshEnabled(); });
    connect(margin[SideTop].tick, &QCheckBox::toggled, this, [this](bool on) { topTicked(chkAllMarg, on); });
    connect(padding[SideTop].tick, &QCheckBox::toggled, this, [this](bool on) { topTicked(chkAllPad, on); });
    connect(border[SideTop].tick, &QCheckBox::toggled, this, [this](bool on) { topTicked(chkAllBor, on); });
    // Unticking Positioning puts its option buttons back to Length; the texts in its inputs stay.
    connect(position.tick, &QCheckBox::toggled, this, [this](bool on) {
        if (!on)
            position.setKind(PositionLength);
    });
    refreshEnabled();

    readOptions();
    setFixedSize(sizeHint());
    placeWindow(*this, kName, centredOn(*this, host.hostWindow()));
}

// done() sets placeSaved_, so this saves only for a window destroyed while still on screen.
frmStyles::~frmStyles()
{
    // Closed along with its owner: the place is kept all the same.
    if (!placeSaved_ && isVisible())
        saveWindowPlace(*this, kName);
}

// The Close button, Add and Close, Escape and the close box of the window frame all arrive here
// through reject(), so this one override covers them.
void frmStyles::done(int result)
{
    // Has to come before QDialog::done(), which hides the window; the place is taken while it is
    // still shown.
    saveWindowPlace(*this, kName);
    placeSaved_ = true;
    QDialog::done(result);
}

// The family chain is laid out by hand because its choices have tick boxes of their own, which
// addProperty() does not provide for. Its widgets get their parent when the layouts are attached
// to the page.
QWidget* frmStyles::buildFonts()
{
    auto* page = new QWidget;
    auto* columns = new QHBoxLayout(page);

    auto* family = new QGridLayout;
    fontFamily.tick = new QCheckBox(QStringLiteral("Font Family"));
    chkFontFirst = new QCheckBox(QStringLiteral("1st Choice"));
    chkFontSecond = new QCheckBox(QStringLiteral("2nd Choice"));
    chkFontGeneric = new QCheckBox(QStringLiteral("Generic Choice"));
    txtFontFirst = new QLineEdit;
    txtFontSecond = new QLineEdit;
    cmdFontFirst = new QPushButton(QStringLiteral("Browse..."));
    cmdFontSecond = new QPushButton(QStringLiteral("Browse..."));
    cboFontGeneric = editableList({"serif", "sans-serif", "monospace", "cursive", "fantasy"});
    family->addWidget(fontFamily.tick, 0, 0, 1, 3);
    family->addWidget(chkFontFirst, 1, 0);
    family->addWidget(txtFontFirst, 1, 1);
    family->addWidget(cmdFontFirst, 1, 2);
    family->addWidget(chkFontSecond, 2, 0);
    family->addWidget(txtFontSecond, 2, 1);
    family->addWidget(cmdFontSecond, 2, 2);
    family->addWidget(chkFontGeneric, 3, 0);
    family->addWidget(cboFontGeneric, 3, 1);
    // value() hands the texts on in this order: first, second, generic. kindWidgets stays empty,
    // so refreshProperty() touches the tick box alone and refreshEnabled() handles the rest of the
    // chain.
    fontFamily.inputs = {txtFontFirst, txtFontSecond, cboFontGeneric};
    connect(cmdFontFirst, &QPushButton::clicked, this, [this] { browseFont(txtFontFirst); });
    connect(cmdFontSecond, &QPushButton::clicked, this, [this] { browseFont(txtFontSecond); });

    // The family chain fills rows 0 to 3, so Font Size begins below it and its four kinds take
    // rows 4 to 7.
    int row = 4;
    auto* txtFontPerc = new NumberBox;
    // clearPage() puts the same 100 back, so the two values have to agree.
    txtFontPerc->setText(QStringLiteral("100"));
    addProperty(fontSize, family, row, QStringLiteral("Font Size"),
                {{QStringLiteral("Absolute"),
                  {editableList({"xx-small", "x-small", "small", "medium", "large", "x-large", "xx-large"})}},
                 {QStringLiteral("Relative"), {editableList({"smaller", "larger"})}},
                 {QStringLiteral("Length"), {new NumberBox, unitLabel(QStringLiteral("PX"))}},
                 {QStringLiteral("Percent"), {txtFontPerc}}});
    columns->addLayout(family);

    auto* other = new QGroupBox(QStringLiteral("Other"));
    auto* otherGrid = new QGridLayout(other);
    row = 0;
    addProperty(fontStyle, otherGrid, row, QStringLiteral("Style"), {{{}, {editableList({"normal", "italic", "oblique"})}}});
    addProperty(fontWeight, otherGrid, row, QStringLiteral("Weight"),
                {{{}, {editableList({"100", "200", "300", "400", "500", "600", "700", "800", "900"})}}});
    addProperty(fontVariant, otherGrid, row, QStringLiteral("Variant"), {{{}, {editableList({"normal", "small-caps"})}}});
    // row now points past the last property, here to 3, and this empty row takes the spare height
    // so that the others stay together at the top.
    otherGrid->setRowStretch(row, 1);
    columns->addWidget(other);
    return page;
}

// row counts within one grid and is set back to 0 for each new one, or a group would start at the
// row where the last one ended.
QWidget* frmStyles::buildAppearance()
{
    auto* page = new QWidget;
    auto* columns = new QHBoxLayout(page);
    auto* left = new QGridLayout;
    int row = 0;
    addProperty(indent, left, row, QStringLiteral("Indent"),
                {{QStringLiteral("Length"), {new NumberBox, unitLabel(QStringLiteral("PX"))}},
                 {QStringLiteral("Percent"), {new NumberBox}}});
    // Each of the three kinds has one input, so the kind number is also the position of its text:
    // number 0, length 1, percent 2.
    addProperty(lineHeight, left, row, QStringLiteral("Line Height"),
                {{QStringLiteral("Number"), {new NumberBox(0, 100)}},
                 {QStringLiteral("Length"), {new NumberBox, unitLabel(QStringLiteral("PX"))}},
                 {QStringLiteral("Percent"), {new NumberBox}}});
    addProperty(wordSpacing, left, row, QStringLiteral("Word Spacing"),
                {{{}, {new NumberBox(0, 48), unitLabel(QStringLiteral("PT"))}}});
    addProperty(letterSpacing, left, row, QStringLiteral("Letter Spacing"),
                {{{}, {new NumberBox(0, 48), unitLabel(QStringLiteral("PT"))}}});
    left->setRowStretch(row, 1);
    columns->addLayout(left);

    auto* right = new QVBoxLayout;
    auto* alignment = new QGroupBox(QStringLiteral("Alignment"));
    auto* alignGrid = new QGridLayout(alignment);
    row = 0;
    addProperty(alignHorizontal, alignGrid, row, QStringLiteral("Horizontal"),
                {{{}, {editableList({"justify", "left", "center", "right"})}}});
    addProperty(alignVertical, alignGrid, row, QStringLiteral("Vertical"),
                {{QStringLiteral("Value"),
                  {editableList({"baseline", "sub", "super", "top", "text-top", "middle", "bottom", "text-bottom"})}},
                 {QStringLiteral("Percent"), {new NumberBox}}});
    right->addWidget(alignment);
    auto* more = new QGridLayout;
    row = 0;
    addProperty(decoration, more, row, QStringLiteral("Decoration"),
                {{{}, {editableList({"none", "underline", "overline", "line-through", "blink"})}}});
    addProperty(transform, more, row, QStringLiteral("Transform"),
                {{{}, {editableList({"capitalize", "uppercase", "lowercase"})}}});
    addProperty(floatSide, more, row, QStringLiteral("Float"), {{{}, {editableList({"none", "left", "right"})}}});
    addProperty(clear, more, row, QStringLiteral("Clear"), {{{}, {editableList({"none", "left", "right", "both"})}}});
    right->addLayout(more);
    right->addStretch();
    columns->addLayout(right);
    return page;
}

// Shared by margins and paddings; captions needs at least count entries. The boxes go three to a
// row: with a count of 6, Left (3) lands at row 1, column 0 and Width (5) at row 1, column 2. The
// all-sides box fits on row 2 for either count.
QWidget* frmStyles::buildSides(PropertyControls* sides, int count, QCheckBox*& allSides, const QString& allCaption,
                               QStringList captions)
{
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    for (int i = 0; i < count; ++i) {
        auto* frame = new QGroupBox;
        auto* g = new QGridLayout(frame);
        int row = 0;
        addProperty(sides[i], g, row, captions[i],
                    {{QStringLiteral("Length"), {new NumberBox, unitLabel(QStringLiteral("PX"))}},
                     {QStringLiteral("Percent"), {new NumberBox}}});
        grid->addWidget(frame, i / 3, i % 3);
    }
    allSides = new QCheckBox(allCaption);
    // Stays disabled until topTicked() sees Top ticked, as the other sides take their setting from
    // there.
    allSides->setEnabled(false);
    grid->addWidget(allSides, 2, 0, 1, 3);
    return page;
}

// The style combo box has no member of its own: later it is reached only through the border's
// inputs, where it comes last. The sides fill two rows of two, Top and Right above Bottom and
// Left.
QWidget* frmStyles::buildBorders()
{
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    const char* captions[] = {"Top", "Right", "Bottom", "Left"};
    for (int i = 0; i < 4; ++i) {
        auto* frame = new QGroupBox;
        auto* g = new QGridLayout(frame);
        auto* lblBorClr = new QLabel(QStringLiteral("Color"));
        txtBorClr[i] = new QLineEdit;
        cmdBorClr[i] = pictureButton(colourPickerPicture(), QStringLiteral("Color"));
        auto* lblBorSty = new QLabel(QStringLiteral("Style"));
        QComboBox* cboBorSty = editableList(
            {"none", "hidden", "dotted", "dashed", "solid", "double", "groove", "ridge", "inset", "outset"});
        int row = 0;
        addProperty(border[i], g, row, QString::fromLatin1(captions[i]),
                    {{QStringLiteral("Value"), {editableList({"thin", "medium", "thick"})}},
                     {QStringLiteral("Length"), {new NumberBox, unitLabel(QStringLiteral("PX"))}}},
                    {lblBorClr, txtBorClr[i], cmdBorClr[i], lblBorSty, cboBorSty});
        // addProperty() leaves the withTick widgets out of the grid. The two width kinds took rows
        // 0 and 1, so the colour goes on row 2 and row++ moves the style to row 3.
        g->addWidget(lblBorClr, row, 0);
        g->addWidget(txtBorClr[i], row, 1, 1, 2);
        g->addWidget(cmdBorClr[i], row++, 3);
        g->addWidget(lblBorSty, row, 0);
        g->addWidget(cboBorSty, row, 1, 1, 3);
        grid->addWidget(frame, i / 2, i % 2);
        // -1 stands for no preview, as the preview text shows only the foreground and background
        // colours.
        connect(cmdBorClr[i], &QPushButton::clicked, this, [this, i] { pickColor(txtBorClr[i], -1); });
    }
    chkAllBor = new QCheckBox(QStringLiteral("Use Top settings for all borders"));
    chkAllBor->setEnabled(false);
    grid->addWidget(chkAllBor, 2, 0, 1, 2);
    return page;
}

// Index 0 is the foreground and 1 the background throughout: in color, the colour boxes and
// buttons, NamedColor, CustomColor and the side of paintPreview().
QWidget* frmStyles::buildColors()
{
    auto* page = new QWidget;
    auto* columns = new QHBoxLayout(page);
    auto* left = new QGridLayout;
    int row = 0;
    const char* captions[] = {"Foreground", "Background"};
    for (int i = 0; i < 2; ++i) {
        cboClrVal[i] = editableList(colourNames());
        txtClrCust[i] = new QLineEdit;
        cmdClrCust[i] = pictureButton(colourPickerPicture(), QStringLiteral("Color"));
        addProperty(color[i], left, row, QString::fromLatin1(captions[i]),
                    {{QStringLiteral("Value"), {cboClrVal[i]}},
                     {QStringLiteral("Custom"), {txtClrCust[i], cmdClrCust[i]}}});
        connect(color[i].tick, &QCheckBox::toggled, this, [this, i](bool on) { colorTicked(i, on); });
        // idClicked reports only the user's clicks, unlike idToggled, so setKind() during clearing
        // neither repaints the preview nor writes into the stored colours.
        connect(color[i].group, &QButtonGroup::idClicked, this, [this, i] { showColorKind(i); });
        // activated reports the user's choice and not a change made by setTextOf(), so clearing
        // the page does not set NamedColor again.
        connect(cboClrVal[i], &QComboBox::activated, this, [this, i](int index) {
            // A row past the names gives an empty string and thus an invalid colour, which leaves
            // NamedColor and the preview as they were.
            const QColor c(colourNames().value(index));
            if (!c.isValid())
                return;
            NamedColor[i] = QString::number(colourNumber(c));
            paintPreview(i, colourNumber(c));
        });
        connect(cmdClrCust[i], &QPushButton::clicked, this, [this, i] { pickColor(txtClrCust[i], i); });
    }
    txtClrPreview = new QLabel(QStringLiteral("Preview Text"));
    txtClrPreview->setAlignment(Qt::AlignCenter);
    // Without this the label would not paint its Window colour, and the background half of the
    // preview would not show.
    txtClrPreview->setAutoFillBackground(true);
    txtClrPreview->setFrameShape(QFrame::Box);
    QFont previewFont(QStringLiteral("Arial"));
    previewFont.setPointSizeF(14.25);
    txtClrPreview->setFont(previewFont);
    // The colours shown while neither property is ticked, the same ones colorTicked() returns to.
    // The label has to exist by now, since paintPreview() changes its palette.
    paintPreview(0, kBlack);
    paintPreview(1, kWhite);
    // Two properties with two kinds each took rows 0 to 3, so the preview is on row 4 and the
    // stretch on row 5.
    left->addWidget(txtClrPreview, row, 0, 1, 4);
    left->setRowStretch(row + 1, 1);
    columns->addLayout(left);

    auto* background = new QGroupBox(QStringLiteral("Background Image Properties"));
    auto* g = new QGridLayout(background);
    row = 0;
    txtBkgImg = new QLineEdit;
    cmdFindImg = pictureButton(QApplication::style()->standardIcon(QStyle::SP_DirOpenIcon), QStringLiteral("Browse..."));
    connect(cmdFindImg, &QPushButton::clicked, this, [this] { cmdFindImg_Click(); });
    addProperty(image, g, row, QStringLiteral("Image"), {{{}, {txtBkgImg, cmdFindImg}}});
    addProperty(attach, g, row, QStringLiteral("Attach"), {{{}, {editableList({"fixed", "scroll"})}}});
    addProperty(repeat, g, row, QStringLiteral("Repeat"),
                {{{}, {editableList({"repeat", "repeat-x", "repeat-y", "no-repeat"})}}});
    auto* xPos = new QLabel(QStringLiteral("X Pos"));
    auto* yPos = new QLabel(QStringLiteral("Y Pos"));
    // Headings over the first two input columns: addProperty() puts the widgets of a kind from
    // column 2 on. They are passed as withTick, so they turn grey with the tick box whatever the
    // kind.
    g->addWidget(xPos, row, 2);
    g->addWidget(yPos, row++, 3);
    // The inputs come out as x and y length at 0 and 1, x and y percent at 2 and 3, and the
    // position keyword at 4.
    addProperty(position, g, row, QStringLiteral("Positioning"),
                {{QStringLiteral("Length"), {new NumberBox, new NumberBox, unitLabel(QStringLiteral("PX"))}},
                 {QStringLiteral("Percent"), {new NumberBox, new NumberBox}},
                 {QStringLiteral("Value"),
                  {editableList({"top", "bottom", "center", "left", "right", "top left", "top center", "top right",
                            "bottom left", "bottom center", "bottom right"})}}},
                {xPos, yPos});
    columns->addWidget(background);
    return page;
}

// The choices are saved at each click and not on closing, so they last even if nothing is added.
// Inline only greys the indent box; its check mark stays.
void frmStyles::buildOptions(QWidget* frame)
{
    auto* row = new QHBoxLayout(frame);
    optStyCode[0] = new QRadioButton(QStringLiteral("Inline Input Values"), frame);
    optStyCode[1] = new QRadioButton(QStringLiteral("Stack Input Values"), frame);
    chkStyCode = new QCheckBox(QStringLiteral("Indent Stacked Values"), frame);
    // The starting state, from which readOptions() departs where the settings say so.
    optStyCode[1]->setChecked(true);
    chkStyCode->setChecked(true);
    for (QWidget* w : {static_cast<QWidget*>(optStyCode[0]), static_cast<QWidget*>(optStyCode[1]),
                       static_cast<QWidget*>(chkStyCode)})
        row->addWidget(w);
    connect(optStyCode[0], &QRadioButton::clicked, this, [this] {
        saveConfig(kInlineKey, QStringLiteral("0"));
        chkStyCode->setEnabled(false);
    });
    connect(optStyCode[1], &QRadioButton::clicked, this, [this] {
        saveConfig(kInlineKey, QStringLiteral("1"));
        chkStyCode->setEnabled(true);
    });
    connect(chkStyCode, &QCheckBox::clicked, this,
            [](bool on) { saveConfig(kIndentKey, on ? QStringLiteral("1") : QStringLiteral("0")); });
}

// setChecked() does not emit clicked, so the handlers from buildOptions() do not run and the
// greying and saving are done here. The fallbacks differ: with nothing stored, stacking stays
// chosen, while the indent tick is taken away and "0" is stored for it.
void frmStyles::readOptions()
{
    // As the clicks would do, writing the same values back.
    if (config(kInlineKey, QStringLiteral("1")) == QLatin1String("0")) {
        optStyCode[0]->setChecked(true);
        chkStyCode->setEnabled(false);
        saveConfig(kInlineKey, QStringLiteral("0"));
    }
    if (config(kIndentKey, QStringLiteral("0")) == QLatin1String("0")) {
        chkStyCode->setChecked(false);
        saveConfig(kIndentKey, QStringLiteral("0"));
    }
}

// The constructor's connections and clearPage() go through these lists, so a property left out
// would neither refresh the enabling when ticked nor be cleared. fields() names the properties
// separately and needs the same addition. The order within a page does not matter to the loops
// that use it.
QList<PropertyControls*> frmStyles::pageProperties(StylePage page)
{
    switch (page) {
    case StylePage::Fonts: return {&fontFamily, &fontSize, &fontStyle, &fontWeight, &fontVariant};
    case StylePage::Appearance:
        return {&indent, &lineHeight, &alignHorizontal, &alignVertical, &wordSpacing, &letterSpacing,
                &decoration, &transform, &floatSide, &clear};
    case StylePage::Margins:
        return {&margin[0], &margin[1], &margin[2], &margin[3], &margin[4], &margin[5]};
    case StylePage::Padding: return {&padding[0], &padding[1], &padding[2], &padding[3]};
    case StylePage::Borders: return {&border[0], &border[1], &border[2], &border[3]};
    case StylePage::Colors: return {&color[0], &color[1], &image, &attach, &repeat, &position};
    }
    return {};
}

// Works everything out from the check marks, so it can be run again at any point once the pages
// exist. setEnabled() changes no check mark and therefore sets off no further call.
void frmStyles::refreshEnabled()
{
    for (StylePage page : {StylePage::Fonts, StylePage::Appearance, StylePage::Colors})
        for (PropertyControls* p : pageProperties(page))
            refreshProperty(*p, false);
    // Right, bottom and left follow Top while their page's all-sides box is ticked.
    for (int i = 0; i < 6; ++i)
        refreshProperty(margin[i], i >= SideRight && i <= SideLeft && chkAllMarg->isChecked());
    // Unlike the margins, these arrays hold just the four sides, so testing for Top is enough.
    for (int i = 0; i < 4; ++i) {
        refreshProperty(padding[i], i != SideTop && chkAllPad->isChecked());
        refreshProperty(border[i], i != SideTop && chkAllBor->isChecked());
    }
    // Each level of the font family chain needs every level above it ticked.
    const bool family = fontFamily.tick->isChecked();
    // With Font Family ticked, 1st Choice unticked and 2nd Choice still ticked, first and second
    // are both false: the 1st Choice box is usable and the rest of the chain is grey.
    const bool first = family && chkFontFirst->isChecked();
    const bool second = first && chkFontSecond->isChecked();
    chkFontFirst->setEnabled(family);
    for (QWidget* w : {static_cast<QWidget*>(txtFontFirst), static_cast<QWidget*>(cmdFontFirst),
                       static_cast<QWidget*>(chkFontSecond)})
        w->setEnabled(first);
    for (QWidget* w : {static_cast<QWidget*>(txtFontSecond), static_cast<QWidget*>(cmdFontSecond),
                       static_cast<QWidget*>(chkFontGeneric)})
        w->setEnabled(second);
    cboFontGeneric->setEnabled(second && chkFontGeneric->isChecked());
}

// Only ever enables: unticking Top leaves the all-sides box as it is.
void frmStyles::topTicked(QCheckBox* allSides, bool ticked)
{
    if (ticked)
        allSides->setEnabled(true);
}

// Copies all pages, whichever tab is shown. Check marks on disabled controls are copied too, so a
// suppressed side or a lower font choice can be reported as ticked; a reader has to weigh it
// against the all-sides flags and the ticks above it.
StyleSheetFields frmStyles::fields() const
{
    StyleSheetFields f;
    f.fontFamily = fontFamily.value();
    f.fontFirstTicked = chkFontFirst->isChecked();
    f.fontSecondTicked = chkFontSecond->isChecked();
    f.fontGenericTicked = chkFontGeneric->isChecked();
    f.fontSize = fontSize.value();
    f.fontStyle = fontStyle.value();
    f.fontWeight = fontWeight.value();
    f.fontVariant = fontVariant.value();
    f.indent = indent.value();
    f.lineHeight = lineHeight.value();
    f.alignHorizontal = alignHorizontal.value();
    f.alignVertical = alignVertical.value();
    f.wordSpacing = wordSpacing.value();
    f.letterSpacing = letterSpacing.value();
    f.decoration = decoration.value();
    f.transform = transform.value();
    f.floatSide = floatSide.value();
    f.clear = clear.value();
    for (int i = 0; i < 6; ++i)
        f.margin[i] = margin[i].value();
    f.allMargins = chkAllMarg->isChecked();
    for (int i = 0; i < 4; ++i) {
        f.padding[i] = padding[i].value();
        f.border[i] = border[i].value();
    }
    f.allPaddings = chkAllPad->isChecked();
    f.allBorders = chkAllBor->isChecked();
    f.color = {color[0].value(), color[1].value()};
    f.image = image.value();
    f.attach = attach.value();
    f.repeat = repeat.value();
    f.position = position.value();
    return f;
}

StylePage frmStyles::currentPage() const
{
    return StylePage(TabStrip->currentIndex());
}

// The window stays open and keeps its values, so more can be added from the same or another page.
void frmStyles::cmdAdd_Click()
{
    const bool stacked = optStyCode[1]->isChecked();
    // The greyed indent box keeps its check mark under Inline, so the tick is masked here and
    // counts only for stacked values.
    const QString text = styleDeclarations(fields(), currentPage(), {stacked, stacked && chkStyCode->isChecked()});
    // One insertion: one Undo takes every declaration away; nothing ticked changes nothing.
    if (!text.isEmpty())
        host_.InsertSnippet(text, 0);
}

// Ends with reject() just as Close does, so the dialog's result does not tell whether anything was
// added.
void frmStyles::cmdAddClose_Click()
{
    cmdAdd_Click();
    reject();
}

void frmStyles::clearPage(StylePage page)
{
    switch (page) {
    case StylePage::Fonts:
        // These boxes are no PropertyControls and pageProperties() does not list them, so they are
        // unticked by hand.
        for (QCheckBox* c : {chkFontFirst, chkFontSecond, chkFontGeneric})
            c->setChecked(false);
        // Font Size is left with no option chosen. The other font properties have no kinds, so the
        // 0 changes nothing for them.
        for (PropertyControls* p : pageProperties(page))
            clearProperty(*p, p == &fontSize ? -1 : 0);
        // Has to follow the loop, which empties this input as well. Each font size kind has one
        // input, so the kind number also serves as the index.
        setTextOf(fontSize.inputs.value(FontPercent), QStringLiteral("100"));
        break;
    case StylePage::Margins: chkAllMarg->setChecked(false); break;
    case StylePage::Padding: chkAllPad->setChecked(false); break;
    default: break;
    }
    if (page != StylePage::Fonts)
        for (PropertyControls* p : pageProperties(page))
            clearProperty(*p, 0);
    if (page == StylePage::Colors) {
        for (int i = 0; i < 2; ++i) {
            // An empty string means that no colour has been picked, so showColorKind() starts
            // again from black or white.
            NamedColor[i].clear();
            CustomColor[i].clear();
        }
        // colorTicked() repaints only when a tick really changes, so the defaults are painted here
        // in either case.
        paintPreview(0, kBlack);
        paintPreview(1, kWhite);
    }
    // The signals have already run the rules while the clearing was half done; this call settles
    // the state at the end.
    refreshEnabled();
}

// Clears the pages without switching tabs and leaves the insertion options alone.
void frmStyles::cmdClearAll_Click()
{
    for (StylePage page : {StylePage::Fonts, StylePage::Appearance, StylePage::Margins, StylePage::Padding,
                           StylePage::Borders, StylePage::Colors})
        clearPage(page);
}

// Puts the picked colour into box as text. previewSide is 0 or 1 when the preview is to follow, or
// negative for none. Cancelling changes neither.
void frmStyles::pickColor(QLineEdit* box, int previewSide)
{
    CommonDialog& dlg = host_.commonDialog();
    // The dialog always starts from the menu colour, not from the box.
    dlg.Color = colourNumber(palette().color(QPalette::Window));
    dlg.Flags = 1;
    if (dlg.ShowColor() != DialogResult::Accepted)
        return;
    box->setText(htmlColourValue(dlg.Color));
    if (previewSide >= 0) {
        // Kept as the packed number and not as the box's text, so that showColorKind() can paint
        // it again when the user comes back to Custom.
        CustomColor[previewSide] = QString::number(dlg.Color);
        paintPreview(previewSide, dlg.Color);
    }
    box->setFocus();
}

void frmStyles::browseFont(QLineEdit* box)
{
    // Shown window-modal without waiting here; its OK fills the box.
    auto* list = new frmFontList(this);
    // Each click on Browse makes a new list, which would otherwise stay in memory as a child of
    // this dialog until the dialog itself goes.
    list->setAttribute(Qt::WA_DeleteOnClose);
    // finished comes after Cancel too, so the test is whether a family was chosen, not the result
    // code. With box as the context the connection ends if the box is destroyed first.
    connect(list, &QDialog::finished, box, [list, box] {
        if (!list->chosenFamily().isEmpty())
            box->setText(list->chosenFamily());
    });
    list->open();
}

void frmStyles::cmdFindImg_Click()
{
    // An empty path leaves the address already in the box.
    const QString picture = pickPicture(host_);
    if (picture.isEmpty())
        return;
    // Addressed from the document, so that the page finds the picture where it is published.
    txtBkgImg->setText(relativeFileUrl(picture, host_.documentFolder()));
    txtBkgImg->setFocus();
}

// Unpacks what colourNumber() packed: 33023 gives red 33023 & 255 = 255, green (33023 >> 8) & 255
// = 128 and blue 0. Side 0 sets the text colour, any other value the background.
void frmStyles::paintPreview(int side, qint64 colour)
{
    // Starting from the label's present palette keeps the colour of the other side.
    QPalette pal = txtClrPreview->palette();
    const QColor c(int(colour & 0xff), int((colour >> 8) & 0xff), int((colour >> 16) & 0xff));
    pal.setColor(side == 0 ? QPalette::WindowText : QPalette::Window, c);
    txtClrPreview->setPalette(pal);
}

// Shows the colour last picked for the chosen kind, so switching between Value and Custom brings
// back the colour belonging to each.
void frmStyles::showColorKind(int side)
{
    // Bound as a reference, so the default below is written into the stored string itself: ticking
    // Background for the first time stores "16777215" and paints white.
    QString& stored = color[side].value().kind == ColorCustom ? CustomColor[side] : NamedColor[side];
    if (stored.isEmpty())
        stored = QString::number(side == 0 ? kBlack : kWhite);
    paintPreview(side, stored.toLongLong());
}

// Unticking paints the default but keeps NamedColor and CustomColor, so ticking again shows the
// colour picked before.
void frmStyles::colorTicked(int side, bool ticked)
{
    if (ticked)
        showColorKind(side);
    else
        paintPreview(side, side == 0 ? kBlack : kWhite);
}

}  // namespace quirnel
