// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The rules of one download dialog's attempts, apart from the window: which host each attempt
// goes to, how a failed attempt is retried, and when the dialog may close around the stop
// confirmation. The dialog steps it; nothing here waits or shows anything.
class DownloadAttempts {
  public:
    // Failed attempts retried without asking; from the next failure on the user is asked.
    static constexpr int kSilentRetries = 2;

    enum class Retry { Silently, AskFirst };

    // urlHost: the host of the address asked for; first and second: the download hosts from
    // the configuration (either may be empty).
    DownloadAttempts(QString urlHost, QString firstHost, QString secondHost);

    // The host the next attempt opens.
    const QString& Host() const { return host_; }
    // An attempt is running: it keeps its host, the next one takes the other. The URL's own
    // host goes first; then the first download host, and the second after an attempt on the
    // first. Without download hosts every attempt uses the URL's host.
    void AttemptStarted();

    // An attempt ended (whole or not); no attempt runs until the next AttemptStarted.
    void AttemptEnded() { finished_ = true; }
    // An attempt ended without the whole file: counted (the count is never reset), and
    // whether to retry at once or ask first.
    Retry AttemptFailed();

    // The stop confirmation opens.
    void StopAsked() { stopRequested_ = true; }
    // The user kept the download going; true when it has ended meanwhile (the dialog closes).
    bool StopDeclined();
    // The user confirmed; true when an attempt still runs and must be stopped first.
    bool StopConfirmed() const { return !finished_; }
    // After an attempt's end was handled: close unless the confirmation is open or was
    // confirmed (then the confirmation's answer closes).
    bool ShouldClose() const { return finished_ && !stopRequested_; }

    int RetryCount() const { return retryCount_; }
    bool Finished() const { return finished_; }
    bool StopRequested() const { return stopRequested_; }

  private:
    QString urlHost_;
    QString firstHost_;
    QString secondHost_;
    QString host_;
    int retryCount_ = 0;
    bool finished_ = false;
    bool stopRequested_ = false;
};
