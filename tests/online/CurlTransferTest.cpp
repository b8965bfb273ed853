// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "RecordingSink.h"
#include "online/HttpTransfer.h"
#include "platform/CurlRequest.h"
#include "support/FaultServer.h"
#include "support/WaitFor.h"

// The transfer over real requests against the fault server on loopback.

namespace {

using E = TransferEvent;

// Byte i is (7i + i/251) mod 256. The i/251 term breaks the 256-byte period of 7i, so a body that
// starts at the wrong offset cannot match by chance. For example, byte 1 is 7 and byte 251 is
// (1757 + 1) mod 256 = 222.
std::string Pattern(std::size_t size) {
    std::string body(size, '\0');
    for (std::size_t i = 0; i < size; ++i) {
        body[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
    }
    return body;
}

// Events are compared as ints so that the expected list matches the recorded one.
int Code(E event) {
    return static_cast<int>(event);
}

class CurlTransferTest : public ::testing::Test {
  protected:
    // A zero port means the server did not start listening. The sink is attached before any
    // transfer starts, so it sees the first event.
    void SetUp() override {
        ASSERT_NE(server_.port(), 0);
        server_.Serve("/scene.png", body_);
        sink_->wantsResponse = true;
        transfer_.SetSink(sink_.get());
    }

    // Opens a GET of path and starts the transfer on it.
    void Start(const std::string& path, std::uint32_t timeoutMs = 30000,
               std::uint64_t resumeFrom = 0) {
        // OpenGet yields either a request or an error text. request_ keeps ownership and the
        // transfer only gets a raw pointer to it.
        http::OpenedRequest opened = http::CurlRequest::OpenGet(
            server_.Url(QString::fromStdString(path)), QStringLiteral("test-agent"));
        ASSERT_TRUE(opened.request) << opened.error.toStdString();
        request_ = std::move(opened.request);
        // The resume offset is set on the request before the transfer takes its handles and
        // starts.
        request_->SetResumeFrom(resumeFrom);
        ASSERT_TRUE(transfer_.SetHandles(request_.get()));
        ASSERT_TRUE(transfer_.SetTimeouts(timeoutMs));
        ASSERT_TRUE(transfer_.Start());
    }

    // Waits up to 20 s for the Ended state. The timeoutMs value goes to the transfer itself.
    void RunToEnd(const std::string& path, std::uint32_t timeoutMs = 30000,
                  std::uint64_t resumeFrom = 0) {
        Start(path, timeoutMs, resumeFrom);
        ASSERT_TRUE(
            WaitFor([&] { return transfer_.GetState() == HttpTransfer::State::Ended; }, 20000));
    }

    const std::string body_ = Pattern(100000);
    FaultServer server_;
    TransferSinkRef<RecordingSink> sink_ = MakeRecordingSink();
    std::unique_ptr<http::Request> request_;
    // Declared last, so the transfer is destroyed first, before the request it points to and
    // before the server.
    HttpTransfer transfer_;
};

TEST_F(CurlTransferTest, WholeFileWithItsHeaders) {
    RunToEnd("/scene.png");
    EXPECT_EQ(sink_->Events(),
              (std::vector<int>{Code(E::Starting), Code(E::ResponseReady), Code(E::Receiving),
                                Code(E::Received), Code(E::Finished)}));
    EXPECT_EQ(sink_->statusAtResponse, 200);
    EXPECT_EQ(request_->ContentLength(), body_.size());
    EXPECT_TRUE(sink_->Received() == body_);
    ASSERT_EQ(server_.Requests().size(), 1u);
    EXPECT_EQ(server_.Requests()[0].userAgent, "test-agent");
    // An empty range header shows that a plain GET asks for no range.
    EXPECT_EQ(server_.Requests()[0].range, "");
}

// Resuming at 1000 asks for "bytes=1000-", gets 206 with the range start 1000 and total 100000,
// and a content length of 100000 − 1000 = 99000.
TEST_F(CurlTransferTest, ResumeAsksForTheRestAndGetsAPart) {
    RunToEnd("/scene.png", 30000, 1000);
    EXPECT_EQ(server_.Requests().at(0).range, "bytes=1000-");
    EXPECT_EQ(sink_->statusAtResponse, 206);
    ASSERT_TRUE(request_->Range());
    EXPECT_EQ(request_->Range()->first, 1000u);
    EXPECT_EQ(request_->Range()->total, body_.size());
    EXPECT_EQ(request_->ContentLength(), body_.size() - 1000);
    EXPECT_TRUE(sink_->Received() == body_.substr(1000));
}

// A server that answers 200 to a range request gives no Range() and the whole 100000 bytes. That
// counts as a normal read, not a failure.
TEST_F(CurlTransferTest, AServerIgnoringTheRangeSendsItAllWithoutFailing) {
    server_.QueueFaults({{Fault::IgnoreRanges}});
    RunToEnd("/scene.png", 30000, 1000);
    EXPECT_EQ(sink_->statusAtResponse, 200);
    EXPECT_FALSE(request_->Range());
    EXPECT_EQ(request_->ContentLength(), body_.size());
    EXPECT_TRUE(sink_->Received() == body_);
    EXPECT_FALSE(sink_->Saw(E::ReadFailed));
}

struct BrokenAnswerCase {
    const char* name;
    Fault fault;
    std::uint32_t timeoutMs;
    int status;
    // readFails is whether a ReadFailed event is expected among the events.
    std::size_t bytes;  // of the body that arrive
    bool readFails;
};

class BrokenAnswers : public CurlTransferTest,
                      public ::testing::WithParamInterface<BrokenAnswerCase> {};

// Whatever the fault, the last event is Finished. ReleaseStalls lets a stalled server thread go
// before the fixture is torn down.
TEST_P(BrokenAnswers, EndTheReadingAsTheyShould) {
    const BrokenAnswerCase& c = GetParam();
    server_.QueueFaults({c.fault});
    RunToEnd("/scene.png", c.timeoutMs);
    EXPECT_EQ(sink_->statusAtResponse, c.status);
    EXPECT_EQ(sink_->Received().size(), c.bytes);
    EXPECT_EQ(sink_->Saw(E::ReadFailed), c.readFails);
    EXPECT_EQ(sink_->Events().back(), Code(E::Finished));
    server_.ReleaseStalls();
}

// A drop after 5000 bytes, or a stall after 7000 bytes with a 300 ms limit, keeps the bytes
// already received and reports ReadFailed. A missing length still yields the whole body without
// failure, a zero length yields nothing, and a 500 answer delivers its 36-byte error body as a
// normal read.
INSTANTIATE_TEST_SUITE_P(
    CurlTransfer, BrokenAnswers,
    ::testing::Values(
        BrokenAnswerCase{"DropAfter", {Fault::DropAfter, 5000}, 30000, 200, 5000, true},
        // A stalled answer ends when the receive limit runs out.
        BrokenAnswerCase{"Stall", {Fault::Stall, 7000}, 300, 200, 7000, true},
        BrokenAnswerCase{"NoContentLength", {Fault::NoContentLength}, 30000, 200, 100000, false},
        BrokenAnswerCase{"ZeroContentLength", {Fault::ZeroContentLength}, 30000, 200, 0, false},
        BrokenAnswerCase{"ErrorPage", {Fault::Status500}, 30000, 500, 36, false},
        BrokenAnswerCase{"Trickle", {Fault::Trickle, 30000, 5}, 30000, 200, 100000, false}),
    [](const ::testing::TestParamInfo<BrokenAnswerCase>& info) { return info.param.name; });

// Stop interrupts a read on a stalled answer at once, however long the limits are: when Stop
// returns the server is still holding the answer open.
TEST_F(CurlTransferTest, StopInterruptsAStalledRead) {
    // The stall comes after 3000 bytes. The 600000 ms limit is ten minutes, so only Stop can end
    // the read within the test.
    server_.QueueFaults({{Fault::Stall, 3000}});
    Start("/scene.png", 600000);
    ASSERT_TRUE(server_.WaitForStalls(1));
    ASSERT_TRUE(WaitFor([&] { return sink_->Received().size() == 3000; }));

    // Should Stop not interrupt, the watchdog lets the server go so that the test ends.
    std::mutex mutex;
    std::condition_variable stopped;
    bool done = false;
    std::thread watchdog([&] {
        std::unique_lock<std::mutex> lock(mutex);
        // wait_for with a predicate returns false only when 20 s pass without done, and only then
        // is the server released.
        if (!stopped.wait_for(lock, std::chrono::seconds(20), [&] { return done; })) {
            server_.ReleaseStalls();
        }
    });
    EXPECT_TRUE(transfer_.Stop());
    // Checked with no wait right after Stop: the server still holds the answer, so Stop itself
    // ended the read.
    const bool stillStalled = server_.WaitForStalls(1, 0);
    {
        // done is set under the mutex before notifying, so the watchdog cannot miss it between its
        // check and its wait.
        std::lock_guard<std::mutex> lock(mutex);
        done = true;
    }
    stopped.notify_all();
    watchdog.join();

    EXPECT_TRUE(stillStalled) << "the transfer ended only because the server let go";
    EXPECT_EQ(sink_->Events(),
              (std::vector<int>{Code(E::Starting), Code(E::ResponseReady), Code(E::Receiving),
                                Code(E::ReadFailed), Code(E::Received), Code(E::Finished)}));
    server_.ReleaseStalls();
}

TEST_F(CurlTransferTest, RedirectsAreFollowedAmongHttpAddressesAFewAtMost) {
    server_.Redirect("/moved", "/scene.png");
    RunToEnd("/moved");
    EXPECT_EQ(sink_->statusAtResponse, 200);
    EXPECT_TRUE(sink_->Received() == body_);
}

struct RefusedRedirectCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> redirects;
};

class RefusedRedirects : public CurlTransferTest,
                         public ::testing::WithParamInterface<RefusedRedirectCase> {};

TEST_P(RefusedRedirects, FailTheSend) {
    for (const auto& [from, to] : GetParam().redirects) {
        server_.Redirect(from, to);
    }
    RunToEnd("/r1");
    // A refused redirect fails at the send: there is no ResponseReady or Receiving, and nothing is
    // received.
    EXPECT_EQ(sink_->Events(),
              (std::vector<int>{Code(E::Starting), Code(E::SendFailed), Code(E::Finished)}));
    EXPECT_TRUE(sink_->Received().empty());
}

// One redirect is followed but a chain of four is refused. Targets with a file or ftp scheme are
// refused outright.
INSTANTIATE_TEST_SUITE_P(
    CurlTransfer, RefusedRedirects,
    ::testing::Values(
        RefusedRedirectCase{
            "FourInARow", {{"/r1", "/r2"}, {"/r2", "/r3"}, {"/r3", "/r4"}, {"/r4", "/scene.png"}}},
        RefusedRedirectCase{"ToALocalFile", {{"/r1", "file:///etc/hostname"}}},
        RefusedRedirectCase{"ToFtp", {{"/r1", "ftp://127.0.0.1/scene.png"}}}),
    [](const ::testing::TestParamInfo<RefusedRedirectCase>& info) { return info.param.name; });

// Each address is refused when opened, with an error text. The scheme check ignores case, and the
// reserved .invalid host shows that opening does not connect.
TEST(CurlRequest, OnlyHttpAndHttpsAddressesAreOpened) {
    for (const char* url : {"ftp://127.0.0.1/a.png", "file:///etc/hostname", "not an address",
                            "http:///no-host.png", "javascript:alert(1)"}) {
        const http::OpenedRequest opened = http::CurlRequest::OpenGet(url, "agent");
        EXPECT_FALSE(opened.request) << url;
        EXPECT_FALSE(opened.error.isEmpty()) << url;
    }
    EXPECT_TRUE(http::CurlRequest::OpenGet("HTTPS://example.invalid/a.png", "agent").request);
}

// A request body turns the GET into a POST. The test expects it sent as three chunks after
// ResponseReady and before RequestEnded, with the answer read only after that.
TEST_F(CurlTransferTest, BodyIsSentInChunksBeforeTheAnswerIsRead) {
    sink_->requestBody = Pattern(10000);
    RunToEnd("/upload");
    const std::vector<FaultServer::Seen> seen = server_.Requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "POST");
    EXPECT_TRUE(seen[0].body == sink_->requestBody);
    EXPECT_EQ(
        sink_->Events(),
        (std::vector<int>{Code(E::Starting), Code(E::ResponseReady), Code(E::BodyChunkSent),
                          Code(E::BodyChunkSent), Code(E::BodyChunkSent), Code(E::RequestEnded),
                          Code(E::Receiving), Code(E::Received), Code(E::Finished)}));
    EXPECT_EQ(sink_->Received(), "received 10000");
}

}  // namespace
