// SPDX-License-Identifier: GPL-3.0-or-later
#include "online/TransferSink.h"

long TransferSink::AddRef() {
    // Relaxed suffices: the caller already holds a reference.
    return references_.fetch_add(1, std::memory_order_relaxed) + 1;
}

long TransferSink::Release() {
    // acq_rel makes every holder's writes visible before delete.
    const long left = references_.fetch_sub(1, std::memory_order_acq_rel) - 1;
    if (left == 0) {
        delete this;
    }
    return left;
}

std::size_t TransferSink::ReadBody(char*, std::size_t) {
    return 0;
}

std::size_t TransferSink::WriteResponse(const char*, std::size_t) {
    return 0;
}
