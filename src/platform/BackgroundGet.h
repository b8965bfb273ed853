#pragma once

#include <QString>

#include <cstdint>
#include <functional>

// The longest URL a background request carries, in UTF-16 units (the record holds 1024 with its
// terminating zero). A longer URL is not sent at all rather than sent cut.
constexpr int kBackgroundGetMaxUrlUnits = 1023;
constexpr std::uint32_t kBackgroundGetDefaultTimeoutMs = 10000;

// What one background request did, reported to the observer (tests, diagnostics).
struct BackgroundGetOutcome {
    QString url;
    std::uint32_t connectTimeoutMs = 0;  // the time-out actually used
    bool sent = false;                   // the request reached a server
    long httpStatus = 0;
};

// Sends one GET request from a detached thread of its own and never reads the answer; returns
// whether the thread was started. A connect time-out of 0 means 10 s. A port written in the URL
// is honoured. Only http and https URLs with a host are sent.
bool BackgroundGet(const QString& url, std::uint32_t connectTimeoutMs);

// Called on the request's thread when it has finished; pass an empty function to stop.
void SetBackgroundGetObserver(std::function<void(const BackgroundGetOutcome&)> observer);
