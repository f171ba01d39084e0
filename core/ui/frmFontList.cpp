/*
 * Lets the user pick a font family while a sample text is redrawn in the highlighted one, and
 * hands the pick back as a string. Family names are cleaned and deduplicated before they reach the
 * list. A change of the current row records its index and updates the sample; accepting turns that
 * index into the chosen name. Accepting and rejecting both run through done, which stores the
 * window's place before the dialog closes.
 */
#include "core/ui/frmFontList.h"

#include "core/ui/RememberedPlace.h"
#include "platform/ui/Screen.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace quirnel {

namespace {

const QString kName = QStringLiteral("frmFontList");

// A family as the font database names it when several foundries make it, "Family [foundry]",
// without the foundry.
QString withoutFoundry(const QString& name)
{
    if (!name.endsWith(u']'))
        return name;
    // The match must lie past position 0, so stripping never yields an empty name: "Courier [Foo]"
    // has it at 7 and gives "Courier", while " [Foo]" stays whole.
    const qsizetype open = name.lastIndexOf(QStringLiteral(" ["));
    return open > 0 ? name.left(open) : name;
}

// The family names, each once, sorted without regard to case.
QStringList familyNames(const QStringList& database)
{
    QStringList names;
    for (const QString& f : database)
        names.append(withoutFoundry(f));
    // std::unique drops only equal neighbours, so the sort has to use the same case-blind
    // comparison. Being stable, it keeps the spelling that came first: "Arial", "arial" leaves
    // "Arial".
    std::stable_sort(names.begin(), names.end(),
                     [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    names.erase(std::unique(names.begin(), names.end(),
                            [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }),
                names.end());
    return names;
}

}  // namespace

QStringList installedFontFamilies()
{
    QStringList families;
    for (const QString& f : QFontDatabase::families())
        if (!QFontDatabase::isPrivateFamily(f))
            families.append(f);
    return familyNames(families);
}

frmFontList::frmFontList(QWidget* owner, const QStringList& families)
    : QDialog(owner)
{
    setWindowTitle(QStringLiteral("Font Selection"));

    txtFontList = new QLineEdit(QStringLiteral("Type preview text here"), this);
    txtFontList->setAlignment(Qt::AlignCenter);
    txtFontList->setFont(QFont(QStringLiteral("MS Sans Serif"), 12));
    txtFontList->setMinimumHeight(Screen::toPixels(700));
    lstFontList = new QListWidget(this);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(txtFontList);
    layout->addWidget(lstFontList, 1);
    layout->addLayout(buttons);
    resize(Screen::toPixels(4800), Screen::toPixels(4500));

    lstFontList->addItems(familyNames(families));
    // Matches the initial listIndex_ of 0, so the sample shows the family OK would take before any
    // click.
    showPreview(0);

    // Arrow keys change the current row too, so they update the sample like a click. Row -1 means
    // no current row and leaves index and sample alone.
    connect(lstFontList, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            lstFontList_Click(row);
    });
    connect(lstFontList, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { lstFontList_DblClick(lstFontList->row(item)); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });

    placeWindow(*this, kName, centredOn(*this, owner));
}

void frmFontList::showPreview(int index)
{
    // The item is null for a row out of range, as in an empty list; the sample then keeps its
    // font.
    if (const QListWidgetItem* item = lstFontList->item(index)) {
        QFont f = txtFontList->font();
        f.setFamilies({item->text()});
        txtFontList->setFont(f);
    }
}

void frmFontList::lstFontList_Click(int index)
{
    listIndex_ = index;
    showPreview(index);
}

void frmFontList::lstFontList_DblClick(int index)
{
    // The row is recorded first because cmdOK_Click reads listIndex_.
    lstFontList_Click(index);
    cmdOK_Click();
}

void frmFontList::cmdOK_Click()
{
    if (const QListWidgetItem* item = lstFontList->item(listIndex_))
        chosen_ = item->text();
    accept();
}

void frmFontList::cmdCancel_Click()
{
    chosen_.clear();
    reject();
}

void frmFontList::done(int result)
{
    saveWindowPlace(*this, kName);
    QDialog::done(result);
}

QString ShowFontList(QWidget* owner)
{
    frmFontList dialog(owner);
    // The result code is not needed: only cmdOK_Click fills chosen_, so Esc, which bypasses
    // cmdCancel_Click, also yields an empty string.
    dialog.exec();
    return dialog.chosenFamily();
}

}  // namespace quirnel
