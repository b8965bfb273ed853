// SPDX-License-Identifier: GPL-3.0-or-later
#include "online/webview/WebGalleryBrowser.h"

#include <QFile>
#include <QWebChannel>
#include <QWebEngineLoadingInfo>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include "online/webview/GalleryPage.h"

namespace QtWebEngineCore {
// The engine's set-up of the graphics context it shares with the windows, exported by its core
// library. The engine runs it by itself only when it is loaded before the application object
// exists; this module is loaded long after, so it runs it before the first profile is made
// (without it the engine's first page crashes in 6.4).
Q_DECL_IMPORT void initialize();
}  // namespace QtWebEngineCore

namespace {

QString ReadResource(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The channel's own client, then the script that defines window.external on top of it; both run
// before any script of the page.
QWebEngineScript ExternalScript() {
    QWebEngineScript script;
    script.setName(QStringLiteral("zemra-external"));
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::MainWorld);
    script.setRunsOnSubFrames(false);
    script.setSourceCode(ReadResource(QStringLiteral(":/qtwebchannel/qwebchannel.js")) +
                         QStringLiteral("\n") +
                         ReadResource(QStringLiteral(":/zemra/script/external.js")));
    return script;
}

void RestrictSettings(QWebEngineSettings* settings) {
    settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    settings->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    settings->setAttribute(QWebEngineSettings::FullScreenSupportEnabled, false);
    settings->setAttribute(QWebEngineSettings::ScreenCaptureEnabled, false);
    settings->setAttribute(QWebEngineSettings::PdfViewerEnabled, false);
    settings->setAttribute(QWebEngineSettings::WebRTCPublicInterfacesOnly, true);
}

}  // namespace

WebGalleryBrowser::WebGalleryBrowser(const GalleryBrowserSetup& setup)
    : host_(*setup.host),
      // Off the record: nothing of the gallery is kept on disk.
      profile_(new QWebEngineProfile(this)),
      view_(new QWebEngineView(setup.parent)),
      page_(new GalleryPage(host_, profile_, this)),
      channel_(new QWebChannel(page_)) {
    profile_->scripts()->insert(ExternalScript());
    RestrictSettings(profile_->settings());
    view_->setContextMenuPolicy(Qt::NoContextMenu);
    if (setup.scriptObject != nullptr) {
        channel_->registerObject(QStringLiteral("external"), setup.scriptObject);
    }
    page_->setWebChannel(channel_);
    connect(page_, &QWebEnginePage::loadingChanged, this, &WebGalleryBrowser::OnLoadingChanged);
    view_->setPage(page_);
}

WebGalleryBrowser::~WebGalleryBrowser() {
    // The view and the page go before their profile. The view is a child of the gallery area and
    // may have gone with it already.
    delete view_.data();
    delete page_;
}

QWidget* WebGalleryBrowser::Widget() const {
    return view_;
}

void WebGalleryBrowser::Load(const QUrl& url) {
    page_->load(url);
}

QUrl WebGalleryBrowser::Url() const {
    return page_->url();
}

void WebGalleryBrowser::OnLoadingChanged(const QWebEngineLoadingInfo& info) {
    // Only an address that could not be fetched at all counts; an HTTP error page is the
    // server's answer, and a load the engine abandoned for another (-3) failed nothing.
    constexpr int kAborted = -3;
    if (info.status() == QWebEngineLoadingInfo::LoadFailedStatus &&
        info.errorDomain() != QWebEngineLoadingInfo::HttpStatusCodeDomain &&
        info.errorCode() != kAborted) {
        host_.LoadFailed(info.url());
    }
}

extern "C" __attribute__((visibility("default"))) GalleryBrowser* zemra_create_gallery_browser(
    const GalleryBrowserSetup& setup) {
    if (setup.parent == nullptr || setup.host == nullptr) {
        return nullptr;
    }
    QtWebEngineCore::initialize();
    return new WebGalleryBrowser(setup);
}
