#include "app/Printing.h"

#include "app/frmEditor.h"
#include "core/Workspace.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/RichTextBox.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QTextLayout>
#include <algorithm>

namespace quirnel {

namespace {

constexpr double kTwipsPerInch = 1440.0;
constexpr int kPrinterError = 482;
constexpr int kInvalidArgument = 5;

void reportPrintError(QWidget* owner, int number, const QString& description)
{
    MsgBox(QStringLiteral("Error in printing") + QString::number(number) + u' ' + description, vbOKOnly,
           QStringLiteral("Write this down!"), owner);
}

// The rectangle the text goes into, in device pixels of the printer's painter. The painter's
// origin is the printable area's corner, so the printer's own offsets come off the margins,
// which are measured from the paper's edges.
QRectF drawingRect(const QPrinter& printer, double left, double top, double right, double bottom)
{
    const double perTwip = printer.resolution() / kTwipsPerInch;
    const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
    const QPointF offset = printer.pageRect(QPrinter::DevicePixel).topLeft() - paper.topLeft();
    const QPointF topLeft(left * perTwip, top * perTwip);
    const QPointF bottomRight(paper.width() - right * perTwip, paper.height() - bottom * perTwip);
    return QRectF(topLeft - offset, bottomRight - offset);
}

QColor fromColourNumber(long c)
{
    return QColor(int(c & 0xff), int((c >> 8) & 0xff), int((c >> 16) & 0xff));
}

// Lays the editor's text out for the printer's painter, line by line, in the editor's font and
// the colours of its styles, and paints it into the drawing rectangle page after page. The
// painter is on the first page when it starts.
class PageWriter {
public:
    PageWriter(QPrinter& printer, QPainter& painter, RichTextBox& editor, const QRectF& area)
        : printer_(printer), painter_(painter), editor_(editor), area_(area)
    {
        font_ = QFont(editor.fontName());
        font_.setPointSizeF(editor.fontSize() > 0 ? editor.fontSize() : 8);
        option_.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        // A TAB is as wide as the editor's tab width in blanks, as on screen.
        const long tabChars = std::max(1L, editor.SendScintilla(QsciScintillaBase::SCI_GETTABWIDTH));
        const double tabStop = QFontMetricsF(font_, &printer).horizontalAdvance(u' ') * double(tabChars);
        option_.setTabStopDistance(tabStop / tabStopScale());
        paper_ = fromColourNumber(editor.backColor());
        for (int s = 0; s < 256; ++s)
            colours_[s] = fromColourNumber(editor.SendScintilla(QsciScintillaBase::SCI_STYLEGETFORE, static_cast<unsigned long>(s)));
        startPage();
    }

    enum Result { Done, PageRefused, NoRoom };

    // The layout counts tab stop distances in units of its own (it scales them by the printer's
    // resolution over the screen's): how many printer pixels one of them makes.
    double tabStopScale() const
    {
        constexpr double kProbe = 100;
        QTextOption probe;
        probe.setTabStopDistance(kProbe);
        QTextLayout layout(QStringLiteral("\tx"), font_, &printer_);
        layout.setTextOption(probe);
        layout.beginLayout();
        const QTextLine line = layout.createLine();
        layout.endLayout();
        const double x = line.isValid() ? line.cursorToX(1) : 0;
        return x > 0 ? x / kProbe : 1;
    }

    // One pass over the whole text, starting on the current page.
    Result printText()
    {
        const QByteArray bytes = editor_.textBytes();
        const QByteArray styles = editor_.styleBytes();
        qsizetype from = 0;
        for (;;) {
            qsizetype to = bytes.indexOf('\n', from);
            const qsizetype next = to < 0 ? bytes.size() + 1 : to + 1;
            if (to < 0)
                to = bytes.size();
            const qsizetype end = (to > from && bytes[to - 1] == '\r') ? to - 1 : to;
            if (const Result r = printLine(bytes, styles, from, end); r != Done)
                return r;
            // Nothing follows a final line break; it must not start a page of its own.
            if (next >= bytes.size())
                return Done;
            from = next;
        }
    }

    bool newPage()
    {
        if (!printer_.newPage())
            return false;
        startPage();
        return true;
    }

private:
    void startPage()
    {
        painter_.fillRect(area_, paper_);
        y_ = area_.top();
        linesOnPage_ = 0;
    }

