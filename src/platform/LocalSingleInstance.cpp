// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/LocalSingleInstance.h"

#include <QLocalServer>
#include <QLocalSocket>

#include <unistd.h>

#include "platform/MessageEvent.h"

namespace {

// Bounds both the wait for a running instance to accept and the wait for the wake-up bytes to
// leave, so a busy or hung instance delays a second start by about a second at most.
constexpr int kConnectTimeoutMs = 500;
// The receiving side looks for this token with contains(), so it is still found when it arrives
// together with other bytes in one read.
const QByteArray kWakeUp = "wake\n";

// The user id keeps each user's socket apart; for example, uid 1000 with ZEMRA_INSTANCE_KEY=t1
// gives "ZemraPaiZhao_ActiveWindow-1000-t1".
QString DefaultServerName() {
    QString name = QStringLiteral("ZemraPaiZhao_ActiveWindow-%1").arg(getuid());
    const QString key = qEnvironmentVariable("ZEMRA_INSTANCE_KEY");
    if (!key.isEmpty()) {
        name += QLatin1Char('-') + key;
    }
    return name;
}

}  // namespace

LocalSingleInstance::LocalSingleInstance() : serverName_(DefaultServerName()) {}

LocalSingleInstance::LocalSingleInstance(QString serverName) : serverName_(std::move(serverName)) {}

LocalSingleInstance::~LocalSingleInstance() {
    delete server_;
}

bool LocalSingleInstance::Claim(QObject* wakeReceiver) {
    // Held as a QPointer: a wake-up that arrives after the receiver is destroyed posts to null,
    // and PostMessage drops it.
    receiver_ = wakeReceiver;
    {
        QLocalSocket socket;
        socket.connectToServer(serverName_);
        if (socket.waitForConnected(kConnectTimeoutMs)) {
            socket.write(kWakeUp);
            socket.waitForBytesWritten(kConnectTimeoutMs);
            socket.disconnectFromServer();
            return false;
        }
    }
    // Nobody answered: a socket file left by a crashed instance is stale.
    QLocalServer::removeServer(serverName_);
    // Owned through server_ and deleted by the destructor.
    server_ = new QLocalServer;
    // Limits connections to the owning user, in line with the uid in the name.
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    QObject::connect(server_, &QLocalServer::newConnection, server_, [this] {
        // Drains every pending connection each time the signal fires, because several starts may
        // connect before this slot runs.
        while (QLocalSocket* peer = server_->nextPendingConnection()) {
            QObject::connect(peer, &QLocalSocket::readyRead, peer, [this, peer] {
                if (peer->readAll().contains(kWakeUp)) {
                    PostMessage(receiver_.data(), WM_ACTIVATE_INSTANCE);
                }
            });
            // Each peer frees itself once the waking process hangs up. Its handlers use the peer
            // as context, so they go with it.
            QObject::connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
        }
    });
    // Without a listening socket the program still runs; it just cannot be woken.
    server_->listen(serverName_);
    return true;
}
