// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/GalleryStart.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>

#include <cstdio>

#include "capture/CaptureWnd.h"
#include "online/VorelHtmlView.h"
#include "ui/main/FirstFrameReport.h"

void StartGalleryAfterFirstFrame(CCaptureWnd* preview, CVorelHtmlView* gallery) {
    if (preview == nullptr || gallery == nullptr) {
        return;
    }
    QPointer<CVorelHtmlView> view(gallery);
    WhenFirstFramePainted(preview, [view] {
        // One more turn of the loop: whatever else waited for the first frame goes first.
        if (view != nullptr) {
            QTimer::singleShot(0, view.data(), [view] {
                if (view == nullptr) {
                    return;
                }
                QElapsedTimer held;
                held.start();
                view->Start();
                // For the start-up benchmark: how long the live picture stood still for it.
                if (qEnvironmentVariable("ZEMRA_REPORT_FIRST_FRAME") == QLatin1String("1")) {
                    std::printf("zemra: gallery started, UI thread held %lld ms\n",
                                static_cast<long long>(held.elapsed()));
                    std::fflush(stdout);
                }
            });
        }
    });
}
