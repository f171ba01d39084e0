#include "elements/ui/frmAttr.h"

#include "core/Workspace.h"
#include "core/ui/DocumentHost.h"
#include "core/ui/Editing.h"
#include "core/Document.h"
#include "elements/ElementInsert.h"
#include "elements/ui/ElementWindows.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/Screen.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QListWidget>
#include <QPointer>

namespace quirnel {

namespace {

QPointer<frmAttr> g_frmAttr;

const QString kName = QStringLiteral("frmAttr");

int px(double twips) { return Screen::toPixels(twips); }

}  // namespace

frmAttr* elementListWindow() { return g_frmAttr.data(); }

frmAttr* frmAttr::open()
{
    auto* w = new frmAttr(mainWindowWidget());
    g_frmAttr = w;
    w->Form_Load();
    return w;
}

frmAttr::frmAttr(QWidget* owner)
    : QWidget(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Element List"));
    fraTags = new QGroupBox(QStringLiteral("Elements"), this);
    lstTags = new QListWidget(fraTags);
    fraAttr = new QGroupBox(QStringLiteral("Available Attributes"), this);
    lstAttr = new QListWidget(fraAttr);
    for (QListWidget* list : {lstTags, lstAttr})
        list->viewport()->installEventFilter(this);
    connect(lstTags, &QListWidget::itemSelectionChanged, this, [this] { lstTags_Click(); });
    setMinimumSize(px(kMinimumSize), px(kMinimumSize));
}

void frmAttr::Form_Load()
{
    resize(px(configTwips(QStringLiteral("frmAttrWidth"), 2000)), px(configTwips(QStringLiteral("frmAttrHeight"), 5850)));
    // By default in the main window's lower right corner.
    const TwipsRect main = ownerPlacement();
    placeWindow(*this, kName,
                {main.top + main.height - Screen::toTwips(height()), main.left + main.width - Screen::toTwips(width())});
    FillElementList(lstTags);
}

void frmAttr::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (isMinimized())
        return;
    const int half = height() / 2;
    fraTags->setGeometry(0, 0, width(), half);
    fraAttr->setGeometry(0, half, width(), half);
    for (QListWidget* list : {lstTags, lstAttr})
        list->setGeometry(px(75), px(240), std::max(0, width() - px(150)), std::max(0, half - px(300)));
}

bool frmAttr::eventFilter(QObject* watched, QEvent* event)
{
    const bool onList = watched == lstTags->viewport() || watched == lstAttr->viewport();
    if (onList && event->type() == QEvent::MouseButtonPress) {
        if (RichTextBox* e = activeDocumentEditor())
            workspace().view.LastCaret = e->SelStart();
    } else if (onList && event->type() == QEvent::MouseButtonDblClick) {
        if (watched == lstTags->viewport())
            lstTags_DblClick();
        else
            lstAttr_DblClick();
    }
    return QWidget::eventFilter(watched, event);
}

void frmAttr::lstTags_Click()
{
    lstAttr->clear();
    FillAttributeList(lstTags, lstAttr);
}

void frmAttr::lstTags_DblClick()
{
    RichTextBox* e = activeDocumentEditor();
    if (!e)
        return;
    const std::optional<Insertion> ins = elementInsertion(selectedRowText(lstTags), e->SelText(), workspace().tagCase);
    if (ins) {
        SnippetHandover& s = workspace().snippet;
        s.TextBuffer = ins->text;
        s.CaretBackOffset = static_cast<int>(ins->caretBack);
        InsertSnippet();
    }
    e->setFocus();
}

void frmAttr::lstAttr_DblClick()
{
    Workspace& ws = workspace();
    DocumentHost* host = documentHost();
    RichTextBox* e = activeDocumentEditor();
    Document* d = host ? host->document(ws.ActiveDocIndex) : nullptr;
    const QString entry = selectedRowText(lstAttr);
    if (!e || !d || entry.isEmpty())
        return;
    // The test looks at the caret where the entry goes in, not at an older record of it.
    const bool inside = caretInsideTag(e->Text(), e->SelStart());
    const Insertion ins = attributeInsertion(entry);
    const qint64 start = e->SelStart();
    e->setSelText(ins.text);
    e->setSelStart(start);
    e->setSelLength(ins.text.size());
    e->setSelColor(attributeColor(inside, ws.colorMode, ws.colors));
    e->setSelStart(start + ins.text.size() - ins.caretBack);
    // A direct write: the document is changed, and the snapshot keeps the next Undo from
    // taking the entry away together with the edit before it.
    host->setChanged(ws.ActiveDocIndex, true);
    host->setUndoEnabled(true);
    PushUndoSnapshot();
    d->history.setCaret(ws.undo.UndoLevel, e->SelStart());
    RecordCaretAndLine();
    e->setFocus();
}

void frmAttr::closeEvent(QCloseEvent* event)
{
    saveWindowPlace(*this, kName);
    saveConfigTwips(QStringLiteral("frmAttrHeight"), Screen::toTwips(height()));
    saveConfigTwips(QStringLiteral("frmAttrWidth"), Screen::toTwips(width()));
    if (g_frmAttr == this)
        g_frmAttr = nullptr;
    event->accept();
}

}  // namespace quirnel
