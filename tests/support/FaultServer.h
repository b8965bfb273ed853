// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

// What one answer of the fault server does wrong.
struct Fault {
    enum Kind {
        None,               // the file, honouring a range request with 206
        DropAfter,          // closes the connection after `bytes` bytes of the answer's body
        Stall,              // sends `bytes` bytes, then nothing until released or stopped
        Status500,          // an error page
        Status404,          // an error page
        NoContentLength,    // the whole file, its length unsaid, ended by closing
        ZeroContentLength,  // 200 with Content-Length: 0
        IgnoreRanges,       // 200 and the whole file even when a range was asked for
        Trickle,            // `bytes` bytes every `delayMs`
    };
    Kind kind = None;
    std::size_t bytes = 0;
    int delayMs = 0;
};

// An HTTP server for download tests, listening on 127.0.0.1 and 127.0.0.2 with the same
// ephemeral port (so that a switch of host shows in which address a request reached). It serves
// files given to it (a POST is answered with the size of its body); each request for a file takes
// the next queued fault, or the default one when the queue is empty. Every request is logged.
class FaultServer {
  public:
    struct Seen {
        std::string address;  // the listening address the request reached
        std::string target;   // path and query
        std::string host;     // the Host header
        std::string range;    // the Range header, empty when none
        std::string userAgent;
        std::string method;
        std::string body;  // of a POST
    };

    FaultServer();
    ~FaultServer();

    int port() const { return port_; }
    QString Url(const QString& path, const QString& host = QStringLiteral("127.0.0.1")) const;

    void Serve(const std::string& path, std::string body);
    // Answers requests for `path` with 302 to `location`.
    void Redirect(const std::string& path, const std::string& location);
    void QueueFaults(std::vector<Fault> faults);
    void SetDefaultFault(Fault fault);
    // Lets every stalled answer go (it then drops its connection).
    void ReleaseStalls();

    std::vector<Seen> Requests();
    // Waits until at least count requests arrived; false on time-out.
    bool WaitForRequests(std::size_t count, int timeoutMs = 5000);
    // Waits until count answers are stalled; false on time-out.
    bool WaitForStalls(std::size_t count, int timeoutMs = 5000);

  private:
    void Handle(const httplib::Request& request, httplib::Response& response);
    bool Stall();
    bool Pause(int delayMs);

    std::unique_ptr<httplib::Server> servers_[2];
    std::thread threads_[2];
    int port_ = 0;

    std::mutex mutex_;
    std::condition_variable changed_;
    std::map<std::string, std::shared_ptr<const std::string>> files_;
    std::map<std::string, std::string> redirects_;
    std::deque<Fault> queue_;
    Fault defaultFault_;
    std::vector<Seen> requests_;
    std::size_t stalled_ = 0;
    unsigned releases_ = 0;
    bool stopping_ = false;
};
