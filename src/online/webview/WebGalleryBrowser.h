// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>

#include "online/GalleryBrowser.h"

class GalleryPage;
class QWebChannel;
class QWebEngineLoadingInfo;
class QWebEngineProfile;
class QWebEngineView;

// The gallery's browser on the web engine. The page lives in a profile of its own that keeps
// nothing on disk, gets window.external from a script that runs before any of the page's own,
// and may do little beyond showing pictures and calling window.external. Right-click shows no
// menu. Made by the module's export; the caller owns it.
class WebGalleryBrowser : public QObject, public GalleryBrowser {
    Q_OBJECT

  public:
    explicit WebGalleryBrowser(const GalleryBrowserSetup& setup);
    ~WebGalleryBrowser() override;

    QWidget* Widget() const override;
    void Load(const QUrl& url) override;
    QUrl Url() const override;

  private:
    void OnLoadingChanged(const QWebEngineLoadingInfo& info);

    GalleryBrowserHost& host_;
    QWebEngineProfile* profile_;
    QPointer<QWebEngineView> view_;
    GalleryPage* page_;
    QWebChannel* channel_;
};
