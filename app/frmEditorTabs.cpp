// The main window: document slots and the tab strip.
#include "app/frmEditor.h"
#include "app/frmEditorParts.h"

#include "app/EditorEvents.h"
#include "app/BrowserPreview.h"
#include "app/FilePanel.h"
#include "app/MenuCommands.h"
#include "app/FilePanelLists.h"
#include "app/TabPicture.h"
#include "app/Toolbars.h"
#include "core/MenuTables.h"
#include "core/RtfColor.h"
#include "core/ui/Editing.h"
#include "platform/SettingsStore.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Screen.h"

#include <QEvent>
#include <QLabel>
#include <QScrollBar>
#include <QStackedWidget>

namespace quirnel {

using namespace mainwindow;

// ---------------------------------------------------------------- slots and tabs

RichTextBox* frmEditor::txtEdit(int index) const
{
    // Index 0 stands for the template editor, which has no entry in slotMap_. Another index is
    // looked up there, and an unknown one gives null.
    if (index == 0)
        return template_;
    auto it = slotMap_.find(index);
    return it == slotMap_.end() ? nullptr : it->txtEdit;
}

RichTextBox* frmEditor::activeEditor() const
{
    return txtEdit(workspace().documents.ActiveDocIndex);
}

QLabel* frmEditor::tabCaption(int index) const
{
    auto it = slotMap_.find(index);
    return it == slotMap_.end() ? nullptr : it->tabCaption;
}

TabPicture* frmEditor::picTabBox(int index) const
{
    auto it = slotMap_.find(index);
    return it == slotMap_.end() ? nullptr : it->picTabBox;
}

QList<int> frmEditor::documentIndexes() const
{
    return slots_.documents();
}

Document* frmEditor::document(int index)
{
    auto it = slotMap_.find(index);
    return it == slotMap_.end() ? nullptr : it->doc.get();
}

// An index without a slot gives an empty string, the same answer as a slot whose path is empty.
QString frmEditor::tag(int index) const
{
    auto it = slotMap_.find(index);
    return it == slotMap_.end() ? QString() : it->doc->path;
}

void frmEditor::setTag(int index, const QString& tag)
{
    if (Document* d = document(index))
        d->path = tag;
}

// Call setTag first: the tool tip is read from the stored path here, and a later setTag does not
// refresh it. FitTabCaption may shorten the caption afterwards, while the tool tip keeps the full
// path.
void frmEditor::setCaption(int index, const QString& caption)
{
    if (QLabel* l = tabCaption(index)) {
        l->setText(caption);
        l->setToolTip(tag(index));
    }
}

// The flag and the caption colour change together, red for changed and black for unchanged. If the
// document or its label is missing, neither is touched.
void frmEditor::setChanged(int index, bool changed)
{
    Document* d = document(index);
    QLabel* l = tabCaption(index);
    if (!d || !l)
        return;
    d->changed = changed;
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, changed ? QColor(255, 0, 0) : QColor(0, 0, 0));
    l->setPalette(p);
}

