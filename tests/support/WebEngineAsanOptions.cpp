// SPDX-License-Identifier: GPL-3.0-or-later
// Test programs that run the web engine link this file. Under AddressSanitizer the engine's own
// code frees objects through a base of another size (inside WebContentsAdapter's teardown), which
// the sanitizer reports as a new/delete type mismatch; that check is off for these programs only.
// Every other check stays on.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __asan_default_options();
extern "C" const char* __asan_default_options() {
    return "new_delete_type_mismatch=0";
}
#endif
