// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/FaultServer.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>

namespace {

// The second address is bound to the port the first address was given.
const char* const kAddresses[] = {"127.0.0.1", "127.0.0.2"};
constexpr const char* kContentType = "application/octet-stream";
// Bytes per write of an answer without faults.
constexpr std::size_t kWriteBytes = 16384;

}  // namespace

FaultServer::FaultServer() {
    // The second address must take the port the first one was given; another run may hold it.
    for (int tries = 0; tries < 20 && port_ == 0; ++tries) {
        for (auto& server : servers_) {
            server = std::make_unique<httplib::Server>();
            // GET and POST on any path go to Handle, which runs on the server threads and shares
            // state with the test thread through mutex_.
            const auto handle = [this](const httplib::Request& request,
                                       httplib::Response& response) { Handle(request, response); };
            server->Get(".*", handle);
            server->Post(".*", handle);
            // One request per connection: an answer without length ends when it closes.
            server->set_keep_alive_max_count(1);
        }
        const int port = servers_[0]->bind_to_any_port(kAddresses[0]);
        // A non-positive port means the first bind failed, and the second bind is then not tried.
        if (port > 0 && servers_[1]->bind_to_port(kAddresses[1], port)) {
            port_ = port;
        }
    }
    // The threads are started only after both addresses hold the same port.
    for (int i = 0; i < 2 && port_ != 0; ++i) {
        threads_[i] = std::thread([server = servers_[i].get()] { server->listen_after_bind(); });
    }
    // A server stopped before its loop runs would never see the stop.
    for (int i = 0; i < 2 && port_ != 0; ++i) {
        while (!servers_[i]->is_running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
}

// stopping_ is set under the lock and announced before stop(), so handlers blocked in Stall or
// Pause return false and their connections end, and the threads can be joined.
FaultServer::~FaultServer() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    // Both server objects exist even when binding failed, because every round creates them, so
    // stop() can be called on each. A join happens only for a thread that was started.
    for (int i = 0; i < 2; ++i) {
        servers_[i]->stop();
        if (threads_[i].joinable()) {
            threads_[i].join();
        }
    }
}

QString FaultServer::Url(const QString& path, const QString& host) const {
    return QStringLiteral("http://%1:%2%3").arg(host).arg(port_).arg(path);
}

void FaultServer::Serve(const std::string& path, std::string body) {
    std::lock_guard<std::mutex> lock(mutex_);
    // The body is shared, so an answer in progress keeps the old content when Serve replaces the
    // same path.
    files_[path] = std::make_shared<const std::string>(std::move(body));
}

void FaultServer::Redirect(const std::string& path, const std::string& location) {
    std::lock_guard<std::mutex> lock(mutex_);
    redirects_[path] = location;
}

void FaultServer::QueueFaults(std::vector<Fault> faults) {
    std::lock_guard<std::mutex> lock(mutex_);
    // New faults go after any that are still queued, and each request for a served file takes one.
    queue_.insert(queue_.end(), faults.begin(), faults.end());
}

void FaultServer::SetDefaultFault(Fault fault) {
    std::lock_guard<std::mutex> lock(mutex_);
    defaultFault_ = fault;
}

// A counter rather than a flag: each Stall remembers the value it saw on entry. One call therefore
// frees every answer stalled so far, while answers that stall later wait for the next call.
void FaultServer::ReleaseStalls() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ++releases_;
    }
    changed_.notify_all();
}

std::vector<FaultServer::Seen> FaultServer::Requests() {
    std::lock_guard<std::mutex> lock(mutex_);
    // Returns a copy taken under the lock, so it can be read while requests keep arriving.
    return requests_;
}

bool FaultServer::WaitForRequests(std::size_t count, int timeoutMs) {
    std::unique_lock<std::mutex> lock(mutex_);
    // Handle notifies changed_ after it logs each request, so the predicate is checked again on
    // every arrival.
    return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                             [&] { return requests_.size() >= count; });
}

bool FaultServer::WaitForStalls(std::size_t count, int timeoutMs) {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                             [&] { return stalled_ >= count; });
}

// Blocks until the stalls are released or the server stops; always false (the answer drops).
bool FaultServer::Stall() {
    std::unique_lock<std::mutex> lock(mutex_);
    const unsigned releases = releases_;
    // stalled_ counts only answers that are blocked right now, and the notify wakes WaitForStalls.
    ++stalled_;
    changed_.notify_all();
    changed_.wait(lock, [&] { return stopping_ || releases_ != releases; });
    --stalled_;
    return false;
}

