// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProgramRunner.h"

#include <QDir>
#include <QFile>
#include <QUuid>

// The system environment is copied and then overridden, so the program runs offscreen with its own
// data folder, instance key, HOME and a fakesink audio sink. The key is a fresh UUID, so separate
// runners get separate keys.
ProgramRunner::ProgramRunner()
    : instanceKey_(QUuid::createUuid().toString(QUuid::Id128)),
      environment_(QProcessEnvironment::systemEnvironment()) {
    // The Skin folder is made first because QFile::copy does not create missing folders.
    QDir().mkpath(DataFolder() + QStringLiteral("Skin"));
    // The program cannot start without its skin.
    QFile::copy(qEnvironmentVariable("ZEMRA_BIN_DIR") + QStringLiteral("/Data/Skin/default.src"),
                DataFolder() + QStringLiteral("Skin/default.src"));
    environment_.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment_.insert(QStringLiteral("ZEMRA_DATA_DIR"), DataFolder());
    environment_.insert(QStringLiteral("ZEMRA_INSTANCE_KEY"), instanceKey_);
    environment_.insert(QStringLiteral("ZEMRA_AUDIO_SINK"), QStringLiteral("fakesink"));
    environment_.insert(QStringLiteral("HOME"), root_.path());
    // The gallery's web engine cannot use its sandbox as root.
    environment_.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));
}

QString ProgramRunner::ProgramPath() const {
    return qEnvironmentVariable("ZEMRA_BIN_DIR") + QStringLiteral("/zemrapaizhao");
}

// Start returns at once without waiting. The caller owns the QProcess unless a parent is given,
// standard error goes straight to the test's own, and standard output stays readable through
// readAllStandardOutput.
QProcess* ProgramRunner::Start(QObject* parent) {
    auto* process = new QProcess(parent);
    process->setProcessEnvironment(environment_);
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->start(ProgramPath(), {});
    return process;
}
