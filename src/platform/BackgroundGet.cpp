// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/BackgroundGet.h"

#include <QRegularExpression>
#include <QUrl>

#include <curl/curl.h>

#include <memory>
#include <mutex>
#include <thread>

#include "platform/CurlGlobal.h"

namespace {

// What the detached thread needs for one request. It is owned by the thread's lambda through a
// unique_ptr, so it lives exactly as long as that thread needs it. A connect time-out of 0 means
// the default.
struct BackgroundGetRecord {
    QString url;
    std::uint32_t connectTimeoutMs = 0;
};

// A function-local static exists from its first use, whatever the order of static initialisation.
// The same mutex guards both setting the observer and calling it.
std::mutex& ObserverMutex() {
    static std::mutex mutex;
    return mutex;
}

std::function<void(const BackgroundGetOutcome&)>& Observer() {
    static std::function<void(const BackgroundGetOutcome&)> observer;
    return observer;
}

// The answer is not wanted: take the bytes and drop them.
size_t DiscardBody(char*, size_t size, size_t count, void*) {
    return size * count;
}

// Runs on the request's detached thread. If curl_easy_init fails, the observer still gets an
// outcome, with sent and timedOut false.
void Perform(const BackgroundGetRecord& record) {
    BackgroundGetOutcome outcome;
    outcome.url = record.url;
    // For example, 0 becomes 10000 ms to connect and 30000 ms for the whole request, while 2000
    // gives 2000 and 6000.
    outcome.connectTimeoutMs =
        record.connectTimeoutMs == 0 ? kBackgroundGetDefaultTimeoutMs : record.connectTimeoutMs;

    if (CURL* curl = curl_easy_init()) {
        const QByteArray url = record.url.toUtf8();
        curl_slist* headers = curl_slist_append(nullptr, "Accept: */*");
        curl_easy_setopt(curl, CURLOPT_URL, url.constData());
        // Only http and https may be used, matching what BackgroundGetUrl lets through.
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_USERAGENT, "RorezOrozoRer Agent");
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
        curl_easy_setopt(curl, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_1);
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS,
                         static_cast<long>(outcome.connectTimeoutMs));
        // Nobody waits for the answer, but a server that never answers must not keep the
        // thread forever either.
        curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(outcome.connectTimeoutMs) * 3);
        // libcurl must not use signals for its time-outs in a threaded program.
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, DiscardBody);
        const CURLcode result = curl_easy_perform(curl);
        // An HTTP error such as 404 still counts as sent; its code lands in httpStatus.
        if (result == CURLE_OK) {
            outcome.sent = true;
            curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &outcome.httpStatus);
        }
        // Covers both the connect time-out and the whole-request time-out, since curl reports both
        // with this code.
        outcome.timedOut = result == CURLE_OPERATION_TIMEDOUT;
        curl_slist_free_all(headers);
        curl_easy_cleanup(curl);
    }

    // The observer is called with the mutex held. SetBackgroundGetObserver therefore waits for a
    // running callback to return, and an observer must not call it itself.
    std::lock_guard<std::mutex> lock(ObserverMutex());
    if (Observer()) {
        Observer()(outcome);
    }
}

}  // namespace

QString BackgroundGetUrl(const QString& address) {
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*://"));
    QString url = address.trimmed();
    if (url.isEmpty()) {
        return {};
    }
    if (!scheme.match(url).hasMatch()) {
        url.prepend(QStringLiteral("http://"));
    }
    const QUrl parsed(url);
    const QString name = parsed.scheme();
    if (!parsed.isValid() || (name != u"http" && name != u"https") || parsed.host().isEmpty()) {
        return {};
    }
    return url;
}

bool BackgroundGet(const QString& address, std::uint32_t connectTimeoutMs) {
    const QString url = BackgroundGetUrl(address);
    if (url.isEmpty() || url.size() > kBackgroundGetMaxUrlUnits) {
        return false;
    }
    EnsureCurlInitialised();
    auto record = std::make_unique<BackgroundGetRecord>();
    record->url = url;
    record->connectTimeoutMs = connectTimeoutMs;
    try {
        // If the thread cannot be started, std::thread throws std::system_error. The lambda, and
        // the record with it, is destroyed, and nothing is sent.
        std::thread([record = std::move(record)] { Perform(*record); }).detach();
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

void SetBackgroundGetObserver(std::function<void(const BackgroundGetOutcome&)> observer) {
    std::lock_guard<std::mutex> lock(ObserverMutex());
    Observer() = std::move(observer);
}
