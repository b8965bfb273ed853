// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QEvent>
#include <QObject>
#include <QtGlobal>

#include <memory>

// The system's private window messages. Each travels as a MessageEvent whose QEvent type is the
// message's own number, so a receiver's event() can switch on it.
enum PrivateMessage : int {
    // A transfer's event, posted by its sink to the window that runs it (lParam = event code).
    WM_TRANSFER_EVENT = 0x0401,
    WM_PHOTO_CAPTURED = 0x0465,
    WM_SHOW_SELECTED = 0x0466,
    WM_DELETE_SELECTED = 0x0467,
    WM_APPLY_SCENE = 0x0468,
    WM_RESTART_CAMERA = 0x0469,
    WM_RELOAD_PHOTOS = 0x046A,
    WM_RELOAD_EMOTICONS = 0x046B,
    WM_UPDATE_CHECKED = 0x1D78,
    // The wake-up a second start sends to the running window.
    WM_ACTIVATE_INSTANCE = 0x1D79,
    // Device arrival / removal, delivered to the main window's thread.
    WM_DEVICE_ARRIVED = 0x1D7A,
    WM_DEVICE_REMOVED = 0x1D7B,
    // A command posted by a child window to its parent (wParam = the command id, as a control
    // id or a menu command).
    WM_COMMAND_POSTED = 0x1D7C,
};

// A window message: number, two parameters and, when sent, the handler's result.
// Subclasses carry owned payloads (a captured picture, a path) instead of raw pointers.
class MessageEvent : public QEvent {
  public:
    explicit MessageEvent(int message, quintptr wParam = 0, qintptr lParam = 0);
    ~MessageEvent() override;

    int message() const { return static_cast<int>(type()); }
    quintptr wParam() const { return wParam_; }
    qintptr lParam() const { return lParam_; }
    qintptr result() const { return result_; }
    void setResult(qintptr result) { result_ = result; }

  private:
    quintptr wParam_;
    qintptr lParam_;
    qintptr result_ = 0;
};

// Queues the message for the receiver's thread; safe from any thread. The event is owned by the
// queue from here on (and freed if the receiver is gone). False when there is no receiver.
bool PostMessage(QObject* receiver, std::unique_ptr<MessageEvent> message);
bool PostMessage(QObject* receiver, int message, quintptr wParam = 0, qintptr lParam = 0);

// Delivers the message at once on the calling thread (the receiver's) and returns its result.
qintptr SendMessage(QObject* receiver, MessageEvent& message);
qintptr SendMessage(QObject* receiver, int message, quintptr wParam = 0, qintptr lParam = 0);
