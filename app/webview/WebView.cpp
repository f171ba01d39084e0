// The embedded browser of the browse pane, built as a module of its own: the program starts
// without the browser engine's libraries and loads this when the pane's browser first starts.

#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace {

// A preview shows a page as a browser shows the file: with the pictures, style sheets, scripts
// and frames beside it (the preview copy is written into the page's folder for them) and the
// resources it names on the web. Its scripts get no wider reach across sites, and may not open
// windows.
QWebEngineProfile* previewProfile()
{
    static QWebEngineProfile* profile = [] {
        auto* p = new QWebEngineProfile();  // off the record: nothing kept on disk
        QWebEngineSettings* s = p->settings();
        s->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
        s->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
        s->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
        s->setAttribute(QWebEngineSettings::JavascriptEnabled, true);
        return p;
    }();
    return profile;
}

}  // namespace

// A QWebEngineView on the preview profile. The caller drives it through its slots, its "url"
// property and its urlChanged and loadFinished signals.
extern "C" Q_DECL_EXPORT QWidget* quirnelCreateWebView(QWidget* parent)
{
    auto* view = new QWebEngineView(parent);
    view->setPage(new QWebEnginePage(previewProfile(), view));
    return view;
}