    // Text and colour runs of the bytes [from, to); a run never splits a character.
    void styleLine(const QByteArray& bytes, const QByteArray& styles, qsizetype from, qsizetype to, QString& text,
                   QList<QTextLayout::FormatRange>& formats) const
    {
        auto styleAt = [&](qsizetype i) { return i < styles.size() ? styles[i] : '\0'; };
        qsizetype runStart = from;
        while (runStart < to) {
            const char style = styleAt(runStart);
            qsizetype runEnd = runStart + 1;
            while (runEnd < to && (styleAt(runEnd) == style || (uchar(bytes[runEnd]) & 0xc0) == 0x80))
                ++runEnd;
            QTextLayout::FormatRange range;
            range.start = int(text.size());
            text += QString::fromUtf8(bytes.constData() + runStart, runEnd - runStart);
            range.length = int(text.size()) - range.start;
            range.format.setForeground(colours_[uchar(style)]);
            formats.append(range);
            runStart = runEnd;
        }
    }

    Result printLine(const QByteArray& bytes, const QByteArray& styles, qsizetype from, qsizetype to)
    {
        QString text;
        QList<QTextLayout::FormatRange> formats;
        styleLine(bytes, styles, from, to, text, formats);
        QTextLayout layout(text, font_, &printer_);
        layout.setTextOption(option_);
        layout.setFormats(formats);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
            line.setLineWidth(area_.width());
        layout.endLayout();
        for (int i = 0; i < layout.lineCount(); ++i) {
            const QTextLine line = layout.lineAt(i);
            while (y_ + line.height() > area_.bottom()) {
                // A line that does not fit on an empty page fits on no page.
                if (linesOnPage_ == 0)
                    return NoRoom;
                if (!newPage())
                    return PageRefused;
            }
            line.draw(&painter_, QPointF(area_.left() - line.x(), y_ - line.y()));
            y_ += line.height();
            ++linesOnPage_;
        }
        return Done;
    }

    QPrinter& printer_;
    QPainter& painter_;
    RichTextBox& editor_;
    QRectF area_;
    QFont font_;
    QTextOption option_;
    QColor paper_;
    QColor colours_[256];
    double y_ = 0;
    int linesOnPage_ = 0;
};

}  // namespace

PrintOutcome PrintRichText(QPrinter& printer, RichTextBox& editor, int leftMargin, double topMargin,
                           double rightMargin, double bottomMargin)
{
    QWidget* owner = editor.window();
    const QRectF area = drawingRect(printer, leftMargin, topMargin, rightMargin, bottomMargin);
    if (area.width() < 1 || area.height() < 1) {
        reportPrintError(owner, kInvalidArgument, QStringLiteral("The margins leave no room for text on the page."));
        return PrintOutcome::NoRoom;
    }

    QPainter painter;
    if (!painter.begin(&printer)) {
        if (printer.printerState() == QPrinter::Aborted)
            return PrintOutcome::Cancelled;
        reportPrintError(owner, kPrinterError, QStringLiteral("Printer error"));
        return PrintOutcome::PrinterFailed;
    }

    PageWriter writer(printer, painter, editor, area);
    // A printer that cannot make copies itself gets them as repeated pages of the same job.
    const int passes = printer.supportsMultipleCopies() ? 1 : std::max(1, printer.copyCount());
    PageWriter::Result result = PageWriter::Done;
    for (int copy = 0; copy < passes && result == PageWriter::Done; ++copy) {
        if (copy > 0 && !writer.newPage())
            result = PageWriter::PageRefused;
        else
            result = writer.printText();
    }
    const bool ended = painter.end();

    if (printer.printerState() == QPrinter::Aborted)
        return PrintOutcome::Cancelled;
    if (result == PageWriter::PageRefused || !ended || printer.printerState() == QPrinter::Error) {
        reportPrintError(owner, kPrinterError, QStringLiteral("Printer error"));
        return PrintOutcome::PrinterFailed;
    }
    if (result == PageWriter::NoRoom) {
        reportPrintError(owner, kInvalidArgument,
                         QStringLiteral("A line of the document is taller than the room between the margins."));
        return PrintOutcome::NoRoom;
    }
    return PrintOutcome::Printed;
}

void PrintActiveDocument(frmEditor& w, int copies)
{
    RichTextBox* editor = w.activeEditor();
    if (!editor)
        return;
    QPrinter& printer = *w.CMDialog1().printer();
    // One job with the copy count; printing the job once per copy would make copies squared.
    printer.setCopyCount(std::max(1, copies));
    PrintRichText(printer, *editor, 1444, 1144, 1444, 1444);
}

}  // namespace quirnel
