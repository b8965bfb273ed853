// SPDX-License-Identifier: GPL-3.0-or-later
// An updater module without Check: the program must load it and then leave it alone.
#include <cstdint>

extern "C" {

__attribute__((visibility("default"))) int stateCalls = 0;

__attribute__((visibility("default"))) int Update(int) {
    return 0;
}

__attribute__((visibility("default"))) int State(int, void* info) {
    ++stateCalls;
    // Would offer a version if anything asked.
    static_cast<std::int32_t*>(info)[2] = 2;
    return 1;
}

}  // extern "C"
