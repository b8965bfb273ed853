// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/TerminationSignals.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>

#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <csignal>

namespace {

int g_signalPipe[2] = {-1, -1};
std::atomic<int> g_signalsReceived{0};
bool g_terminationRequested = false;

// Only async-signal-safe work here: the event loop picks the byte up. A second signal means the
// orderly end did not come (or was not waited for): the default action ends the process.
void OnSignal(int signal) {
    if (g_signalsReceived.fetch_add(1) > 0) {
        ::signal(signal, SIG_DFL);
        ::raise(signal);
        return;
    }
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_signalPipe[1], &byte, 1);
}

// The base class's done(): a dialog's own reject() may ask a question first.
void CloseWindow(QWidget* window) {
    if (auto* dialog = qobject_cast<QDialog*>(window)) {
        dialog->QDialog::done(QDialog::Rejected);
    } else {
        window->close();
    }
}

bool BlocksTheProgram(const QWidget* window) {
    return window->isWindow() && window->isVisible() &&
           (window->isModal() || window->windowType() == Qt::Popup);
}

// Closes each modal window or popup as soon as it is shown, from its own event loop.
class ModalCloser : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            QPointer<QWidget> window = static_cast<QWidget*>(watched);
            QTimer::singleShot(0, this, [window] {
                if (window && BlocksTheProgram(window)) {
                    CloseWindow(window);
                }
            });
        }
        return false;
    }
};

void EndEverything() {
    g_terminationRequested = true;
    qApp->installEventFilter(new ModalCloser(qApp));
    // Innermost first: a menu over a box over a dialog.
    while (QWidget* popup = QApplication::activePopupWidget()) {
        popup->close();
    }
    while (QWidget* modal = QApplication::activeModalWidget()) {
        CloseWindow(modal);
        if (QApplication::activeModalWidget() == modal) {
            break;
        }
    }
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (BlocksTheProgram(window)) {
            CloseWindow(window);
        }
    }
    // Leaves every nested loop; a loop started from here on returns at once.
    QCoreApplication::exit(0);
}

}  // namespace

void QuitOnTerminationSignals() {
    if (g_signalPipe[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM, 0, g_signalPipe) != 0) {
        return;
    }
    auto* notifier =
        new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
        char byte = 0;
        [[maybe_unused]] const ssize_t read = ::read(g_signalPipe[0], &byte, 1);
        if (!g_terminationRequested) {
            EndEverything();
        }
    });
    struct sigaction action = {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        ::sigaction(signal, &action, nullptr);
    }
}

bool TerminationRequested() {
    return g_terminationRequested;
}
