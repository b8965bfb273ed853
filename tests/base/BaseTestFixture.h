// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

#include "base/Folders.h"
#include "base/Settings.h"

// Each test gets its own data folder and documents folder, and a settings store as before start.
class BaseTest : public ::testing::Test {
  protected:
    // Points ZEMRA_DATA_DIR and HOME into the temporary folder, then clears the cached folders and
    // settings so that later lookups use them. The data folder itself is not created here.
    void SetUp() override {
        ASSERT_TRUE(root_.isValid());
        dataDir_ = root_.path() + QStringLiteral("/Data/");
        setenv("ZEMRA_DATA_DIR", dataDir_.toLocal8Bit().constData(), 1);
        setenv("HOME", root_.path().toLocal8Bit().constData(), 1);
        ResetFolderCaches();
        ResetSettings();
    }
    void TearDown() override {
        unsetenv("ZEMRA_DATA_DIR");
        ResetFolderCaches();
        ResetSettings();
    }

    QString ConfigPath() const { return dataDir_ + QStringLiteral("config.ini"); }

    void WriteConfig(const QByteArray& text) {
        // The data folder is created first because SetUp leaves it absent.
        QDir().mkpath(dataDir_);
        QFile file(ConfigPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    QString ReadConfig() const {
        QFile file(ConfigPath());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    QTemporaryDir root_;
    QString dataDir_;
};
