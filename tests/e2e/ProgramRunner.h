// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

// Starts the real program offscreen, with its own data folder (holding the built skin), home
// and instance name.
class ProgramRunner {
  public:
    ProgramRunner();

    QString DataFolder() const { return root_.path() + QStringLiteral("/Data/"); }
    QString InstanceKey() const { return instanceKey_; }
    QProcessEnvironment& Environment() { return environment_; }
    QString ProgramPath() const;

    // A new process of the program; the caller owns it.
    QProcess* Start(QObject* parent = nullptr);

  private:
    QTemporaryDir root_;
    QString instanceKey_;
    QProcessEnvironment environment_;
};
