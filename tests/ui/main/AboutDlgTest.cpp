// SPDX-License-Identifier: GPL-3.0-or-later
#include <QFontMetrics>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include "MainWindowFixture.h"
#include "base/FileVersion.h"
#include "resources/TemplateAbout.h"
#include "ui/controls/SkinButton.h"
#include "ui/controls/SkinStatic.h"
#include "ui/main/AboutDlg.h"

namespace {

// Loads the skin of the build, then shows the dialog with an empty picture before checking the
// texts and layout.
TEST(AboutDlgTest, ShowsTheBuildsVersionAndTheLicenceAboveTheButton) {
    ASSERT_TRUE(LoadBuiltSkin());
    AboutDlg about(QImage{});
    about.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
    const auto* version = about.control<SkinStatic>(AboutIds::kVersion);
    const auto* licence = about.control<SkinStatic>(AboutIds::kLicence);
    const auto* ok = about.control<SkinButton>(AboutIds::kOkButton);
    ASSERT_TRUE(version && licence && ok);
    EXPECT_EQ(version->text(), u"版本 "_qs + GetFileVersionString());
    EXPECT_TRUE(licence->text().contains(u"GPL-3.0-or-later"_qs));
    // The licence's lines fit, one above the other, between the texts above and the button.
    const auto* warranty = about.control<SkinStatic>(AboutIds::kWarranty);
    ASSERT_TRUE(warranty);
    // The warranty line is the lowest text, and it must end at or above the top of the button.
    EXPECT_LE(warranty->geometry().bottom(), ok->geometry().top());
    const SkinStatic* name = about.control<SkinStatic>(AboutIds::kLicenceName);
    for (const SkinStatic* line : {licence, name, warranty}) {
        ASSERT_TRUE(line);
        // Width is measured with the font the skin sets for the line, or with the widget's own
        // font if the skin sets none.
        const QFontMetrics metrics(line->Look().font.value_or(line->font()));
        EXPECT_LE(metrics.horizontalAdvance(line->text()), line->width())
            << line->text().toStdString();
    }
    // The whole button lies inside the dialog.
    EXPECT_TRUE(about.rect().contains(ok->geometry()));
    // Saves a screenshot only when the variable names a path; it affects no check.
    if (const QByteArray shot = qgetenv("ZEMRA_ABOUT_SHOT"); !shot.isEmpty()) {
        about.grab().save(QString::fromLocal8Bit(shot));
    }
}

}  // namespace
