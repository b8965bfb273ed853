// SPDX-License-Identifier: GPL-3.0-or-later
#include "update/UpdateProgressDlg.h"

#include <QCloseEvent>
#include <QFile>
#include <QPointer>
#include <QTimerEvent>

#include <algorithm>
#include <utility>

#include "base/Folders.h"
#include "platform/MessageEvent.h"
#include "platform/Services.h"
#include "resources/ControlFactory.h"
#include "resources/TemplateUpdateProgress.h"
#include "ui/controls/SkinButton.h"
#include "ui/controls/SkinProgress.h"
#include "ui/controls/SkinStatic.h"
#include "update/UpdateProgressTexts.h"
#include "update/UpdatePromptDlg.h"
#include "update/UpdaterModule.h"

namespace {

using namespace UpdateProgressIds;

constexpr int kStopPollMs = 20;
const QString kCaption = QStringLiteral("温馨提示");

}  // namespace

// The setup path is derived once from the request's download address; callback_ posts every status
// back to this window.
CUpdateProgressDlg::CUpdateProgressDlg(Services& services,
                                       std::shared_ptr<const UpdaterModule> module,
                                       const UpdateDownloadRequest& request, QWidget* parent)
    : SkinDialog(parent),
      services_(services),
      module_(std::move(module)),
      request_(request),
      setupPath_(SetupFilePath(GetTempFolder(), request.downloadUrl)),
      callback_(this) {
    // Closing deletes the window, which is why UpdateCheck can create it with new and let it go.
    setAttribute(Qt::WA_DeleteOnClose);
    ApplyDialogStyle(kWindowStyleId);
    CreateDialogFromTemplate(*this, kTemplateId);
}

CUpdateProgressDlg::~CUpdateProgressDlg() {
    if (thread_ != nullptr) {
        // Nobody is left to start what a download still running would bring.
        if (!ThreadEnded()) {
            module_->StopDownload();
        }
        // The thread handle is released through its own close function whether or not the thread
        // has ended.
        thread_->close(thread_);
    }
}

bool CUpdateProgressDlg::OnInitDialog() {
    SetText(kHeading, QStringLiteral("正在升级到 %1 版本中...").arg(request_.version));
    auto* bar = control<SkinProgress>(kProgressBar);
    // A range of 0..0 shows a busy bar until a progress report with a known total sets the real
    // range.
    bar->setRange(0, 0);
    bar->setValue(0);
    connect(control<SkinStatic>(kDetailsLink), &SkinStatic::clicked, this,
            &CUpdateProgressDlg::OpenDetails);
    connect(control<SkinButton>(kCancelButton), &QAbstractButton::clicked, this,
            &CUpdateProgressDlg::AskToCancel);
    return true;
}

void CUpdateProgressDlg::Start() {
    // Guards against a second call, which would start a second download thread into the same file.
    if (started_) {
        return;
    }
    started_ = true;
    if (!module_ || !module_->HasDownload()) {
        services_.dialogs->MessageBox(this,
                                      QStringLiteral("升级模块丢失， 请到Zemra官方网站重新下载！"),
                                      kCaption, MB_OK | MB_ICONINFORMATION);
        CloseWindow();
        return;
    }
    thread_ = module_->Download(request_.downloadUrl, setupPath_, callback_.ForModule());
    if (thread_ == nullptr) {
        // The module refused to start: the same as a download that failed.
        PostMessage(this, WM_UPDATE_FAILED);
    }
}

bool CUpdateProgressDlg::event(QEvent* event) {
    const int type = int(event->type());
    // The six update messages are consecutive, so one range test catches them all; they are
    // handled here and never reach the base dialog.
    if (type >= WM_UPDATE_CONNECTING && type <= WM_UPDATE_FAILED) {
        OnStatusMessage(static_cast<MessageEvent&>(*event));
        return true;
    }
    return SkinDialog::event(event);
}

void CUpdateProgressDlg::OnStatusMessage(const MessageEvent& message) {
    // After Yes, or once the no-network notice is shown, later statuses are dropped so they cannot
    // change what the window shows or does.
    if (stopping_ || closingAfterNoNetwork_) {
        return;
    }
    const int type = message.message();
    const bool ending =
        type == WM_UPDATE_FINISHED || type == WM_UPDATE_NO_NETWORK || type == WM_UPDATE_FAILED;
    // A finish, no-network or failure arriving while the cancel question is open is parked;
    // AskToCancel replays it if the answer is No. Only the latest one is kept.
    if (ending && asking_) {
        endWaiting_ = type;
        return;
    }
    switch (type) {
        case WM_UPDATE_CONNECTING:
            SetText(kStatus, QStringLiteral("正在连接，请稍侯..."));
            break;
        case WM_UPDATE_STARTED:
            SetText(kStatus, QStringLiteral("开始下载..."));
            break;
        case WM_UPDATE_PROGRESS:
            OnProgress(quint32(message.wParam()), qint32(message.lParam()));
            break;
        case WM_UPDATE_FINISHED:
            OnFinished();
            break;
        case WM_UPDATE_NO_NETWORK:
            OnNoNetwork();
            break;
        case WM_UPDATE_FAILED:
            OnFailed();
            break;
        default:
            break;
    }
}

void CUpdateProgressDlg::OnProgress(quint32 received, qint32 total) {
    auto* bar = control<SkinProgress>(kProgressBar);
    // A value of 0 means no count applied yet, so the range is set from total; a total of 0 or
    // less leaves 0..0, the busy bar, and the next report sets the range again.
    if (bar->value() == 0) {
        SetText(kStatus, QStringLiteral("已下载"));
        bar->setRange(0, std::max(0, int(total)));
    }
    // received is clamped to the bar's maximum before the cast, so a count past the total shows a
    // full bar rather than a wrapped value.
    bar->setValue(int(std::min<quint32>(received, quint32(bar->maximum()))));
    const UpdateProgressTexts texts = FormatUpdateProgress(received, total);
    SetText(kMegabytes, texts.megabytes);
    SetText(kStatus, texts.percent);
}

