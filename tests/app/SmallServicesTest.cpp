/*
 * Exercises the app layer's small services against fakes and a loopback HTTP server: the chat
 * clipboard writer, the build's version string, sound file lookup, background GET requests and the
 * usage ping. Background requests report their results asynchronously. Outcomes therefore installs
 * an observer with SetBackgroundGetObserver, and each test takes results in arrival order with
 * Next, waiting up to ten seconds for each. Only after that are the server's recorded requests
 * checked. Settings-dependent tests build on the fixture's temporary folder, WriteConfig and
 * LoadSettings.
 */
#include <QRegularExpression>
#include <QUrl>

#include <atomic>
#include <future>

#include "AppTestFixture.h"
#include "app/SmallServices.h"
#include "platform/BackgroundGet.h"
#include "platform/TextCodec.h"
#include "support/FakeServices.h"
#include "support/LoopbackServer.h"

namespace {

using SmallServicesTest = AppTest;

// Format names as the fake clipboard keys them. The Unicode rich-edit format holds UTF-8 bytes and
// the ANSI one holds legacy-code-page bytes, and each ends in one NUL, as the assertions below
// expect.
const QString kUnicodeFormat =
    QStringLiteral("application/x-qt-windows-mime;value=\"QQ_Unicode_RichEdit_Format\"");
const QString kAnsiFormat =
    QStringLiteral("application/x-qt-windows-mime;value=\"QQ_RichEdit_Format\"");

TEST_F(SmallServicesTest, ClipboardCarriesThePathUnchangedInEveryFormat) {
    // A space and non-ASCII characters in the folder name check that no format escapes or
    // re-encodes the path.
    const QString folder = root_.path() + QStringLiteral("/a b/表情");
    QDir().mkpath(folder);
    const QString path = folder + QStringLiteral("/x.gif");
    QFile gif(path);
    ASSERT_TRUE(gif.open(QIODevice::WriteOnly));
    gif.write("GIF89a-bytes");
    gif.close();

    FakeClipboard clipboard;
    ASSERT_TRUE(CopyFileToQQClipboard(clipboard, path));

    // The rich-edit XML embeds the path verbatim in the filepath attribute.
    const QString expected =
        QStringLiteral(
            "<QQRichEditFormat><Info version=\"1001\"></Info><EditElement type=\"1\" filepath=\"") +
        path + QStringLiteral("\" shortcut=\"\"></EditElement></QQRichEditFormat>");
    EXPECT_EQ(clipboard.DataOf(kUnicodeFormat), expected.toUtf8() + '\0');
    EXPECT_EQ(clipboard.DataOf(kAnsiFormat), ToGbk(expected) + '\0');
    // Decoding the ANSI data, minus its trailing NUL, must give back the same text, so the path
    // survives the legacy code page.
    EXPECT_EQ(FromGbk(clipboard.DataOf(kAnsiFormat).chopped(1)), expected);
    EXPECT_EQ(clipboard.DataOf(QStringLiteral("image/gif")), QByteArray("GIF89a-bytes"));
    // The URI list is percent-encoded, so it is decoded back to a local path before comparing.
    EXPECT_EQ(QUrl::fromEncoded(clipboard.DataOf(QStringLiteral("text/uri-list")).trimmed())
                  .toLocalFile(),
              path);

    // When the clipboard refuses the data, the call reports failure.
    clipboard.accept = false;
    EXPECT_FALSE(CopyFileToQQClipboard(clipboard, path));
}

TEST_F(SmallServicesTest, ProgramVersionComesFromTheBuild) {
    const QString version = GetFileVersionString();
    // Four dot-separated numbers, e.g. 1.2.3.4.
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+\\.\\d+$")).match(version).hasMatch())
        << version.toStdString();
    // A file that does not exist yields an empty string, not a version.
    EXPECT_EQ(GetFileVersionString(root_.path() + QStringLiteral("/nothing.so")), QString());
}

TEST_F(SmallServicesTest, PlaySoundFileLooksInTheSoundFolder) {
    FakeSoundPlayer player;
    PlaySoundFile(player, QStringLiteral("3.wav"));
    // The name is appended directly to the sound folder, which ends with a slash.
    EXPECT_EQ(player.played, QStringList{GetSoundFolder() + QStringLiteral("3.wav")});
}

// Collects what the background requests did.
class Outcomes {
  public:
    // The observer may run on another thread when a request finishes. Every access to the list is
    // therefore taken under the mutex, and each arrival wakes Next.
    Outcomes() {
        SetBackgroundGetObserver([this](const BackgroundGetOutcome& outcome) {
            std::lock_guard<std::mutex> lock(mutex_);
            outcomes_.push_back(outcome);
            done_.notify_all();
        });
    }
    // Removes the observer so nothing calls into this object once it is gone.
    ~Outcomes() { SetBackgroundGetObserver({}); }

