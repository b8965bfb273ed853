// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QUrl>
#include <QWidget>

struct Services;
class CExternal;
class GalleryPage;
class QWebChannel;
class QWebEngineLoadingInfo;
class QWebEngineProfile;
class QWebEngineView;

// The gallery area of the main window: a browser (the engine's view) filling it, showing the
// gallery page with window.external. The browser is made only when Start is called, so that
// bringing up the web engine never holds up the camera's first picture; until then the area is
// plain white.
//
// The page lives in a profile of its own that keeps nothing on disk. Right-click shows no menu.
// When no gallery is configured, the bundled page says so and how to set one up; when the
// gallery cannot be reached, a bundled page says that and offers to try again.
class CVorelHtmlView : public QWidget {
    Q_OBJECT

  public:
    static inline const QUrl kNoGalleryPage{QStringLiteral("qrc:/zemra/gallery/nogallery.html")};
    static inline const QUrl kUnreachablePage{
        QStringLiteral("qrc:/zemra/gallery/unreachable.html")};

    CVorelHtmlView(Services& services, QWidget* parent = nullptr);
    ~CVorelHtmlView() override;

    CExternal& External() const { return *external_; }

    // The address Start loads: an http or https address; anything else (empty included) shows
    // the bundled page instead. Once started, the browser goes there at once.
    void Navigate(const QString& address);
    // Makes the browser and loads the address; later calls do nothing.
    void Start();
    bool IsStarted() const { return browser_ != nullptr; }

    QWebEngineView* Browser() const { return browser_; }
    GalleryPage* Page() const { return page_; }
    QUrl Address() const { return address_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void OnLoadingChanged(const QWebEngineLoadingInfo& info);

    Services& services_;
    CExternal* external_;
    QUrl address_ = kNoGalleryPage;
    QWebEngineProfile* profile_ = nullptr;
    QWebChannel* channel_ = nullptr;
    GalleryPage* page_ = nullptr;
    QWebEngineView* browser_ = nullptr;
};
