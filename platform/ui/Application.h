#pragma once
// The program's application object. It keeps two promises for every window of the program:
//
// - Input still queued for a window that has closed (its Close or Cancel button, Esc, its close
//   box, shutdown) reaches none of its handlers: a click on Close and a key read in one batch
//   with it must not run the window's work after the window is gone. The keys among that input
//   are the user's type-ahead: they go on to the window that has the focus, which is the closed
//   window's owner until the window manager has moved it; clicks, wheel turns and drops are
//   dropped. A popup (a suggestion list, a drop-down, a menu) belongs to the window of the widget
//   it serves: keys still addressed to it as it hides go to that window, or on as above once
//   that window has closed.
// - A window is not deleted while one of its handlers still runs (a handler that lets events run,
//   or waits in a message box), nor while a handler of a window it owns runs: its deferred
//   deletion waits until those handlers have returned.

#include <QApplication>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QVarLengthArray>

#include <memory>

namespace quirnel {

class ClosedWindowKeys;

class Application : public QApplication {
public:
    Application(int& argc, char** argv);
    ~Application() override;

    bool notify(QObject* receiver, QEvent* event) override;

private:
    bool handOnKeys(QWidget* gone, QEvent* event);
    bool isRestOfClosingKey(const QWidget* window, const QEvent* event);
    bool notifyFromWindow(const QWidget* window, QObject* receiver, QEvent* event);

    using Windows = QVarLengthArray<const QObject*, 4>;
    Windows enter(const QWidget* window);
    void leave(const Windows& windows);

    QHash<const QObject*, int> running_;                  // windows with handlers on the stack
    QHash<const QObject*, QPointer<QObject>> deleteWhenDone_;  // whose deletion waits for them

    struct Key {
        QPointer<const QWidget> window;
        int key = 0;
        Qt::KeyboardModifiers modifiers;
    };
    Key closingKey_;      // the key whose shortcut check closed its window, until its press comes
    std::unique_ptr<ClosedWindowKeys> closedWindowKeys_;  // on X11
    bool handingOn_ = false;
    QSet<int> handedOn_;  // keys pressed on into another window, whose releases follow them there
};

}  // namespace quirnel
