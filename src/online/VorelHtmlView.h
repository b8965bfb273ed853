// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QUrl>
#include <QWidget>

#include <memory>

#include "online/GalleryBrowser.h"

struct Services;
class CExternal;

// The gallery area of the main window: a browser filling it, showing the gallery page with
// window.external. The browser comes from the gallery module, loaded only when Start is called,
// so that bringing up the web engine never holds up the camera's first picture; until then the
// area is plain white, and it says so when the module cannot be loaded.
//
// When no gallery is configured, the bundled page says so and how to set one up; when the
// gallery cannot be reached, a bundled page says that and offers to try again.
class CVorelHtmlView : public QWidget, private GalleryBrowserHost {
    Q_OBJECT

  public:
    static inline const QUrl kNoGalleryPage{QStringLiteral("qrc:/zemra/gallery/nogallery.html")};
    static inline const QUrl kUnreachablePage{
        QStringLiteral("qrc:/zemra/gallery/unreachable.html")};
    // The caption of a page's boxes.
    static inline const QString kMessageCaption = QStringLiteral("来自网页的消息");
    // Shown in the area when the browser cannot be made.
    static inline const QString kUnavailableText = QStringLiteral("在线素材暂时无法显示");

    // programFolder: where the gallery module is looked for first (the program's own folder).
    CVorelHtmlView(Services& services, const QString& programFolder, QWidget* parent = nullptr);
    ~CVorelHtmlView() override;

    CExternal& External() const { return *external_; }

    // The address Start loads: an http or https address; anything else (empty included) shows
    // the bundled page instead. Once started, the browser goes there at once.
    void Navigate(const QString& address);
    // Whether the gallery module is there to be loaded (nothing is loaded to tell).
    bool HasBrowserModule() const;
    // Loads the module, makes the browser and loads the address; later calls do nothing.
    void Start();
    bool IsStarted() const { return started_; }

    // The browser's widget; null before Start and when the module could not be loaded.
    QWidget* Browser() const;
    // What the browser shows now (empty before Start).
    QUrl CurrentUrl() const;
    QUrl Address() const { return address_; }
    // Why the browser could not be made (empty when it was, or before Start).
    QString FailureReason() const { return failure_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void Alert(const QString& text) override;
    bool Confirm(const QString& text) override;
    void LoadFailed(const QUrl& url) override;

    Services& services_;
    QString programFolder_;
    CExternal* external_;
    QObject* scriptObject_;
    QUrl address_ = kNoGalleryPage;
    bool started_ = false;
    QString failure_;
    std::unique_ptr<GalleryBrowser> browser_;
};