// Waits delayMs unless the server stops; false when it stops.
bool FaultServer::Pause(int delayMs) {
    std::unique_lock<std::mutex> lock(mutex_);
    // wait_for returns true only when stopping_ became true, so the negation is true after the
    // full delay and false on shutdown.
    return !changed_.wait_for(lock, std::chrono::milliseconds(delayMs), [&] { return stopping_; });
}

void FaultServer::Handle(const httplib::Request& request, httplib::Response& response) {
    std::shared_ptr<const std::string> body;
    Fault fault;
    std::string location;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Every request is logged before any decision, including POSTs, redirects and 404s.
        requests_.push_back({request.local_addr, request.target, request.get_header_value("Host"),
                             request.get_header_value("Range"),
                             request.get_header_value("User-Agent"), request.method, request.body});
        // Redirects and files are looked up by path without the query string, while the log keeps
        // the whole target.
        if (const auto redirect = redirects_.find(request.path); redirect != redirects_.end()) {
            location = redirect->second;
        }
        const auto file = files_.find(request.path);
        if (file != files_.end()) {
            body = file->second;
            // A fault is used up only by a request for a served file.
            if (!queue_.empty()) {
                fault = queue_.front();
                queue_.pop_front();
            } else {
                fault = defaultFault_;
            }
        }
    }
    changed_.notify_all();
    // A POST gets "received N" with N the size of its body; for example, a 5-byte body gets
    // "received 5".
    if (request.method == "POST") {
        response.set_content("received " + std::to_string(request.body.size()), "text/plain");
        return;
    }
    if (!location.empty()) {
        response.set_redirect(location);
        return;
    }
    // An unknown path gets a plain 404 and uses up no fault.
    if (!body) {
        response.status = 404;
        response.set_content("<html><body>no such file</body></html>", "text/html");
        return;
    }

    switch (fault.kind) {
        case Fault::Status500:
        case Fault::Status404:
            response.status = fault.kind == Fault::Status500 ? 500 : 404;
            response.set_content("<html><body>error page</body></html>", "text/html");
            return;
        // No content is set, so the answer has an empty body.
        case Fault::ZeroContentLength:
            response.status = 200;
            return;
        case Fault::NoContentLength:
        case Fault::IgnoreRanges:
            // The server library answers a range request by itself; this answer does not.
            const_cast<httplib::Request&>(request).ranges.clear();
            response.status = 200;
            break;
        default:
            break;
    }

    if (fault.kind == Fault::NoContentLength) {
        // The provider has no length, so the answer ends when sink.done() is called after the last
        // 16 KB chunk.
        response.set_content_provider(kContentType, [body](size_t offset, httplib::DataSink& sink) {
            if (offset >= body->size()) {
                sink.done();
                return true;
            }
            const size_t n = std::min(kWriteBytes, body->size() - offset);
            return sink.write(body->data() + offset, n);
        });
        return;
    }

    // The provider is called with absolute offsets; `start` is where this answer began.
    auto start = std::make_shared<std::optional<size_t>>();
    // The sized provider runs the faults. For a range request the library passes offsets that
    // start at the range's first byte.
    response.set_content_provider(
        body->size(), kContentType,
        [this, body, fault, start](size_t offset, size_t length, httplib::DataSink& sink) {
            if (!*start) {
                *start = offset;
            }
            // sent is the number of bytes of this answer written so far. For example, with a range
            // from 1000 and DropAfter of 500 bytes, the first call writes 500 bytes. The next call
            // sees offset 1500, so sent is 500, and it returns false, which drops the connection.
            const size_t sent = offset - **start;
            size_t n = std::min(kWriteBytes, length);
            switch (fault.kind) {
                case Fault::DropAfter:
                    if (sent >= fault.bytes) {
                        return false;
                    }
                    n = std::min(n, fault.bytes - sent);
                    break;
                case Fault::Stall:
                    if (sent >= fault.bytes) {
                        // Once released or stopped, Stall returns false, which drops the
                        // connection.
                        return Stall();
                    }
                    n = std::min(n, fault.bytes - sent);
                    break;
                case Fault::Trickle:
                    // The pause comes before every chunk but the first. A bytes value of 0 is
                    // treated as 1, so the answer still moves forward.
                    if (sent > 0 && !Pause(fault.delayMs)) {
                        return false;
                    }
                    n = std::min(n, std::max<size_t>(fault.bytes, 1));
                    break;
                default:
                    break;
            }
            return sink.write(body->data() + offset, n);
        });
}
