#pragma once
// The Quick Image dialog: one IMG element from a picture file with a scrollable preview. It
// inserts the element into the active document or, opened from the Quick Link dialog, hands it
// back as the link's content.

#include "elements/ImagePreviewLayout.h"
#include "elements/QuickMarkup.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QWidget;

namespace quirnel {

class ToolHost;

class frmQImage : public QDialog {
    Q_OBJECT
public:
    // Where OK's element goes in "Anchor" mode; unset, it is inserted into the document.
    using AnchorTarget = std::function<void(const QString& element)>;

    // Reads the remembered path option and relative folder; compact, centred on the screen.
    explicit frmQImage(ToolHost& host, QWidget* owner = nullptr, AnchorTarget anchor = {});

    QFrame* fraContents = nullptr;
    QLineEdit* txtSource = nullptr;
    QPushButton* cmdFindImg = nullptr;
    QLineEdit* txtPath = nullptr;
    QRadioButton* optImage[3] = {};
    QLabel* lblRelPath = nullptr;
    QLineEdit* txtRelPath = nullptr;
    QLineEdit* txtAltText = nullptr;
    QLineEdit* txtUseMap = nullptr;
    QCheckBox* chkIsmap = nullptr;
    QLineEdit* txtWidth = nullptr;
    QLineEdit* txtHeight = nullptr;
    QLineEdit* txtHSpace = nullptr;
    QLineEdit* txtVSpace = nullptr;
    QComboBox* cmbBorder = nullptr;
    QComboBox* cmbAlign = nullptr;
    QWidget* picPreview = nullptr;
    QLabel* imgPreview = nullptr;
    QScrollBar* hsbPreview = nullptr;
    QScrollBar* vsbPreview = nullptr;
    QFrame* fraDummy = nullptr;
    QPushButton* cmdClear = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdOK = nullptr;

    bool anchorMode() const { return bool(anchor_); }
    // The fields as OK reads them.
    QuickImageFields fields() const;
    // The layout of the preview now shown.
    const PreviewLayout& previewLayout() const { return layout_; }

    // Fills the dialog from a picture file: names, pixel size, preview and its layout. A file
    // that is not a readable picture is reported and changes nothing; false then.
    bool LoadPicture(const QString& path);

    void optImage_Click(int index);
    void cmdFindImg_Click();
    void cmdClear_Click();
    void cmdOK_Click();

private:
    void LayoutImagePreview(const QSize& pictureSize);
    void applyFrameWidth(double frameTwips);

    ToolHost& host_;
    AnchorTarget anchor_;
    PreviewLayout layout_;
    // The name and path boxes hold what a picked picture put there, not typed text.
    bool sourcePicked_ = false;
    bool pathPicked_ = false;
};

// Opens the dialog for a picture (the file panel's double-click, the command line): filled
// with the file, modal over the host's window. Nothing opens for a file that is not a readable
// picture (the user is told).
void showQuickImageFor(ToolHost& host, const QString& path);

}  // namespace quirnel
