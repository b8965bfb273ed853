// SPDX-License-Identifier: GPL-3.0-or-later
#include "update/UpdateCheck.h"

#include <QCoreApplication>
#include <QScreen>
#include <QWidget>

#include "base/FileVersion.h"
#include "base/Settings.h"
#include "update/UpdateProgressDlg.h"
#include "update/UpdatePromptDlg.h"
#include "update/UpdaterModule.h"
#include "update/UpdaterWindowLink.h"

namespace {

// Over the owner when it is on screen, else in the middle of the screen.
void CentreOver(QWidget& window, const QWidget& owner) {
    // A hidden owner gives an empty rectangle, so the window falls back to its screen's available
    // area; with neither, it stays where it is.
    QRect area = owner.isVisible() ? owner.frameGeometry() : QRect();
    if (area.isEmpty() && window.screen() != nullptr) {
        area = window.screen()->availableGeometry();
    }
    if (!area.isEmpty()) {
        window.move(area.center() - window.rect().center());
    }
}

}  // namespace

UpdateCheck::UpdateCheck(Services& services, QWidget& window,
                         std::shared_ptr<const UpdaterModule> module)
    : services_(services), window_(window), module_(std::move(module)) {}

UpdateCheck::~UpdateCheck() = default;

void UpdateCheck::Start(const QString& programVersion, const QString& configPath) {
    // A second Start while a link exists does nothing, so the module is asked at most once per
    // UpdateCheck.
    if (!module_ || !module_->HasCheck() || link_) {
        return;
    }
    // The link is kept as a member because the module posts through it; destroying it with this
    // object stops those posts reaching the window.
    link_ = std::make_unique<UpdaterWindowLink>(&window_, programVersion, configPath);
    module_->Check(link_->ForModule());
}

void UpdateCheck::OnUpdateChecked() {
    ZmrUpdateInfo info{};
    // exec below runs a nested event loop, so a second checked message arriving meanwhile would
    // open another prompt without the prompting_ guard.
    if (prompting_ || !module_ || !module_->State(info) || info.status != ZMR_UPDATE_AVAILABLE) {
        return;
    }
    prompting_ = true;
    CUpdatePromptDlg prompt(info, services_, &window_);
    const int ending = prompt.exec();
    prompting_ = false;
    // Only 1, the upgrade button's result, goes on; the later button and the close box end with 2.
    if (ending != 1) {
        return;
    }
    const UpdateDownloadRequest request{UpdateInfoText(info.setupUrl),
                                        UpdateInfoText(info.detailsUrl),
                                        UpdateInfoText(info.version)};
    // The progress window deletes itself when closed, so nothing here keeps or frees it.
    auto* progress = new CUpdateProgressDlg(services_, module_, request, &window_);
    CentreOver(*progress, window_);
    progress->show();
    progress->Start();
}

std::unique_ptr<UpdateCheck> StartUpdateCheck(Services& services, QWidget& window) {
    auto module = UpdaterModule::Load(QCoreApplication::applicationDirPath());
    if (!module) {
        return nullptr;
    }
    auto check = std::make_unique<UpdateCheck>(services, window, std::move(module));
    check->Start(GetFileVersionString(), SettingsFilePath());
    return check;
}
