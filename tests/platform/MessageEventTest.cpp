// SPDX-License-Identifier: GPL-3.0-or-later
#include <QCoreApplication>
#include <QThread>

#include <gtest/gtest.h>

#include <thread>

#include "platform/MessageEvent.h"

namespace {

struct Received {
    int message;
    quintptr wParam;
    qintptr lParam;
    QThread* thread;
};

class Receiver : public QObject {
  public:
    QList<Received> received;

  protected:
    bool event(QEvent* event) override {
        if (event->type() >= QEvent::User) {
            auto* message = static_cast<MessageEvent*>(event);
            received.append({message->message(), message->wParam(), message->lParam(),
                             QThread::currentThread()});
            message->setResult(message->lParam() * 2);
            return true;
        }
        return QObject::event(event);
    }
};

TEST(MessageEventTest, PostedFromAnotherThreadArrivesOnTheReceiversThread) {
    Receiver receiver;
    std::thread worker([&] { PostMessage(&receiver, WM_PHOTO_CAPTURED, 7, 9); });
    worker.join();
    EXPECT_TRUE(receiver.received.isEmpty());  // queued, not delivered on the worker
    QCoreApplication::processEvents();
    ASSERT_EQ(receiver.received.size(), 1);
    EXPECT_EQ(receiver.received[0].message, 0x0465);
    EXPECT_EQ(receiver.received[0].wParam, 7u);
    EXPECT_EQ(receiver.received[0].lParam, 9);
    EXPECT_EQ(receiver.received[0].thread, QThread::currentThread());
}

TEST(MessageEventTest, SentMessageReturnsTheHandlersResult) {
    Receiver receiver;
    EXPECT_EQ(SendMessage(&receiver, WM_DELETE_SELECTED, 0, 21), 42);
    EXPECT_EQ(receiver.received.size(), 1);
    EXPECT_FALSE(PostMessage(nullptr, WM_APPLY_SCENE));
}

TEST(MessageEventTest, PostedEventToADestroyedReceiverIsFreed) {
    auto* receiver = new Receiver;
    PostMessage(receiver, WM_RELOAD_PHOTOS);
    delete receiver;  // the queued event goes with it (ASan would see a leak or a stale use)
    QCoreApplication::processEvents();
    SUCCEED();
}

}  // namespace
