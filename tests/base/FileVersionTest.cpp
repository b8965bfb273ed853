// SPDX-License-Identifier: GPL-3.0-or-later
#include <QRegularExpression>

#include "BaseTestFixture.h"
#include "base/FileVersion.h"

namespace {

using FileVersionTest = BaseTest;

// The build's version is four dotted numbers; asking about a file that does not exist gives an
// empty string.
TEST_F(FileVersionTest, ProgramVersionComesFromTheBuild) {
    const QString version = GetFileVersionString();
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+\\.\\d+$")).match(version).hasMatch())
        << version.toStdString();
    EXPECT_EQ(GetFileVersionString(root_.path() + QStringLiteral("/nothing.so")), QString());
}

}  // namespace