void CUpdateProgressDlg::OnFinished() {
    // An AppImage is a program of its own; anything else goes to the desktop's handler (a .deb
    // to its package installer).
    bool started = false;
    if (setupPath_.endsWith(QStringLiteral(".AppImage"), Qt::CaseInsensitive)) {
        QFile setup(setupPath_);
        // The execute bits are added to the existing permissions so the downloaded AppImage can be
        // started directly.
        setup.setPermissions(setup.permissions() | QFile::ExeOwner | QFile::ExeUser);
        started = services_.shell->Start(setupPath_, {});
    } else {
        started = services_.shell->Open(setupPath_);
    }
    if (!started) {
        // The window stays, so that the user learns where the setup file is.
        SetText(kStatus, QStringLiteral("无法启动安装程序"));
        SetText(kHeading, QStringLiteral("请手动运行 %1").arg(setupPath_));
        control(kHeading)->setToolTip(setupPath_);
        return;
    }
    CloseWindow();
}

void CUpdateProgressDlg::OnNoNetwork() {
    SetText(kStatus, QStringLiteral("没有网络连接！"));
    closingAfterNoNetwork_ = true;
    // From here status messages are ignored and a cancel closes at once; timerEvent closes the
    // window when this timer fires.
    closeTimer_.start(kNoNetworkCloseDelayMs, this);
}

void CUpdateProgressDlg::OnFailed() {
    services_.dialogs->MessageBox(this, QStringLiteral("下载失败， 请到Zemra官方网站重新下载!"),
                                  kCaption, MB_OK | MB_ICONINFORMATION);
}

void CUpdateProgressDlg::reject() {
    // closeAllowed_ is set only by CloseWindow; until then Escape goes to the cancel question.
    if (closeAllowed_) {
        SkinDialog::reject();
        return;
    }
    AskToCancel();
}

void CUpdateProgressDlg::closeEvent(QCloseEvent* event) {
    if (closeAllowed_) {
        SkinDialog::closeEvent(event);
        return;
    }
    // The close is refused here; AskToCancel decides whether the window really closes.
    event->ignore();
    AskToCancel();
}

void CUpdateProgressDlg::AskToCancel() {
    // Re-entry is blocked while the question is open, e.g. a second click on Cancel during the
    // message box's nested loop, and after Yes.
    if (asking_ || stopping_) {
        return;
    }
    if (closingAfterNoNetwork_) {
        CloseWindow();
        return;
    }
    asking_ = true;
    // The message box runs a nested event loop during which this window may be deleted; the guard
    // detects that and returns without touching members.
    QPointer<CUpdateProgressDlg> alive(this);
    const int answer =
        services_.dialogs->MessageBox(this, QStringLiteral("您确定要退出升级程序？"), kCaption,
                                      MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
    if (alive.isNull()) {
        return;
    }
    asking_ = false;
    if (answer == IDYES) {
        StopAndClose();
        return;
    }
    // endWaiting_ is cleared as it is read, so a parked status is replayed exactly once.
    if (const std::optional<int> ending = std::exchange(endWaiting_, std::nullopt)) {
        OnStatusMessage(MessageEvent(*ending));
    }
}

void CUpdateProgressDlg::StopAndClose() {
    stopping_ = true;
    // The no-network timer is stopped so it cannot close the window while the thread is still
    // being waited for.
    closeTimer_.stop();
    if (module_) {
        module_->StopDownload();
    }
    hide();
    // The wait limit starts now; with the default 10000 ms and polls every 20 ms, the window gives
    // up after about 500 polls.
    stopDeadline_ = QDeadlineTimer(stopWaitLimitMs_);
    if (!ThreadEnded()) {
        stopWaitTimer_.start(kStopPollMs, this);
        return;
    }
    FinishStopping(true);
}

void CUpdateProgressDlg::FinishStopping(bool threadEnded) {
    stopWaitTimer_.stop();
    // A file the user no longer wants is not left behind; one that a thread still running may
    // be handling is the module's to clean up.
    if (threadEnded) {
        QFile::remove(setupPath_);
    }
    CloseWindow();
}

bool CUpdateProgressDlg::ThreadEnded() const {
    // A zero timeout makes wait a non-blocking probe, and nonzero means the thread has ended; no
    // thread at all counts as ended.
    return thread_ == nullptr || thread_->wait(thread_, 0) != 0;
}

void CUpdateProgressDlg::timerEvent(QTimerEvent* event) {
    if (event->timerId() == closeTimer_.timerId()) {
        closeTimer_.stop();
        CloseWindow();
        return;
    }
    if (event->timerId() == stopWaitTimer_.timerId()) {
        const bool ended = ThreadEnded();
        // On the deadline the window closes anyway, passing false so the setup file is left in
        // place.
        if (ended || stopDeadline_.hasExpired()) {
            FinishStopping(ended);
        }
        return;
    }
    SkinDialog::timerEvent(event);
}

void CUpdateProgressDlg::CloseWindow() {
    // Set before close() so that closeEvent and reject let this close through instead of asking.
    closeAllowed_ = true;
    close();
}

void CUpdateProgressDlg::SetText(int id, const QString& text) {
    if (auto* label = control<SkinStatic>(id)) {
        label->setText(text);
    }
}

void CUpdateProgressDlg::OpenDetails() {
    if (IsWebAddress(request_.detailsUrl)) {
        services_.shell->Open(request_.detailsUrl);
    }
}
