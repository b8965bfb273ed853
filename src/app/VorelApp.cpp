#include "app/VorelApp.h"

#include <QApplication>
#include <QLocale>
#include <QWidget>

#include <clocale>

#include "app/Settings.h"
#include "platform/MessageEvent.h"
#include "platform/WindowActivation.h"

namespace {

// Stands in for the main window: it answers the wake-up of a later start.
class PlaceholderWindow : public QWidget {
  public:
    PlaceholderWindow() {
        setWindowTitle(QStringLiteral("Zemra拍照"));
        resize(800, 600);
    }

  protected:
    bool event(QEvent* event) override {
        if (event->type() == static_cast<QEvent::Type>(WM_ACTIVATE_INSTANCE)) {
            BringWindowToFront(this);
            return true;
        }
        return QWidget::event(event);
    }
};

}  // namespace

CVorelApp::CVorelApp(Services services) : services_(std::move(services)) {}

CVorelApp::~CVorelApp() = default;

int CVorelApp::Run() {
    // Chinese texts and number formats, whatever the desktop's own locale.
    std::setlocale(LC_ALL, "");
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));

    LoadSettings();

    int exitCode = 0;
    {
        PlaceholderWindow window;
        if (services_.singleInstance->Claim(&window)) {
            window.show();
            exitCode = QApplication::exec();
        }
    }

    SaveSettings();
    return exitCode;
}
