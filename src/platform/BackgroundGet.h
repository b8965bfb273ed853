// SPDX-License-Identifier: GPL-3.0-or-later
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
    bool timedOut = false;               // given up on a server that did not answer in time
    long httpStatus = 0;
};

// The URL a configured address is sent to: "http://" added when the address names no scheme
// ("stats.example:8080/x"). Empty for what is not sent: no host, or a scheme other than http
// and https.
QString BackgroundGetUrl(const QString& address);

// Sends one GET request to BackgroundGetUrl(address) from a detached thread of its own and never
// reads the answer; returns whether the thread was started (false for an address that is not
// sent and for a URL longer than the limit). A connect time-out of 0 means 10 s; the whole
// request is given up after three times the connect time-out. A port in the address is honoured.
bool BackgroundGet(const QString& address, std::uint32_t connectTimeoutMs);

// Called on the request's thread when it has finished; pass an empty function to stop.
void SetBackgroundGetObserver(std::function<void(const BackgroundGetOutcome&)> observer);