// Builds a slot and makes it the active one. Renumbering can give it another index than the one
// passed in, so a caller reads ActiveDocIndex afterwards, as NewDocument does. The path and
// caption are left to the caller.
void frmEditor::CreateDocumentSlot(int index)
{
    Workspace& ws = workspace();
    ws.documents.ActiveDocIndex = index;
    if (slots_.needsRenumbering() && ws.documents.ActiveDocIndex > kMaxSlotIndex) {
        // Keep every index within the undo store's range: renumber the slots in tab order.
        QMap<int, DocumentSlot> renumbered;
        // Slots 2, 5 and 9, for example, become 1, 2 and 3, and next ends at 4, which the new
        // document takes.
        int next = 1;
        for (int i : slots_.documents()) {
            DocumentSlot s = std::move(slotMap_[i]);
            // The old picture lives on until the event loop carries out deleteLater, so its
            // signals are cut first and no click with an outdated index can arrive.
            s.picTabBox->disconnect(this);
            renumbered.insert(next, std::move(s));
            ++next;
        }
        slotMap_.clear();
        slots_ = SlotIndexSet();
        for (auto it = renumbered.begin(); it != renumbered.end(); ++it) {
            slots_.add(it.key());
            // A picture is given its index when it is built, so each slot gets a new one that
            // takes over the caption's text, colours and tool tip. The editor and the document
            // move across unchanged.
            auto* pic = new TabPicture(it.key(), fraTab);
            pic->caption()->setText(it->tabCaption->text());
            pic->caption()->setPalette(it->tabCaption->palette());
            pic->caption()->setToolTip(it->tabCaption->toolTip());
            it->picTabBox->deleteLater();
            it->picTabBox = pic;
            it->tabCaption = pic->caption();
            it->txtEdit->setProperty("slotIndex", it.key());
            connect(pic, &TabPicture::clicked, this, &frmEditor::picTabBox_Click);
            connect(pic, &TabPicture::hovered, this, &frmEditor::showTabInfo);
            pic->show();
            slotMap_.insert(it.key(), std::move(*it));
        }
        ws.documents.ActiveDocIndex = next;
    }
    // Read from the workspace and not from the parameter, because renumbering may have replaced
    // the index.
    const int A = ws.documents.ActiveDocIndex;
    DocumentSlot slot;
    slot.doc = std::make_shared<Document>();
    slot.picTabBox = new TabPicture(A, fraTab);
    slot.picTabBox->setObjectName(QStringLiteral("picTabBox%1").arg(A));
    slot.tabCaption = slot.picTabBox->caption();
    QFont f = slot.tabCaption->font();
    f.setBold(true);
    slot.tabCaption->setFont(f);
    slot.txtEdit = new RichTextBox(editorStack_);
    slot.txtEdit->setObjectName(QStringLiteral("txtEdit%1").arg(A));
    // The template received the font, colours and right margin at load, and this copy is how a new
    // editor starts from its settings.
    slot.txtEdit->copySettingsFrom(*template_);
    slot.txtEdit->installEventFilter(this);
    editorStack_->addWidget(slot.txtEdit);
    connect(slot.picTabBox, &TabPicture::clicked, this, &frmEditor::picTabBox_Click);
    connect(slot.picTabBox, &TabPicture::hovered, this, &frmEditor::showTabInfo);
    // An editor in the background can also report a selection change. The test keeps it from
    // switching Cut and Copy for the active one.
    connect(slot.txtEdit, &RichTextBox::selectionChanged, this, [this, e = slot.txtEdit] {
        if (e == activeEditor())
            setCutCopyEnabled(e->hasSelectedText());
    });
    // The slot is moved into slotMap_ below, so the editor's pointer is kept separately. Both
    // slotMap_ and slots_ must hold the new index before layoutTabs and picTabBox look for it.
    RichTextBox* editorPtr = slot.txtEdit;
    editorPtr->releaseKeys(programKeys_);
    connectEditorEvents(*this, *editorPtr);
    slotMap_.insert(A, std::move(slot));
    slots_.add(A);
    EditorCreated(*editorPtr, A);

    layoutTabs();
    picTabBox(A)->show();
    editorStack_->setCurrentWidget(editorPtr);
    TabStrip::afterCreate(strip_, TabWidth, slots_.documentCount(), stripAreaWidth());
    applyStrip();

    // Undo, Cut and Copy follow the new editor.
    workspace().documents.undo.UndoDocIndex = A;
    Document* d = document(A);
    setUndoEnabled(d && !d->history.isEmpty(workspace().documents.undo.UndoLevel));
    setCutCopyEnabled(false);
}

