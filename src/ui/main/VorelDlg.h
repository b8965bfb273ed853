#pragma once

#include <QPointer>

#include <memory>

#include "ui/controls/SkinDialog.h"
#include "ui/photos/ShootBarHost.h"

class CameraSliders;
class CCaptureWnd;
class LocalSceneList;
class MainLayout;
class CNoCameraPanel;
class CShootBar;
class CVorelHtmlView;
class CameraStarter;
class CaptureWndProperties;
class ImageWrapper;
class MessageEvent;
class QListWidget;
class UpdateCheck;
struct Services;

// The program's main window (template 102): the live preview in the middle, the camera and
// effect controls on the left, the scene gallery on the right, the shooting panel and the
// photo strip below the preview. Other windows act through its operations and messages.
class CVorelDlg : public SkinDialog, public ShootBarHost {
    Q_OBJECT

  public:
    explicit CVorelDlg(Services& services, QWidget* parent = nullptr);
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

    int ShotsPerSeries() const { return shotsPerSeries_; }
    CShootBar* ShootBar() const { return shootBar_; }
    CNoCameraPanel* NoCameraPanel() const { return noCameraPanel_; }
    CCaptureWnd* CaptureWnd() const { return captureWnd_; }
    QWidget* PhotoStrip() const { return photoStrip_; }
    QWidget* EmoticonStrip() const { return emoticonStrip_; }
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
    void OnApplyScene(MessageEvent& message);
    void OpenSettings();
    void OpenAbout();
    void PressShutter();
    void BackToLiveView();
    bool IsBusy() const;
    void SetChecked(int id, bool checked);
    bool IsChecked(int id) const;

    void NavigateGallery();
    // Places kept for what arrives with later work: the strips and their pictures, the shooting
    // sequence.
    void LoadStrip() {}
    void TakeNextShot() {}
    void OnPhotoCaptured(std::unique_ptr<ImageWrapper> photo);

    Services& services_;
    CCaptureWnd* captureWnd_ = nullptr;
    CShootBar* shootBar_ = nullptr;
    CNoCameraPanel* noCameraPanel_ = nullptr;
    QWidget* photoStrip_ = nullptr;
    QWidget* emoticonStrip_ = nullptr;
    QWidget* gallery_ = nullptr;
    CVorelHtmlView* htmlView_ = nullptr;
    QListWidget* effectList_ = nullptr;
    std::unique_ptr<CaptureWndProperties> properties_;
    std::unique_ptr<CameraSliders> sliders_;
    std::unique_ptr<CameraStarter> starter_;
    std::unique_ptr<LocalSceneList> scenes_;
    std::unique_ptr<MainLayout> layout_;
    std::unique_ptr<UpdateCheck> updateCheck_;

    int shotMode_ = 0;
    const int shotsPerSeries_ = 4;
    int shotIndex_ = 0;
    bool secondInstance_ = false;
};
