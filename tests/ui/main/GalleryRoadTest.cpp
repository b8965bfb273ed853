// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListWidget>
#include <QTest>
#include <QTimer>
#include <QWebEngineView>

#include <cstdlib>

#include "MainWindowFixture.h"
#include "base/Settings.h"
#include "online/SceneDownloadDialog.h"
#include "online/VorelHtmlView.h"
#include "resources/TemplateMainWindow.h"
#include "support/LoopbackServer.h"
#include "support/PageScript.h"
#include "ui/controls/SkinButton.h"
#include "ui/main/LocalSceneList.h"
#include "ui/main/VorelDlg.h"

namespace {

using namespace MainWindowIds;

// The gallery site of the build, served on loopback, configured in config.ini; the main window
// with the test camera shows it in the online tab.
class GalleryRoadTest : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        site_.ServeFolder(qEnvironmentVariable("ZEMRA_BIN_DIR") + u"/../gallery-site"_qs);
        QFile config(dataDir_ + u"config.ini"_qs);
        ASSERT_TRUE(config.open(QIODevice::WriteOnly));
        config.write("[Online]\ngallery=" + site_.Url(u"/index.html"_qs).toUtf8() + "\n");
        config.close();
        LoadSettings();
    }

    // Where the scene card of the file shows in the browser, once the gallery has drawn it.
    QPoint CardCentre(QWebEnginePage& page, const QString& file) {
        const QString find =
            u"Array.from(document.querySelectorAll('.scene')).find(a => a.href.endsWith('%1'))"_qs
                .arg(QString::fromUtf8(QUrl::toPercentEncoding(file, "/")));
        EXPECT_TRUE(
            WaitForPage(page, find + u" && "_qs + find + u".querySelector('img').complete"_qs));
        const QJsonObject box =
            QJsonDocument::fromJson(
                RunPageScript(page, u"JSON.stringify(%1.getBoundingClientRect())"_qs.arg(find))
                    .value_or(QVariant())
                    .toString()
                    .toUtf8())
                .object();
        return QPoint(int(box[u"x"_qs].toDouble() + box[u"width"_qs].toDouble() / 2),
                      int(box[u"y"_qs].toDouble() + box[u"height"_qs].toDouble() / 2));
    }

    // Moves the mouse onto the card, once the page has drawn it, and clicks.
    void ClickCard(QWebEnginePage& page, QWidget* surface, const QString& file) {
        const QPoint at = CardCentre(page, file);
        RunPageScript(page,
                      u"window.drawn = false; requestAnimationFrame(() => "
                      "requestAnimationFrame(() => { window.drawn = true; }))"_qs);
        ASSERT_TRUE(WaitForPage(page, u"window.drawn"_qs));
        QTest::mouseMove(surface, at);
        QTest::mouseClick(surface, Qt::LeftButton, {}, at);
    }

    int SceneRequests(const std::string& name) {
        int count = 0;
        for (const LoopbackServer::Seen& seen : site_.Requests()) {
            count += seen.target == "/scenes/" + name ? 1 : 0;
        }
        return count;
    }

    LoopbackServer site_;
};

TEST_F(GalleryRoadTest, AClickDownloadsTheSceneWithTheDialogAndLaysItOnTheLivePicture) {
    ASSERT_TRUE(MakeScene(qRgb(0, 0, 255)).save(SceneFolder() + u"mine.png"_qs));
    auto window = Open();
    ASSERT_TRUE(WaitForFrames(*window));
    CVorelHtmlView* gallery = window->HtmlView();
    ASSERT_TRUE(window->control<SkinButton>(kOnlineTab)->GetCheck());
    // The browser comes up after the first frame.
    ASSERT_TRUE(WaitFor([&] { return gallery->IsStarted(); }, 10000));
    auto* browser = qobject_cast<QWebEngineView*>(gallery->Browser());
    ASSERT_NE(browser, nullptr) << qPrintable(gallery->FailureReason());
    QWebEnginePage& page = *browser->page();
    ASSERT_TRUE(WaitForPage(
        page,
        u"document.querySelectorAll('.scene img').length === 6 && "
        "Array.from(document.images).every(i => i.complete && i.naturalWidth === 160)"_qs,
        30000));

    // The person watches for the download dialog.
    int dialogsSeen = 0;
    QPointer<QWidget> lastDialog;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<SceneDownloadDialog*>(QApplication::activeModalWidget());
        if (dialog != nullptr && dialog != lastDialog) {
            ++dialogsSeen;
            lastDialog = dialog;
            EXPECT_EQ(dialog->windowTitle(), u"下载场景"_qs);
        }
    });
    watch.start(2);

    const QString file = u"彩虹边框.png"_qs;
    QWidget* surface = gallery->Browser()->focusProxy();
    ClickCard(page, surface, file);
    ASSERT_TRUE(WaitFor([&] { return QFile::exists(SceneFolder() + file); }, 20000));
    // The rainbow's outer band lies over the live picture.
    ASSERT_TRUE(WaitFor(
        [&] {
            const QImage frame = NextFrame(*window);
            return frame.pixel(1, 240) == qRgb(236, 72, 86) &&
                   frame.pixel(638, 240) == qRgb(236, 72, 86);
        },
        10000));
    EXPECT_EQ(dialogsSeen, 1);
    EXPECT_EQ(SceneRequests("%E5%BD%A9%E8%99%B9%E8%BE%B9%E6%A1%86.png"), 1);
    // The local list holds the scene that was there and the new one.
    window->OnCommand(kLocalTab);
    EXPECT_EQ(window->LocalScenes().Count(), 2);
    window->OnCommand(kOnlineTab);

    // Another scene, then the first again: that one is on disk now and needs no dialog.
    ClickCard(page, surface, u"film.png"_qs);
    ASSERT_TRUE(WaitFor([&] { return QFile::exists(SceneFolder() + u"film.png"_qs); }, 20000));
    ASSERT_TRUE(WaitFor([&] { return NextFrame(*window).pixel(1, 240) != qRgb(236, 72, 86); }));
    EXPECT_EQ(dialogsSeen, 2);
    ClickCard(page, surface, file);
    ASSERT_TRUE(
        WaitFor([&] { return NextFrame(*window).pixel(1, 240) == qRgb(236, 72, 86); }, 10000));
    EXPECT_EQ(dialogsSeen, 2);
    EXPECT_EQ(SceneRequests("%E5%BD%A9%E8%99%B9%E8%BE%B9%E6%A1%86.png"), 1);
    EXPECT_EQ(window->LocalScenes().Count(), 3);
    EXPECT_TRUE(fake_.dialogs->messageBoxes.isEmpty());
}

}  // namespace
