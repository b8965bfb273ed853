// SPDX-License-Identifier: GPL-3.0-or-later
#include "HttpTransfer.h"

#include <curl/curl.h>

#include <cstring>

namespace zmrppup {

namespace {

constexpr int kPollMs = 100;
constexpr long kMaxRedirects = 5;

// multi_ and easy_ are held as void*; these helpers turn them back into libcurl handle types.
CURLM* Multi(void* multi) {
    return static_cast<CURLM*>(multi);
}

CURL* Easy(void* easy) {
    return static_cast<CURL*>(easy);
}

bool IsHttpScheme(const char* scheme) {
    return scheme != nullptr &&
           (std::strcmp(scheme, "http") == 0 || std::strcmp(scheme, "https") == 0);
}

}  // namespace

// curl_multi_init may give null; Get then returns Failed at once.
HttpTransfer::HttpTransfer() : multi_(curl_multi_init()) {}

HttpTransfer::~HttpTransfer() {
    if (multi_ != nullptr) {
        curl_multi_cleanup(Multi(multi_));
    }
}

void HttpTransfer::Stop() {
    // The flag is set before the wakeup so the woken poll in Get sees it. In the other order, the
    // loop could miss the flag and wait through one more poll of up to kPollMs.
    stopped_ = true;
    if (multi_ != nullptr) {
        curl_multi_wakeup(Multi(multi_));
    }
}

// libcurl calls this for each header line. A line of only CR LF or LF ends one response's headers,
// and every response in a redirect chain has its own block. Returning fewer bytes than given
// aborts the transfer.
std::size_t HttpTransfer::OnHeader(char* data, std::size_t size, std::size_t count, void* self) {
    auto* transfer = static_cast<HttpTransfer*>(self);
    const std::size_t bytes = size * count;
    const bool endOfHeaders = bytes <= 2 && (bytes == 0 || data[0] == '\r' || data[0] == '\n');
    if (!endOfHeaders || !transfer->handlers_->onResponse) {
        return bytes;
    }
    long status = 0;
    curl_easy_getinfo(Easy(transfer->easy_), CURLINFO_RESPONSE_CODE, &status);
    if (status < 200 || status >= 300) {
        // A redirect or an interim answer: the final response is still to come.
        return bytes;
    }
    curl_off_t length = -1;
    curl_easy_getinfo(Easy(transfer->easy_), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    if (transfer->stopped_ || !transfer->handlers_->onResponse(length)) {
        // refused_ records only a handler's refusal; Get reports a stop as Stopped instead.
        transfer->refused_ = !transfer->stopped_;
        return 0;
    }
    return bytes;
}

std::size_t HttpTransfer::OnWrite(char* data, std::size_t size, std::size_t count, void* self) {
    auto* transfer = static_cast<HttpTransfer*>(self);
    const std::size_t bytes = size * count;
    if (transfer->stopped_) {
        return 0;
    }
    // Without onData, the body is accepted and dropped.
    if (transfer->handlers_->onData && !transfer->handlers_->onData(data, bytes)) {
        transfer->refused_ = true;
        return 0;
    }
    return bytes;
}

TransferOutcome HttpTransfer::Get(const std::string& url, const TransferLimits& limits,
                                  const TransferHandlers& handlers) {
    CURL* easy = curl_easy_init();
    if (multi_ == nullptr || easy == nullptr) {
        curl_easy_cleanup(easy);
        return TransferOutcome::Failed;
    }
    // The callbacks reach the handle, the handlers and the refusal flag through these members, so
    // they are set for each call and cleared after it.
    easy_ = easy;
    handlers_ = &handlers;
    refused_ = false;
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
    // An HTTP status of 400 or more fails the transfer, so it ends as Failed.
    curl_easy_setopt(easy, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // Each transfer stands alone: no connection is left open for a next one.
    curl_easy_setopt(easy, CURLOPT_FORBID_REUSE, 1L);
    // A name lookup that hangs must not hold up a stop.
    curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, limits.connectTimeoutS);
    // Together with the next line, this aborts a transfer that gets less than 1 byte a second for
    // stallTimeoutS seconds.
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, limits.stallTimeoutS);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT, limits.totalTimeoutS);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "zmrppup/1.0");
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &HttpTransfer::OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &HttpTransfer::OnWrite);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);

    CURLM* multi = Multi(multi_);
    curl_multi_add_handle(multi, easy);
    int running = 1;
    // curl_multi_perform moves the transfer on and sets running to 0 once it is done.
    // curl_multi_poll then waits for activity, at most kPollMs, or until Stop wakes it, so onTick
    // runs about that often or more.
    while (!stopped_) {
        if (curl_multi_perform(multi, &running) != CURLM_OK || running == 0) {
            break;
        }
        curl_multi_poll(multi, nullptr, 0, kPollMs, nullptr);
        if (handlers.onTick && !stopped_) {
            handlers.onTick();
        }
    }
    // This stays CURLE_FAILED_INIT when no done message came, for example after a perform error,
    // and then maps to Failed.
    CURLcode result = CURLE_FAILED_INIT;
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
        if (message->msg == CURLMSG_DONE && message->easy_handle == easy) {
            result = message->data.result;
        }
    }
    // Read before the handle is freed; 0 means no connection was ever made.
    curl_off_t connectTime = 0;
    curl_easy_getinfo(easy, CURLINFO_CONNECT_TIME_T, &connectTime);
    curl_multi_remove_handle(multi, easy);
    curl_easy_cleanup(easy);
    easy_ = nullptr;
    handlers_ = nullptr;

    // A stop outranks whatever result the aborted transfer left behind.
    if (stopped_) {
        return TransferOutcome::Stopped;
    }
    if (result == CURLE_OK && !refused_) {
        return TransferOutcome::Complete;
    }
    switch (result) {
        case CURLE_COULDNT_RESOLVE_PROXY:
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_CONNECT:
            return TransferOutcome::NoNetwork;
        case CURLE_OPERATION_TIMEDOUT:
            // A timeout before any connection counts as no network; a timeout after connecting
            // counts as a failed transfer.
            return connectTime == 0 ? TransferOutcome::NoNetwork : TransferOutcome::Failed;
        default:
            return TransferOutcome::Failed;
    }
}

std::optional<std::string> ResolveHttpUrl(const std::string& base, const std::string& reference) {
    CURLU* url = curl_url();
    if (url == nullptr) {
        return std::nullopt;
    }
    std::optional<std::string> resolved;
    char* scheme = nullptr;
    char* whole = nullptr;
    // The second set resolves reference against the base already held. The scheme is checked on
    // the result, so an ftp reference against an https base gives nothing.
    if (curl_url_set(url, CURLUPART_URL, base.c_str(), 0) == CURLUE_OK &&
        curl_url_set(url, CURLUPART_URL, reference.c_str(), 0) == CURLUE_OK &&
        curl_url_get(url, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK && IsHttpScheme(scheme) &&
        curl_url_get(url, CURLUPART_URL, &whole, 0) == CURLUE_OK) {
        resolved = whole;
    }
    // These are freed on every path, whichever step failed.
    curl_free(scheme);
    curl_free(whole);
    curl_url_cleanup(url);
    return resolved;
}

}  // namespace zmrppup
