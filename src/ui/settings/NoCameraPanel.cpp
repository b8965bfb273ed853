// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/settings/NoCameraPanel.h"

#include <QPainter>

#include "platform/MessageEvent.h"
#include "platform/Services.h"
#include "resources/ControlFactory.h"
#include "resources/TemplateNoCamera.h"
#include "skin/SkinManager.h"
#include "ui/controls/SkinStatic.h"

namespace {

using namespace NoCameraIds;

// Where the picture leaves room for the links.
constexpr QPoint kDriverHelpLinkAt(414, 252);
// Fixed positions inside the picture: OnInitDialog moves both links here, over the space the
// picture leaves for them.
constexpr QPoint kSettingsLinkAt(410, 308);

}  // namespace

CNoCameraPanel::CNoCameraPanel(Services& services, QWidget* parent)
    : SkinDialog(parent, WindowStyle::kChildPanel), services_(services) {
    ApplyDialogStyle(kStyleId);
    // The controls come from the template here; OnInitDialog then looks them up by id.
    CreateDialogFromTemplate(*this, kTemplateId);
}

CNoCameraPanel::~CNoCameraPanel() = default;

bool CNoCameraPanel::OnInitDialog() {
    auto* driverHelp = control<SkinStatic>(kDriverHelpLink);
    auto* settings = control<SkinStatic>(kSettingsLink);
    // Both links are needed; if either is missing, the panel reports failure before moving or
    // connecting anything.
    if (driverHelp == nullptr || settings == nullptr) {
        return false;
    }
    driverHelp->move(kDriverHelpLinkAt);
    settings->move(kSettingsLinkAt);
    connect(driverHelp, &SkinStatic::clicked, this, &CNoCameraPanel::OpenDriverHelp);
    connect(settings, &SkinStatic::clicked, this, &CNoCameraPanel::OpenSettings);
    return true;
}

void CNoCameraPanel::DrawFrame(QPainter& painter, const QSize& size) {
    SkinDialog::DrawFrame(painter, size);
    // The picture is drawn at the origin after the skinned frame, so it covers whatever the frame
    // put under it; a missing or null image leaves only the frame.
    const QImage* picture = SkinManager::Instance().ImageOf(kPictureId);
    if (picture != nullptr && !picture->isNull()) {
        painter.drawImage(QPoint(0, 0), *picture);
    }
}

void CNoCameraPanel::OpenDriverHelp() {
    // A desktop that cannot open the page leaves nothing more to try.
    services_.shell->Open(kDriverHelpUrl.toString());
}

void CNoCameraPanel::OpenSettings() {
    // The command is posted, not sent, so the parent handles it after this click returns; a panel
    // without a parent does nothing.
    if (parentWidget() != nullptr) {
        PostMessage(parentWidget(), WM_COMMAND_POSTED, kSettingsCommand);
    }
}
