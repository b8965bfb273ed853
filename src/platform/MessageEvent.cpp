// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/MessageEvent.h"

#include <QCoreApplication>

// The message number becomes the QEvent type directly. The private numbers, from 0x0401 (1025) up,
// lie above QEvent::User (1000).
MessageEvent::MessageEvent(int message, quintptr wParam, qintptr lParam)
    : QEvent(static_cast<QEvent::Type>(message)), wParam_(wParam), lParam_(lParam) {}

MessageEvent::~MessageEvent() = default;

bool PostMessage(QObject* receiver, std::unique_ptr<MessageEvent> message) {
    if (receiver == nullptr || !message) {
        return false;
    }
    // release() hands ownership to Qt's event queue, which deletes the event after delivery.
    QCoreApplication::postEvent(receiver, message.release());
    return true;
}

bool PostMessage(QObject* receiver, int message, quintptr wParam, qintptr lParam) {
    return PostMessage(receiver, std::make_unique<MessageEvent>(message, wParam, lParam));
}

// The result is whatever the handler stored with setResult. It is 0 when nothing handled the
// message or there is no receiver.
qintptr SendMessage(QObject* receiver, MessageEvent& message) {
    if (receiver == nullptr) {
        return 0;
    }
    QCoreApplication::sendEvent(receiver, &message);
    return message.result();
}

qintptr SendMessage(QObject* receiver, int message, quintptr wParam, qintptr lParam) {
    MessageEvent event(message, wParam, lParam);
    return SendMessage(receiver, event);
}
