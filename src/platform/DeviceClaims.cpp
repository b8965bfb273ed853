// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/DeviceClaims.h"

#include <QSet>

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace {

// The process-wide set of claimed ids. released wakes the waiters whenever an id is removed.
struct Claims {
    std::mutex lock;
    std::condition_variable released;
    QSet<QString> held;  // lower-case ids
};

// A function-local static, built on first use.
Claims& TheClaims() {
    static Claims claims;
    return claims;
}

// How often a waiting claim looks at its cancel flag.
constexpr auto kCancelPoll = std::chrono::milliseconds(20);

}  // namespace

namespace DeviceClaims {

// Waits in kCancelPoll steps, so a cancel set without any notify is still noticed within about 20
// ms. Cancel is checked again after the loop, so a cancelled caller never claims.
bool Acquire(const QString& deviceId, const std::atomic<bool>& cancelled) {
    const QString key = deviceId.toLower();
    Claims& claims = TheClaims();
    std::unique_lock<std::mutex> guard(claims.lock);
    while (claims.held.contains(key)) {
        if (cancelled.load()) {
            return false;
        }
        claims.released.wait_for(guard, kCancelPoll);
    }
    if (cancelled.load()) {
        return false;
    }
    claims.held.insert(key);
    return true;
}

// Wakes all waiters, and each one re-checks its own id. Releasing an id that is not held only
// wakes them.
void Release(const QString& deviceId) {
    Claims& claims = TheClaims();
    std::lock_guard<std::mutex> guard(claims.lock);
    claims.held.remove(deviceId.toLower());
    claims.released.notify_all();
}

}  // namespace DeviceClaims
