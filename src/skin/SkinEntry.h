// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

// One item of a skin package, in file order.
struct SkinEntry {
    static constexpr uint32_t kFolderAttribute = 0x10;

    uint32_t attributes = 0;  // file-system attribute bits as packed; 0x10 marks a folder
    uint32_t dataOffset = 0;  // absolute position of the data in the package file
    uint32_t dataSize = 0;    // bytes of data (a folder's size field is carried, never read)
    std::u16string name;      // path relative to the skin folder, "\" between levels

    bool IsFolder() const { return (attributes & kFolderAttribute) != 0; }
};
