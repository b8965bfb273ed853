#include <QApplication>

#include "app/VorelApp.h"
#include "platform/ShownWindowReport.h"
#include "platform/TerminationSignals.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zemrapaizhao"));
    QApplication::setApplicationDisplayName(QStringLiteral("Zemra拍照"));
    QuitOnTerminationSignals();
    ReportShownWindows();
    CVorelApp app(CreateDesktopServices());
    return app.Run();
}
