#include <QCoreApplication>
#include <QElapsedTimer>
#include <QUuid>

#include <gtest/gtest.h>

#include "platform/LocalSingleInstance.h"
#include "platform/MessageEvent.h"

namespace {

class WakeCounter : public QObject {
  public:
    int wakes = 0;

  protected:
    bool event(QEvent* event) override {
        if (event->type() == static_cast<QEvent::Type>(WM_ACTIVATE_INSTANCE)) {
            ++wakes;
            return true;
        }
        return QObject::event(event);
    }
};

TEST(SingleInstanceTest, SecondClaimWakesTheFirstAndIsRefused) {
    const QString name = QStringLiteral("zemra-test-") + QUuid::createUuid().toString(QUuid::Id128);
    WakeCounter first;
    LocalSingleInstance running(name);
    ASSERT_TRUE(running.Claim(&first));

    LocalSingleInstance later(name);
    EXPECT_FALSE(later.Claim(nullptr));

    QElapsedTimer timer;
    timer.start();
    while (first.wakes == 0 && timer.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    EXPECT_EQ(first.wakes, 1);
}

TEST(SingleInstanceTest, AStaleSocketFromACrashedInstanceIsTakenOver) {
    const QString name = QStringLiteral("zemra-test-") + QUuid::createUuid().toString(QUuid::Id128);
    {
        LocalSingleInstance crashed(name);
        ASSERT_TRUE(crashed.Claim(nullptr));
    }
    WakeCounter receiver;
    LocalSingleInstance next(name);
    EXPECT_TRUE(next.Claim(&receiver));
}

}  // namespace
