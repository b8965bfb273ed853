// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWebEngineView>

#include <gtest/gtest.h>

#include <httplib.h>

#include <cstdlib>

#include "base/Folders.h"
#include "imaging/ApplySceneEvent.h"
#include "online/External.h"
#include "online/GalleryModule.h"
#include "online/VorelHtmlView.h"
#include "platform/MessageEvent.h"
#include "support/FakeServices.h"
#include "support/LoopbackServer.h"
#include "support/PageScript.h"
#include "support/WaitFor.h"

namespace {

// Records the scenes the scripting object hands over.
class SceneReceiver : public QWidget {
  public:
    // Each scene that arrives, in order: the path the event carries and its lParam. The first test
    // expects that lParam to be 0.
    QList<std::pair<QString, qintptr>> applied;

  protected:
    bool event(QEvent* event) override {
        // The type is compared as an int because WM_APPLY_SCENE is a custom event number, not a
        // QEvent::Type enumerator. Returning true consumes the event, so QWidget::event never sees
        // it.
        if (int(event->type()) == WM_APPLY_SCENE) {
            // The static_cast relies on every event of this type being an ApplySceneEvent.
            auto* message = static_cast<ApplySceneEvent*>(event);
            applied.append({message->path(), message->lParam()});
            return true;
        }
        return QWidget::event(event);
    }
};

// Stands for the desktop's handler of an address scheme: it counts what it is asked to open.
class SchemeHandler : public QObject {
    Q_OBJECT

  public:
    // Number of Open calls. The test expects this to stay 0, which shows that nothing was handed
    // to the desktop.
    int opened = 0;

  public slots:
    // A slot, so that QDesktopServices::setUrlHandler can invoke it by the name "Open".
    void Open(const QUrl&) { ++opened; }
};

// A page as a gallery might write it: it calls window.external while it is still being parsed.
const char* kEarlyPage = R"(<!DOCTYPE html><html><head><meta charset="utf-8"><title>g</title>
<script>
  window.early = [window.external.ShowDialog("a", "b"), window.external.ShowDialog2("a", "b", 1, 2),
                  window.external.InstallFrame("a", "b"),
                  window.external.InstallMark(location.origin + "/s/early.png", "x")];
</script></head><body style="height:600px"><p id="p">gallery</p></body></html>)";

// Each test gets a fresh temporary data folder holding two scene files, a loopback server, and a
// view whose scripting object delivers scenes to receiver_.
class GalleryViewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(root_.isValid());
        // The data folder is pointed at the temporary root. ResetFolderCaches is called after the
        // variable is set, and again after it is removed in TearDown, so folder paths from one
        // test do not carry into the next.
        setenv("ZEMRA_DATA_DIR", (root_.path() + u"/Data/"_qs).toLocal8Bit().constData(), 1);
        ResetFolderCaches();
        // Both scene names that the page passes to InstallMark exist in the scene folder. Only
        // their presence matters, not their content.
        for (const char* name : {"early.png", "late.png"}) {
            QFile scene(GetSceneFolder() + QString::fromLatin1(name));
            ASSERT_TRUE(scene.open(QIODevice::WriteOnly));
            scene.write("scene");
        }
        // Every GET is answered with kEarlyPage, whatever its path.
        server_.OnGet([](const httplib::Request&, httplib::Response& response) {
            response.set_content(kEarlyPage, "text/html; charset=utf-8");
        });
        view_.resize(224, 400);
        // Scenes go to receiver_, where the tests read them back. The camera query is made to
        // answer true.
        view_.External().SetMainWindow(&receiver_);
        view_.External().SetCameraQuery([] { return true; });
    }

    void TearDown() override {
        unsetenv("ZEMRA_DATA_DIR");
        ResetFolderCaches();
    }

    // Shows the view on the address and waits until the page has loaded.
    void Open(const QString& address) {
        // The address is set before the view is shown and started. If the view has no page, the
        // assertion prints the view's failure reason.
        view_.Navigate(address);
        view_.show();
        view_.Start();
        ASSERT_TRUE(view_.IsStarted());
        ASSERT_NE(Page(), nullptr) << qPrintable(view_.FailureReason());
        bool loaded = false;
        // The connection is tied to this local object, so it is dropped when Open returns. The
        // lambda captures the local `loaded` and therefore must not run after Open ends.
        QObject listening;
        QObject::connect(Page(), &QWebEnginePage::loadFinished, &listening,
                         [&](bool) { loaded = true; });
        ASSERT_TRUE(WaitFor([&] { return loaded; }, 20000));
        // loadFinished alone is not treated as enough. The test also waits until the document
        // itself reports complete.
        ASSERT_TRUE(WaitForPage(*Page(), u"document.readyState === 'complete'"_qs));
    }

    QVariant Run(const QString& script) {
        // Gives an invalid QVariant when RunPageScript yields nothing. On that value, toString is
        // empty, toInt is 0 and toBool is false.
        return RunPageScript(*Page(), script).value_or(QVariant());
    }

    QWebEnginePage* Page() const {
        // Browser() can be null, as the module test shows, or not a QWebEngineView; in both cases
        // there is no page.
        auto* browser = qobject_cast<QWebEngineView*>(view_.Browser());
        return browser != nullptr ? browser->page() : nullptr;
    }

    // Members are built in declaration order. view_ comes last because its initializer uses
    // fake_.services, and it is destroyed first.
    QTemporaryDir root_;
    LoopbackServer server_;
    FakeServices fake_;
    SceneReceiver receiver_;
    // The second argument is the folder the view is started from. The module test passes an empty
    // temporary folder there, and the view then ends up with no browser.
    CVorelHtmlView view_{fake_.services, QCoreApplication::applicationDirPath()};
};

