// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QString>

#include <memory>

#include "ui/controls/SkinDialog.h"
#include "ui/photos/ShootBarHost.h"

class CameraSliders;
class CaptureSession;
class CCaptureWnd;
class LocalSceneList;
class MainLayout;
class CNoCameraPanel;
class CShootBar;
class CThumbStrip;
class CVorelHtmlView;
class CameraStarter;
class ImageWrapper;
class ApplySceneEvent;
class MessageEvent;
class PictureCommands;
class QListWidget;
class SceneSwitcher;
class ShootingSequence;
enum class SceneError;
class UpdateCheck;
struct Services;

// The program's main window (template 102): the live preview in the middle, the camera and
// effect controls on the left, the scene gallery on the right, the shooting panel and the
// photo strip below the preview. Other windows act through its operations and messages.
class CVorelDlg : public SkinDialog, public ShootBarHost {
    Q_OBJECT

  public:
    // moduleFolder: where the gallery module is looked for first; empty for the program's own
    // folder.
    explicit CVorelDlg(Services& services, QWidget* parent = nullptr,
                       const QString& moduleFolder = QString());
    ~CVorelDlg() override;

    // True when another instance already runs: it has been woken, and this window's start-up
    // stopped at the check (nothing else was created); the caller shows nothing and leaves.
    bool IsSecondInstance() const { return secondInstance_; }

    // ShootBarHost
    int ShotMode() const override { return shotMode_; }
    void SetShotMode(int mode) override;
    void StartSeries() override;
    void ClearSceneAndEffect() override;
    void ShowLiveView() override;
    void OpenInEditor() override;
    void CopyToQQ() override;
    void SavePictureAs(const QString& path, const QString& mimeType) override;
    QString SelectedPicturePath() const override;
    bool CameraAvailable() const override;

    int ShotsPerSeries() const { return shotsPerSeries_; }
    CShootBar* ShootBar() const { return shootBar_; }
    CNoCameraPanel* NoCameraPanel() const { return noCameraPanel_; }
    CCaptureWnd* CaptureWnd() const { return captureWnd_; }
    CaptureSession& Capture() const { return *capture_; }
    CThumbStrip* PhotoStrip() const { return photoStrip_; }
    CThumbStrip* EmoticonStrip() const { return emoticonStrip_; }
    PictureCommands& Pictures() const { return *pictures_; }
    ShootingSequence& Shooting() const { return *shooting_; }
    QWidget* GalleryArea() const { return gallery_; }
    CVorelHtmlView* HtmlView() const { return htmlView_; }
    const LocalSceneList& LocalScenes() const { return *scenes_; }
    CameraStarter* Starter() const { return starter_.get(); }

    // The command of a control or menu, as the window receives it.
    void OnCommand(int id);
    // Right-click on the caption band: the window menu with the About entry.
    void OpenCaptionMenu(const QPoint& globalPos);

  protected:
    bool OnInitDialog() override;
    void DrawFrame(QPainter& painter, const QSize& size) override;
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    void CreatePanels();
    void ConnectControls();
    void StartCamera();
    void OnCameraStep(bool refreshSliders);
    void ChooseMirror(bool mirrored);
    void ChooseModeTab(int tabId);
    void ChooseGalleryTab(int tabId);
    void OnEffectChosen(int row);
    void ResetEffect();
    void OnSceneChosen(int row);
    void OnSceneMenu(const QPoint& pos);
    void OnApplyScene(ApplySceneEvent& message);
    // The broken-scene message; the scene on screen is marked in the list again.
    void RefuseScene(const QString& path, SceneError error);
    void OpenSettings();
    void OpenAbout();
    void PressShutter();
    void BackToLiveView();
    bool IsBusy() const;
    void SetChecked(int id, bool checked);
    bool IsChecked(int id) const;

    void NavigateGallery();
    void LoadStrip();
    void ReleaseSceneThumbnails();

    Services& services_;
    // The camera and its frames; the preview only paints them.
    std::unique_ptr<CaptureSession> capture_;
    CCaptureWnd* captureWnd_ = nullptr;
    CShootBar* shootBar_ = nullptr;
    CNoCameraPanel* noCameraPanel_ = nullptr;
    CThumbStrip* photoStrip_ = nullptr;
    CThumbStrip* emoticonStrip_ = nullptr;
    QWidget* gallery_ = nullptr;
    CVorelHtmlView* htmlView_ = nullptr;
    QString moduleFolder_;
    // The gallery module is there: the online tab works.
    bool online_ = false;
    QListWidget* effectList_ = nullptr;
    std::unique_ptr<CameraSliders> sliders_;
    std::unique_ptr<CameraStarter> starter_;
    std::unique_ptr<LocalSceneList> scenes_;
    std::unique_ptr<SceneSwitcher> sceneSwitcher_;
    std::unique_ptr<MainLayout> layout_;
    std::unique_ptr<UpdateCheck> updateCheck_;
    std::unique_ptr<PictureCommands> pictures_;
    std::unique_ptr<ShootingSequence> shooting_;

    int shotMode_ = 0;
    const int shotsPerSeries_ = 4;
    bool secondInstance_ = false;
};
