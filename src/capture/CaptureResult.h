#pragma once

#include <cstdint>

// Results of the camera operations, in the form their callers test: negative is a failure.
using HRESULT = std::int32_t;

inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
inline constexpr HRESULT E_ABORT = static_cast<HRESULT>(0x80004004u);
// The camera's pictures cannot be turned into true colour.
inline constexpr HRESULT E_CAPTURE_NO_TRUE_COLOUR = static_cast<HRESULT>(0x80040201u);
// The camera could not be opened: in use, gone, or refusing.
inline constexpr HRESULT E_CAPTURE_CANNOT_OPEN = static_cast<HRESULT>(0x80040202u);
// The camera did not deliver a picture in time after it was asked to open.
inline constexpr HRESULT E_CAPTURE_OPEN_TIMEOUT = static_cast<HRESULT>(0x80040203u);
// A running camera stopped by itself.
inline constexpr HRESULT E_CAPTURE_LOST = static_cast<HRESULT>(0x80040204u);

inline constexpr bool Succeeded(HRESULT result) {
    return result >= 0;
}
inline constexpr bool Failed(HRESULT result) {
    return result < 0;
}