    // Returns the oldest outcome. On a ten-second timeout the expectation fails and a
    // default-constructed outcome is returned, so the test can go on.
    BackgroundGetOutcome Next() {
        std::unique_lock<std::mutex> lock(mutex_);
        EXPECT_TRUE(
            done_.wait_for(lock, std::chrono::seconds(10), [&] { return !outcomes_.empty(); }));
        if (outcomes_.empty()) {
            return {};
        }
        BackgroundGetOutcome first = outcomes_.front();
        outcomes_.erase(outcomes_.begin());
        return first;
    }

  private:
    std::mutex mutex_;
    std::condition_variable done_;
    std::vector<BackgroundGetOutcome> outcomes_;
};

TEST_F(SmallServicesTest, BackgroundGetReachesThePortAndQueryOfItsUrl) {
    LoopbackServer server;
    Outcomes outcomes;
    ASSERT_TRUE(BackgroundGet(server.Url(QStringLiteral("/?type=pptab&tab=qq")), 0));
    const BackgroundGetOutcome outcome = outcomes.Next();
    EXPECT_TRUE(outcome.sent);
    // A timeout argument of 0 is reported as 10000 ms.
    EXPECT_EQ(outcome.connectTimeoutMs, 10000u);  // 0 means the default

    ASSERT_EQ(server.Requests().size(), 1u);
    const auto request = server.Requests().front();
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.target, "/?type=pptab&tab=qq");
    EXPECT_EQ(request.userAgent, "RorezOrozoRer Agent");
    EXPECT_EQ(request.accept, "*/*");

    // A nonzero timeout is passed through unchanged.
    ASSERT_TRUE(BackgroundGet(server.Url(QStringLiteral("/x")), 2500));
    EXPECT_EQ(outcomes.Next().connectTimeoutMs, 2500u);
}

TEST_F(SmallServicesTest, BackgroundGetRefusesWhatItCannotSendWhole) {
    LoopbackServer server;
    Outcomes outcomes;
    QString url = server.Url(QStringLiteral("/?q="));
    // Padding with 'a' brings the URL to exactly kBackgroundGetMaxUrlUnits UTF-16 units.
    url += QString(kBackgroundGetMaxUrlUnits - url.size(), QLatin1Char('a'));
    ASSERT_EQ(url.size(), kBackgroundGetMaxUrlUnits);

    EXPECT_FALSE(BackgroundGet(url + QLatin1Char('a'), 0));  // one unit too many: not sent at all
    EXPECT_TRUE(BackgroundGet(url, 0));                      // exactly fits: sent whole
    EXPECT_TRUE(outcomes.Next().sent);
    ASSERT_EQ(server.Requests().size(), 1u);
    // The target the server saw is the URL minus its scheme-and-host prefix, so an equal length
    // shows nothing was cut.
    EXPECT_EQ(server.Requests().front().target.size(),
              static_cast<size_t>(url.size() - server.Url(QString()).size()));

    // No host: nothing leaves the machine.
    EXPECT_TRUE(BackgroundGet(QStringLiteral("/?type=pptab"), 0));
    // A URL without a host is accepted but reported as not sent.
    EXPECT_FALSE(outcomes.Next().sent);
}

TEST_F(SmallServicesTest, UsagePingGoesToTheConfiguredServerOnly) {
    // With no config file there is no stat server, so the ping is refused.
    LoadSettings();
    EXPECT_FALSE(SendUsagePing(QStringLiteral("default")));  // no server configured

    LoopbackServer server;
    // Points the stat server at the loopback server; the settings must be reloaded before the
    // change is seen.
    WriteConfig(QStringLiteral("[Online]\nstatserver=127.0.0.1:%1\n").arg(server.port()).toUtf8());
    LoadSettings();
    ASSERT_TRUE(SendUsagePing(QStringLiteral("qq")));
    // The ping goes out in the background, so the test waits up to ten seconds for it to arrive.
    ASSERT_TRUE(server.WaitForRequests(1, 10000));
    // The query carries the tab name, the program version and an empty cmk.
    EXPECT_EQ(QString::fromStdString(server.Requests().front().target),
              QStringLiteral("/?type=pptab&tab=qq&v=%1&cmk=").arg(GetFileVersionString()));
}

}  // namespace
