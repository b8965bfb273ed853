// SPDX-License-Identifier: GPL-3.0-or-later
#include "online/GalleryModule.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QLoggingCategory>

#include "base/DataLayout.h"

const QString GalleryModule::kFileName = QStringLiteral("libzemragallery.so");

namespace {

// While the web engine is loaded and set up, its advice to set up graphics sharing before the
// application object exists is not passed on: the program waits on purpose (a start-up that
// did so would pay for the graphics context before its first picture), and the module does the
// same set-up at this point. Every other message goes where it would have gone.
class LateStartMessages {
  public:
    LateStartMessages() { previous_ = qInstallMessageHandler(&Filter); }
    ~LateStartMessages() { qInstallMessageHandler(previous_); }
    LateStartMessages(const LateStartMessages&) = delete;
    LateStartMessages& operator=(const LateStartMessages&) = delete;

  private:
    static void Filter(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        if (text.startsWith(QLatin1String("Qt WebEngine seems to be initialized from a plugin")) ||
            text.startsWith(QLatin1String("Attribute Qt::AA_ShareOpenGLContexts must be set"))) {
            return;
        }
        if (previous_ != nullptr) {
            previous_(type, context, text);
        }
    }

    static inline QtMessageHandler previous_ = nullptr;
};

}  // namespace

QString GalleryModule::Locate(const QString& programFolder) {
    if (programFolder.isEmpty()) {
        return QString();
    }
    for (const QString& folder : {programFolder, InstalledModuleFolder(programFolder)}) {
        const QString file = QDir(folder).filePath(kFileName);
        if (QFileInfo::exists(file)) {
            return file;
        }
    }
    return QString();
}

CreateGalleryBrowserFn GalleryModule::Load(const QString& programFolder, QString* error) {
    const QString file = Locate(programFolder);
    QString why = QStringLiteral("%1 not found").arg(kFileName);
    CreateGalleryBrowserFn create = nullptr;
    if (!file.isEmpty()) {
        // QLibrary never unloads on its own, so the module stays in the process. Every symbol is
        // bound at load: a module built against another version of the engine then fails here,
        // with a reason, instead of ending the program at its first call.
        QLibrary library(file);
        library.setLoadHints(QLibrary::ResolveAllSymbolsHint);
        bool loaded = false;
        {
            LateStartMessages quiet;
            loaded = library.load();
        }
        if (loaded) {
            create = reinterpret_cast<CreateGalleryBrowserFn>(
                library.resolve(kCreateGalleryBrowserExport));
        }
        why = library.errorString();
    }
    if (create == nullptr && error != nullptr) {
        *error = why;
    }
    return create;
}

GalleryBrowser* GalleryModule::Create(CreateGalleryBrowserFn create,
                                      const GalleryBrowserSetup& setup) {
    if (create == nullptr) {
        return nullptr;
    }
    // The engine's report of its set-up is for its own developers.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext.info=false"));
    LateStartMessages quiet;
    return create(setup);
}
