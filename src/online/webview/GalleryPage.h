// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWebEnginePage>

class GalleryBrowserHost;

// The gallery's page: remote content that gets no more than a gallery needs. It navigates to
// http and https addresses and to the program's own bundled pages only, never opens windows,
// gets no device or screen access, and never shows a box for a script error. Its alert and
// confirm boxes go to the host, except a browser message that mentions " ActiveX ", which is
// not shown.
class GalleryPage : public QWebEnginePage {
    Q_OBJECT

  public:
    GalleryPage(GalleryBrowserHost& host, QWebEngineProfile* profile, QObject* parent = nullptr);

    // Whether a frame of the gallery may show this address.
    static bool IsAllowedAddress(const QUrl& url);

  protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage* createWindow(WebWindowType type) override;
    void javaScriptAlert(const QUrl& securityOrigin, const QString& text) override;
    bool javaScriptConfirm(const QUrl& securityOrigin, const QString& text) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message,
                                  int lineNumber, const QString& sourceId) override;

  private:
    GalleryBrowserHost& host_;
};
