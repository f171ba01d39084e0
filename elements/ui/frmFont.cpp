/*
 * Collects a font size, colour and face and hands the markup to the host, built around whatever
 * text is selected when OK is pressed. The constructor lays out the boxes and wires the buttons;
 * the two picker handlers only fill in the colour and face boxes, which also accept typing.
 * Nothing reaches the document until the OK handler reads the boxes, and the window is accepted
 * only after the insertion.
 */
#include "elements/ui/frmFont.h"

#include "core/ToolsText.h"
#include "core/ui/DialogButtons.h"
#include "core/ui/EditableList.h"
#include "core/ui/ToolHost.h"
#include "core/ui/ToolWindows.h"
#include "core/ui/RememberedPlace.h"
#include "elements/QuickMarkup.h"
#include "elements/ui/QuickWindows.h"
#include "core/ui/frmFontList.h"
#include "platform/ui/CommonDialog.h"
#include "platform/ui/MessageBox.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace quirnel {

frmFont::frmFont(ToolHost& host)
    : QDialog(host.hostWindow(), kToolWindowFlags),
      host_(host)
{
    setWindowTitle(QStringLiteral("Quirnel Quick Font"));
    FontFrame = new QGroupBox(this);
    FontComboSize1 = editableList({QStringLiteral("+"), QStringLiteral("-")}, FontFrame);
    QStringList numbers;
    for (int i = 1; i <= 7; ++i)
        numbers << QString::number(i);
    FontComboSize2 = editableList(numbers, FontFrame);
    FontTextColor = new QLineEdit(FontFrame);
    FontToolBarColor = pickerButton(FontFrame, QStringLiteral("Set font color"), QStringLiteral("Set Font Color"),
                                    QuickIcon::Colour);
    FontTextFace = new QLineEdit(FontFrame);
    FontToolBarFace = pickerButton(FontFrame, QStringLiteral("Set font face"), QStringLiteral("Set Font Face"),
                                   QuickIcon::Font);

    auto* grid = new QGridLayout(FontFrame);
    grid->addWidget(new QLabel(QStringLiteral("Size"), FontFrame), 0, 0);
    auto* size = new QHBoxLayout;
    size->addWidget(FontComboSize1);
    size->addWidget(FontComboSize2);
    grid->addLayout(size, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Color"), FontFrame), 1, 0);
    grid->addWidget(FontTextColor, 1, 1);
    grid->addWidget(FontToolBarColor, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Face"), FontFrame), 2, 0);
    grid->addWidget(FontTextFace, 2, 1);
    grid->addWidget(FontToolBarFace, 2, 2);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FontFrame);
    layout->addLayout(okCancelRow(*this, FontCmdOK, FontCmdCancel));
    FontCmdOK->setDefault(true);
    // At least 320 pixels wide, with the height the layout asks for: a hint of 250 by 140 gives
    // 320 by 140, while a hint 400 wide stays 400. The hint comes from the layout, so this must
    // follow the layout code.
    setFixedSize(sizeHint().expandedTo(QSize(320, 0)));
    centreOnOwner(*this, host.hostWindow());

    connect(FontToolBarColor, &QToolButton::clicked, this, [this] { FontToolBarColor_Click(); });
    connect(FontToolBarFace, &QToolButton::clicked, this, [this] { FontToolBarFace_Click(); });
    connect(FontCmdOK, &QPushButton::clicked, this, [this] { FontCmdOK_Click(); });
}

void frmFont::FontToolBarColor_Click()
{
    // The dialog object is borrowed from the host, so colour and flags are set before each showing
    // and do not depend on an earlier use.
    CommonDialog& dlg = host_.commonDialog();
    dlg.Color = 255;
    dlg.Flags = 1;
    if (dlg.ShowColor() == DialogResult::Accepted)
        FontTextColor->setText(htmlColourValue(dlg.Color));
}

void frmFont::FontToolBarFace_Click()
{
    const QString family = ShowFontList(this);
    if (!family.isEmpty())
        FontTextFace->setText(family);
}

void frmFont::FontCmdOK_Click()
{
    const QuickFontFields f{FontComboSize1->currentText(), FontComboSize2->currentText(), FontTextFace->text(),
                            FontTextColor->text()};
    // The size is a pair, such as "+" and "2". An incomplete pair is reported before anything is
    // inserted, and the early return keeps the window open with its entries intact.
    if (quickFontSizeIncomplete(f)) {
        host_.MsgBox(QStringLiteral("Size entry requires both fields to be completed!"), vbOKOnly,
                     QStringLiteral("Quirnel Font Error"));
        return;
    }
    host_.InsertSnippet(quickFontMarkup(f, host_.selectedText(), host_.tagCase()), kQuickFontCaretBack);
    accept();
}

}  // namespace quirnel
