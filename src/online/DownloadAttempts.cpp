// SPDX-License-Identifier: GPL-3.0-or-later
#include "online/DownloadAttempts.h"

#include <utility>

DownloadAttempts::DownloadAttempts(QString urlHost, QString firstHost, QString secondHost)
    : urlHost_(std::move(urlHost)),
      firstHost_(std::move(firstHost)),
      secondHost_(std::move(secondHost)),
      host_(urlHost_) {}

void DownloadAttempts::AttemptStarted() {
    finished_ = false;
    // With hosts U (URL), F and S, attempts go U, F, S, F, S… With S empty they go U, F, U, F…,
    // and with F empty every attempt stays on U.
    const bool onFirst =
        !firstHost_.isEmpty() && host_.compare(firstHost_, Qt::CaseInsensitive) == 0;
    const QString& next = onFirst ? secondHost_ : firstHost_;
    host_ = next.isEmpty() ? urlHost_ : next;
}

DownloadAttempts::Retry DownloadAttempts::AttemptFailed() {
    ++retryCount_;
    // With kSilentRetries at 2, failures one and two retry silently and the third asks.
    return retryCount_ <= kSilentRetries ? Retry::Silently : Retry::AskFirst;
}

bool DownloadAttempts::StopDeclined() {
    // Clearing the flag lets ShouldClose become true again.
    stopRequested_ = false;
    return finished_;
}
