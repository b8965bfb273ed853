// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/CurlRequest.h"

#include <QUrl>

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/CurlGlobal.h"

namespace http {

namespace {

using Clock = std::chrono::steady_clock;

// The longest wait in one poll, so that an idle limit is checked at least this often.
constexpr int kPollSliceMs = 250;

// Strips spaces, tabs, CR and LF; each header line curl hands over still ends in CRLF.
std::string_view Trim(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// A decimal number of at most 19 digits and nothing else.
std::optional<std::uint64_t> ParseNumber(std::string_view text) {
    text = Trim(text);
    // At most 19 digits keeps the value below 10^19, which fits in uint64 (max about 1.8·10^19),
    // so the loop cannot overflow.
    if (text.empty() || text.size() > 19) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return value;
}

// tolower gets unsigned char values, because passing a negative char is undefined.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

// "bytes first-last/total" or "bytes first-last/*".
std::optional<ContentRange> ParseContentRange(std::string_view value) {
    value = Trim(value);
    if (!StartsWithNoCase(value, "bytes ")) {
        return std::nullopt;
    }
    // Drops the six characters of "bytes ".
    value.remove_prefix(6);
    const std::size_t dash = value.find('-');
    const std::size_t slash = value.find('/');
    // A slash before the dash, as in "bytes 5/9-7", is malformed.
    if (dash == std::string_view::npos || slash == std::string_view::npos || slash < dash) {
        return std::nullopt;
    }
    ContentRange range;
    const auto first = ParseNumber(value.substr(0, dash));
    const auto last = ParseNumber(value.substr(dash + 1, slash - dash - 1));
    // A range that runs backwards, such as "bytes 200-100/1000", is refused.
    if (!first || !last || *last < *first) {
        return std::nullopt;
    }
    range.first = *first;
    const std::string_view total = Trim(value.substr(slash + 1));
    if (total != "*") {
        range.total = ParseNumber(total);
        // The total must exceed the last byte: "bytes 0-99/100" is accepted, "bytes 0-99/99"
        // refused.
        if (!range.total || *range.total <= *last) {
            return std::nullopt;
        }
    }
    return range;
}

// What one header block of an answer said.
struct HeaderBlock {
    // Stays 0 when the status line could not be read.
    int status = 0;
    bool hasLocation = false;
    std::optional<std::uint64_t> contentLength;
    std::optional<ContentRange> range;
};

}  // namespace

// Owns the curl handles, the header list and all state of one transfer. The destructor takes the
// easy handle out of the multi handle before cleaning up either.
struct CurlRequest::Impl {
    ~Impl() {
        if (multi != nullptr && easy != nullptr && added) {
            curl_multi_remove_handle(multi, easy);
        }
        if (easy != nullptr) {
            curl_easy_cleanup(easy);
        }
        if (multi != nullptr) {
            curl_multi_cleanup(multi);
        }
        curl_slist_free_all(headers);
    }

    CURL* easy = nullptr;
    CURLM* multi = nullptr;
    curl_slist* headers = nullptr;
    std::string url;
    // Set by Abort, possibly from another thread; the only field written from outside the
    // transfer.
    std::atomic<bool> aborted{false};

    Timeouts timeouts;
    bool added = false;
    bool done = false;
    CURLcode result = CURLE_OK;
    bool failed = false;
    QString error;

    // Answer headers: the block being read, and the final one once it is complete.
    HeaderBlock current;
    // The block that counts as the answer; the accessors read it only once headersDone is set.
    HeaderBlock final;
    bool headersDone = false;

    // Body bytes curl delivered that the reader has not taken yet.
    std::string pending;
    // Bytes of pending already copied to the reader; pending.size() - pendingTaken is what
    // remains.
    std::size_t pendingTaken = 0;
    bool writePaused = false;

    // Request body handed over by the writer and not yet taken by curl.
    bool hasBody = false;
    const char* upload = nullptr;
    std::size_t uploadLeft = 0;
    bool readPaused = false;

    // Idle limits count from the connection on.
    bool connected = false;
    Clock::time_point lastActivity = Clock::now();

    // Keeps the first reason only and always returns false, so callers can return it directly.
    bool Fail(const QString& why) {
        if (!failed) {
            failed = true;
            error = why;
        }
        return false;
    }

    void Touch() { lastActivity = Clock::now(); }

    // Idempotent: later calls return true without adding the handle again.
    bool Start() {
        if (added) {
            return true;
        }
        if (curl_multi_add_handle(multi, easy) != CURLM_OK) {
            return Fail(QStringLiteral("curl_multi_add_handle"));
        }
        added = true;
        Touch();
        return true;
    }

