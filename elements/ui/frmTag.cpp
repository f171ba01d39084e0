/*
 * Assembles markup in a text box from a list of elements and a list of attributes, then inserts
 * the whole text into the document. Selecting an element fills the attribute list, and a
 * double-click in either list writes at the box's caret through writeIntoBox(). Windows are made
 * with open(), which records the new one and then runs Form_Load(); the constructor alone leaves
 * the element list empty. The window deletes itself when closed, so a pointer from open() must not
 * be used after that.
 */
#include "elements/ui/frmTag.h"

#include "core/ui/ToolHost.h"
#include "core/ui/ToolWindows.h"
#include "core/ui/TwipsGeometry.h"
#include "elements/ElementInsert.h"
#include "elements/ui/ElementWindows.h"
#include "elements/ui/QuickWindows.h"
#include "platform/ui/PlainTextBox.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>

namespace quirnel {

namespace {

QPointer<frmTag> g_frmTag;

const QString kName = QStringLiteral("frmTag");
constexpr double kWidth = 6660;
constexpr double kHeight = 3615;

}  // namespace

frmTag* elementEditorWindow() { return g_frmTag.data(); }

frmTag* frmTag::open(ToolHost& host)
{
    auto* w = new frmTag(host);
    g_frmTag = w;
    w->Form_Load();
    return w;
}

frmTag::frmTag(ToolHost& host)
    : QWidget(host.hostWindow(), kToolWindowFlags)
    , host_(host)
{
    // Closing deletes the object, so it has to be created with new, as open() does.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Quirnel Element Editor"));
    setFixedSize(px(kWidth), px(kHeight));

    Frame1 = placeTwips(new QFrame(this), 90, 60, 6500, 3000);
    Frame1->setFrameShape(QFrame::Box);
    twipsLabel(QStringLiteral("Element selection"), Frame1, 200, 150);
    lstTags = placeTwips(new QListWidget(Frame1), 200, 400, 2800, 1225);
    twipsLabel(QStringLiteral("Available Attributes"), Frame1, 3500, 150);
    lstAttr = placeTwips(new QListWidget(Frame1), 3500, 400, 2800, 1225);
    twipsLabel(QStringLiteral("Insertable text"), Frame1, 200, 1720);
    txtInsert = placeTwips(new PlainTextBox(Frame1), 200, 2000, 6100, 870);
    txtInsert->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    cmdClear = placeTwips(new QPushButton(QStringLiteral("Clear"), this), 120, 3150, 1035, 375);
    cmdCancel = placeTwips(new QPushButton(QStringLiteral("Cancel"), this), 4265, 3150, 1035, 375);
    cmdOK = placeTwips(new QPushButton(QStringLiteral("OK"), this), 5510, 3150, 1035, 375);

    // Mouse events of a list go to its viewport, so a filter on the list widget itself would miss
    // the double-clicks.
    for (QListWidget* list : {lstTags, lstAttr})
        list->viewport()->installEventFilter(this);
    // This signal also follows the arrow keys, so the attributes keep up with keyboard selection
    // as well as clicks.
    connect(lstTags, &QListWidget::itemSelectionChanged, this, [this] { lstTags_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdClear, &QPushButton::clicked, this, [this] { cmdClear_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
}

void frmTag::Form_Load()
{
    // By default centred over the main window.
    placeWindow(*this, kName, centredOn(*this, host_.hostWindow()));
    FillElementList(lstTags, host_.tagCase());
}

bool frmTag::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        // The first press of the double-click has already selected the row that the handlers read.
        // The event is still passed on to the list afterwards.
        if (watched == lstTags->viewport())
            lstTags_DblClick();
        else if (watched == lstAttr->viewport())
            lstAttr_DblClick();
    }
    return QWidget::eventFilter(watched, event);
}

QString frmTag::insertText() const
{
    // Raw text keeps non-breaking spaces; blocks are separated by U+2029.
    QString text = txtInsert->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, u'\n');
    // A line break within a block is stored as U+2028 and has to become a newline too.
    text.replace(QChar::LineSeparator, u'\n');
    return text;
}

void frmTag::writeIntoBox(const Insertion& insertion)
{
    // caretBack counts characters from the end. For "<b></b>" with caretBack 4, the split is at 7
    // - 4 = 3 and the caret lands between the two tags.
    const qsizetype split = insertion.text.size() - insertion.caretBack;
    QTextCursor c = txtInsert->textCursor();
    c.insertText(boxText(insertion.text.left(split)));
    // The position is read from the cursor, not computed from the split, because boxText() may
    // change the length of the text.
    const int caret = c.position();
    c.insertText(boxText(insertion.text.mid(split)));
    c.setPosition(caret);
    // textCursor() returns a copy, so the moved caret takes effect only when the cursor is set
    // back.
    txtInsert->setTextCursor(c);
}

void frmTag::lstTags_Click()
{
    lstAttr->clear();
    FillAttributeList(lstTags, lstAttr, host_.tagCase());
}

void frmTag::lstTags_DblClick()
{
    // The document's selection is wrapped only by the first element; later ones nest at the
    // box's caret.
    QString pending;
    if (txtInsert->document()->isEmpty())
        pending = host_.selectedText();
    txtInsert->setFocus();
    // An empty result means there is nothing to insert, and the box keeps its text.
    const std::optional<Insertion> ins =
        elementInsertion(selectedRowText(lstTags), pending, host_.tagCase(), InsertionTarget::EditorBox);
    if (ins)
        writeIntoBox(*ins);
}

void frmTag::lstAttr_DblClick()
{
    const QString entry = selectedRowText(lstAttr);
    if (entry.isEmpty())
        return;
    writeIntoBox(attributeInsertion(entry));
    txtInsert->setFocus();
}

void frmTag::cmdOK_Click()
{
    // The added newline makes the text that follows in the document start on a new line.
    host_.InsertSnippet(insertText() + u'\n', 0);
    close();
}

void frmTag::cmdClear_Click()
{
    txtInsert->clear();
}

void frmTag::cmdCancel_Click()
{
    // Cancel and OK both end in closeEvent(), so the window's place is saved either way.
    close();
}

void frmTag::closeEvent(QCloseEvent* event)
{
    saveWindowPlace(*this, kName);
    // Deletion after closing is deferred, so the pointer is cleared here instead of waiting for it
    // to become null. The comparison keeps a newer window's pointer intact, since open() replaces
    // it without closing the earlier window.
    if (g_frmTag == this)
        g_frmTag = nullptr;
    event->accept();
}

}  // namespace quirnel
