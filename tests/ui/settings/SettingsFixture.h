// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "support/FakeServices.h"
#include "ui/settings/SettingsContext.h"

class CSettingsDlg;
class GstVideoDevices;

// The main window's side of the settings dialog: the messages posted to it.
class MessageRecorder : public QObject {
  public:
    QList<int> messages;

  protected:
    bool event(QEvent* event) override;
};

// Each test gets a data folder and documents folder of its own, a settings store loaded from
// there (no config.ini unless the test writes one first), the real camera list with the test
// camera "test:1" and a second one, "test:2", and doubles for the dialogs and the shell.
class SettingsDialogTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // Writes config.ini, then loads the store from it.
    void LoadConfig(const QByteArray& contents);
    // Opens the dialog (not modal) and waits until it is on the screen.
    std::unique_ptr<CSettingsDlg> Open();
    // Whether the messages posted to the main window so far are exactly these.
    // (A vector: comparing two empty QLists trips the undefined-behaviour checker in Qt 6.4.)
    std::vector<int> Posted();
    QString ConfigText() const;
    // A new folder under the temporary root, ending in "/".
    QString MakeFolder(const QString& name) const;

    QTemporaryDir root_;
    QString dataDir_;
    FakeServices fake_;
    GstVideoDevices* devices_ = nullptr;
    MessageRecorder mainWindow_;
    bool cameraRuns_ = true;
    SettingsContext context_{fake_.services, &mainWindow_, [this] { return cameraRuns_; }};
};