// Tabs stand by their place in the order, not by index: with a TabWidth of 1804, slots 2, 5 and 9
// start at 0, 1804 and 3608 twips. Multiplying before the conversion to pixels keeps rounding
// errors from adding up.
void frmEditor::layoutTabs()
{
    int n = 0;
    for (int i : slots_.documents()) {
        if (TabPicture* p = picTabBox(i))
            p->setGeometry(px(n * TabWidth), 0, px(TabWidth), tabRow_->height());
        ++n;
    }
}

// Puts the positions held in strip_ on the widgets. The TabStrip functions change strip_ alone, so
// each of those calls is followed by this one.
void frmEditor::applyStrip()
{
    const int V = std::max(0, tabRow_->width());
    fraTab->setGeometry(px(strip_.fraTabLeft), 0, std::max(V, px(strip_.fraTabWidth)), tabRow_->height());
    // Signals are blocked so that setting the bar from strip_ does not count as scrolling. The
    // maximum goes first because a scroll bar limits its value to the current range.
    HScroll1->blockSignals(true);
    HScroll1->setMaximum(std::max(0, strip_.hscrollMax));
    HScroll1->setValue(strip_.hscrollValue);
    HScroll1->blockSignals(false);
    HScroll1->setVisible(strip_.hscrollVisible);
}

void frmEditor::RemoveDocumentSlot()
{
    Workspace& ws = workspace();
    const int k = ws.documents.ActiveDocIndex;
    if (Document* d = document(k))
        d->history.clear();
    // Looked up while the active slot is still in the set. A result above 0 becomes the next
    // active document; otherwise the lowest remaining one does, with the strip moved back to its
    // left end.
    int J = slots_.below(k);
    if (k > 0 && slotMap_.contains(k)) {
        DocumentSlot s = slotMap_.take(k);
        slots_.remove(k);
        s.picTabBox->hide();
        // Deletion waits for the event loop, so a handler of these widgets that is still running
        // does not return into a deleted object.
        s.picTabBox->deleteLater();
        editorStack_->removeWidget(s.txtEdit);
        s.txtEdit->hide();
        s.txtEdit->deleteLater();
    }
    layoutTabs();
    if (J > 0) {
        picTabBox_Click(J);
    } else if (slots_.documentCount() > 0) {
        J = slots_.lowestDocument();
        strip_.fraTabLeft = 0;
        ActivateDocument(J);
    }
    TabStrip::afterRemove(strip_, TabWidth, slots_.documentCount(), stripAreaWidth());
    applyStrip();
    // The window keeps at least one document except while shutting down, when an empty set is left
    // as it is.
    if (slots_.documentCount() == 0 && !shuttingDown_) {
        CreateDocumentSlot(1);
        setTag(1, QStringLiteral("Untitled"));
        setCaption(1, QStringLiteral("Untitled"));
    }
    // A replacement document got its path after CreateDocumentSlot returned, so this activation
    // brings the status bar and tab colours up to date.
    if (!shuttingDown_)
        ActivateDocument(ws.documents.ActiveDocIndex);
}

bool frmEditor::NewDocument()
{
    Workspace& ws = workspace();
    if (slots_.full()) {
        MsgBox(maximumFilesMessage(), vbExclamation | vbOKOnly, QString(), this);
        return false;
    }
    // An untouched empty document is reused instead of opening another. The results are used
    // without null tests because slots_ and slotMap_ hold the same indexes.
    for (int i : slots_.documents()) {
        const Document* d = document(i);
        if (tabCaption(i)->text() == QLatin1String("Untitled") && !d->changed && txtEdit(i)->textLength() == 0) {
            ActivateDocument(i);
            return true;
        }
    }
    CreateDocumentSlot(slots_.nextIndex());
    setTag(ws.documents.ActiveDocIndex, QStringLiteral("Untitled"));
    setCaption(ws.documents.ActiveDocIndex, QStringLiteral("Untitled"));
    // CreateDocumentSlot does not repaint, so without this the previous tab would keep the active
    // colour.
    PaintTabs();
    return true;
}

