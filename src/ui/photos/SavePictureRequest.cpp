// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/photos/SavePictureRequest.h"

#include <QFileInfo>
#include <QRegularExpression>

#include "ui/photos/ShootBarModel.h"

namespace {

constexpr QStringView kEmoticonFilters = u"GIF 格式(*.gif)|*.gif||";
constexpr QStringView kPhotoFilters =
    u"JPG 格式(*.jpg; *.jpeg)|*.jpg; jpeg|BMP 格式(*.bmp)|*.bmp||";

// A prefix is added only when the pattern has no '*', '?' or '.': "jpeg" becomes "*.jpeg", while
// ".bmp" stays as written.
QString NormalisePattern(QString pattern) {
    if (!pattern.contains(u'*') && !pattern.contains(u'?') && !pattern.contains(u'.')) {
        pattern = u"*."_qs + pattern;
    }
    return pattern;
}

}  // namespace

QList<FileFilter> ParseFileFilters(QStringView filters) {
    QList<FileFilter> result;
    const QList<QStringView> parts = filters.split(u'|');
    // The parts are read as text/patterns pairs. For "GIF…|*.gif||" the split gives four parts;
    // the empty third part produced by the closing "||" ends the loop, and an odd trailing part is
    // never read.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty()) {
            break;
        }
        QStringList patterns;
        // Splits on runs of ';' and white space, so "*.jpg; jpeg" becomes "*.jpg" and "*.jpeg",
        // which are then joined with a single space.
        static const QRegularExpression separators(QStringLiteral("[;\\s]+"));
        for (const QString& pattern :
             parts[i + 1].toString().split(separators, Qt::SkipEmptyParts)) {
            patterns << NormalisePattern(pattern);
        }
        result.append({parts[i].toString(), patterns.join(u' ')});
    }
    return result;
}

FileDialogRequest SavePictureRequest(int shotMode, const QString& selectedPath) {
    FileDialogRequest request;
    const bool emoticon = shotMode == kModeEmoticon;
    request.filters = ParseFileFilters(emoticon ? kEmoticonFilters : kPhotoFilters);
    // Written without the dot, as the dialog takes it.
    request.defaultExtension = emoticon ? u"gif"_qs : u"jpg"_qs;
    request.initialPath = selectedPath;
    return request;
}

QString SaveMimeTypeFor(const QString& path) {
    const QString extension = QFileInfo(path).suffix().toLower();
    if (extension == u"bmp") {
        return u"image/bmp"_qs;
    }
    if (extension == u"gif") {
        return u"image/gif"_qs;
    }
    // A name the user typed with .png gets PNG data, not JPEG data under a PNG name.
    if (extension == u"png") {
        return u"image/png"_qs;
    }
    // Any other extension, .jpeg included, and a name with no extension at all fall through to
    // JPEG.
    return u"image/jpeg"_qs;
}
