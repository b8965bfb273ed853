// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QSaveFile>

#include <cstdio>

#include "AnimatedScene.h"
#include "SceneArt.h"
#include "SoundSynth.h"

namespace {

// QSaveFile leaves an existing file untouched unless every byte is written and committed. Unlike
// LoopingGif::Save, empty bytes are accepted here.
bool WriteFile(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

}  // namespace

// mediagen DATA_FOLDER: writes Sound/ and bianKuang/ below the data folder.
int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: mediagen DATA_FOLDER\n");
        return 2;
    }
    // The argument is decoded with the local 8-bit encoding.
    const QString data = QString::fromLocal8Bit(argv[1]);
    const QString sounds = data + QStringLiteral("/Sound/");
    const QString scenes = data + QStringLiteral("/bianKuang/");
    // mkpath also creates missing parent folders and succeeds when the folder already exists.
    if (!QDir().mkpath(sounds) || !QDir().mkpath(scenes)) {
        std::fprintf(stderr, "mediagen: cannot create the folders below %s\n", argv[1]);
        return 1;
    }

    using namespace SoundSynth;
    // The && chain stops at the first failed write. 3.wav and 2.wav are the same chime, while
    // 1.wav is higher and longer.
    bool ok = WriteFile(sounds + QStringLiteral("3.wav"), Wav(Chime(880.0, 0.35))) &&
              WriteFile(sounds + QStringLiteral("2.wav"), Wav(Chime(880.0, 0.35))) &&
              WriteFile(sounds + QStringLiteral("1.wav"), Wav(Chime(1174.7, 0.5))) &&
              WriteFile(sounds + QStringLiteral("paizhao.wav"), Wav(Shutter()));
    for (const SceneArt::Scene& scene : SceneArt::StillScenes()) {
        // Scenes are drawn premultiplied and saved as straight ARGB32. QImage::save picks the
        // format from the .png extension.
        ok = ok && scene.image.convertToFormat(QImage::Format_ARGB32).save(scenes + scene.fileName);
    }
    // The GIF is written last and is skipped once anything earlier has failed.
    ok = ok && AnimatedScene::WriteSnowfall(scenes + QStringLiteral("飘雪.gif"));
    if (!ok) {
        std::fprintf(stderr, "mediagen: writing the media failed\n");
        return 1;
    }
    return 0;
}
