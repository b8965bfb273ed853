// SPDX-License-Identifier: GPL-3.0-or-later
#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include "support/FakeServices.h"
#include "update/UpdateCheck.h"
#include "update/UpdaterModule.h"

// A program of its own: a module loaded earlier in the process would be found again by name.
namespace {

TEST(UpdaterModuleLoading, MissingModuleOrOneWithoutCheckMeansNoCheckAndNoMessage) {
    // An empty folder holds no module, so Load returns null.
    QTemporaryDir empty;
    EXPECT_EQ(UpdaterModule::Load(empty.path()), nullptr);

    const QString stubFolder = QStringLiteral(ZEMRA_UPDATER_STUB_DIR);
    auto stub = UpdaterModule::Load(stubFolder);
    ASSERT_NE(stub, nullptr);
    // The stub has the state export but no check export.
    EXPECT_FALSE(stub->HasCheck());
    EXPECT_TRUE(stub->HasState());

    FakeServices fake;
    QWidget window;
    {
        // An UpdateCheck over a module without a check must neither call the state export nor show
        // a box. The check object is destroyed at the end of this block.
        UpdateCheck check(fake.services, window, stub);
        check.Start(u"1.0.0.1"_qs, QString());
        QCoreApplication::processEvents();
    }
    QLibrary library(QDir(stubFolder).filePath(UpdaterModule::kFileName));
    ASSERT_TRUE(library.load());
    // The stub exports its own counter of state calls; loading the same file again gives access to
    // it.
    const auto* stateCalls = reinterpret_cast<const int*>(library.resolve("stateCalls"));
    ASSERT_NE(stateCalls, nullptr);
    EXPECT_EQ(*stateCalls, 0);
    EXPECT_TRUE(fake.dialogs->messageBoxes.isEmpty());
}

}  // namespace
