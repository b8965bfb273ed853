// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

struct Services;

// The scripting object a gallery page reaches as window.external. InstallMark puts a scene from
// the gallery into the scene folder (downloading it with the scene download dialog when it is
// not there yet) and tells the main window to use it. Every method returns 0 whatever happens:
// the page learns nothing of the outcome.
class CExternal : public QObject {
    Q_OBJECT

  public:
    explicit CExternal(Services& services, QObject* parent = nullptr);

    // The window told to use scenes, and the owner of the download dialog; set once at start.
    void SetMainWindow(QWidget* window) { mainWindow_ = window; }
    QWidget* MainWindow() const { return mainWindow_; }
    // Tells whether a camera runs; without one (or while it says no) InstallMark does nothing.
    void SetCameraQuery(std::function<bool()> running) { cameraRunning_ = std::move(running); }

    int ShowDialog(const QString& first, const QString& second);
    int ShowDialog2(const QString& first, const QString& second, int width, int height);
    int InstallFrame(const QString& first, const QString& second);
    // A missing argument is nothing (a page's undefined or null). The second text is only
    // required to be there.
    int InstallMark(const std::optional<QString>& url, const std::optional<QString>& second);

    // True while a download runs (its dialog is open); another InstallMark is refused meanwhile.
    bool IsDownloading() const { return downloading_; }

  private:
    void Download(const QString& url, const QString& fileName, const QString& destination);

    Services& services_;
    QPointer<QWidget> mainWindow_;
    std::function<bool()> cameraRunning_;
    bool downloading_ = false;
};