    // While written body bytes are still waiting to go, the send limit applies; otherwise the
    // receive limit does. 0 means no idle limit.
    std::uint32_t IdleLimitMs() const {
        return hasBody && uploadLeft > 0 ? timeouts.sendMs : timeouts.receiveMs;
    }

    // Runs the transfer until ready() holds; false when it failed, was aborted or ended first.
    template <typename Ready>
    bool Drive(Ready ready) {
        for (;;) {
            if (failed) {
                return false;
            }
            if (aborted.load()) {
                return Fail(QStringLiteral("aborted"));
            }
            if (ready()) {
                return true;
            }
            if (done) {
                return Fail(result == CURLE_OK ? QStringLiteral("the answer ended early")
                                               : QString::fromUtf8(curl_easy_strerror(result)));
            }
            int running = 0;
            if (curl_multi_perform(multi, &running) != CURLM_OK) {
                return Fail(QStringLiteral("curl_multi_perform"));
            }
            int queued = 0;
            while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
                if (message->msg == CURLMSG_DONE) {
                    done = true;
                    result = message->data.result;
                }
            }
            // The transfer ended cleanly without a blank line closing the last block, so that
            // block becomes the answer.
            if (done && result == CURLE_OK && !headersDone) {
                final = current;
                headersDone = true;
            }
            // Loops back so the checks at the top decide the return value rather than waiting
            // needlessly.
            if (ready() || done) {
                continue;
            }
            int waitMs = kPollSliceMs;
            const std::uint32_t limit = IdleLimitMs();
            // Idle time counts only after the connection exists; the connect phase has curl's own
            // connect time-out. With a limit of 5000 and 4900 ms idle, the wait shrinks from 250
            // to 100 ms.
            if (connected && limit > 0) {
                const auto idle = std::chrono::duration_cast<std::chrono::milliseconds>(
                                      Clock::now() - lastActivity)
                                      .count();
                if (idle >= limit) {
                    return Fail(QStringLiteral("timed out"));
                }
                waitMs = static_cast<int>(std::min<long long>(waitMs, limit - idle));
            }
            // Returns on network activity, on timeout, or early when Abort calls
            // curl_multi_wakeup.
            curl_multi_poll(multi, nullptr, 0, waitMs, nullptr);
        }
    }

    void OnHeaderLine(std::string_view line) {
        Touch();
        // A status line begins a new block. "HTTP/1.1 404 Not Found" yields 404 from the three
        // characters after the first space.
        if (StartsWithNoCase(line, "HTTP/")) {
            current = HeaderBlock();
            const std::size_t space = line.find(' ');
            if (space != std::string_view::npos) {
                const auto status = ParseNumber(line.substr(space + 1, 3));
                current.status = status ? static_cast<int>(*status) : 0;
            }
            return;
        }
        // A blank line closes a block. A 1xx answer, or a 3xx with a Location that curl will
        // follow, is skipped. A 3xx without Location becomes the answer.
        if (Trim(line).empty()) {
            // Informational answers and redirects curl follows are not the answer.
            const bool informational = current.status >= 100 && current.status < 200;
            const bool followed =
                current.status >= 300 && current.status < 400 && current.hasLocation;
            if (!informational && !followed) {
                final = current;
                headersDone = true;
            }
            return;
        }
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos) {
            return;
        }
        const std::string_view name = Trim(line.substr(0, colon));
        const std::string_view value = line.substr(colon + 1);
        // Matches the whole name, case-insensitively: "Content-Length" matches, "Content-Lengthy"
        // does not.
        const auto is = [&](std::string_view wanted) {
            return name.size() == wanted.size() && StartsWithNoCase(name, wanted);
        };
        if (is("content-length")) {
            current.contentLength = ParseNumber(value);
        } else if (is("content-range")) {
            current.range = ParseContentRange(value);
        } else if (is("location")) {
            current.hasLocation = !Trim(value).empty();
        }
    }

    static size_t HeaderCallback(char* data, size_t size, size_t count, void* user) {
        static_cast<Impl*>(user)->OnHeaderLine(std::string_view(data, size * count));
        return size * count;
    }

