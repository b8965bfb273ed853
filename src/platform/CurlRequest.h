// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <memory>

#include "platform/HttpRequest.h"

namespace http {

// A request prepared for sending, or why it could not be prepared (a message for people).
struct OpenedRequest {
    std::unique_ptr<Request> request;
    QString error;
};

// A request over a libcurl easy handle, driven through a multi handle on the calling worker so
// that Abort can wake it at once. Only http and https are fetched; certificates are verified;
// redirects are followed among those two schemes, kMaxRedirects at most.
class CurlRequest : public Request {
  public:
    static constexpr long kMaxRedirects = 3;

    // A GET of url, sent with that user agent.
    static OpenedRequest OpenGet(const QString& url, const QString& userAgent);

    ~CurlRequest() override;

    void SetTimeouts(const Timeouts& timeouts) override;
    void SetResumeFrom(std::uint64_t offset) override;
    bool Send() override;
    bool SendWithBody(std::uint64_t bodySize) override;
    std::optional<std::size_t> WriteBody(const char* data, std::size_t size) override;
    bool EndRequest() override;
    std::optional<std::size_t> Read(char* buffer, std::size_t capacity) override;
    int StatusCode() const override;
    std::optional<std::uint64_t> ContentLength() const override;
    std::optional<ContentRange> Range() const override;
    QString ErrorText() const override;
    void Abort() override;

    struct Impl;

  private:
    explicit CurlRequest(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace http
