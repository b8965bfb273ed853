// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QUrl>

class QObject;
class QWidget;

// The gallery's browser as the program sees it. The browser itself (the web engine, the page,
// the channel to window.external) lives in a module the program loads once the live picture is
// up: bringing up a web engine is slow, and a program that merely links one pays for it before
// its first frame. This header is all the module and the program share; nothing else of either
// side is linked into the other.

// What the page reaches of the program.
class GalleryBrowserHost {
  public:
    // A page's alert and confirm boxes (already filtered: a message about ActiveX never comes).
    virtual void Alert(const QString& text) = 0;
    virtual bool Confirm(const QString& text) = 0;
    // A page address could not be loaded at all (no answer, no such host; not an HTTP error).
    virtual void LoadFailed(const QUrl& url) = 0;

  protected:
    ~GalleryBrowserHost() = default;
};

class GalleryBrowser {
  public:
    virtual ~GalleryBrowser() = default;
    // The browser's widget, a child of the parent it was made with.
    virtual QWidget* Widget() const = 0;
    virtual void Load(const QUrl& url) = 0;
    virtual QUrl Url() const = 0;
};

struct GalleryBrowserSetup {
    QWidget* parent = nullptr;
    GalleryBrowserHost* host = nullptr;
    // Published to the page's scripts as window.external (its invokable methods).
    QObject* scriptObject = nullptr;
};

// The module's one export, a C function so that it is found by name.
using CreateGalleryBrowserFn = GalleryBrowser* (*)(const GalleryBrowserSetup& setup);
inline constexpr char kCreateGalleryBrowserExport[] = "zemra_create_gallery_browser";
