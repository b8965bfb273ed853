// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWebEnginePage>

struct Services;
class QWidget;

// The gallery's page: remote content that gets no more than a gallery needs. It navigates to
// http and https addresses and to the program's own bundled pages only, never opens windows,
// gets no device or screen access, and never shows a box for a script error. Its alert and
// confirm boxes go through the message box service, except a browser message that mentions
// " ActiveX ", which is not shown.
class GalleryPage : public QWebEnginePage {
    Q_OBJECT

  public:
    // owner: the widget the page's boxes are shown over.
    GalleryPage(Services& services, QWebEngineProfile* profile, QWidget* owner,
                QObject* parent = nullptr);

    // The caption of a page's boxes.
    static inline const QString kMessageCaption = QStringLiteral("来自网页的消息");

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
    Services& services_;
    QWidget* owner_;
};
