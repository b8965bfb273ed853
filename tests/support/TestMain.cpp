#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

#include <unistd.h>

// Every test program runs widgets offscreen, with HOME (and so the documents folder) in a fresh
// temporary folder and sounds on a silent sink, unless the environment already says otherwise.
// ZEMRA_BIN_DIR and ZEMRA_SOURCE_DIR tell tests where the built program and the fixtures are.
int main(int argc, char* argv[]) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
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
    }
    // As the program does, for tests of the gallery's web engine.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
