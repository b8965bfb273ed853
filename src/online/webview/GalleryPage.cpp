// SPDX-License-Identifier: GPL-3.0-or-later
#include "online/webview/GalleryPage.h"

#include <QUrl>

#include "online/GalleryBrowser.h"

namespace {

// A browser message that speaks of ActiveX is about a control the page wanted; never shown.
bool IsSuppressed(const QString& text) {
    return text.contains(QLatin1String(" ActiveX "));
}

}  // namespace

GalleryPage::GalleryPage(GalleryBrowserHost& host, QWebEngineProfile* profile, QObject* parent)
    : QWebEnginePage(profile, parent), host_(host) {
    // Camera, microphone, location, screen: a gallery asks for none of them.
    connect(this, &QWebEnginePage::featurePermissionRequested, this,
            [this](const QUrl& origin, Feature feature) {
                setFeaturePermission(origin, feature, PermissionDeniedByUser);
            });
}

bool GalleryPage::IsAllowedAddress(const QUrl& url) {
    const QString scheme = url.scheme();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
        return true;
    }
    // The bundled pages (no gallery configured, gallery unreachable) and an empty frame.
    return (scheme == QLatin1String("qrc") &&
            url.path().startsWith(QLatin1String("/zemra/gallery/"))) ||
           url == QUrl(QStringLiteral("about:blank"));
}

bool GalleryPage::acceptNavigationRequest(const QUrl& url, NavigationType, bool) {
    return IsAllowedAddress(url);
}

QWebEnginePage* GalleryPage::createWindow(WebWindowType) {
    return nullptr;
}

void GalleryPage::javaScriptAlert(const QUrl&, const QString& text) {
    if (!IsSuppressed(text)) {
        host_.Alert(text);
    }
}

bool GalleryPage::javaScriptConfirm(const QUrl&, const QString& text) {
    if (IsSuppressed(text)) {
        return false;
    }
    return host_.Confirm(text);
}

void GalleryPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString&, int,
                                           const QString&) {
    // Script errors and console output of a remote page are nobody's business here.
}
