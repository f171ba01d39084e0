#pragma once
// The program's application object. It keeps two promises for every window of the program:
//
// - Input still queued for a window that has closed (its Close or Cancel button, Esc, its close
//   box, shutdown) reaches none of its handlers: a click on Close and a key read in one batch
//   with it must not run the window's work after the window is gone. A popup (a suggestion list,
//   a drop-down, a menu) is not such a window: keys still addressed to it as it hides go where Qt
//   sends them, to the box it serves, unless the window it belongs to has closed.
// - A window is not deleted while one of its handlers still runs (a handler that lets events run,
//   or waits in a message box), nor while a handler of a window it owns runs: its deferred
//   deletion waits until those handlers have returned.

#include <QApplication>
#include <QHash>
#include <QPointer>
#include <QVarLengthArray>

namespace quirnel {

class Application : public QApplication {
public:
    Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

private:
    using Windows = QVarLengthArray<const QObject*, 4>;
    Windows enter(const QWidget* window);
    void leave(const Windows& windows);

    QHash<const QObject*, int> running_;                  // windows with handlers on the stack
    QHash<const QObject*, QPointer<QObject>> deleteWhenDone_;  // whose deletion waits for them
};

}  // namespace quirnel
