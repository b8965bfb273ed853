// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "support/BuiltSkin.h"
#include "support/FakeServices.h"
#include "support/WaitFor.h"

class CVorelDlg;
class GstVideoDevices;

// A picture of the camera's frame size: transparent, with an opaque square of `colour` in the
// top-left corner, as scenes are made.
QImage MakeScene(QRgb colour);

// Each test gets a data folder of its own (with an empty scene folder), a fresh settings store,
// the test camera alone, and the real device list over it.
class MainWindowTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    QString SceneFolder() const { return dataDir_ + QStringLiteral("bianKuang/"); }
    // Opens the main window and waits until it is on the screen; beforeShow sees the window
    // before its start-up runs.
    std::unique_ptr<CVorelDlg> Open(const std::function<void(CVorelDlg&)>& beforeShow = {});
    // Waits until the camera's start has finished and the preview shows processed frames.
    static bool WaitForFrames(CVorelDlg& window);
    // The newest processed frame once a frame newer than now has arrived.
    static QImage NextFrame(CVorelDlg& window);

    QTemporaryDir root_;
    QString dataDir_;
    FakeServices fake_;
    GstVideoDevices* devices_ = nullptr;
};
