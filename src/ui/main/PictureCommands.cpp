// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/PictureCommands.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include "base/ChatClipboard.h"
#include "base/Folders.h"
#include "base/Settings.h"
#include "capture/CaptureSession.h"
#include "capture/CaptureWnd.h"
#include "imaging/FindEncoderClsid.h"
#include "platform/Dialogs.h"
#include "platform/Services.h"
#include "skin/LoadImageFile.h"
#include "ui/controls/SkinPictureView.h"
#include "ui/photos/PictureNames.h"
#include "ui/photos/ShootBar.h"
#include "ui/photos/StripLoader.h"
#include "ui/photos/ThumbStrip.h"

namespace {

// The title of the warnings and questions this file shows.
const QString kReminder = QStringLiteral("温馨提示");

// Writes a copy of source to target, replacing target only once the copy is whole.
bool CopyWhole(const QString& source, const QString& target, QString* error) {
    // When both names resolve to the same canonical path, the function reports success without
    // reading or writing anything.
    if (QFileInfo(source).canonicalFilePath() == QFileInfo(target).canonicalFilePath()) {
        return true;
    }
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        *error = in.errorString();
        return false;
    }
    // QSaveFile writes to a temporary file and replaces target only at commit; cancelWriting drops
    // that file and leaves target as it was.
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly)) {
        *error = out.errorString();
        return false;
    }
    while (!in.atEnd()) {
        // Reads in chunks of 1 MiB (1 << 20 bytes).
        const QByteArray chunk = in.read(1 << 20);
        // An empty read counts as a failure only when the device reports an error; otherwise atEnd
        // decides whether the loop goes on.
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError) {
            *error = in.errorString();
            out.cancelWriting();
            return false;
        }
        if (out.write(chunk) != chunk.size()) {
            *error = out.errorString();
            out.cancelWriting();
            return false;
        }
    }
    if (!out.commit()) {
        *error = out.errorString();
        return false;
    }
    return true;
}

}  // namespace

