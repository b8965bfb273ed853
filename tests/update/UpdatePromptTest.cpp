// SPDX-License-Identifier: GPL-3.0-or-later
#include <QImage>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

#include "ModuleTestSupport.h"
#include "resources/TemplateUpdatePrompt.h"
#include "support/FakeServices.h"
#include "ui/controls/MouseDriver.h"
#include "ui/controls/SkinButton.h"
#include "ui/controls/SkinStatic.h"
#include "update/UpdatePromptDlg.h"

namespace {

using namespace UpdatePromptIds;

// Copies at most Units - 1 UTF-16 units into the array, cutting longer text. For example, a
// 10-unit field takes at most 9 units. The last unit is never written, so it stays the zero the
// caller's value-initialised record put there.
template <std::size_t Units>
void Fill(ZmrChar (&field)[Units], const QString& text) {
    const std::u16string units = text.toStdU16String();
    std::copy_n(units.begin(), std::min(units.size(), Units - 1), field);
}

// Builds an available-update record the way the prompt receives it. Every field not set here stays
// zero from info{}.
ZmrUpdateInfo Offer(const QString& version, const QString& improvements,
                    const QString& details = QString()) {
    ZmrUpdateInfo info{};
    info.size = ZMR_UPDATE_INFO_SIZE;
    info.status = ZMR_UPDATE_AVAILABLE;
    Fill(info.version, version);
    Fill(info.improvements, improvements);
    Fill(info.detailsUrl, details);
    return info;
}

// Pixels darker than the background, as text leaves them.
int DarkPixels(const QImage& image, const QRect& area) {
    int dark = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            // Gray values below 0x90 count as dark. The loops include bottom and right, since
            // QRect gives the last row and column there.
            dark += qGray(image.pixel(x, y)) < 0x90 ? 1 : 0;
        }
    }
    return dark;
}

class UpdatePromptTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { ASSERT_TRUE(LoadBuiltSkin()); }

    // The prompt on screen; it ends (with the id of its ending) when a button is used.
    std::unique_ptr<CUpdatePromptDlg> Show(const ZmrUpdateInfo& info) {
        auto prompt = std::make_unique<CUpdatePromptDlg>(info, fake_.services);
        // -1 is not the id of any ending, so a result that is still -1 means no button has ended
        // the prompt.
        prompt->setResult(-1);
        prompt->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(prompt.get()));
        return prompt;
    }

    FakeServices fake_;
};

TEST_F(UpdatePromptTest, ShowsTheOfferedVersionAndEachImprovementOnALineOfItsOwn) {
    // The items are separated by the two characters backslash and n. The list turns each separator
    // into a line break, so these four items give four lines.
    auto prompt = Show(Offer(u"1.2.0.0"_qs, u"新增十个场景\\n启动更快\\n修正 a\\nb"_qs));
    EXPECT_EQ(prompt->windowTitle(), u"升级提示"_qs);
    const QString sentence = u"Zemra拍照检测到有最新版本1.2.0.0, 您是否要升级到最新版本?"_qs;
    EXPECT_EQ(prompt->control<SkinStatic>(kSentence)->text(), sentence);
    // The sentence control holds the text but is hidden.
    EXPECT_FALSE(prompt->control(kSentence)->isVisible());

    auto* list = prompt->control<QPlainTextEdit>(kImprovements);
    EXPECT_TRUE(list->isReadOnly());
    EXPECT_EQ(list->toPlainText(), u"新增十个场景\n启动更快\n修正 a\nb"_qs);
    EXPECT_EQ(list->document()->blockCount(), 4);
    EXPECT_EQ(list->palette().color(QPalette::Text), QColor(0x4D, 0x4D, 0x4D));
    EXPECT_EQ(prompt->control<SkinStatic>(kImprovementsCaption)->text(), u"功能改进列表"_qs);
    EXPECT_EQ(prompt->control<SkinButton>(kUpgradeButton)->text(), u"立即升级(&U)"_qs);
    EXPECT_EQ(prompt->control<SkinButton>(kDetailsButton)->text(), u"详细信息(&I)"_qs);
    EXPECT_EQ(prompt->control<SkinButton>(kLaterButton)->text(), u"暂不升级(&C)"_qs);

    // The sentence is drawn over the window's background where the hidden text would be.
    const QImage drawn = prompt->grab().toImage();
    // More than 200 dark pixels in kSentenceRect shows text was painted there.
    EXPECT_GT(DarkPixels(drawn, CUpdatePromptDlg::kSentenceRect), 200);
    // An offer with no version paints fewer dark pixels in the same place.
    const QImage empty = Show(Offer(QString(), QString()))->grab().toImage();
    EXPECT_LT(DarkPixels(empty, CUpdatePromptDlg::kSentenceRect),
              DarkPixels(drawn, CUpdatePromptDlg::kSentenceRect))
        << "the version is part of what is drawn";
}

TEST_F(UpdatePromptTest, EndsWithTheButtonUsedAndTheCloseBoxCountsAsNotNow) {
    const struct {
        const char* name;
        int control;
        int ending;
    } cases[] = {
        {"upgrade now", kUpgradeButton, kUpgradeButton},
        {"not now", kLaterButton, kLaterButton},
        {"close box", SkinDialog::kCloseButtonId, kLaterButton},
        {"Escape", 0, kLaterButton},
    };
    for (const auto& each : cases) {
        auto prompt = Show(Offer(u"2.0"_qs, QString()));
        // Control 0 marks the Escape case.
        if (each.control == 0) {
            QTest::keyClick(prompt.get(), Qt::Key_Escape);
        } else {
            QWidget* control = prompt->control(each.control);
            ASSERT_NE(control, nullptr) << each.name;
            mouse::Click(control, control->rect().center());
        }
        // The prompt's result is the id of the button that ended it.
        EXPECT_EQ(prompt->result(), each.ending) << each.name;
        EXPECT_FALSE(prompt->isVisible()) << each.name;
    }
    EXPECT_TRUE(fake_.shell->opened.isEmpty());
}

TEST_F(UpdatePromptTest, DetailsOpensTheDetailsPageWhenItIsOnTheWeb) {
    // Each address is tried on its own prompt. Clicking Details never closes the prompt, and only
    // the https address is ever opened.
    for (const QString& page : {u"https://example.org/1.2.html"_qs, u"file:///etc/passwd"_qs,
                                u"/usr/bin/evil"_qs, QString()}) {
        auto prompt = Show(Offer(u"2.0"_qs, QString(), page));
        QWidget* details = prompt->control(kDetailsButton);
        mouse::Click(details, details->rect().center());
        EXPECT_TRUE(prompt->isVisible()) << qPrintable(page);
    }
    EXPECT_EQ(fake_.shell->opened, QStringList{u"https://example.org/1.2.html"_qs});
}

}  // namespace