    // Holds one chunk of body at a time. While the reader has not taken all of the previous chunk,
    // curl is told to pause and keeps this chunk to deliver again after Read resumes it.
    static size_t WriteCallback(char* data, size_t size, size_t count, void* user) {
        auto* self = static_cast<Impl*>(user);
        if (!self->headersDone) {
            // The body of an answer that is not the final one (a redirect's page).
            return size * count;
        }
        if (self->pendingTaken < self->pending.size()) {
            self->writePaused = true;
            return CURL_WRITEFUNC_PAUSE;
        }
        self->Touch();
        self->pending.assign(data, size * count);
        self->pendingTaken = 0;
        return size * count;
    }

    // Feeds curl from the writer's buffer. When that buffer is used up, the transfer pauses until
    // WriteBody hands over the next piece and resumes it.
    static size_t ReadCallback(char* buffer, size_t size, size_t count, void* user) {
        auto* self = static_cast<Impl*>(user);
        if (self->uploadLeft == 0) {
            self->readPaused = true;
            return CURL_READFUNC_PAUSE;
        }
        const std::size_t n = std::min(size * count, self->uploadLeft);
        std::memcpy(buffer, self->upload, n);
        self->upload += n;
        self->uploadLeft -= n;
        self->Touch();
        return n;
    }

    // A non-zero return makes curl abort the transfer, so an Abort also stops work inside
    // curl_multi_perform.
    static int ProgressCallback(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
        return static_cast<Impl*>(user)->aborted.load() ? 1 : 0;
    }

    // Called once the connection is made and before the request goes out; from here on the idle
    // limits count.
    static int ConnectedCallback(void* user, char*, char*, int, int) {
        auto* self = static_cast<Impl*>(user);
        self->connected = true;
        self->Touch();
        return CURL_PREREQFUNC_OK;
    }
};

// Validates the address, then makes both handles and sets every option. On any failure it returns
// only a user-facing error text and no request; the Impl destructor frees whatever was made.
OpenedRequest CurlRequest::OpenGet(const QString& url, const QString& userAgent) {
    OpenedRequest opened;
    const QUrl parsed(url);
    const QString scheme = parsed.scheme().toLower();
    if (!parsed.isValid() || parsed.host().isEmpty()) {
        opened.error = QStringLiteral("网址无效：%1").arg(url);
        return opened;
    }
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) {
        opened.error = QStringLiteral("只能下载 http 或 https 网址：%1").arg(url);
        return opened;
    }
    EnsureCurlInitialised();
    auto impl = std::make_unique<Impl>();
    impl->easy = curl_easy_init();
    impl->multi = curl_multi_init();
    if (impl->easy == nullptr || impl->multi == nullptr) {
        opened.error = QStringLiteral("无法创建网络连接");
        return opened;
    }
    impl->url = parsed.toString(QUrl::FullyEncoded).toStdString();
    const QByteArray agent = userAgent.toUtf8();
    // A body sent as it is written, without waiting for the server's go-ahead.
    impl->headers = curl_slist_append(nullptr, "Expect:");

    CURL* easy = impl->easy;
    Impl* self = impl.get();
    // Stops at the first option curl refuses.
    const bool ok =
        curl_easy_setopt(easy, CURLOPT_URL, impl->url.c_str()) == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https") == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L) == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects) == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_USERAGENT, agent.constData()) == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, impl->headers) == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L) == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Impl::HeaderCallback) == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, self) == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Impl::WriteCallback) == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, self) == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_READFUNCTION, &Impl::ReadCallback) == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_READDATA, self) == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L) == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &Impl::ProgressCallback) == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_XFERINFODATA, self) == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_PREREQFUNCTION, &Impl::ConnectedCallback) == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_PREREQDATA, self) == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L) == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L) == CURLE_OK;
    if (!ok) {
        opened.error = QStringLiteral("无法设置网络请求");
        return opened;
    }
    opened.request.reset(new CurlRequest(std::move(impl)));
    return opened;
}

CurlRequest::CurlRequest(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

CurlRequest::~CurlRequest() = default;

void CurlRequest::SetTimeouts(const Timeouts& timeouts) {
    impl_->timeouts = timeouts;
    // Only the connect limit goes to curl; the send and receive limits are idle limits that Drive
    // checks itself.
    curl_easy_setopt(impl_->easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeouts.connectMs));
}

// An offset of 1000 asks for "1000-", the rest from byte 1000 on; 0 removes any range.
void CurlRequest::SetResumeFrom(std::uint64_t offset) {
    // A plain range header: a server that ignores it answers 200 with the whole body, which
    // the reader is left to notice, rather than the request failing.
    const std::string range = offset > 0 ? std::to_string(offset) + "-" : std::string();
    curl_easy_setopt(impl_->easy, CURLOPT_RANGE, range.empty() ? nullptr : range.c_str());
}

