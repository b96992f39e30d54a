#pragma once

#include "Picture.h"

#include <filesystem>
#include <string>
#include <vector>

// The sprite bank on disk: DIR/bmst.bin (u16 data file count, u16 total entry count) and
// DIR/bmdt0.bin, bmdt1.bin, ... holding entries back to back. An entry is u16 type, u16 width,
// u16 height, u32 parameter and its plane, padded to an even size. Sprites are numbered by the
// entries of types 0, 1, 2, 12 and 14; type-15 entries are alpha planes that take no number.
namespace bankfile {

// The longest side a picture may have: the game refuses a bank entry with a longer one.
constexpr int kMaxSide = 32767;

// Writes pictures 0..n-1 in order, each type-2 picture preceded by its alpha plane as a type-15
// entry. A new data file is started whenever the current one would pass maxFileBytes. False
// (with a reason) for a picture with a side of 0 or over kMaxSide, or a plane of the wrong size.
bool write(const std::filesystem::path& dir, const std::vector<Picture>& pictures, std::string& error,
           size_t maxFileBytes = 4u << 20);

struct Entry {
    int type = 0; // low 4 bits of the stored type
    int width = 0;
    int height = 0;
    uint32_t parameter = 0;
    int file = 0;
    std::vector<uint8_t> data;
};

struct Bank {
    int declaredFiles = 0;
    int declaredEntries = 0;
    std::vector<Entry> entries;
    std::vector<int> spriteEntries; // sprite number -> entry index

    // The sprite as a Picture (type 2 joined with its alpha plane); false when the number or its
    // alpha link is out of range or of the wrong kind.
    bool picture(int number, Picture& out, std::string& error) const;
};

// Reads every entry of every data file. False (with a reason) when a file is missing or not a
// regular file, cannot be read, or an entry runs past the end of its file.
bool read(const std::filesystem::path& dir, Bank& bank, std::string& error);

} // namespace bankfile