// kEarlyPage calls four scripting methods while it is still being parsed. Each gets 0 at once, yet
// the early InstallMark is still applied later, with lParam 0.
TEST_F(GalleryViewTest, AnUnchangedPageReachesTheScriptingObjectFromItsFirstScript) {
    Open(server_.Url(u"/index.html"_qs));
    // Every method answered 0 at once, before the channel was up.
    EXPECT_EQ(Run(u"JSON.stringify(window.early)"_qs).toString(), u"[0,0,0,0]"_qs);
    // The early scene arrives asynchronously, so the test waits for it instead of checking at
    // once.
    ASSERT_TRUE(WaitFor([&] { return receiver_.applied.size() == 1; }, 10000));
    EXPECT_EQ(receiver_.applied[0].first, GetSceneFolder() + u"early.png"_qs);
    EXPECT_EQ(receiver_.applied[0].second, 0);

    // Missing arguments (undefined, null) do nothing; the page learns nothing either way.
    EXPECT_EQ(Run(u"window.external.InstallMark(location.origin + '/s/late.png')"_qs).toInt(), 0);
    Run(u"window.external.InstallMark(null, 'x')"_qs);
    // The page can neither replace the object nor delete the one behind it.
    Run(u"try { window.external = {}; } catch (e) {}"
        "new QWebChannel(qt.webChannelTransport, c => c.objects.external.deleteLater());"_qs);
    Run(u"window.external.InstallMark(location.origin + '/s/late.png', 'x')"_qs);
    ASSERT_TRUE(WaitFor([&] { return receiver_.applied.size() == 2; }, 10000));
    EXPECT_EQ(receiver_.applied[1].first, GetSceneFolder() + u"late.png"_qs);
    // None of these calls opened a message box, including the two dialog methods called by the
    // early page.
    EXPECT_TRUE(fake_.dialogs->messageBoxes.isEmpty());
}

