/*
 * Gathers the entries of six tabbed pages and turns the visible page into markup that the host
 * inserts. The tab index ties everything together: it selects the page shown, the case taken in
 * markup() and the boxes emptied by clearPage(). Option buttons are read as array positions and
 * cast to the enums of the markup functions, so the order of the captions carries meaning. Adding
 * leaves the window open, so several elements can be inserted one after another, while a shared
 * helper greys out the boxes that do not apply to the chosen type.
 */
#include "elements/ui/frmForms.h"

#include "core/ui/ToolHost.h"
#include "core/ui/ToolWindows.h"
#include "core/ui/RememberedPlace.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

namespace quirnel {

namespace {

// The name under which this window's place is remembered; a different string would no longer find
// a place stored under this one.
const QString kName = QStringLiteral("frmForms");

QPushButton* button(const char* caption, QWidget* parent)
{
    return new QPushButton(QString::fromLatin1(caption), parent);
}

// A frame of option buttons, the first chosen.
template <size_t N>
QGroupBox* optionFrame(const char* caption, const char* const (&captions)[N], QRadioButton* (&out)[N], QWidget* parent)
{
    // The buttons become children of this frame, which makes them exclusive among themselves:
    // choosing one clears its neighbours but does not touch the other frames on the page. The
    // shared N makes the compiler reject a caption list whose length differs from the button
    // array.
    auto* frame = new QGroupBox(QString::fromLatin1(caption), parent);
    auto* layout = new QVBoxLayout(frame);
    for (size_t i = 0; i < N; ++i) {
        out[i] = new QRadioButton(QString::fromLatin1(captions[i]), frame);
        layout->addWidget(out[i]);
    }
    out[0]->setChecked(true);
    layout->addStretch();
    return frame;
}

// Labelled boxes one under another; returns the labels in order.
QList<QLabel*> addBoxes(QGridLayout* grid, int row, int column,
                        std::initializer_list<std::pair<const char*, QWidget*>> boxes)
{
    QList<QLabel*> labels;
    for (const auto& [caption, box] : boxes) {
        auto* label = new QLabel(QString::fromLatin1(caption), box->parentWidget());
        grid->addWidget(label, row, column);
        // The label goes in the given column and its box in the next one, then the row advances.
        // Starting at row 1, column 2, "Maxlength" and "Size" get labels at (1,2) and (2,2) and
        // boxes at (1,3) and (2,3).
        grid->addWidget(box, row++, column + 1);
        labels.append(label);
    }
    return labels;
}

// Position of the checked button, which callers cast straight to an enum: with Password checked
// among the text types the result is 2. If no button is checked, the first choice, 0, is assumed.
template <size_t N>
int chosen(QRadioButton* const (&options)[N])
{
    for (size_t i = 0; i < N; ++i)
        if (options[i]->isChecked())
            return int(i);
    return 0;
}

DescriptionPlace place(QRadioButton* const (&options)[2])
{
    return chosen(options) == 0 ? DescriptionPlace::BeforeTag : DescriptionPlace::AfterTag;
}

// The order must match place(), which reads position 0 as before the tag and position 1 as after
// it.
const char* const kPlaces[] = {"Before Tag", "After Tag"};

}  // namespace

frmForms::frmForms(ToolHost& host, QWidget* owner)
    : QDialog(owner), host_(host)
{
    setWindowTitle(QStringLiteral("Quirnel Form Editor"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    TabStrip = new QTabBar(this);
    auto* pages = new QStackedWidget(this);
    // Both caption lists, the frames and the grids share one index, which must follow the Page
    // enum: 0 is FormPage and 5 is HiddenPage. Moving a tab without moving its enum value would
    // make markup() build a different element from the one on screen.
    const char* const tabs[] = {"Form", "Radio/Check", "List", "Text Box/Area", "Button", "Hidden"};
    const char* const frames[] = {"Form Element", "Radio Button / Check Box Elements", "List Elements",
                                  "Text Box/Area Elements", "Button Elements", "Hidden Elements"};
    QGridLayout* grids[6];
    for (int i = 0; i < 6; ++i) {
        TabStrip->addTab(QString::fromLatin1(tabs[i]));
        fraForm[i] = new QGroupBox(QString::fromLatin1(frames[i]), pages);
        grids[i] = new QGridLayout(fraForm[i]);
        pages->addWidget(fraForm[i]);
    }

    // Form
    {
        QWidget* f = fraForm[FormPage];
        QGridLayout* g = grids[FormPage];
        g->addWidget(optionFrame("Method", {"Post Method", "Get Method"}, optFormMethod, f), 0, 0);
        g->addWidget(optionFrame("Encode", {"URL", "Plain Text", "Multi-part"}, optFormEncode, f), 0, 1);
        g->addWidget(optionFrame("Action Type", {"CGI Script", "Mailto"}, optFormAction, f), 0, 2);
        lblFormAction = new QLabel(QStringLiteral("Script Location (full path):"), f);
        txtFormAddress = new QLineEdit(f);
        g->addWidget(lblFormAction, 1, 0, 1, 3);
        g->addWidget(txtFormAddress, 2, 0, 1, 3);
        g->setRowStretch(3, 1);
    }
    // Radio/Check
    {
        QWidget* f = fraForm[ChoicePage];
        QGridLayout* g = grids[ChoicePage];
        g->addWidget(optionFrame("Input Selection Type", {"Radio Button", "Check Box"}, optInputType, f), 0, 0, 1, 2);
        g->addWidget(optionFrame("Description Location", kPlaces, optInputDesc, f), 0, 2, 1, 2);
        txtInputDesc = new QLineEdit(f);
        txtInputName = new QLineEdit(f);
        txtInputValue = new QLineEdit(f);
        addBoxes(g, 1, 0, {{"Description Text:", txtInputDesc}, {"Input Name:", txtInputName},
                           {"Input Value:", txtInputValue}});
        chkMark = new QCheckBox(QStringLiteral("Checked"), f);
        g->addWidget(chkMark, 4, 1);
        g->setRowStretch(5, 1);
    }
    // List
    {
        QWidget* f = fraForm[ListPage];
        QGridLayout* g = grids[ListPage];
        g->addWidget(optionFrame("List Selection Type", {"Single Select", "Multiple Select"}, optListType, f), 0, 0,
                     1, 2);
        g->addWidget(optionFrame("Description Location", kPlaces, optListDesc, f), 1, 0, 1, 2);
        txtListDesc = new QLineEdit(f);
        txtListName = new QLineEdit(f);
        addBoxes(g, 2, 0, {{"Description Text:", txtListDesc}, {"List Name:", txtListName}});
        auto* build = new QGroupBox(QStringLiteral("List Build"), f);
        auto* b = new QGridLayout(build);
        txtListValue = new QLineEdit(build);
        cmdListAdd = button("Add Value", build);
        cmdListRemove = button("Remove Value", build);
        lstListBuild = new QListWidget(build);
        chkListSelected = new QCheckBox(QStringLiteral("Mark highlighted item \"selected\" on Add"), build);
        b->addWidget(new QLabel(QStringLiteral("List Value:"), build), 0, 0);
        b->addWidget(txtListValue, 0, 1);
        b->addWidget(cmdListAdd, 1, 0);
        b->addWidget(cmdListRemove, 1, 1);
        b->addWidget(lstListBuild, 2, 0, 1, 2);
        b->addWidget(chkListSelected, 3, 0, 1, 2);
        g->addWidget(build, 0, 2, 5, 1);
        g->setRowStretch(4, 1);
    }
    // Text Box/Area
    {
        QWidget* f = fraForm[TextPage];
        QGridLayout* g = grids[TextPage];
        g->addWidget(optionFrame("Text Box Type", {"Text Box", "Text Area", "Password", "File"}, optTextType, f), 0,
                     0, 1, 2);
        g->addWidget(optionFrame("Description Location", kPlaces, optTextDesc, f), 0, 2, 1, 2);
        // The loop goes through the addresses of the members because it assigns the pointers
        // themselves. It must run before addBoxes(), which asks each box for its parent.
        for (QLineEdit** box : {&txtTextDesc, &txtTextName, &txtTextValue, &txtTextMax, &txtTextSize, &txtTextRows,
                                &txtTextCols, &txtTextAccept})
            *box = new QLineEdit(f);
        addBoxes(g, 1, 0, {{"Description Text:", txtTextDesc}, {"Text Box Name:", txtTextName},
                           {"Text Box Value:", txtTextValue}});
        // These labels are kept so that updateEnabling() can grey them together with their boxes;
        // the description, name and value labels above apply to every text type and are not kept.
        acceptLabels_ = addBoxes(g, 4, 0, {{"Accept:", txtTextAccept}});
        maxSizeLabels_ = addBoxes(g, 1, 2, {{"Maxlength:", txtTextMax}, {"Size:", txtTextSize}});
        rowsColsLabels_ = addBoxes(g, 3, 2, {{"Rows:", txtTextRows}, {"Cols:", txtTextCols}});
        g->setRowStretch(5, 1);
    }
    // Button
    {
        QWidget* f = fraForm[ButtonPage];
        QGridLayout* g = grids[ButtonPage];
        g->addWidget(optionFrame("Button Type", {"Submit Button", "Reset Button", "Graphical Button"}, optButType, f),
                     0, 0, 4, 1);
        txtButValue = new QLineEdit(f);
        txtButImageUrl = new QLineEdit(f);
        cboButImageAlign = new QComboBox(f);
        cboButImageAlign->addItems({"top", "middle", "bottom", "right", "left", "texttop", "baseline", "absmiddle",
                                    "absbottom"});
        // Adding items to an empty combo box selects the first one, so the selection is removed
        // again. Until the user picks an alignment, currentText() is empty and that is what
        // markup() passes on.
        cboButImageAlign->setCurrentIndex(-1);
        addBoxes(g, 0, 1, {{"Button Value:", txtButValue}});
        imageLabels_ = addBoxes(g, 1, 1, {{"Image URL:", txtButImageUrl}, {"Image Align:", cboButImageAlign}});
        g->setRowStretch(3, 1);
    }
    // Hidden
    {
        QWidget* f = fraForm[HiddenPage];
        txtHidName = new QLineEdit(f);
        txtHidValue = new QLineEdit(f);
        addBoxes(grids[HiddenPage], 0, 0, {{"Hidden Name:", txtHidName}, {"Hidden Value:", txtHidValue}});
        grids[HiddenPage]->setRowStretch(2, 1);
    }

    cmdClearCurr = button("Clear Current", this);
    cmdClearAll = button("Clear All", this);
    cmdCancel = button("Close", this);
    cmdAddClose = button("Add and Close", this);
    cmdAdd = button("Add to Document", this);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {cmdClearCurr, cmdClearAll})
        buttons->addWidget(b);
    buttons->addStretch();
    for (QPushButton* b : {cmdCancel, cmdAddClose, cmdAdd})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(TabStrip);
    layout->addWidget(pages);
    layout->addLayout(buttons);
    // The window takes the size its layout asks for and cannot be resized by the user. The stacked
    // widget's size hint covers its largest page, so changing tabs does not make the window jump.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Connected only after all tabs exist, so adding the tabs above does not run these handlers on
    // half-built pages.
    connect(TabStrip, &QTabBar::currentChanged, pages, &QStackedWidget::setCurrentIndex);
    connect(TabStrip, &QTabBar::currentChanged, this, [this](int i) { TabStrip_Click(i); });
    // Switching options emits toggled twice, once for the button going off and once for the one
    // going on. updateEnabling() works out everything from the current state, so the repeated call
    // does no harm.
    for (QRadioButton* o : optFormAction)
        connect(o, &QRadioButton::toggled, this, [this] { updateEnabling(); });
    for (QRadioButton* o : optTextType)
        connect(o, &QRadioButton::toggled, this, [this] { updateEnabling(); });
    for (QRadioButton* o : optButType)
        connect(o, &QRadioButton::toggled, this, [this] { updateEnabling(); });
    connect(txtListValue, &QLineEdit::returnPressed, this, [this] { cmdListAdd_Click(); });
    connect(cmdListAdd, &QPushButton::clicked, this, [this] { cmdListAdd_Click(); });
    connect(cmdListRemove, &QPushButton::clicked, this, [this] { cmdListRemove_Click(); });
    connect(cmdAdd, &QPushButton::clicked, this, [this] { cmdAdd_Click(); });
    connect(cmdAddClose, &QPushButton::clicked, this, [this] { cmdAddClose_Click(); });
    connect(cmdClearCurr, &QPushButton::clicked, this, [this] { cmdClearCurr_Click(); });
    connect(cmdClearAll, &QPushButton::clicked, this, [this] { cmdClearAll_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });

    // The first options were checked before the signals were connected, so the matching enabled
    // state has to be set once by hand.
    updateEnabling();
    adjustSize();
    rememberDialogPlace(*this, kName, centredOn(*this, owner));
}

frmForms::Page frmForms::page() const
{
    return Page(std::max(0, TabStrip->currentIndex()));
}

// Brings the dependent boxes in line with the chosen options. Text Area enables rows and columns
// and disables maxlength and size; the other three text types do the reverse, and File also
// enables the accept box. Disabling a box does not empty it, so its text is still there when the
// user switches back.
void frmForms::updateEnabling()
{
    // The same address box serves both action types, so only its label changes: position 1 is
    // Mailto.
    lblFormAction->setText(optFormAction[1]->isChecked() ? QStringLiteral("E-mail address:")
                                                         : QStringLiteral("Script Location (full path):"));
    const int type = chosen(optTextType);
    const bool area = type == TextFields::TextArea;
    const auto enable = [](std::initializer_list<QWidget*> boxes, const QList<QLabel*>& labels, bool on) {
        for (QWidget* w : boxes)
            w->setEnabled(on);
        for (QLabel* l : labels)
            l->setEnabled(on);
    };
    enable({txtTextRows, txtTextCols}, rowsColsLabels_, area);
    enable({txtTextMax, txtTextSize}, maxSizeLabels_, !area);
    enable({txtTextAccept}, acceptLabels_, type == TextFields::File);
    // Position 2 is the graphical button, the one type that uses an image address and alignment.
    enable({txtButImageUrl, cboButImageAlign}, imageLabels_, optButType[2]->isChecked());
}

void frmForms::TabStrip_Click(int index)
{
    for (int i = 0; i < 6; ++i)
        fraForm[i]->setVisible(i == index);
}

void frmForms::cmdListAdd_Click()
{
    // Empty text is skipped, but spaces count as a value and duplicates are kept. The new row
    // becomes the current one, so with the "selected" box ticked the latest value is the one
    // marked unless the user highlights another.
    if (!txtListValue->text().isEmpty()) {
        lstListBuild->addItem(txtListValue->text());
        lstListBuild->setCurrentRow(lstListBuild->count() - 1);
    }
    // Done even when nothing was added, so the user can go on typing the next value.
    txtListValue->clear();
    txtListValue->setFocus();
}

void frmForms::cmdListRemove_Click()
{
    const int row = lstListBuild->currentRow();
    // The current row is -1 when the list is empty or has no current item.
    if (row < 0)
        return;
    // takeItem() hands ownership of the item to the caller, so it must be deleted here. The last
    // remaining row then becomes current: removing A from A, B, C highlights C.
    delete lstListBuild->takeItem(row);
    if (lstListBuild->count() > 0)
        lstListBuild->setCurrentRow(lstListBuild->count() - 1);
}

// Builds the visible page's element without changing any field. The field structures are filled by
// position, so the arguments must stay in the order of the structures' members.
QString frmForms::markup() const
{
    const TagCaseOptions options = host_.tagCase();
    switch (page()) {
    case FormPage:
        return formElementMarkup({FormElementFields::Method(chosen(optFormMethod)),
                                  FormElementFields::Encoding(chosen(optFormEncode)),
                                  FormElementFields::Action(chosen(optFormAction)), txtFormAddress->text()},
                                 options);
    case ChoicePage:
        return choiceMarkup({optInputType[1]->isChecked(), place(optInputDesc), txtInputDesc->text(),
                             txtInputName->text(), txtInputValue->text(), chkMark->isChecked()},
                            options);
    case ListPage: {
        // The last member is the row to mark as selected, or -1 for none. With red, green and blue
        // listed, green highlighted and the box ticked, it is 1; it matches the index in f.values
        // because the loop below copies the rows in order.
        ListFields f{optListType[1]->isChecked(), place(optListDesc), txtListDesc->text(), txtListName->text(), {},
                     chkListSelected->isChecked() ? lstListBuild->currentRow() : -1};
        for (int i = 0; i < lstListBuild->count(); ++i)
            f.values.append(lstListBuild->item(i)->text());
        return listMarkup(f, options);
    }
    case TextPage:
        return textMarkup(textFields(), options);
    case ButtonPage:
        return buttonMarkup({ButtonFields::Type(chosen(optButType)), txtButValue->text(), txtButImageUrl->text(),
                             cboButImageAlign->currentText()},
                            options);
    case HiddenPage:
        return hiddenMarkup({txtHidName->text(), txtHidValue->text()}, options);
    }
    return QString();
}

// Passes on the text of every box, including those disabled for the chosen type, so the type has
// to travel with them for the markup to tell which ones count.
TextFields frmForms::textFields() const
{
    return {TextFields::Type(chosen(optTextType)), place(optTextDesc), txtTextDesc->text(), txtTextName->text(),
            txtTextValue->text(), txtTextMax->text(), txtTextSize->text(), txtTextRows->text(),
            txtTextCols->text(), txtTextAccept->text()};
}

void frmForms::cmdAdd_Click()
{
    // The markup is built afresh on each press, so pressing twice inserts the element twice.
    host_.InsertSnippet(markup(), 0);
    // The mark is dropped after each insertion while the other entries stay, so the next button of
    // a radio group does not come out checked as well.
    if (page() == ChoicePage)
        chkMark->setChecked(false);
}

void frmForms::cmdAddClose_Click()
{
    cmdAdd_Click();
    close();
}

// Empties the text boxes of one page, plus the built list on the list page. Option buttons keep
// their choice, so no call to updateEnabling() is needed. It takes an index instead of asking
// page(), which lets Clear All reach the pages that are not showing.
void frmForms::clearPage(int p)
{
    const auto clear = [](std::initializer_list<QLineEdit*> boxes) {
        for (QLineEdit* b : boxes)
            b->clear();
    };
    switch (p) {
    case FormPage: clear({txtFormAddress}); break;
    case ChoicePage: clear({txtInputDesc, txtInputName, txtInputValue}); break;
    case ListPage:
        clear({txtListDesc, txtListName, txtListValue});
        lstListBuild->clear();
        chkListSelected->setChecked(false);
        break;
    case TextPage:
        clear({txtTextDesc, txtTextName, txtTextValue, txtTextMax, txtTextSize, txtTextRows, txtTextCols,
               txtTextAccept});
        break;
    case ButtonPage:
        clear({txtButValue, txtButImageUrl});
        cboButImageAlign->setCurrentIndex(0);
        break;
    case HiddenPage: clear({txtHidName, txtHidValue}); break;
    }
}

void frmForms::cmdClearCurr_Click()
{
    clearPage(page());
}

void frmForms::cmdClearAll_Click()
{
    for (int p = 0; p < 6; ++p)
        clearPage(p);
}

void frmForms::cmdCancel_Click()
{
    close();
}

void openFormEditor(ToolHost& host)
{
    // The pointer becomes null by itself when the window is destroyed, and the next call then
    // builds a new one. While the window exists it is shown again with its entries as they were
    // left, and it keeps the host it was created with.
    static QPointer<frmForms> open;
    if (!open)
        open = new frmForms(host, host.hostWindow());
    showToolWindow(*open, false);
}

}  // namespace quirnel
