#pragma once

#include "files/MessageSink.h"
#include "render/PixelBuffer.h"
#include "render/Sprite.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

// Every picture of the program, addressed by sprite number. A bank is an index file "bmst.bin"
// (u16 number of data files, u16 total number of entries) and data files "bmdt0.bin",
// "bmdt1.bin", ... holding entries back to back: u16 type (low 4 bits), u16 width, u16 height,
// u32 parameter, then the pixel data and one pad byte when its size is odd. Entries are numbered
// across the data files in order; sprite numbers count only the entries that make a sprite
// (types 0, 1, 2, 12 and 14).
//
// Bank files are outside input: an entry that runs past its file, is too large for a sprite, or
// names a missing or unsuitable alpha plane is refused. Its sprite slot stays empty and every
// other sprite keeps its number.
class SpriteBank {
public:
    // Loads the bank in directory (the current directory when empty). A missing index or data file
    // is reported through messages with the caption "Alert"; the bank then holds what could be read.
    static std::unique_ptr<SpriteBank> load(const std::filesystem::path& directory,
                                            const MessageSink& messages);

    // A bank of the given sprites in this order, for callers that build pictures in memory.
    static std::unique_ptr<SpriteBank> fromSprites(std::vector<std::unique_ptr<Sprite>> sprites);

    ~SpriteBank();
    SpriteBank(const SpriteBank&) = delete;
    SpriteBank& operator=(const SpriteBank&) = delete;

    // The sprite of that number; null for an empty slot and for any number outside the bank.
    [[nodiscard]] Sprite* get(int number) const;
    // Sprite slots, the empty ones included.
    [[nodiscard]] int spriteCount() const { return int(m_sprites.size()); }
    // Entries the index announces.
    [[nodiscard]] int entryCount() const { return int(m_planes.size()); }
    // The plane loaded for an entry, or null.
    [[nodiscard]] PixelBuffer* plane(int entry) const;
    [[nodiscard]] const std::filesystem::path& directory() const { return m_directory; }

private:
    SpriteBank() = default;

    std::filesystem::path m_directory;
    // Declared before the sprites so that the sprites, which share these planes, go first.
    std::vector<std::unique_ptr<PixelBuffer>> m_planes;
    std::vector<std::unique_ptr<Sprite>> m_sprites;
};
