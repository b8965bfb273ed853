// SPDX-License-Identifier: GPL-3.0-or-later
#include <QImage>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "platform/MessageEvent.h"
#include "resources/TemplateNoCamera.h"
#include "skin/SkinManager.h"
#include "support/BuiltSkin.h"
#include "support/FakeServices.h"
#include "ui/controls/FixtureSkin.h"
#include "ui/controls/MouseDriver.h"
#include "ui/controls/SkinStatic.h"
#include "ui/settings/NoCameraPanel.h"

namespace {

using namespace NoCameraIds;

// The main window's side: the commands its children post to it.
class CommandReceiver : public QWidget {
  public:
    // Tests the no-camera panel inside a bare window that records the commands posted to it: where
    // its two links sit, their skin and whether their text fits, the picture the panel paints, and
    // what each link does when clicked. CommandReceiver stands in for the main window and keeps
    // the wParam of each WM_COMMAND_POSTED event, so a test sees a command only once the event
    // loop has delivered it. The fixture loads the built skin once per suite. Each test then
    // builds the panel over the whole 640×480 window with fake services and waits for the window
    // to be exposed, so layout and painting are settled before any check.
    QList<quintptr> commands;

  protected:
    // Only WM_COMMAND_POSTED is consumed; every other event goes on to QWidget, so the window
    // still shows, resizes and paints normally.
    bool event(QEvent* event) override {
        if (event->type() == QEvent::Type(WM_COMMAND_POSTED)) {
            commands << static_cast<MessageEvent*>(event)->wParam();
            return true;
        }
        return QWidget::event(event);
    }
};

class NoCameraPanelTest : public ::testing::Test {
  protected:
    // The panel's links and picture come from the skin, so it is loaded once before any panel is
    // built.
    static void SetUpTestSuite() { ASSERT_TRUE(LoadBuiltSkin()); }

    void SetUp() override {
        window_.resize(640, 480);
        // The window is the panel's parent, so the panel's posts reach CommandReceiver. panel_ is
        // declared after window_, so it is destroyed first, while its parent still exists.
        panel_ = std::make_unique<CNoCameraPanel>(fake_.services, &window_);
        panel_->setGeometry(0, 0, 640, 480);
        window_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
    }

    // Looks up a link by its template id as a SkinStatic; the first test checks both lookups for
    // null before the others rely on them.
    SkinStatic* Link(int id) { return panel_->control<SkinStatic>(id); }

    CommandReceiver window_;
    FakeServices fake_;
    std::unique_ptr<CNoCameraPanel> panel_;
};

TEST_F(NoCameraPanelTest, LinksStandWhereThePictureLeavesRoomKeepingTheirSizes) {
    ASSERT_NE(Link(kDriverHelpLink), nullptr);
    ASSERT_NE(Link(kSettingsLink), nullptr);
    // These are exact pixel rectangles inside the 640×480 panel; each link keeps its own width
    // instead of sharing one.
    EXPECT_EQ(Link(kDriverHelpLink)->geometry(), QRect(414, 252, 174, 18));
    EXPECT_EQ(Link(kSettingsLink)->geometry(), QRect(410, 308, 30, 18));
    EXPECT_EQ(Link(kDriverHelpLink)->text(), u"点此查看如何安装驱动程序"_qs);
    EXPECT_EQ(Link(kSettingsLink)->text(), u"设置"_qs);
    for (int id : {kDriverHelpLink, kSettingsLink}) {
        EXPECT_TRUE(Link(id)->IsSkinned()) << id;
        EXPECT_EQ(Link(id)->StyleId(), 100041u);
        EXPECT_EQ(Link(id)->cursor().shape(), Qt::PointingHandCursor);
        // The whole text fits its link.
        const QFontMetrics metrics(Link(id)->Look().font.value_or(Link(id)->font()));
        EXPECT_LE(metrics.horizontalAdvance(Link(id)->text()), Link(id)->width()) << id;
    }
}

TEST_F(NoCameraPanelTest, DrawsItsPictureAtTheTopLeft) {
    const QImage* picture = SkinManager::Instance().ImageOf(CNoCameraPanel::kPictureId);
    ASSERT_NE(picture, nullptr);
    // The picture is the panel's full size, so every point sampled below lies inside it.
    ASSERT_EQ(picture->size(), QSize(640, 480));
    QImage shot(panel_->size(), QImage::Format_RGB32);
    QPainter painter(&shot);
    panel_->render(&painter);
    painter.end();
    // The shot is also saved beside the build for people to look at; no check depends on the save.
    const char* bin = std::getenv("ZEMRA_BIN_DIR");
    shot.save(QString::fromLocal8Bit(bin) + u"/../tests/no-camera-panel.png"_qs);
    // The corners, the middle and a lower point all lie outside both link rectangles, so each
    // pixel there must equal the picture's own.
    for (const QPoint p : {QPoint(0, 0), QPoint(205, 222), QPoint(639, 479), QPoint(500, 400)}) {
        EXPECT_PIXEL(shot, p.x(), p.y(), picture->pixel(p));
    }
    // The links are drawn over it.
    const QRect driverHelp = Link(kDriverHelpLink)->geometry();
    // More than 100 pixels near the link colour inside the driver-help link's rectangle show that
    // its text was painted over the picture.
    EXPECT_GT(fixture::CountNear(shot, driverHelp, qRgb(30, 124, 200), 40), 100);
}

TEST_F(NoCameraPanelTest, DriverLinkOpensTheHelpPageAndSettingsLinkPostsTheCommand) {
    // The driver link opens its page through the fake shell and posts nothing to the window.
    mouse::Click(Link(kDriverHelpLink), QPoint(20, 9));
    EXPECT_EQ(fake_.shell->opened,
              QStringList{u"https://bbs.zemrapaizhao.com/thread-29286-1-1.html"_qs});
    EXPECT_TRUE(window_.commands.isEmpty());

    mouse::Click(Link(kSettingsLink), QPoint(10, 9));
    // The settings link posts its command rather than sending it, so the event loop has to run
    // before the receiver can record 1044.
    QCoreApplication::processEvents();
    EXPECT_EQ(window_.commands, QList<quintptr>{1044});
    EXPECT_EQ(fake_.shell->opened.size(), 1);

    // Posted: the main window takes it up from its queue, after the click has been handled.
    emit Link(kSettingsLink)->clicked();
    // Still one: the second command is waiting in the queue until events are processed.
    EXPECT_EQ(window_.commands.size(), 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(window_.commands, (QList<quintptr>{1044, 1044}));
}

}  // namespace