// The index is stored first because PaintTabs reads it from the workspace. An index without an
// editor still changes the active index, the tabs and the panel text, but leaves the shown editor,
// focus and undo state alone.
void frmEditor::ActivateDocument(int index)
{
    Workspace& ws = workspace();
    ws.documents.ActiveDocIndex = index;
    const int A = index;
    PaintTabs();
    const int n = slots_.positionOf(A);
    if (n > 0) {
        TabStrip::activate(strip_, TabWidth, slots_.documentCount(), stripAreaWidth(), n);
        applyStrip();
    }
    setPanelText(2, tag(A));
    RichTextBox* e = txtEdit(A);
    if (!e)
        return;
    editorStack_->setCurrentWidget(e);
    if (isVisible())
        e->setFocus();
    RecordCaretAndLine();
    ws.documents.undo.UndoDocIndex = A;
    Document* d = document(A);
    setUndoEnabled(d && !d->history.isEmpty(1));
    setCutCopyEnabled(e->hasSelectedText());
}

void frmEditor::PaintTabs()
{
    const int active = workspace().documents.ActiveDocIndex;
    for (auto it = slotMap_.begin(); it != slotMap_.end(); ++it) {
        const bool on = it.key() == active;
        it->picTabBox->setBackColor(colourOf(on ? ActiveTabColor : InactiveTabColor));
        QFont f = it->tabCaption->font();
        f.setBold(on);
        it->tabCaption->setFont(f);
    }
}

void frmEditor::FitTabCaption()
{
    QLabel* l = tabCaption(workspace().documents.ActiveDocIndex);
    if (!l)
        return;
    // Measured with the label's present font, so a bold caption has less room. Widths are rounded
    // up to whole pixels, 101.2 counting as 102, and then turned into twips to match
    // TabCaptionMaxWidth.
    const QFontMetricsF fm(l->font());
    l->setText(quirnel::FitTabCaption(l->text(), TabCaptionMaxWidth,
                                      [&](const QString& s) { return tw(int(std::ceil(fm.horizontalAdvance(s)))); }));
}

void frmEditor::ActivateNextDocument()
{
    const int cur = workspace().documents.ActiveDocIndex;
    // A negative result means there is no later document. The current one is then activated again,
    // without wrapping round to the first.
    const int above = slots_.above(cur);
    const int target = above < 0 ? cur : above;
    picTabBox_Click(target);
}

void frmEditor::ActivatePreviousDocument()
{
    const int cur = workspace().documents.ActiveDocIndex;
    int target = cur;
    // Document indexes start at 1, so nothing lies before it. Here 0 is the sign for no earlier
    // document, since that index belongs to the template.
    if (cur != 1) {
        const int below = slots_.below(cur);
        target = below == 0 ? cur : below;
    }
    picTabBox_Click(target);
}

void frmEditor::picTabBox_Click(int index)
{
    ActivateDocument(index);
}

void frmEditor::showTabInfo(int index)
{
    if (index == workspace().documents.ActiveDocIndex) {
        setPanelText(1, QStringLiteral("Active File:"));
        setPanelText(2, tag(workspace().documents.ActiveDocIndex));
    } else {
        setPanelText(1, QStringLiteral("Identify File:"));
        setPanelText(2, tag(index));
    }
}

bool frmEditor::eventFilter(QObject* watched, QEvent* event)
{
    // The document area changes width with the window, the splitter and the file panel.
    if (watched == picTabContainer0 && event->type() == QEvent::Resize)
        refitTabStrip();
    // Moving over the editors, the document area or the status bar names the active file again.
    if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove) {
        // TabStrip1 is left out, as moving over it would otherwise replace the name shown for a
        // hovered tab.
        if (qobject_cast<QWidget*>(watched) && watched != TabStrip1)
            showTabInfo(workspace().documents.ActiveDocIndex);
    }
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace quirnel
