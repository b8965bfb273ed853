// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The stages of one HTTP transfer, reported to its sink in this order (6 and 11 are not used).
// For Starting, ResponseReady, BodyChunkSent, RequestEnded and Receiving the sink's answer
// matters (0 ends the transfer); the others are only told. Finished is always the last.
enum class TransferEvent : int {
    Starting = 1,
    SendFailed = 2,
    ResponseReady = 3,
    BodyWriteFailed = 4,
    BodyChunkSent = 5,
    EndRequestFailed = 7,
    RequestEnded = 8,
    Receiving = 9,
    ReadFailed = 10,
    Received = 12,
    Finished = 13,
};
