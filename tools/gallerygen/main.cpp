// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <cstdio>

#include "GalleryArt.h"
#include "GifFile.h"

// gallerygen SITE_FOLDER: writes scenes/, thumbs/ and manifest.json below the site's folder.
int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: gallerygen SITE_FOLDER\n");
        return 2;
    }
    // The trailing slash lets every later path be built by appending to site.
    const QString site = QString::fromLocal8Bit(argv[1]) + QLatin1Char('/');
    if (!QDir().mkpath(site + QStringLiteral("scenes")) ||
        !QDir().mkpath(site + QStringLiteral("thumbs"))) {
        std::fprintf(stderr, "gallerygen: cannot create the folders below %s\n", argv[1]);
        return 1;
    }
    bool ok = true;
    QJsonArray manifest;
    for (const GalleryArt::Scene& scene : GalleryArt::Scenes()) {
        const QString path = site + QStringLiteral("scenes/") + scene.fileName;
        const bool animated = scene.frames.size() > 1;
        // Once ok is false, && skips the remaining writes, but manifest entries are still
        // appended. The manifest itself is then never written, because its write is chained on ok
        // as well.
        ok = ok &&
             (animated
                  ? WriteLoopingGif(path, scene.frames, GalleryArt::kAnimationDelayCs)
                  : scene.frames.front().convertToFormat(QImage::Format_ARGB32).save(path, "PNG"));
        // The thumbnail's name is the text before the first dot plus .png. For example, film.png
        // becomes thumbs/film.png and a .gif scene gets a .png thumbnail.
        const QString thumb = QStringLiteral("thumbs/") +
                              scene.fileName.section(QLatin1Char('.'), 0, 0) +
                              QStringLiteral(".png");
        // An animated scene's thumbnail is made from its first frame.
        ok = ok && GalleryArt::Thumbnail(scene.frames.front()).save(site + thumb, "PNG");
        manifest.append(
            QJsonObject{{QStringLiteral("title"), scene.title},
                        {QStringLiteral("file"), QStringLiteral("scenes/") + scene.fileName},
                        {QStringLiteral("thumb"), thumb},
                        {QStringLiteral("animated"), animated}});
    }
    // QSaveFile writes to a temporary file and replaces manifest.json only on commit, so a failed
    // run never leaves a half-written manifest.
    QSaveFile file(site + QStringLiteral("manifest.json"));
    const QByteArray json =
        QJsonDocument(QJsonObject{{QStringLiteral("scenes"), manifest}}).toJson();
    // A short write counts as a failure, and commit runs only after the whole document has been
    // written.
    ok = ok && file.open(QIODevice::WriteOnly) && file.write(json) == json.size() && file.commit();
    if (!ok) {
        std::fprintf(stderr, "gallerygen: writing the site failed\n");
        return 1;
    }
    return 0;
}
