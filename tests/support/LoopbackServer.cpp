// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/LoopbackServer.h"

#include <QFile>
#include <QFileInfo>

#include <httplib.h>

#include <chrono>
#include <thread>

LoopbackServer::LoopbackServer() : server_(std::make_unique<httplib::Server>()) {
    // The handler is copied under the lock and run outside it. OnGet can then replace it during a
    // request, and a slow handler does not block Requests or WaitForRequests.
    server_->Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
        Handler handler;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // The request is logged before the handler runs, so it is counted even if the handler
            // never answers.
            requests_.push_back(
                {request.method, request.target, request.get_header_value("User-Agent"),
                 request.get_header_value("Accept"), request.get_header_value("Host")});
            handler = handler_;
        }
        // Notifying outside the lock lets a waiter in WaitForRequests take the mutex at once.
        arrived_.notify_all();
        if (handler) {
            handler(request, response);
        } else {
            response.status = 200;
        }
    });
    // If binding fails, port_ is not positive and no thread starts. The destructor then only calls
    // stop() and has no thread to join.
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) {
        return;
    }
    // The socket listens from bind on, so clients may connect before the loop starts.
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // A server stopped before its loop runs would never see the stop: the destructor would
    // wait for the thread forever.
    while (!server_->is_running()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

LoopbackServer::~LoopbackServer() {
    server_->stop();
    if (thread_.joinable()) {
        thread_.join();
    }
}

QString LoopbackServer::Url(const QString& pathAndQuery) const {
    return QStringLiteral("http://127.0.0.1:%1%2").arg(port_).arg(pathAndQuery);
}

void LoopbackServer::OnGet(Handler handler) {
    std::lock_guard<std::mutex> lock(mutex_);
    handler_ = std::move(handler);
}

bool LoopbackServer::WaitForRequests(size_t count, int timeoutMs) {
    std::unique_lock<std::mutex> lock(mutex_);
    return arrived_.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                             [&] { return requests_.size() >= count; });
}

std::vector<LoopbackServer::Seen> LoopbackServer::Requests() {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

void LoopbackServer::ServeFolder(const QString& folder) {
    OnGet([folder](const httplib::Request& request, httplib::Response& response) {
        QString path = QString::fromStdString(request.path);
        // Any path ending in a slash gets index.html, so "/" becomes "/index.html".
        if (path.endsWith(QLatin1Char('/'))) {
            path += QStringLiteral("index.html");
        }
        QFile file(folder + path);
        // The request path begins with a slash and is appended directly to folder. A path that
        // contains ".." gets 404 before anything is read.
        if (path.contains(QLatin1String("..")) || !file.open(QIODevice::ReadOnly)) {
            response.status = 404;
            return;
        }
        static const std::pair<const char*, const char*> kTypes[] = {
            {"html", "text/html; charset=utf-8"},
            {"js", "text/javascript; charset=utf-8"},
            {"css", "text/css; charset=utf-8"},
            {"json", "application/json"},
            {"png", "image/png"},
            {"gif", "image/gif"},
            {"jpg", "image/jpeg"},
            {"svg", "image/svg+xml"}};
        std::string type = "application/octet-stream";
        // The type comes from the path's suffix and is compared case-sensitively. For example,
        // "/app.js" gets text/javascript, while "/a.PNG" and unlisted suffixes stay
        // application/octet-stream.
        for (const auto& [extension, mime] : kTypes) {
            if (QFileInfo(path).suffix() == QLatin1String(extension)) {
                type = mime;
            }
        }
        // The whole file is read into memory and sent as one body.
        const QByteArray body = file.readAll();
        response.set_content(body.toStdString(), type);
    });
}
