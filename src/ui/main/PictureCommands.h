// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class CCaptureWnd;
class CaptureSession;
class CShootBar;
class CThumbStrip;
class ImageWrapper;
class SkinPictureView;
class StripLoader;
class QWidget;
struct Services;

// The main window's work on finished pictures: the centre area between the live picture and a
// shown picture, filling the photo and emoticon strips from their folders, and the commands on
// the selected picture (delete, save as, copy for chat, open in the editor). The current strip
// is the one of the shot mode: the emoticon strip in mode 2, the photo strip otherwise.
class PictureCommands {
  public:
    struct Windows {
        QWidget* owner = nullptr;  // owns the message boxes
        CCaptureWnd* preview = nullptr;
        CaptureSession* capture = nullptr;  // the camera behind the preview
        QWidget* noCameraPanel = nullptr;
        SkinPictureView* viewer = nullptr;
        CThumbStrip* photoStrip = nullptr;
        CThumbStrip* emoticonStrip = nullptr;
        CShootBar* shootBar = nullptr;
    };

    PictureCommands(const Windows& windows, Services& services, std::function<int()> shotMode);
    ~PictureCommands();

    // The live picture (or the no-camera panel when no camera runs); the viewer hides.
    void ShowLiveView();
    // Shows the current strip's selected picture (animated when it has frames), pausing the
    // camera; the shooting panel turns to Viewing. Nothing when it cannot be read.
    void ShowSelectedPicture();
    // Reads the current strip's folder unless the strip holds items or is being read.
    void LoadStrip();
    // A new picture for the current strip: its thumbnail is made from picture; with select the
    // new last item is selected.
    void AddToStrip(const QImage& picture, const QString& path, bool select);
    // The current strip's selected picture, or empty.
    QString SelectedPicturePath() const;

    // WM_SHOW_SELECTED: shows the selection unless a series runs.
    void OnShowSelected();
    // WM_DELETE_SELECTED: asks, then moves the file to the trash. 0 lets the strip remove the
    // item, anything else keeps it.
    int OnDeleteSelected();
    // WM_RELOAD_PHOTOS / WM_RELOAD_EMOTICONS: the strip is emptied and read again when current.
    void Reload(bool emoticons);

    void SavePictureAs(const QString& path, const QString& mimeType);
    void CopyToQQ();
    void OpenInEditor();

    CThumbStrip& CurrentStrip() const;
    StripLoader& LoaderOf(const CThumbStrip& strip) const;

  private:
    bool IsEmoticonMode() const;
    bool IsBusy() const;
    void Tell(const QString& text);

    Windows w_;
    Services& services_;
    std::function<int()> shotMode_;
    std::unique_ptr<StripLoader> photoLoader_;
    std::unique_ptr<StripLoader> emoticonLoader_;
};

// An 80 × 60 thumbnail of a picture for a strip: scaled down to fit, proportions kept.
QImage StripThumbnail(const QImage& picture);
