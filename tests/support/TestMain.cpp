// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

#include <unistd.h>

// Every test program runs widgets offscreen, with HOME (and so the documents folder) in a fresh
// temporary folder and sounds on a silent sink, unless the environment already says otherwise.
// ZEMRA_BIN_DIR and ZEMRA_SOURCE_DIR tell tests where the built program and the fixtures are.
// ZEMRA_TEST_SCREEN=WxH gives the offscreen platform a single screen of that size.
namespace {

// The offscreen platform's argument for a screen of the size named by ZEMRA_TEST_SCREEN, its
// configuration written into folder; empty when the variable is unset or malformed.
QString OffscreenWithScreen(const QString& folder) {
    static const QRegularExpression kSize(QStringLiteral("^(\\d+)x(\\d+)$"));
    const QRegularExpressionMatch size = kSize.match(qEnvironmentVariable("ZEMRA_TEST_SCREEN"));
    if (!size.hasMatch()) {
        return QString();
    }
    const QString path = folder + QStringLiteral("/offscreen-screen.json");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return QString();
    }
    file.write(
        QStringLiteral("{\"screens\": [{\"name\": \"Test\", \"x\": 0, \"y\": 0, \"width\": %1, "
                       "\"height\": %2, \"logicalDpiX\": 96, \"logicalDpiY\": 96, "
                       "\"dpr\": 1}]}")
            .arg(size.captured(1), size.captured(2))
            .toUtf8());
    return QStringLiteral("offscreen:configfile=") + path;
}

}  // namespace

int main(int argc, char* argv[]) {
    setenv("ZEMRA_AUDIO_SINK", "fakesink", 0);
    // The web engine's sandbox does not run as root (tests here do).
    if (geteuid() == 0) {
        setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 0);
    }
    setenv("ZEMRA_BIN_DIR", ZEMRA_TEST_BIN_DIR, 0);
    setenv("ZEMRA_SOURCE_DIR", ZEMRA_TEST_SOURCE_DIR, 0);
    QTemporaryDir home;
    if (home.isValid()) {
        setenv("HOME", home.path().toLocal8Bit().constData(), 1);
        setenv("XDG_CONFIG_HOME", (home.path() + "/.config").toLocal8Bit().constData(), 1);
        setenv("XDG_RUNTIME_DIR", home.path().toLocal8Bit().constData(), 1);
        const QString platform = OffscreenWithScreen(home.path());
        if (!platform.isEmpty()) {
            setenv("QT_QPA_PLATFORM", platform.toLocal8Bit().constData(), 0);
        }
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