// Exactly two boxes are expected: the plain alert and the confirm without ActiveX. The ActiveX
// confirm answers false without showing anything, and page errors produce no box.
TEST_F(GalleryViewTest, AlertsShowUnlessTheySpeakOfActiveXAndScriptErrorsShowNothing) {
    Open(server_.Url(u"/index.html"_qs));
    Run(u"alert('hi')"_qs);
    Run(u"alert('This page needs an ActiveX control')"_qs);
    EXPECT_EQ(Run(u"confirm('Allow the ActiveX control?')"_qs).toBool(), false);
    // The fake answers the next box with IDOK, which the confirm turns into true.
    fake_.dialogs->messageAnswers = {IDOK};
    EXPECT_EQ(Run(u"confirm('继续？')"_qs).toBool(), true);
    // The first script makes a thrown error and a timer-driven error. The extra Run afterwards is
    // a round trip that lets the 0 ms timer fire before the boxes are counted.
    Run(u"setTimeout(function () { undefinedFunction(); }, 0); throw new Error('x');"_qs);
    Run(u"1"_qs);
    ASSERT_EQ(fake_.dialogs->messageBoxes.size(), 2);
    EXPECT_EQ(fake_.dialogs->messageBoxes[0].text, u"hi"_qs);
    // The alert box carries the view's own caption.
    EXPECT_EQ(fake_.dialogs->messageBoxes[0].caption, CVorelHtmlView::kMessageCaption);
    EXPECT_EQ(fake_.dialogs->messageBoxes[1].text, u"继续？"_qs);
}

TEST_F(GalleryViewTest, RightClickShowsNoMenu) {
    Open(server_.Url(u"/index.html"_qs));
    // Input goes to the focus proxy, the widget that receives the web view's mouse and key events.
    QWidget* surface = view_.Browser()->focusProxy();
    ASSERT_NE(surface, nullptr);
    bool menuShown = false;
    // Every 5 ms the timer checks for an active popup. Any popup it finds is recorded and closed.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            menuShown = true;
            popup->close();
        }
    });
    poll.start(5);
    // Both ways of asking for a context menu are tried: a right click and a keyboard menu event at
    // the same point.
    QTest::mouseClick(surface, Qt::RightButton, {}, QPoint(30, 20));
    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(30, 20),
                              surface->mapToGlobal(QPoint(30, 20)));
    QApplication::sendEvent(surface, &menuKey);
    // The wait is expected to run out after 1.5 s, so its result is ignored.
    WaitFor([&] { return menuShown; }, 1500);
    EXPECT_FALSE(menuShown);
}

TEST_F(GalleryViewTest, ThePageCannotOpenWindowsOrGoToLocalFiles) {
    Open(server_.Url(u"/index.html"_qs));
    const QUrl gallery = Page()->url();
    // A null return from window.open means no window was created.
    EXPECT_EQ(Run(u"window.open('http://127.0.0.1:1/') === null"_qs).toBool(), true);
    // Addresses the engine does not show itself go to the desktop unless the page refuses them.
    SchemeHandler desktop;
    // Addresses with the probe scheme are routed to desktop.Open, so any that reach the desktop
    // raise desktop.opened.
    QDesktopServices::setUrlHandler(u"zemra-probe"_qs, &desktop, "Open");
    for (const char* address :
         {"file:///etc/hostname", "data:text/html,<p>x</p>", "zemra-probe:open"}) {
        Run(u"location.href = '%1'"_qs.arg(QLatin1String(address)));
        // A fixed half-second pause, since the condition is never true. It gives any navigation
        // time to happen before the URL is checked.
        WaitFor([] { return false; }, 500);
        EXPECT_EQ(Page()->url(), gallery) << address;
    }
    // A link the person clicks.
    Run(u"document.body.insertAdjacentHTML('afterbegin', '<a href=\"zemra-probe:x\" "
        "style=\"display:block;height:50px\">link</a>')"_qs);
    // Two nested animation frames make sure the link has been laid out and drawn before it is
    // clicked.
    RunPageScript(*Page(),
                  u"window.drawn = false; requestAnimationFrame(() => "
                  "requestAnimationFrame(() => { window.drawn = true; }))"_qs);
    ASSERT_TRUE(WaitForPage(*Page(), u"window.drawn"_qs));
    QTest::mouseMove(view_.Browser()->focusProxy(), QPoint(20, 20));
    QTest::mouseClick(view_.Browser()->focusProxy(), Qt::LeftButton, {}, QPoint(20, 20));
    WaitFor([&] { return desktop.opened > 0; }, 1500);
    // The handler is removed before `desktop` goes out of scope.
    QDesktopServices::unsetUrlHandler(u"zemra-probe"_qs);
    EXPECT_EQ(desktop.opened, 0);
    // The text is unchanged, which shows the gallery page was never replaced.
    EXPECT_EQ(Run(u"document.getElementById('p').textContent"_qs).toString(), u"gallery"_qs);
}

