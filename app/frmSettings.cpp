/*
 * Builds a three-page options dialog whose controls hold all edits until OK. The constructor makes
 * the widgets and ends with Form_Load, which fills them from the stored values; after that the
 * handlers change only the controls and the swatch_ numbers. On OK, values() gathers one snapshot,
 * which is stored, copied into the workspace preferences and then applied to the main window's
 * editors. Colours are addressed by one index throughout, so the key, caption, toolbar, box and
 * sample label lists must keep the same order. Steps that belong to other windows go through the
 * hooks in settingsServices().
 */
#include "app/frmSettings.h"

#include "app/RerenderDocuments.h"
#include "app/Toolbars.h"
#include "app/frmEditor.h"
#include "core/RtfColor.h"
#include "core/Workspace.h"
#include "core/ui/Editing.h"
#include "core/ui/TwipsGeometry.h"
#include "platform/ui/CommonDialog.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/Screen.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

namespace quirnel {

namespace {

// A colour is kept here as a single number, so its channels are taken out one by one rather than
// handing the number to QColor.
QColor toColor(qint64 c) { return QColor(Red(c), Green(c), Blue(c)); }

// The colour buttons' keys, in swatch order.
const char* const kColorKeys[kSwatchCount] = {"comment", "attributes", "tags", "values", "text", "background"};

QLabel* note(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setWordWrap(true);
    return l;
}

// Works on a copy of the palette and sets it back, since palette() gives no way to change it in
// place. The swatch boxes are disabled, so a colour set for the active group alone would not show
// in them.
void setRole(QWidget* w, QPalette::ColorRole role, const QColor& c)
{
    QPalette p = w->palette();
    p.setColor(role, c);  // every colour group, the disabled one included
    w->setPalette(p);
}

}  // namespace

// One instance for the whole process, made at the first call. Its hooks start out empty, which is
// why cmdOK_Click tests each before calling it.
SettingsServices& settingsServices()
{
    static SettingsServices s;
    return s;
}

frmSettings::frmSettings(frmEditor& owner)
    : QDialog(&owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , owner_(owner)
{
    setObjectName(QStringLiteral("frmSettings"));
    setWindowTitle(QStringLiteral("Quirnel Settings"));
    setModal(true);

    tabSettings = new QTabBar(this);
    tabSettings->setObjectName(QStringLiteral("tabSettings"));
    for (const char* caption : {"General", "Browser Settings", "Color Settings"})
        tabSettings->addTab(QString::fromLatin1(caption));
    pages_ = new QStackedWidget(this);
    for (int i = 0; i < 3; ++i) {
        Settings[i] = new QWidget(pages_);
        Settings[i]->setObjectName(QStringLiteral("Settings%1").arg(i));
        pages_->addWidget(Settings[i]);
    }

    // General.
    {
        auto* v = new QVBoxLayout(Settings[0]);
        auto* heading = new QLabel(QStringLiteral("Internal Browser Availability"), Settings[0]);
        QFont f = heading->font();
        f.setPointSize(12);
        f.setBold(true);
        heading->setFont(f);
        v->addWidget(heading);
        v->addWidget(note(QStringLiteral("( Requires Internet Explorer 3.0 or greater )"), Settings[0]));
        auto* group = new QButtonGroup(Settings[0]);
        Option3[0] = new QRadioButton(QStringLiteral("Auto-detect"), Settings[0]);
        Option3[1] = new QRadioButton(QStringLiteral("Disabled"), Settings[0]);
        for (QRadioButton* o : Option3) {
            group->addButton(o);
            v->addWidget(o);
        }
        Option3[0]->setChecked(true);
        v->addWidget(note(QStringLiteral("Changes to the above option require that you exit Quirnel and restart the program."),
                          Settings[0]));
        Check1_7 = new QCheckBox(QStringLiteral("Don't show Browser Image Message"), Settings[0]);
        v->addWidget(Check1_7);
        v->addStretch(1);
    }

    // Browser Settings.
    {
        auto* v = new QVBoxLayout(Settings[1]);
        auto* mode = new QGroupBox(QStringLiteral("When Browsing Documents"), Settings[1]);
        auto* mv = new QVBoxLayout(mode);
        const char* modes[3] = {"Prompt to save changes to the current document",
                                "Automatically save changes to current document",
                                "Browse using a temporary copy (no need to save)"};
        for (int i = 0; i < 3; ++i) {
            Option1[i] = new QRadioButton(QString::fromLatin1(modes[i]), mode);
            mv->addWidget(Option1[i]);
        }
        Option1[2]->setChecked(true);
        v->addWidget(mode);

        auto* path = new QGroupBox(QStringLiteral("External Browser Path"), Settings[1]);
        auto* pv = new QVBoxLayout(path);
        pv->addWidget(note(QStringLiteral("When viewing documents, add path to the external browser below "
                                          "(i.e. C:\\Program Files\\Netscape\\netscape.exe):"),
                           path));
        // All three path boxes exist at once and only the front one shows. Each slot therefore
        // keeps its unsaved text while another is edited, and values() can read all of them.
        paths_ = new QStackedWidget(path);
        for (int i = 0; i < 3; ++i) {
            txtBrowser[i] = new QLineEdit(paths_);
            paths_->addWidget(txtBrowser[i]);
        }
        pv->addWidget(paths_);
        auto* row = new QHBoxLayout;
        auto* slotGroup = new QButtonGroup(path);
        for (int i = 0; i < 3; ++i) {
            Option4[i] = new QRadioButton(QString::number(i + 1), path);
            slotGroup->addButton(Option4[i]);
            row->addWidget(Option4[i]);
            // clicked is not emitted by setChecked, so checking the first button below does not
            // reach Option4_Click; Form_Load brings the first box to the front itself.
            connect(Option4[i], &QRadioButton::clicked, this, [this, i] { Option4_Click(i); });
        }
        Option4[0]->setChecked(true);
        row->addStretch(1);
        cmdFind = new QPushButton(QStringLiteral("Find"), path);
        cmdDelete = new QPushButton(QStringLiteral("Delete"), path);
        row->addWidget(cmdFind);
        row->addWidget(cmdDelete);
        pv->addLayout(row);
        v->addWidget(path);
        v->addStretch(1);
        connect(cmdFind, &QPushButton::clicked, this, &frmSettings::cmdFind_Click);
        connect(cmdDelete, &QPushButton::clicked, this, &frmSettings::cmdDelete_Click);
    }

    // Color Settings.
    {
        auto* h = new QHBoxLayout(Settings[2]);
        auto* grid = new QGridLayout;
        const char* captions[kSwatchCount] = {"Comment",          "Attributes",  "(min color) Elements ",
                                              "Attribute Values", "Editor Text", "Background "};
        for (int i = 0; i < kSwatchCount; ++i) {
            ToolBarColor[i] = new QToolBar(Settings[2]);
            ToolBarColor[i]->setIconSize(QSize(16, 16));
            QAction* a = ToolBarColor[i]->addAction(toolbarPicture(QStringLiteral("COLOR")), QStringLiteral("..."));
            a->setData(QString::fromLatin1(kColorKeys[i]));
            a->setToolTip(QString::fromLatin1(captions[i]).trimmed());
            // The index is captured by value because the loop variable is gone when the button is
            // pressed. The handler gets the key and looks the index up again: i = 2 sends "tags",
            // which is found at 2.
            connect(a, &QAction::triggered, this, [this, i] { ToolBarColor_ButtonClick(QString::fromLatin1(kColorKeys[i])); });
            txtColor[i] = new QLineEdit(Settings[2]);
            txtColor[i]->setReadOnly(true);
            // The box never holds text; it shows its colour only as the Base role that setSwatch
            // gives it.
            txtColor[i]->setEnabled(false);
            txtColor[i]->setFixedWidth(px(600));
            grid->addWidget(ToolBarColor[i], i, 0);
            grid->addWidget(txtColor[i], i, 1);
            grid->addWidget(new QLabel(QString::fromLatin1(captions[i]), Settings[2]), i, 2);
        }
        cmdReset = new QPushButton(QStringLiteral("Reset"), Settings[2]);
        // The row after the last swatch: the swatches take rows 0 to kSwatchCount - 1.
        grid->addWidget(cmdReset, kSwatchCount, 0, 1, 2);
        grid->addWidget(new QLabel(QStringLiteral("Default Color"), Settings[2]), kSwatchCount, 2);
        h->addLayout(grid);
        connect(cmdReset, &QPushButton::clicked, this, &frmSettings::cmdReset_Click);

        picContainer = new QWidget(Settings[2]);
        // A plain child widget does not paint its own Window colour by default; without this the
        // background swatch would have no effect on the sample.
        picContainer->setAutoFillBackground(true);
        auto* sv = new QVBoxLayout(picContainer);
        labComColor = new QLabel(QStringLiteral("<!-- comment -->"), picContainer);
        labHrefColor = new QLabel(QStringLiteral("HREF=    SRC=   TARGET="), picContainer);
        labTagColor = new QLabel(QStringLiteral("<HTML><BODY><B><TD> "), picContainer);
        labStrColor = new QLabel(QStringLiteral("\"http://www.example.com/\""), picContainer);
        labText = new QLabel(QStringLiteral("Quirnel HTML Editor"), picContainer);
        for (QLabel* l : {labComColor, labHrefColor, labTagColor, labStrColor, labText}) {
            // With the default automatic format, a text such as <HTML><BODY><B><TD> could be taken
            // for rich text and its tags would vanish from the sample.
            l->setTextFormat(Qt::PlainText);
            sv->addWidget(l);
        }
        sv->addStretch(1);
        h->addWidget(picContainer, 1);
    }

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    connect(cmdOK, &QPushButton::clicked, this, &frmSettings::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmSettings::cmdCancel_Click);
    // QTabBar counts from 0 and tabSettings_Click from 1: choosing the second tab gives i = 1, a
    // call with 2, and Settings[1] in front. Connecting only now keeps the signal from the first
    // addTab out of the handler.
    connect(tabSettings, &QTabBar::currentChanged, this, [this](int i) { tabSettings_Click(i + 1); });

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(px(120), px(60), px(120), px(120));
    outer->setSpacing(0);
    outer->addWidget(tabSettings);
    outer->addWidget(pages_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    outer->addSpacing(px(90));
    outer->addLayout(buttons);

    // Has to come last, as it measures the finished layout and writes to controls of every page.
    Form_Load();
}

void frmSettings::Form_Load()
{
    // At least the size the dialog was drawn for; larger where this platform's font needs it,
    // so that every caption shows whole. Word-wrapped notes take the height their width needs.
    layout()->activate();
    QSize size = sizeHint().expandedTo(QSize(px(6350), px(4650)));
    // The width is settled first because the height of wrapped text depends on it. heightForWidth
    // gives -1 when the layout has no such dependency, and max then keeps the height already
    // found.
    size.setHeight(std::max(size.height(), heightForWidth(size.width())));
    setFixedSize(size);
    const SettingsValues v = storedSettingsValues(workspace().preferences.colors);
    for (int i = 0; i < 3; ++i)
        txtBrowser[i]->setText(v.browserPath[i]);
    paths_->setCurrentWidget(txtBrowser[0]);
    Check1_7->setChecked(v.noImageMessage);
    // The enum's value is the button's index, so BrowseMode must stay numbered in the order of the
    // Option1 buttons; values() maps them back by the same order.
    Option1[static_cast<int>(v.browseMode)]->setChecked(true);
    Option3[v.internalBrowser ? 0 : 1]->setChecked(true);
    tabSettings->setCurrentIndex(0);
    // Set directly, since setCurrentIndex emits nothing when tab 0 is already the current one.
    pages_->setCurrentWidget(Settings[0]);
    // The scheme holds colours as text; text that is not a number converts to 0.
    for (int i = 0; i < kSwatchCount; ++i)
        setSwatch(i, swatchColour(v.colors, i).toLongLong());
}

// Keeps the number for values() and shows it in the box and the sample. Index 1 (attributes)
// recolours the text of labHrefColor; index 5 (background) has no label, so its null entry sends
// the colour to picContainer instead.
void frmSettings::setSwatch(int index, qint64 colour)
{
    swatch_[index] = colour;
    const QColor c = toColor(colour);
    setRole(txtColor[index], QPalette::Base, c);
    QLabel* samples[kSwatchCount] = {labComColor, labHrefColor, labTagColor, labStrColor, labText, nullptr};
    if (samples[index])
        setRole(samples[index], QPalette::WindowText, c);
    else
        setRole(picContainer, QPalette::Window, c);
}

// Other numbers are ignored, such as the 0 that results when the tab bar reports -1 for no current
// tab.
void frmSettings::tabSettings_Click(int tab)
{
    if (tab >= 1 && tab <= 3)
        pages_->setCurrentWidget(Settings[tab - 1]);
}

// The boxes were added to the stack in slot order, so the front page's index is the slot. Find and
// Delete rely on this rather than on the radio buttons.
int frmSettings::browserSlot() const
{
    return paths_->currentIndex();
}

void frmSettings::Option4_Click(int slot)
{
    paths_->setCurrentWidget(txtBrowser[slot]);
}

void frmSettings::cmdFind_Click()
{
    // This dialog object belongs to the main window and is not made afresh here, so the options
    // this call depends on are set each time before it is shown.
    CommonDialog& dlg = owner_.CMDialog1();
    // Programs on this system carry no ".exe": list every file the user may run.
    dlg.Filter = QStringLiteral("Programs|*");
    dlg.ExecutablesOnly = true;
    dlg.CancelError = true;
    if (dlg.ShowOpen(FileSelection::One) != DialogResult::Accepted)
        return;
    txtBrowser[browserSlot()]->setText(dlg.FileName);
}

void frmSettings::cmdDelete_Click()
{
    // Empties the box only; the stored path stays until OK.
    txtBrowser[browserSlot()]->clear();
}

void frmSettings::ToolBarColor_ButtonClick(const QString& key)
{
    // Stays -1 for a key that is not in the table, which ends the call before the colour dialog
    // opens.
    int index = -1;
    for (int i = 0; i < kSwatchCount; ++i)
        if (key == QLatin1String(kColorKeys[i]))
            index = i;
    if (index < 0)
        return;
    CommonDialog& dlg = owner_.CMDialog1();
    dlg.Flags = 1;  // start from the colour last chosen in the dialog
    dlg.CancelError = true;
    if (dlg.ShowColor() != DialogResult::Accepted)
        return;
    setSwatch(index, dlg.Color);
}

void frmSettings::cmdReset_Click()
{
    // A default-constructed scheme is the source of the default colours. They go into the swatches
    // only, so Cancel after Reset still leaves the colours in use as they were.
    const ColorScheme defaults;
    for (int i = 0; i < kSwatchCount; ++i)
        setSwatch(i, swatchColour(defaults, i).toLongLong());
    cmdOK->setFocus();
}

// Reads the controls without changing anything. TemporaryCopy is the fallback when neither of the
// first two mode buttons is checked. Colours go back to decimal text, the form Form_Load parses:
// 255 becomes "255".
SettingsValues frmSettings::values() const
{
    SettingsValues v;
    v.internalBrowser = Option3[0]->isChecked();
    v.noImageMessage = Check1_7->isChecked();
    v.browseMode = Option1[0]->isChecked()   ? BrowseMode::PromptToSave
        : Option1[1]->isChecked()            ? BrowseMode::SaveAutomatically
                                             : BrowseMode::TemporaryCopy;
    for (int i = 0; i < 3; ++i)
        v.browserPath[i] = txtBrowser[i]->text();
    for (int i = 0; i < kSwatchCount; ++i)
        swatchColour(v.colors, i) = QString::number(swatch_[i]);
    return v;
}

void frmSettings::cmdOK_Click()
{
    Workspace& ws = workspace();
    // Remembered before any other step, so that the document active now can be made active again
    // at the end, whatever the steps between do to the active index.
    const int keep = ws.documents.ActiveDocIndex;
    const SettingsValues v = values();
    storeSettingsValues(v);

    // The hook below is given no arguments, so the new paths have to be in the preferences before
    // it runs. Calling an empty std::function would throw, hence the test.
    ws.preferences.ExternalBrowserPath0 = v.browserPath[0];
    ws.preferences.ExternalBrowserPath1 = v.browserPath[1];
    ws.preferences.ExternalBrowserPath2 = v.browserPath[2];
    if (settingsServices().browserPathsChanged)
        settingsServices().browserPathsChanged();
    if (owner_.hasBrowserPane())
        owner_.showView(0);

    for (int i = 0; i < kSwatchCount; ++i)
        swatchColour(ws.preferences.colors, i) = swatchColour(v.colors, i);
    // The order matters from here: the table is built from the colours just copied, and the
    // documents are coloured again only after every editor has its new appearance.
    BuildColorTable(ws.preferences.colors);
    // Every editor, the template included, takes the new colours and background; the documents
    // are then coloured again from their own text.
    for (RichTextBox* e : owner_.allEditors())
        applyEditorAppearance(*e);
    RerenderAllDocuments(owner_);

    owner_.ActivateDocument(keep);
    if (settingsServices().EnableEditorUi)
        settingsServices().EnableEditorUi(owner_);
    accept();
}

// Nothing needs undoing, since edits live only in this dialog's controls and swatch_ until OK.
void frmSettings::cmdCancel_Click()
{
    reject();
}

void showSettings(frmEditor& w)
{
    // The dialog lives on the stack, so each opening builds a new one and loads the stored values
    // again. It must not be given WA_DeleteOnClose.
    frmSettings dialog(w);
    dialog.exec();
}

}  // namespace quirnel
