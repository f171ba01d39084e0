#include "platform/ui/CommonDialog.h"

#include "platform/ui/ModalWindow.h"

#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace quirnel {

namespace {
std::unique_ptr<DialogBackend>& currentBackend()
{
    static std::unique_ptr<DialogBackend> b = std::make_unique<QtDialogBackend>();
    return b;
}

QColor toQColor(qint64 c)
{
    return QColor(int(c & 0xff), int((c >> 8) & 0xff), int((c >> 16) & 0xff));
}

qint64 fromQColor(const QColor& c)
{
    return qint64(c.red()) | (qint64(c.green()) << 8) | (qint64(c.blue()) << 16);
}

// A name inside a folder, joined as text: a name such as ":a.htm" is a file there, never a Qt
// resource.
QString inFolder(const QString& folder, const QString& name)
{
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

// Where a file picker starts: the folder it shows and the name it proposes there. A proposed full
// path starts in its own folder; otherwise the start folder is InitDir, else the home folder,
// never the process's current folder.
struct FilePickerStart {
    QString folder, name;
};
FilePickerStart filePickerStart(const DialogBackend::Request& r)
{
    if (r.fileName.startsWith(u'/')) {
        const qsizetype slash = r.fileName.lastIndexOf(u'/');
        return {slash == 0 ? QStringLiteral("/") : r.fileName.left(slash), r.fileName.mid(slash + 1)};
    }
    return {r.initDir.isEmpty() ? QDir::homePath() : r.initDir, r.fileName};
}

// Every picker runs here: whichever window owns it, the window the user was in has the keys again
// once it closes.
PickerAnswer runPicker(QWidget* owner, const DialogBackend::Request& request)
{
    const ActiveWindowKept keys;
    return CommonDialog::backend().run(owner, request);
}
}  // namespace

PickerAnswer QtDialogBackend::run(QWidget* owner, const Request& r)
{
    PickerAnswer a;
    switch (r.kind) {
    case Open:
    case Save: {
        const FilePickerStart start = filePickerStart(r);
        QFileDialog dlg(owner, r.title, start.folder, CommonDialog::toQtFilter(r.filter));
        // Each filter's name already lists its patterns: it shows as it stands, without Qt's list.
        dlg.setOption(QFileDialog::HideNameFilterDetails);
        if (r.kind == Save) {
            dlg.setAcceptMode(QFileDialog::AcceptSave);
            // Replacing is confirmed by the program itself, so the picker does not ask.
            dlg.setOption(QFileDialog::DontConfirmOverwrite);
        } else {
            dlg.setFileMode(r.multiSelect && !r.executablesOnly ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
        }
        if (r.executablesOnly) {
            dlg.setOption(QFileDialog::DontUseNativeDialog);  // the native one ignores the filter below
            dlg.setFilter(QDir::AllDirs | QDir::Files | QDir::Executable | QDir::NoDotAndDotDot);
        }
        // The name goes in whole, with its folder, so that a leading ":" stays part of it.
        if (!start.name.isEmpty())
            dlg.selectFile(inFolder(start.folder, start.name));
        if (dlg.exec() == QDialog::Accepted)
            a.files = dlg.fileMode() == QFileDialog::ExistingFiles ? dlg.selectedFiles() : dlg.selectedFiles().mid(0, 1);
        // A typed name may come back as typed (Qt takes ":a.htm" for a resource path): it is a file
        // in the folder shown.
        for (QString& file : a.files)
            if (!file.startsWith(u'/'))
                file = inFolder(dlg.directory().absolutePath(), file);
        a.accepted = !a.files.isEmpty();
        break;
    }
    case Color: {
        const QColor c = QColorDialog::getColor(toQColor(r.color), owner, r.title);
        a.accepted = c.isValid();
        a.color = fromQColor(c);
        break;
    }
    case Font: {
        bool ok = false;
        QFont initial(r.fontName);
        if (r.fontSize > 0)
            initial.setPointSizeF(r.fontSize);
        const QFont f = QFontDialog::getFont(&ok, initial, owner, r.title);
        a.accepted = ok;
        a.fontName = f.family();
        a.fontSize = f.pointSizeF();
        break;
    }
    case Folder: {
        const QString d = QFileDialog::getExistingDirectory(owner, r.title, r.initDir, QFileDialog::ShowDirsOnly);
        if (!d.isEmpty())
            a.files = {d};
        a.accepted = !a.files.isEmpty();
        break;
    }
    case Printer: {
        QPrintDialog dlg(r.printer, owner);
        if (r.printer)
            r.printer->setCopyCount(r.copies);
        a.accepted = dlg.exec() == QDialog::Accepted;
        a.copies = r.printer ? r.printer->copyCount() : 1;
        break;
    }
    }
    return a;
}

PickerAnswer ScriptedDialogBackend::run(QWidget*, const Request& request)
{
    requests.append(request);
    if (during)
        during();
    if (answers.isEmpty())
        return {};
    return answers.takeFirst();
}

CommonDialog::CommonDialog(QWidget* owner)
    : owner_(owner)
{
}

CommonDialog::~CommonDialog() = default;

void CommonDialog::setBackend(std::unique_ptr<DialogBackend> b)
{
    currentBackend() = std::move(b);
}

DialogBackend& CommonDialog::backend()
{
    return *currentBackend();
}

QString CommonDialog::toQtFilter(const QString& filter)
{
    const QStringList parts = filter.split(u'|');
    QStringList out;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts[i + 1].split(u';', Qt::SkipEmptyParts);
        for (QString& p : patterns) {
            p = p.trimmed();
            if (p == QLatin1String("*.*"))
                p = QStringLiteral("*");
        }
        out << parts[i] + QStringLiteral(" (") + patterns.join(u' ') + u')';
    }
    return out.join(QStringLiteral(";;"));
}

DialogResult CommonDialog::runFilePicker(DialogBackend::Kind kind, FileSelection selection)
{
    DialogBackend::Request r;
    r.kind = kind;
    r.title = DialogTitle;
    r.filter = Filter;
    r.initDir = InitDir;
    r.fileName = FileName;
    r.multiSelect = selection == FileSelection::Several;
    r.executablesOnly = kind == DialogBackend::Open && ExecutablesOnly;
    ExecutablesOnly = false;
    const PickerAnswer a = runPicker(owner_, r);
    if (!a.accepted || a.files.isEmpty())
        return DialogResult::Cancelled;
    if (a.files.size() == 1) {
        FileName = QFileInfo(a.files.first()).absoluteFilePath();
        FileTitle = QFileInfo(FileName).fileName();
    } else {
        // Folder, NUL, then each name separated by NUL.
        const QString folder = QFileInfo(a.files.first()).absolutePath();
        QStringList names;
        for (const QString& f : a.files)
            names << QFileInfo(f).fileName();
        FileName = folder + QChar(0) + names.join(QChar(0));
        FileTitle = QString();
    }
    return DialogResult::Accepted;
}

QString CommonDialog::pickFolder(QWidget* owner, const QString& title)
{
    DialogBackend::Request r;
    r.kind = DialogBackend::Folder;
    r.title = title;
    const PickerAnswer a = runPicker(owner, r);
    return a.accepted && !a.files.isEmpty() ? a.files.first() : QString();
}

DialogResult CommonDialog::ShowOpen(FileSelection selection) { return runFilePicker(DialogBackend::Open, selection); }
DialogResult CommonDialog::ShowSave() { return runFilePicker(DialogBackend::Save, FileSelection::One); }

DialogResult CommonDialog::ShowColor()
{
    DialogBackend::Request r;
    r.kind = DialogBackend::Color;
    r.title = DialogTitle;
    r.color = Color;
    const PickerAnswer a = runPicker(owner_, r);
    if (!a.accepted)
        return DialogResult::Cancelled;
    Color = a.color;
    return DialogResult::Accepted;
}

DialogResult CommonDialog::ShowFont()
{
    DialogBackend::Request r;
    r.kind = DialogBackend::Font;
    r.title = DialogTitle;
    r.fontName = FontName;
    r.fontSize = FontSize;
    const PickerAnswer a = runPicker(owner_, r);
    if (!a.accepted)
        return DialogResult::Cancelled;
    FontName = a.fontName;
    FontSize = a.fontSize;
    return DialogResult::Accepted;
}

QPrinter* CommonDialog::printer()
{
    if (!printer_)
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return printer_.get();
}

DialogResult CommonDialog::ShowPrinter()
{
    DialogBackend::Request r;
    r.kind = DialogBackend::Printer;
    r.title = DialogTitle;
    r.copies = Copies;
    r.printer = printer();
    const PickerAnswer a = runPicker(owner_, r);
    if (!a.accepted)
        return DialogResult::Cancelled;
    Copies = a.copies;
    return DialogResult::Accepted;
}

}  // namespace quirnel
