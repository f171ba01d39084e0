/*
 * Keeps one active document as plain text plus a selection, and logs the calls that edit it, so a
 * test can check both the result and the requests. Edits replace the selected range, then collapse
 * the selection to a caret. Snippets and whole documents pass through toEditorLineBreaks first,
 * and caretAt corrects computed caret positions. Inactive documents wait in a map by slot and
 * trade places with the active fields on activation.
 */
#include "support/FakeToolHost.h"

#include "support/WindowTestSupport.h"

#include <QFile>
#include <QFileInfo>

namespace quirnel::test {

FakeToolHost::FakeToolHost()
{
    dialogs = freshScriptedDialogs();
    // The dialog is given a pointer to window_, which is declared before dialog_ and so outlives
    // it.
    dialog_ = std::make_unique<CommonDialog>(&window_);
}

FakeToolHost::~FakeToolHost() = default;

QString toEditorLineBreaks(const QString& text)
{
    QString out;
    out.reserve(text.size() + text.size() / 16);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\r') {
            out += QStringLiteral("\r\n");
            // Skipping the LF of an existing pair keeps it from being doubled: "a\r\nb" stays 4
            // characters, while "a\nb" grows from 3 to 4.
            if (i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
        } else if (c == u'\n') {
            out += QStringLiteral("\r\n");
        } else {
            out += c;
        }
    }
    return out;
}

void FakeToolHost::InsertSnippet(const QString& TextBuffer, int CaretBackOffset)
{
    inserts.append({TextBuffer, CaretBackOffset});
    if (TextBuffer.isEmpty())
        return;
    const QString t = toEditorLineBreaks(TextBuffer);
    text.replace(selStart, selLength, t);
    // The offset counts back in converted text: "a\nb" inserted at 0 with offset 1 gives 0 + 4 - 1
    // = 3, just before the b.
    selStart = caretAt(selStart + t.size() - CaretBackOffset);
    selLength = 0;
    changed = true;
}

void FakeToolHost::ReplaceDocumentText(const QString& TextBuffer, std::optional<qint64> caret)
{
    replacements.append(TextBuffer);
    text = toEditorLineBreaks(TextBuffer);
    // The text must be replaced first, because caretAt limits the position to the new length.
    // Without a given caret the old position is kept as far as it fits.
    selStart = caretAt(caret.value_or(selStart));
    selLength = 0;
    lastCaret = selStart;
    changed = true;
}

bool FakeToolHost::NewDocument(const QString& t)
{
    if (atLimit) {
        messages.append({QStringLiteral("You have opened the maximum allowed\r\nnumber of files. You must first close a file\r\nbefore proceeding!"), 48, QString()});
        return false;
    }
    newDocuments.append(t);
    text = toEditorLineBreaks(t);
    path.clear();
    selStart = selLength = 0;
    return true;
}

void FakeToolHost::InsertPlainText(const QString& t, int CaretBackOffset, std::optional<qint64> colour)
{
    plainInserts.append({t, CaretBackOffset, colour});
    const qint64 start = selStart;
    // Unlike a snippet, this text goes in with its line breaks unconverted.
    text.replace(selStart, selLength, t);
    selStart = caretAt(start + t.size() - CaretBackOffset);
    selLength = 0;
    changed = true;
    ++undoSteps;
    lastCaret = selStart;
    ++focusRequests;
}

void FakeToolHost::writeSelection(const QString& t)
{
    selectionWrites.append(t);
    text.replace(selStart, selLength, t);
    selStart += t.size();
    selLength = 0;
    changed = true;
    lastCaret = selStart;
}

void FakeToolHost::selectFound(qint64 start, qint64 length)
{
    found.append({start, length});
    selStart = start;
    selLength = length;
    lastCaret = start;
}

// Leaves the recorded caret where it was, unlike writeSelection, and counts one undo step.
void FakeToolHost::replaceSelection(const QString& t)
{
    text.replace(selStart, selLength, t);
    selStart += t.size();
    selLength = 0;
    changed = true;
    ++undoSteps;
}

qint64 FakeToolHost::caretAt(qint64 position) const
{
    const qint64 p = std::clamp<qint64>(position, 0, text.size());
    // In "a\r\nb" position 2 becomes 1; positions 1 and 3 stay.
    return p > 0 && p < text.size() && text.at(p - 1) == u'\r' && text.at(p) == u'\n' ? p - 1 : p;
}

void FakeToolHost::activateDocument(int index)
{
    activations.append(index);
    if (index == active || !others.contains(index)) {
        active = index;
        return;
    }
    // The outgoing document is stored before the fields are overwritten.
    others[active] = {text, changed};
    const OtherDocument d = others.take(index);
    text = d.text;
    changed = d.changed;
    selStart = selLength = 0;
    active = index;
}

bool FakeToolHost::reloadDocument(int index)
{
    const auto f = std::find_if(files.begin(), files.end(), [index](const OpenFile& o) { return o.index == index; });
    // An unknown slot yields an empty path, so opening fails and no reload is recorded.
    QFile file(f == files.end() ? QString() : f->path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    reloads.append(index);
    const QString t = toEditorLineBreaks(QString::fromUtf8(file.readAll()));
    if (index == active) {
        text = t;
        changed = false;
        selStart = selLength = 0;
    } else {
        others[index] = {t, false};
    }
    return true;
}

QString FakeToolHost::documentFolder()
{
    return path.isEmpty() ? panel : QFileInfo(path).absolutePath();
}

int FakeToolHost::MsgBox(const QString& t, int style, const QString& title)
{
    messages.append({t, style, title});
    return answers.isEmpty() ? 1 : answers.takeFirst();
}

}  // namespace quirnel::test
