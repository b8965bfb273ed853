// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/ScriptedRequest.h"

#include <algorithm>
#include <cstring>

bool ScriptedRequest::Send() {
    calls.push_back("send");
    // Send fails once any Abort has happened, while SendWithBody answers only from sendSucceeds.
    return sendSucceeds && aborts.load() == 0;
}

bool ScriptedRequest::SendWithBody(std::uint64_t bodySize) {
    calls.push_back("send-body " + std::to_string(bodySize));
    return sendSucceeds;
}

std::optional<std::size_t> ScriptedRequest::WriteBody(const char* data, std::size_t size) {
    calls.push_back("write " + std::to_string(size));
    // A scripted entry replaces the accepted count. No more than size bytes are appended, but a
    // larger entry is returned as given, and a nullopt entry appends nothing.
    std::optional<std::size_t> taken = size;
    if (!writes.empty()) {
        taken = writes.front();
        writes.pop_front();
    }
    if (taken) {
        body.append(data, std::min(*taken, size));
    }
    return taken;
}

bool ScriptedRequest::EndRequest() {
    calls.push_back("end");
    return endSucceeds;
}

std::optional<std::size_t> ScriptedRequest::Read(char* buffer, std::size_t capacity) {
    calls.push_back("read");
    // With stallOnRead set, the read blocks until Abort is called and then fails.
    if (stallOnRead) {
        std::unique_lock<std::mutex> lock(mutex_);
        aborted_.wait(lock, [this] { return aborts.load() > 0; });
        return std::nullopt;
    }
    // An empty script reads 0, a nullopt step fails, and a step longer than capacity is cut off,
    // with the rest discarded.
    if (reads.empty()) {
        return 0;
    }
    const ReadStep next = reads.front();
    reads.pop_front();
    if (!next) {
        return std::nullopt;
    }
    const std::size_t n = std::min(capacity, next->size());
    std::memcpy(buffer, next->data(), n);
    return n;
}

void ScriptedRequest::Abort() {
    {
        // The count is raised under the mutex, so a Read that has just checked the predicate
        // cannot miss the notify.
        std::lock_guard<std::mutex> lock(mutex_);
        aborts.fetch_add(1);
    }
    aborted_.notify_all();
}
