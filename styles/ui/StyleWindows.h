#pragma once
// The style sheet editors as tool windows.

class QDialog;
class QString;

namespace quirnel {

class ToolHost;
class frmStyles;
class frmStyClass;
class frmStyLink;

// Registers the windows of this folder with the tool-window registry.
void registerStyleWindows();

// Opening each window over the host without waiting for it; modal windows block the rest of the
// program until they close. The Style Sheet Editor exists once: opening it again brings it to
// the front.
frmStyles* openStyleSheetEditor(ToolHost& host, bool modal);
frmStyClass* openStyleRuleEditor(ToolHost& host, const QString& kind);
frmStyLink* openStyleLinkEditor(ToolHost& host);

}  // namespace quirnel