TEST_F(GalleryViewTest, WithoutAGalleryTheBundledPageSaysSoAndNothingIsFetched) {
    // An empty address, a file address and unparsable text all make Address() report the bundled
    // kNoGalleryPage.
    for (const QString& address : {QString(), u"file:///etc/hostname"_qs, u"not an address"_qs}) {
        view_.Navigate(address);
        EXPECT_EQ(view_.Address(), CVorelHtmlView::kNoGalleryPage) << qPrintable(address);
    }
    Open(QString());
    EXPECT_EQ(Page()->url(), CVorelHtmlView::kNoGalleryPage);
    // The bundled page's image must have finished loading, and a positive naturalWidth shows it
    // decoded.
    ASSERT_TRUE(WaitForPage(*Page(), u"document.images[0].complete"_qs));
    EXPECT_TRUE(Run(u"document.body.innerText"_qs).toString().contains(u"尚未设置在线素材库"_qs));
    EXPECT_TRUE(Run(u"document.body.innerText"_qs).toString().contains(u"gallery="_qs));
    EXPECT_GT(Run(u"document.images[0].naturalWidth"_qs).toInt(), 0);
    // The server saw no request at all while the bundled page was shown.
    EXPECT_TRUE(server_.Requests().empty());
}

TEST_F(GalleryViewTest, AGalleryThatCannotBeReachedGetsThePageThatOffersToTryAgain) {
    // A port nothing listens on any more.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const QString address = u"http://127.0.0.1:%1/index.html"_qs.arg(closed.serverPort());
    closed.close();
    view_.Navigate(address);
    view_.show();
    view_.Start();
    // Only the path is compared with kUnreachablePage, so the rest of the URL may differ.
    ASSERT_TRUE(WaitFor(
        [&] { return Page()->url().path() == CVorelHtmlView::kUnreachablePage.path(); }, 20000));
    ASSERT_TRUE(WaitForPage(*Page(), u"document.readyState === 'complete'"_qs));
    // The failed address is both shown on the page and used as the target of the retry link.
    EXPECT_EQ(Run(u"document.getElementById('address').textContent"_qs).toString(), address);
    EXPECT_EQ(Run(u"document.getElementById('retry').href"_qs).toString(), address);
}

// The view starts from an empty folder. Before Start, its grab is pure white. After Start, it
// reports started but has no browser, its failure reason names the module file, and the area draws
// something.
TEST(GalleryModuleTest, WithoutTheModuleTheAreaSaysTheGalleryCannotBeShown) {
    FakeServices fake;
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    CVorelHtmlView view(fake.services, empty.path());
    view.resize(224, 400);
    // Counts the pixels of a grab of the view that are not pure white.
    const auto inkOf = [&] {
        const QImage shot = view.grab().toImage();
        int ink = 0;
        for (int y = 0; y < shot.height(); ++y) {
            for (int x = 0; x < shot.width(); ++x) {
                ink += shot.pixel(x, y) != qRgb(255, 255, 255) ? 1 : 0;
            }
        }
        return ink;
    };
    EXPECT_EQ(inkOf(), 0);
    view.Start();
    EXPECT_TRUE(view.IsStarted());
    EXPECT_EQ(view.Browser(), nullptr);
    EXPECT_TRUE(view.FailureReason().contains(GalleryModule::kFileName))
        << qPrintable(view.FailureReason());
    // The area tells the user, and navigating or starting again changes nothing.
    EXPECT_GT(inkOf(), 0);
    // Navigating and starting again after the failure still leave the view without a browser.
    view.Navigate(u"http://127.0.0.1:1/"_qs);
    view.Start();
    EXPECT_EQ(view.Browser(), nullptr);
}

}  // namespace

#include "GalleryViewTest.moc"
