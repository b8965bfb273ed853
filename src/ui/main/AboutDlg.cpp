// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/AboutDlg.h"

#include "base/FileVersion.h"
#include "resources/ControlFactory.h"
#include "resources/TemplateAbout.h"
#include "skin/ImageWrapper.h"
#include "ui/controls/SkinButton.h"
#include "ui/controls/SkinPictureView.h"
#include "ui/controls/SkinStatic.h"

AboutDlg::AboutDlg(const QImage& programIcon, QWidget* parent)
    : SkinDialog(parent), programIcon_(programIcon) {
    ApplyDialogStyle(AboutIds::kWindowStyleId);
    CreateDialogFromTemplate(*this, AboutIds::kTemplateId);
}

bool AboutDlg::OnInitDialog() {
    using namespace AboutIds;
    // The version text is the file's version string after a fixed prefix, set before the dialog
    // shows.
    control<SkinStatic>(kVersion)->setText(QStringLiteral("版本 %1").arg(GetFileVersionString()));
    if (!programIcon_.isNull()) {
        // The icon is scaled to fit 32×32 with its aspect ratio kept, so a 64×48 icon becomes
        // 32×24; a null icon leaves the picture view as the template made it.
        control<SkinPictureView>(kIcon)->SetPicture(std::make_unique<ImageWrapper>(
            programIcon_.scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    }
    // OK closes the dialog with the accepted result.
    connect(control<SkinButton>(kOkButton), &QAbstractButton::clicked, this, &QDialog::accept);
    return true;
}
