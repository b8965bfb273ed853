// SPDX-License-Identifier: GPL-3.0-or-later
#include "online/VorelHtmlView.h"

#include <QFile>
#include <QPainter>
#include <QUrlQuery>
#include <QWebChannel>
#include <QWebEngineLoadingInfo>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include "online/External.h"
#include "online/ExternalScriptObject.h"
#include "online/GalleryPage.h"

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

CVorelHtmlView::CVorelHtmlView(Services& services, QWidget* parent)
    : QWidget(parent), services_(services), external_(new CExternal(services, this)) {
    setContextMenuPolicy(Qt::NoContextMenu);
}

CVorelHtmlView::~CVorelHtmlView() {
    // The page goes before its profile.
    delete browser_;
    delete page_;
}

void CVorelHtmlView::Navigate(const QString& address) {
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    const bool web =
        url.isValid() && !url.host().isEmpty() &&
        (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
    address_ = web ? url : kNoGalleryPage;
    if (page_ != nullptr) {
        page_->load(address_);
    }
}

void CVorelHtmlView::Start() {
    if (browser_ != nullptr) {
        return;
    }
    // Off the record: nothing of the gallery is kept on disk.
    profile_ = new QWebEngineProfile(this);
    profile_->scripts()->insert(ExternalScript());
    RestrictSettings(profile_->settings());

    browser_ = new QWebEngineView(this);
    browser_->setContextMenuPolicy(Qt::NoContextMenu);
    page_ = new GalleryPage(services_, profile_, this);
    channel_ = new QWebChannel(page_);
    channel_->registerObject(QStringLiteral("external"),
                             new ExternalScriptObject(*external_, channel_));
    page_->setWebChannel(channel_);
    connect(page_, &QWebEnginePage::loadingChanged, this, &CVorelHtmlView::OnLoadingChanged);
    browser_->setPage(page_);
    browser_->setGeometry(rect());
    browser_->show();
    page_->load(address_);
}

void CVorelHtmlView::OnLoadingChanged(const QWebEngineLoadingInfo& info) {
    // Only the gallery's own address failing to load leads to the bundled page about it; a link
    // the page refused or an error inside the gallery stays with the gallery.
    // (A load the engine abandoned for another, -3, failed nothing.)
    constexpr int kAborted = -3;
    if (info.status() != QWebEngineLoadingInfo::LoadFailedStatus || info.url() != address_ ||
        info.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain ||
        info.errorCode() == kAborted) {
        return;
    }
    QUrl page = kUnreachablePage;
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("address"), address_.toString(QUrl::FullyEncoded));
    page.setQuery(query);
    page_->load(page);
}

void CVorelHtmlView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
}

void CVorelHtmlView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (browser_ != nullptr) {
        browser_->setGeometry(rect());
    }
}
