// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QString>

#include "platform/SingleInstance.h"

class QLocalServer;

// Single instance over a local socket named after the wake-up message and the user.
// ZEMRA_INSTANCE_KEY, when set, is added to the name (tests run beside a real instance).
class LocalSingleInstance : public SingleInstance {
  public:
    LocalSingleInstance();
    explicit LocalSingleInstance(QString serverName);
    ~LocalSingleInstance() override;

    bool Claim(QObject* wakeReceiver) override;
    QString ServerName() const { return serverName_; }

  private:
    QString serverName_;
    QLocalServer* server_ = nullptr;
    QPointer<QObject> receiver_;
};