// Adds the handle and drives until the final answer's headers are in; the body is left for Read.
bool CurlRequest::Send() {
    return impl_->Start() && impl_->Drive([this] { return impl_->headersDone; });
}

// Only prepares the request with a known length and adds the handle. The transfer is driven by
// WriteBody, then EndRequest.
bool CurlRequest::SendWithBody(std::uint64_t bodySize) {
    Impl& d = *impl_;
    d.hasBody = true;
    // Bytes, not a form.
    d.headers = curl_slist_append(d.headers, "Content-Type: application/octet-stream");
    curl_easy_setopt(d.easy, CURLOPT_HTTPHEADER, d.headers);
    curl_easy_setopt(d.easy, CURLOPT_POST, 1L);
    curl_easy_setopt(d.easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(bodySize));
    return d.Start() && !d.failed;
}

// Drives until curl has taken all of data or the transfer failed. The pointer is cleared before
// returning, so data need only live during the call. It returns the bytes taken, or nullopt on
// failure or when SendWithBody did not start the request.
std::optional<std::size_t> CurlRequest::WriteBody(const char* data, std::size_t size) {
    Impl& d = *impl_;
    if (!d.hasBody || !d.added) {
        return std::nullopt;
    }
    d.Touch();
    d.upload = data;
    d.uploadLeft = size;
    if (d.readPaused) {
        d.readPaused = false;
        curl_easy_pause(d.easy, CURLPAUSE_CONT);
    }
    const bool taken = d.Drive([&d] { return d.uploadLeft == 0; });
    const std::size_t written = size - d.uploadLeft;
    d.upload = nullptr;
    d.uploadLeft = 0;
    if (!taken) {
        return std::nullopt;
    }
    return written;
}

// After the whole body is written, waits for the answer's headers; false without a body request or
// on failure.
bool CurlRequest::EndRequest() {
    Impl& d = *impl_;
    if (!d.hasBody || !d.added) {
        return false;
    }
    return d.Drive([&d] { return d.headersDone; });
}

// Returns the bytes copied, 0 at the end of the body (or for a capacity of 0), and nullopt before
// the headers or on failure.
std::optional<std::size_t> CurlRequest::Read(char* buffer, std::size_t capacity) {
    Impl& d = *impl_;
    if (!d.headersDone || capacity == 0) {
        return d.headersDone ? std::optional<std::size_t>(0) : std::nullopt;
    }
    // Time the reader spent elsewhere is not the network's silence.
    d.Touch();
    // Resumes curl only once the held chunk is fully taken, since WriteCallback keeps just one
    // chunk at a time.
    if (d.pendingTaken >= d.pending.size() && d.writePaused) {
        d.writePaused = false;
        // Delivers what curl held back, possibly at once into pending.
        curl_easy_pause(d.easy, CURLPAUSE_CONT);
    }
    const auto hasBytes = [&d] { return d.pendingTaken < d.pending.size(); };
    // Ready when bytes are waiting or the transfer ended cleanly; an early end is a failure,
    // reported by Drive.
    if (!d.Drive([&] { return hasBytes() || (d.done && d.result == CURLE_OK); })) {
        return std::nullopt;
    }
    if (!hasBytes()) {
        return 0;
    }
    // With 16384 bytes pending, 10000 taken and a capacity of 4096, it copies 4096 and leaves
    // 2288.
    const std::size_t n = std::min(capacity, d.pending.size() - d.pendingTaken);
    std::memcpy(buffer, d.pending.data() + d.pendingTaken, n);
    d.pendingTaken += n;
    return n;
}

// 0 until the final headers are in.
int CurlRequest::StatusCode() const {
    return impl_->headersDone ? impl_->final.status : 0;
}

std::optional<std::uint64_t> CurlRequest::ContentLength() const {
    return impl_->headersDone ? impl_->final.contentLength : std::nullopt;
}

std::optional<ContentRange> CurlRequest::Range() const {
    return impl_->headersDone ? impl_->final.range : std::nullopt;
}

QString CurlRequest::ErrorText() const {
    return impl_->error;
}

// Touches only the atomic flag and curl_multi_wakeup, so it can break into a Drive waiting on
// another thread; that Drive then fails with "aborted".
void CurlRequest::Abort() {
    impl_->aborted.store(true);
    curl_multi_wakeup(impl_->multi);
}

}  // namespace http
