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
    LateStartMessages() : previous_(qInstallMessageHandler(&Filter)) { Previous() = previous_; }
    ~LateStartMessages() { qInstallMessageHandler(previous_); }
    LateStartMessages(const LateStartMessages&) = delete;
    LateStartMessages& operator=(const LateStartMessages&) = delete;

  private:
    static QtMessageHandler& Previous() {
        static QtMessageHandler previous = nullptr;
        return previous;
    }

    static void Filter(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        if (text.startsWith(QLatin1String("Qt WebEngine seems to be initialized from a plugin")) ||
            text.startsWith(QLatin1String("Attribute Qt::AA_ShareOpenGLContexts must be set"))) {
            return;
        }
        if (Previous() != nullptr) {
            Previous()(type, context, text);
        }
    }

    QtMessageHandler previous_;
};

}  // namespace

CreateGalleryBrowserFn GalleryModule::Load(const QString& programFolder, QString* error) {
    QString why = QStringLiteral("%1 not found").arg(kFileName);
    for (const QString& folder : {programFolder, InstalledModuleFolder(programFolder)}) {
        const QString file = QDir(folder).filePath(kFileName);
        if (programFolder.isEmpty() || !QFileInfo::exists(file)) {
            continue;
        }
        // QLibrary never unloads on its own, so the module stays in the process.
        QLibrary library(file);
        bool loaded = false;
        {
            LateStartMessages quiet;
            loaded = library.load();
        }
        if (!loaded) {
            why = library.errorString();
            continue;
        }
        if (auto create = reinterpret_cast<CreateGalleryBrowserFn>(
                library.resolve(kCreateGalleryBrowserExport))) {
            return create;
        }
        why = library.errorString();
    }
    if (error != nullptr) {
        *error = why;
    }
    return nullptr;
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
