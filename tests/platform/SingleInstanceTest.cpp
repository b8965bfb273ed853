// SPDX-License-Identifier: GPL-3.0-or-later
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QUuid>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "platform/LocalSingleInstance.h"
#include "platform/MessageEvent.h"
#include "support/WaitFor.h"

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

// A listener that died without cleaning up leaves its socket file behind, and nobody answers
// on it.
void LeaveStaleSocket(const QString& path) {
    const QByteArray bytes = QFile::encodeName(path);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, bytes.constData(),
                    std::min(sizeof(address.sun_path) - 1, size_t(bytes.size())));
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        const bool listening =
            fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
            ::listen(fd, 4) == 0;
        _exit(listening ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST(SingleInstanceTest, AStaleSocketFromACrashedInstanceIsTakenOver) {
    const QString name = QStringLiteral("zemra-test-") + QUuid::createUuid().toString(QUuid::Id128);
    const QString path = QDir::tempPath() + QLatin1Char('/') + name;
    LeaveStaleSocket(path);
    ASSERT_TRUE(QFileInfo(path).exists());
    {
        QLocalSocket probe;
        probe.connectToServer(name);
        ASSERT_FALSE(probe.waitForConnected(1000)) << "the socket must be stale";
    }

    WakeCounter receiver;
    LocalSingleInstance next(name);
    ASSERT_TRUE(next.Claim(&receiver));
    {
        QLocalSocket probe;
        probe.connectToServer(name);
        EXPECT_TRUE(probe.waitForConnected(1000)) << "the new instance serves on the name";
    }

    // A later start reaches the new instance and leaves.
    LocalSingleInstance later(name);
    EXPECT_FALSE(later.Claim(nullptr));
    EXPECT_TRUE(WaitFor([&] { return receiver.wakes == 1; }));
}

}  // namespace
