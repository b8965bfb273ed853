// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include <condition_variable>
#include <functional>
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

// An HTTP server on 127.0.0.1 with an ephemeral port, running on its own thread, that records
// every request it receives. Handlers can be replaced to serve files or inject faults.
class LoopbackServer {
  public:
    struct Seen {
        std::string method;
        std::string target;  // path with the query string, as sent
        std::string userAgent;
        std::string accept;
        std::string host;
    };
    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

    LoopbackServer();
    ~LoopbackServer();

    int port() const { return port_; }
    QString Url(const QString& pathAndQuery) const;
    // Every GET is answered by handler (default: 200 with an empty body).
    void OnGet(Handler handler);
    // Every GET is answered with the file of that path below folder (index.html for "/"), typed
    // by its extension, or 404.
    void ServeFolder(const QString& folder);
    httplib::Server& server() { return *server_; }

    // Waits until at least count requests arrived; false on time-out.
    bool WaitForRequests(size_t count, int timeoutMs);
    std::vector<Seen> Requests();

  private:
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::vector<Seen> requests_;
    Handler handler_;
};
