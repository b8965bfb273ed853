// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RecordingSink.h"
#include "online/HttpTransfer.h"
#include "support/ScriptedRequest.h"
#include "support/WaitFor.h"

namespace {

using E = TransferEvent;
using Events = std::vector<int>;

// Turns events into the ints that sink->Events() records, so that whole sequences compare as
// vectors.
Events Codes(std::initializer_list<E> events) {
    Events codes;
    for (E event : events) {
        codes.push_back(static_cast<int>(event));
    }
    return codes;
}

// One exchange of the worker: the request's script, the sink's wishes, and what must happen.
struct SequenceCase {
    // Used as the gtest name of the case by the generator at the end of the instantiation, so it
    // must be a valid test name.
    const char* name;
    // Configures the request and the sink before the transfer exists. Captureless lambdas convert
    // to this function pointer.
    void (*script)(ScriptedRequest& request, RecordingSink& sink);
    Events events;
    // Calls recorded by ScriptedRequest, in order, such as "send", "send-body 10", "write 4",
    // "read" and "end".
    std::vector<std::string> calls;
    // The bytes the sink took from the answer.
    std::string received;
};

// ASSERT in this void helper returns only from the helper, not from the calling test. Stop on an
// ended worker is expected to return true.
void RunToEnd(HttpTransfer& transfer) {
    ASSERT_TRUE(transfer.Start());
    ASSERT_TRUE(WaitFor([&] { return transfer.GetState() == HttpTransfer::State::Ended; }));
    EXPECT_TRUE(transfer.Stop());
}

class Sequences : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(Sequences, EventsAndCallsFollowTheExchange) {
    ScriptedRequest request;
    auto sink = MakeRecordingSink();
    // The script runs before SetSink and SetHandles, so the transfer starts from the finished
    // settings.
    GetParam().script(request, *sink);
    HttpTransfer transfer;
    transfer.SetSink(sink.get());
    ASSERT_TRUE(transfer.SetHandles(&request));
    RunToEnd(transfer);
    EXPECT_EQ(sink->Events(), GetParam().events);
    EXPECT_EQ(request.calls, GetParam().calls);
    EXPECT_EQ(sink->Received(), GetParam().received);
    // Every case ends by itself, so Stop must never have aborted the request.
    EXPECT_EQ(request.aborts.load(), 0);
}

INSTANTIATE_TEST_SUITE_P(HttpTransfer, Sequences,
                         ::testing::Values(
                             SequenceCase{"NoBodyNoAnswerWanted",
                                          [](ScriptedRequest& r, RecordingSink&) {
                                              // The sink does not want an answer here, so the
                                              // scripted read is never made: the only call is
                                              // "send" and there is no Receiving event.
                                              r.reads = {std::string("unread")};
                                          },
                                          Codes({E::Starting, E::ResponseReady, E::Finished}),
                                          {"send"},
                                          ""},
                             SequenceCase{"StartingRefused",
                                          [](ScriptedRequest&, RecordingSink& s) {
                                              // Refusing Starting means nothing is sent at all,
                                              // even though an answer is wanted.
                                              s.answers[E::Starting] = 0;
                                              s.wantsResponse = true;
                                          },
                                          Codes({E::Starting, E::Finished}),
                                          {},
                                          ""},
                             SequenceCase{"SendFails",
                                          [](ScriptedRequest& r, RecordingSink& s) {
                                              // A failed send reports SendFailed and goes straight
                                              // to Finished, with no read.
                                              r.sendSucceeds = false;
                                              s.wantsResponse = true;
                                          },
                                          Codes({E::Starting, E::SendFailed, E::Finished}),
                                          {"send"},
                                          ""},
                             SequenceCase{"ResponseRefused",
                                          [](ScriptedRequest&, RecordingSink& s) {
                                              // Refusing ResponseReady skips Receiving and every
                                              // read.
                                              s.answers[E::ResponseReady] = 0;
                                              s.wantsResponse = true;
                                          },
                                          Codes({E::Starting, E::ResponseReady, E::Finished}),
                                          {"send"},
                                          ""},
                             SequenceCase{
                                 "ReceivingRefused",
                                 [](ScriptedRequest&, RecordingSink& s) {
                                     // Refusing Receiving stops before the first read, so there is
                                     // no Received event.
                                     s.answers[E::Receiving] = 0;
                                     s.wantsResponse = true;
                                 },
                                 Codes({E::Starting, E::ResponseReady, E::Receiving, E::Finished}),
                                 {"send"},
                                 ""},
                             SequenceCase{"AnswerRead",
                                          [](ScriptedRequest& r, RecordingSink& s) {
                                              // The two scripted chunks are read, and then a third
                                              // read past the scripted steps ends the answer:
                                              // three "read" calls in all.
                                              r.reads = {std::string("ab"), std::string("cd")};
                                              s.wantsResponse = true;
                                          },
                                          Codes({E::Starting, E::ResponseReady, E::Receiving,
                                                 E::Received, E::Finished}),
                                          {"send", "read", "read", "read"},
                                          "abcd"},
                             SequenceCase{
                                 "ReadFails",
                                 [](ScriptedRequest& r, RecordingSink& s) {
                                     // nullopt is a failing read. ReadFailed comes after "ab",
                                     // Received still follows, and "cd" is never read.
                                     r.reads = {std::string("ab"), std::nullopt, std::string("cd")};
                                     s.wantsResponse = true;
                                 },
                                 Codes({E::Starting, E::ResponseReady, E::Receiving, E::ReadFailed,
                                        E::Received, E::Finished}),
                                 {"send", "read", "read"},
                                 "ab"},
                             SequenceCase{"SinkTakesLessEndsReading",
                                          [](ScriptedRequest& r, RecordingSink& s) {
                                              // The sink takes "ab" and then only "c" of "cd".
                                              // Taking less than offered ends reading, so "ef" is
                                              // never read.
                                              r.reads = {std::string("ab"), std::string("cd"),
                                                         std::string("ef")};
                                              s.wantsResponse = true;
                                              s.takeLimit = 3;
                                          },
                                          Codes({E::Starting, E::ResponseReady, E::Receiving,
                                                 E::Received, E::Finished}),
                                          {"send", "read", "read"},
                                          "abc"},
                             SequenceCase{"BodyInChunks",
                                          [](ScriptedRequest&, RecordingSink& s) {
                                              // The send carries the full body size of 10, and the
                                              // body goes out in writes of 4, 4 and 2, each
                                              // followed by BodyChunkSent. End then gives
                                              // RequestEnded. ResponseReady comes before the body.
                                              s.requestBody = "0123456789";
                                              s.bodyChunk = 4;
                                          },
                                          Codes(
                                              {E::Starting, E::ResponseReady, E::BodyChunkSent,
                                               E::BodyChunkSent, E::BodyChunkSent,
                                               E::RequestEnded, E::Finished}),
                                          {"send-body 10", "write 4", "write 4", "write 2", "end"},
                                          ""},
                             SequenceCase{"BodyWriteShort",
                                          [](ScriptedRequest& r, RecordingSink& s) {
                                              s.requestBody = "0123456789";
                                              s.bodyChunk = 4;
                                              // The second write reports 3 of 4 bytes, which gives
                                              // BodyWriteFailed with no end call.
                                              r.writes = {4, 3};
                                          },
                                          Codes({E::Starting, E::ResponseReady, E::BodyChunkSent,
                                                 E::BodyWriteFailed, E::Finished}),
                                          {"send-body 10", "write 4", "write 4"},
                                          ""},
                             SequenceCase{"BodyChunkRefused",
                                          [](ScriptedRequest&, RecordingSink& s) {
                                              s.requestBody = "0123456789";
                                              s.bodyChunk = 4;
                                              // Refusing the first BodyChunkSent stops after one
                                              // write, without an end call and without a failure
                                              // event.
                                              s.answers[E::BodyChunkSent] = 0;
                                          },
                                          Codes({E::Starting, E::ResponseReady, E::BodyChunkSent,
                                                 E::Finished}),
                                          {"send-body 10", "write 4"},
                                          ""},
                             SequenceCase{"BodyRunsOutEarly",
                                          [](ScriptedRequest&, RecordingSink& s) {
                                              // The send claims 10 bytes, but the sink supplies
                                              // only 4. After that one write the exchange stops,
                                              // with neither end nor a failure event.
                                              s.requestBody = "0123";
                                              s.claimedBodySize = 10;
                                          },
                                          Codes({E::Starting, E::ResponseReady, E::BodyChunkSent,
                                                 E::Finished}),
                                          {"send-body 10", "write 4"},
                                          ""},
                             SequenceCase{"EndRequestFails",
                                          [](ScriptedRequest& r, RecordingSink& s) {
                                              s.requestBody = "01";
                                              s.wantsResponse = true;
                                              // A failed end gives EndRequestFailed and no read,
                                              // even though an answer is wanted.
                                              r.endSucceeds = false;
                                          },
                                          Codes({E::Starting, E::ResponseReady, E::BodyChunkSent,
                                                 E::EndRequestFailed, E::Finished}),
                                          {"send-body 2", "write 2", "end"},
                                          ""},
                             SequenceCase{"BodyThenAnswer",
                                          [](ScriptedRequest& r, RecordingSink& s) {
                                              // Reading starts only after RequestEnded. The second
                                              // read, past the scripted "ok", ends the answer.
                                              s.requestBody = "01";
                                              s.wantsResponse = true;
                                              r.reads = {std::string("ok")};
                                          },
                                          Codes({E::Starting, E::ResponseReady, E::BodyChunkSent,
                                                 E::RequestEnded, E::Receiving, E::Received,
                                                 E::Finished}),
                                          {"send-body 2", "write 2", "end", "read", "read"},
                                          "ok"}),
                         [](const ::testing::TestParamInfo<SequenceCase>& info) {
                             // Names the generated tests after each case's name field.
                             return info.param.name;
                         });

// With a limit of 0 the first empty read ends the answer; with 10, empty reads are retried until
// ten follow one another, and a read with bytes in between starts the count again.
struct EmptyReadCase {
    // Passed to SetEmptyReadLimit.
    std::uint32_t limit;
    // Each step is a string, possibly empty, or nullopt for a failing read.
    std::vector<ScriptedRequest::ReadStep> reads;
    std::string received;
    // How many times "read" must appear in the request's calls.
    std::size_t readCalls;
};

class EmptyReads : public ::testing::TestWithParam<EmptyReadCase> {};

TEST_P(EmptyReads, EndTheAnswerAtTheLimit) {
    ScriptedRequest request;
    request.reads.assign(GetParam().reads.begin(), GetParam().reads.end());
    auto sink = MakeRecordingSink();
    sink->wantsResponse = true;
    HttpTransfer transfer;
    transfer.SetSink(sink.get());
    transfer.SetEmptyReadLimit(GetParam().limit);
    ASSERT_TRUE(transfer.SetHandles(&request));
    RunToEnd(transfer);
    EXPECT_EQ(sink->Received(), GetParam().received);
    // The expected count is cast to long to compare with the signed count that std::count returns.
    EXPECT_EQ(std::count(request.calls.begin(), request.calls.end(), "read"),
              static_cast<long>(GetParam().readCalls));
    // However reading stopped, Finished is the last event.
    EXPECT_EQ(sink->Events().back(), static_cast<int>(E::Finished));
}

// Each empty string is an empty read, not a failed one.
std::vector<ScriptedRequest::ReadStep> Empties(int count) {
    return std::vector<ScriptedRequest::ReadStep>(count, std::string());
}

// Concatenates the parts in order.
std::vector<ScriptedRequest::ReadStep> Join(
    std::vector<std::vector<ScriptedRequest::ReadStep>> parts) {
    std::vector<ScriptedRequest::ReadStep> all;
    for (auto& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

// In the second case, reads past the scripted steps count as empty, so after "c" ten more reads
// end it: 1 + 9 + 1 + 9 + 1 + 10 = 31 reads.
INSTANTIATE_TEST_SUITE_P(
    HttpTransfer, EmptyReads,
    ::testing::Values(
        // a, empty: ends.
        EmptyReadCase{0, Join({{std::string("a")}, Empties(1), {std::string("b")}}), "a", 2},
        // a, 9 empty, b, 9 empty, c, then empty reads until ten in a row.
        EmptyReadCase{10,
                      Join({{std::string("a")},
                            Empties(9),
                            {std::string("b")},
                            Empties(9),
                            {std::string("c")}}),
                      "abc", 1 + 9 + 1 + 9 + 1 + 10},
        // Ten empty reads in a row end it even though bytes would follow.
        EmptyReadCase{10, Join({{std::string("a")}, Empties(10), {std::string("b")}}), "a", 11}));

// A fresh transfer is Idle. Stop is refused without a worker, Start and SetTimeouts are refused
// without a request, and a null request is rejected.
TEST(HttpTransfer, StatesAndRefusals) {
    HttpTransfer transfer;
    EXPECT_EQ(transfer.GetState(), HttpTransfer::State::Idle);
    EXPECT_FALSE(transfer.Stop()) << "no worker";
    EXPECT_FALSE(transfer.Start()) << "no request";
    EXPECT_FALSE(transfer.SetTimeouts(30000)) << "no request";
    EXPECT_FALSE(transfer.SetHandles(nullptr));

    ScriptedRequest request;
    // The read blocks, which keeps the worker Running until Stop interrupts it.
    request.stallOnRead = true;
    auto sink = MakeRecordingSink();
    sink->wantsResponse = true;
    transfer.SetSink(sink.get());
    ASSERT_TRUE(transfer.SetHandles(&request));
    // The single value is applied to the connect, send and receive timeouts alike.
    ASSERT_TRUE(transfer.SetTimeouts(30000));
    EXPECT_EQ(request.timeouts.connectMs, 30000u);
    EXPECT_EQ(request.timeouts.sendMs, 30000u);
    EXPECT_EQ(request.timeouts.receiveMs, 30000u);

    ASSERT_TRUE(transfer.Start());
    // Seeing Receiving means the worker has reached its stalled read.
    ASSERT_TRUE(WaitFor([&] { return sink->Saw(E::Receiving); }));
    EXPECT_EQ(transfer.GetState(), HttpTransfer::State::Running);
    EXPECT_FALSE(transfer.Start()) << "a worker is recorded";
    ScriptedRequest other;
    EXPECT_FALSE(transfer.SetHandles(&other)) << "not under a running worker";

    // Stop interrupts the stalled read and waits for the worker's end.
    EXPECT_TRUE(transfer.Stop());
    EXPECT_EQ(request.aborts.load(), 1);
    EXPECT_EQ(transfer.GetState(), HttpTransfer::State::Idle);
    EXPECT_EQ(transfer.Request(), nullptr);
    EXPECT_EQ(sink->Events(), Codes({E::Starting, E::ResponseReady, E::Receiving, E::ReadFailed,
                                     E::Received, E::Finished}));
    // A second Stop is refused because no worker is left.
    EXPECT_FALSE(transfer.Stop());
    EXPECT_EQ(transfer.Sink(), sink.get()) << "the sink survives Stop";
}

// Stop after the worker has ended aborts nothing. The transfer then runs again with a new request.
TEST(HttpTransfer, StopOnAnEndedTransferInterruptsNothing) {
    ScriptedRequest request;
    auto sink = MakeRecordingSink();
    HttpTransfer transfer;
    transfer.SetSink(sink.get());
    transfer.SetEmptyReadLimit(10);
    ASSERT_TRUE(transfer.SetHandles(&request));
    RunToEnd(transfer);
    EXPECT_EQ(request.aborts.load(), 0);
    EXPECT_EQ(transfer.EmptyReadLimit(), 10u) << "Stop keeps the limit";

    // Reused through Stop, SetHandles, Start.
    ScriptedRequest second;
    // The same transfer takes new handles after Stop. With the sink wanting no answer, "send" is
    // the only call.
    ASSERT_TRUE(transfer.SetHandles(&second));
    RunToEnd(transfer);
    EXPECT_EQ(second.calls, std::vector<std::string>{"send"});
    // Both runs report to the same sink, three events each: Starting, ResponseReady and Finished.
    EXPECT_EQ(sink->Events().size(), 6u);
}

// Counted references: the worker keeps the sink alive while the owner lets go of it.
class CountedSink : public TransferSink {
  public:
    // Holds a reference to an outside counter, so the deletion can still be seen after the object
    // is gone.
    explicit CountedSink(std::atomic<int>& deleted) : deleted_(deleted) {}
    // Accepts every event by answering 1.
    int OnEvent(TransferEvent, HttpTransfer&) override { return 1; }
    bool WantsResponse() override { return true; }

  private:
    // The destructor is private, so code outside the class cannot delete a CountedSink directly.
    // The counter rises when the object is destroyed.
    ~CountedSink() override { deleted_.fetch_add(1); }
    std::atomic<int>& deleted_;
};

// new leaves the owner one reference, and SetSink adds one. The owner's Release therefore returns
// 1, the transfer's. After Start the worker holds its own reference, so clearing the transfer's
// sink does not delete it, and ending the worker in Stop drops the last one.
TEST(HttpTransfer, SinkMayBeDroppedByTheOwnerWhileTheWorkerRuns) {
    std::atomic<int> deleted{0};
    auto* sink = new CountedSink(deleted);
    ScriptedRequest request;
    request.stallOnRead = true;
    {
        HttpTransfer transfer;
        transfer.SetSink(sink);
        EXPECT_EQ(sink->Release(), 1) << "the transfer holds one";
        ASSERT_TRUE(transfer.SetHandles(&request));
        ASSERT_TRUE(transfer.Start());
        transfer.SetSink(nullptr);
        EXPECT_EQ(deleted.load(), 0) << "the worker's own reference keeps it";
        EXPECT_TRUE(transfer.Stop());
        EXPECT_EQ(deleted.load(), 1) << "the worker dropped the last reference";
    }
    // Destroying the transfer afterwards does not delete the sink a second time.
    EXPECT_EQ(deleted.load(), 1);
}

}  // namespace