QImage StripThumbnail(const QImage& picture) {
    const QSize box(ThumbStripModel::kBoxWidth, ThumbStripModel::kBoxHeight);
    // Null pictures and pictures already inside the 80 × 60 box come back unchanged, never
    // enlarged.
    if (picture.isNull() || (picture.width() <= box.width() && picture.height() <= box.height())) {
        return picture;
    }
    // Scaled to fit with proportions kept: 640 × 480 gives 80 × 60, and 480 × 640 gives 45 × 60.
    return picture.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

// One loader per strip, each bound to its strip; the windows in w_ must outlive this object.
PictureCommands::PictureCommands(const Windows& windows, Services& services,
                                 std::function<int()> shotMode)
    : w_(windows),
      services_(services),
      shotMode_(std::move(shotMode)),
      photoLoader_(std::make_unique<StripLoader>(*windows.photoStrip)),
      emoticonLoader_(std::make_unique<StripLoader>(*windows.emoticonStrip)) {}

PictureCommands::~PictureCommands() = default;

bool PictureCommands::IsEmoticonMode() const {
    // The mode is asked on every call, so the current strip follows mode changes without any
    // notice.
    return shotMode_() == kModeEmoticon;
}

bool PictureCommands::IsBusy() const {
    return w_.shootBar->GetState() == ShootBarState::Busy;
}

CThumbStrip& PictureCommands::CurrentStrip() const {
    return IsEmoticonMode() ? *w_.emoticonStrip : *w_.photoStrip;
}

StripLoader& PictureCommands::LoaderOf(const CThumbStrip& strip) const {
    // Any strip other than the emoticon strip gets the photo loader.
    return &strip == w_.emoticonStrip ? *emoticonLoader_ : *photoLoader_;
}

void PictureCommands::Tell(const QString& text) {
    services_.dialogs->MessageBox(w_.owner, text, kReminder, MB_OK | MB_ICONWARNING);
}

// With a camera, capture resumes and the preview shows; without one the panel shows instead. The
// viewer hides either way.
void PictureCommands::ShowLiveView() {
    if (w_.capture->CameraAvailable()) {
        w_.capture->SetRunning(true);
        w_.noCameraPanel->hide();
        w_.preview->show();
    } else {
        w_.preview->hide();
        w_.noCameraPanel->show();
    }
    w_.viewer->hide();
}

void PictureCommands::ShowSelectedPicture() {
    const QString path = SelectedPicturePath();
    // With no selection or an unreadable file, nothing changes and the camera keeps running.
    if (path.isEmpty()) {
        return;
    }
    std::unique_ptr<ImageWrapper> picture = LoadImageFile(path);
    if (!picture) {
        return;
    }
    w_.shootBar->SetState(ShootBarState::Viewing);
    w_.viewer->SetPicture(std::move(picture));
    w_.viewer->show();
    w_.viewer->raise();
    w_.capture->SetRunning(false);
    w_.preview->hide();
    w_.noCameraPanel->hide();
}

void PictureCommands::LoadStrip() {
    CThumbStrip& strip = CurrentStrip();
    StripLoader& loader = LoaderOf(strip);
    // A filled strip or one already being read is left alone, so repeated calls never start a
    // second read.
    if (strip.Count() > 0 || loader.IsLoading()) {
        return;
    }
    if (IsEmoticonMode()) {
        loader.Load(GetGifFolder(false), kEmoticonExtension);
    } else {
        loader.Load(GetPhotoFolder(false), kPhotoExtension);
    }
}

void PictureCommands::AddToStrip(const QImage& picture, const QString& path, bool select) {
    CThumbStrip& strip = CurrentStrip();
    strip.Add(StripThumbnail(picture), path);
    LoaderOf(strip).NoteAdded(path);
    if (select) {
        // After Add the new item is last, at index Count() - 1.
        strip.Select(strip.Count() - 1);
    }
}

QString PictureCommands::SelectedPicturePath() const {
    const CThumbStrip& strip = CurrentStrip();
    const int index = strip.Selected();
    // A selection of -1 or past the end gives an empty path.
    return index >= 0 && index < strip.Count() ? strip.PathAt(index) : QString();
}

void PictureCommands::OnShowSelected() {
    if (!IsBusy()) {
        ShowSelectedPicture();
    }
}

int PictureCommands::OnDeleteSelected() {
    const CThumbStrip& strip = CurrentStrip();
    const QString path = SelectedPicturePath();
    if (path.isEmpty()) {
        // 1 keeps the item: there is no selection, or below, the user answered no.
        return 1;
    }
    const int count = strip.Count();
    const int answer = services_.dialogs->MessageBox(
        w_.owner, QStringLiteral("确定要删除 ") + QFileInfo(path).fileName(), kReminder,
        MB_YESNO | MB_ICONINFORMATION);
    if (answer != IDYES) {
        return 1;
    }
    // count was taken before anything was deleted. When the last picture goes, the panel leaves
    // Viewing and the centre returns to live view, since nothing would remain to show.
    if (count == 1) {
        w_.shootBar->SetState(ShootBarState::Idle);
        ShowLiveView();
    }
    const QFileInfo file(path);
    // A file that is already gone still returns 0, so the strip drops its stale item. isSymLink
    // keeps broken links, which exists() reports as missing, on the delete path.
    if (!file.exists() && !file.isSymLink()) {
        return 0;
    }
    // Into the desktop's trash where there is one, so that a slip of the mouse loses nothing. The
    // trash of a fresh account is made inside its data folder, which must exist for that: without
    // it Qt 6.4 "trashes" into the current folder.
    const bool canTrash =
        QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    QFile picture(path);
    // Tries the trash first and falls back to deleting the file for good when there is no trash or
    // the move fails.
    if ((canTrash && picture.moveToTrash()) || picture.remove()) {
        return 0;
    }
    // Shows the file name and Qt's error; 1 keeps the item in the strip.
    Tell(QStringLiteral("无法删除 %1\n（%2）").arg(file.fileName(), picture.errorString()));
    return 1;
}

void PictureCommands::Reload(bool emoticons) {
    CThumbStrip& strip = emoticons ? *w_.emoticonStrip : *w_.photoStrip;
    // The reader is cancelled first so that results for the old folder cannot land in the emptied
    // strip.
    LoaderOf(strip).Cancel();
    // Checked before Clear, while the strip still holds the picture the viewer may be showing.
    const bool shownFromIt = &strip == &CurrentStrip() && w_.viewer->isVisible();
    strip.Clear();
    // The old folder's selection means nothing in the new one.
    strip.Select(-1);
    strip.RedrawFrame();
    strip.repaint();
    // During a series the panel stays Busy and the live view stays.
    if (shownFromIt && !IsBusy()) {
        w_.shootBar->SetState(ShootBarState::Idle);
        ShowLiveView();
    }
    // Reads the current strip, which reloads this one only when it is current; a filled strip of
    // the other mode is left alone.
    LoadStrip();
}

void PictureCommands::SavePictureAs(const QString& path, const QString& mimeType) {
    const ImageWrapper* shown = w_.viewer->Picture();
    if (shown == nullptr || path.isEmpty()) {
        return;
    }
    QString error;
    bool saved = false;
    // A still picture is encoded again in the type asked for, from frame 0 of a clone, so the
    // viewer's picture is left untouched.
    if (shown->FrameCount() < 2) {
        EncoderClsid encoder;
        if (FindEncoderClsid(mimeType, &encoder) < 0) {
            error = QStringLiteral("不支持这种图片格式");
        } else {
            std::unique_ptr<ImageWrapper> picture = shown->Clone();
            picture->SelectActiveFrame(0);
            saved = SaveImageFile(*picture, path, encoder);
            if (!saved) {
                error = QStringLiteral("无法写入这个文件");
            }
        }
    } else {
        // An animation is copied as it is, whatever type the name says.
        const QString source = w_.emoticonStrip->Count() > 0 && w_.emoticonStrip->Selected() >= 0
                                   ? w_.emoticonStrip->PathAt(w_.emoticonStrip->Selected())
                                   : QString();
        // With no selection, saved stays false and error stays empty.
        saved = !source.isEmpty() && CopyWhole(source, path, &error);
    }
    if (!saved) {
        Tell(QStringLiteral("图片没有保存到\n%1\n（%2）").arg(path, error));
    }
}

// Copies the selected emoticon's file to the chat clipboard; a message shows only on success, and
// a failure stays silent.
void PictureCommands::CopyToQQ() {
    const CThumbStrip& strip = *w_.emoticonStrip;
    const int index = strip.Selected();
    if (strip.Count() == 0 || index < 0 || index >= strip.Count()) {
        return;
    }
    if (CopyFileToQQClipboard(*services_.clipboard, strip.PathAt(index))) {
        services_.dialogs->MessageBox(
            w_.owner, QStringLiteral("图片复制成功，直接在QQ聊天窗口粘贴(Ctrl+V)即可"),
            QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    }
}

void PictureCommands::OpenInEditor() {
    if (CurrentStrip().Count() == 0) {
        return;
    }
    const QString folder = GetEditorFolder();
    // The executable's name is appended straight to the folder, so the folder has to end with a
    // separator.
    const QString editor = folder.isEmpty() ? QString() : folder + QStringLiteral("zemra");
    if (!editor.isEmpty() && QFileInfo(editor).isExecutable()) {
        const QString picture = SelectedPicturePath();
        // The selected picture, when there is one, is the editor's only argument.
        services_.shell->Start(editor, picture.isEmpty() ? QStringList() : QStringList{picture});
        return;
    }
    // With no editor found, the user is told the editor is missing, or offered the download page
    // when a site is set.
    const QString site = GetEditorSite();
    if (site.isEmpty()) {
        services_.dialogs->MessageBox(w_.owner, QStringLiteral("您没有安装Zemra影像。"), kReminder,
                                      MB_OK | MB_ICONINFORMATION);
        return;
    }
    const int answer = services_.dialogs->MessageBox(
        w_.owner, QStringLiteral("您没有安装Zemra影像，要下载Zemra影像吗？"), kReminder,
        MB_YESNO | MB_ICONINFORMATION);
    if (answer == IDYES) {
        services_.shell->Open(site);
    }
}
