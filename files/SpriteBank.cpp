#include "files/SpriteBank.h"

#include "files/FileLimits.h"
#include "files/RegularFile.h"

#include <new>
#include <optional>
#include <string>

namespace {

constexpr std::string_view Caption = "Alert";
constexpr size_t EntryHeaderSize = 10;
// Sprite sizes are signed 16-bit.
constexpr unsigned MaxSide = 32767;

struct EntryRecord {
    int type = 0;
    unsigned width = 0, height = 0;
    uint32_t parameter = 0;
    bool loaded = false;
};

bool makesSprite(int type) {
    return type == 0 || type == 1 || type == 2 || type == 12 || type == 14;
}
bool isEightBit(int type) {
    return type == 12 || type == 14 || type == 15;
}
bool isAlphaPlane(int type) {
    return type == 14 || type == 15;
}

uint16_t u16(const uint8_t* p) {
    return uint16_t(p[0] | p[1] << 8);
}
uint32_t u32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

std::optional<RegularFile> openForReading(const std::filesystem::path& path) {
    return RegularFile::open(path);
}

// A plane of size bytes, or null when the memory cannot be had: the picture is then refused.
std::unique_ptr<PixelBuffer> newPlane(size_t size) {
    try {
        return PixelBuffer::create(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

} // namespace

std::unique_ptr<SpriteBank> SpriteBank::load(const std::filesystem::path& directory,
                                             const MessageSink& messages) {
    std::unique_ptr<SpriteBank> bank(new SpriteBank);
    bank->m_directory = directory;
    auto tell = [&](const std::string& text) {
        if (messages) messages(Caption, text);
    };

    uint8_t index[4] = {};
    size_t indexRead = 0;
    if (std::optional<RegularFile> f = openForReading(directory / "bmst.bin")) indexRead = f->readUpTo(index);
    if (indexRead < sizeof index) tell("Cannot open file bmst.bin!");
    const unsigned fileCount = indexRead >= 2 ? u16(index) : 0;
    const unsigned entryCount = indexRead >= 4 ? u16(index + 2) : 0;
    if (entryCount == 0) return bank;

    std::vector<EntryRecord> entries(entryCount);
    bank->m_planes.resize(entryCount);
    size_t next = 0;
    uint64_t planeBytes = 0; // held by the bank so far
    // Every data file the index names is opened, even once all its entries are read, so that a
    // missing one is always reported.
    for (unsigned d = 0; d < fileCount; ++d) {
        const std::filesystem::path path = directory / ("bmdt" + std::to_string(d) + ".bin");
        std::optional<RegularFile> f = openForReading(path);
        if (!f) {
            tell("Cannot open file " + path.string());
            break;
        }
        const uint64_t length = f->size();
        uint64_t consumed = 0;
        while (consumed < length && next < entryCount) {
            uint8_t header[EntryHeaderSize];
            // Trailing bytes too short for a header hold no entry.
            if (length - consumed < EntryHeaderSize || !f->readExactly(header)) break;
            consumed += EntryHeaderSize;
            EntryRecord& e = entries[next];
            e.type = u16(header) & 15;
            e.width = u16(header + 2);
            e.height = u16(header + 4);
            e.parameter = u32(header + 6);
            const uint64_t pixels = uint64_t(e.width) * e.height;
            const uint64_t size = isEightBit(e.type) ? pixels : pixels * 3;
            if (size > length - consumed) {
                // The data runs past the end of the file: the entry is refused and ends the file.
                ++next;
                break;
            }
            // One spare row and one spare pixel beyond the picture, as the blitters read ahead.
            const uint64_t planeSize = (pixels + e.width + 1) * (isEightBit(e.type) ? 1 : 3);
            // A picture over the limits is refused; the pictures after it still load.
            const bool fits = e.width <= MaxSide && e.height <= MaxSide &&
                              planeSize <= FileLimits::BankPictureBytes &&
                              planeSize <= FileLimits::BankBytes - planeBytes;
            if (fits) {
                auto plane = newPlane(size_t(planeSize));
                if (plane && f->readExactly({plane->data(), size_t(size)})) {
                    plane->addRef(); // the bank's own reference
                    bank->m_planes[next] = std::move(plane);
                    planeBytes += planeSize;
                    e.loaded = true;
                }
            }
            if (!e.loaded && !f->skip(size)) break;
            consumed += size;
            if (size % 2 != 0 && consumed < length) {
                uint8_t pad = 0;
                (void)f->readUpTo({&pad, 1});
                ++consumed;
            }
            ++next;
            if (!e.loaded && fits) break; // the read failed: the rest of this file cannot be trusted
        }
    }

    size_t slots = 0;
    for (const EntryRecord& e : entries) slots += e.type <= 14 ? 1 : 0;
    bank->m_sprites.resize(slots);

    size_t slot = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        const EntryRecord& e = entries[i];
        if (!makesSprite(e.type)) continue;
        const size_t number = slot++;
        if (!e.loaded) continue;
        PixelBuffer* own = bank->m_planes[i].get();
        switch (e.type) {
        case 0:
        case 1:
            bank->m_sprites[number] = Sprite::create(int(e.width), int(e.height), e.parameter, e.type, own);
            break;
        case 2:
        case 12: {
            if (e.parameter >= entries.size()) break;
            const EntryRecord& a = entries[e.parameter];
            if (!a.loaded || !isAlphaPlane(a.type) || a.width != e.width || a.height != e.height) break;
            bank->m_sprites[number] = Sprite::create(int(e.width), int(e.height), 0, e.type, own,
                                                     bank->m_planes[e.parameter].get());
            break;
        }
        case 14: {
            // The plane is the shadow's alpha; the sprite gets no colour plane.
            auto sprite = Sprite::create(int(e.width), int(e.height), 0, SpriteShadow, nullptr, own);
            bank->m_sprites[number] = std::move(sprite);
            break;
        }
        default: break;
        }
    }
    return bank;
}

std::unique_ptr<SpriteBank> SpriteBank::fromSprites(std::vector<std::unique_ptr<Sprite>> sprites) {
    std::unique_ptr<SpriteBank> bank(new SpriteBank);
    bank->m_sprites = std::move(sprites);
    return bank;
}

SpriteBank::~SpriteBank() {
    m_sprites.clear();
    m_planes.clear();
}

Sprite* SpriteBank::get(int number) const {
    if (number < 0 || size_t(number) >= m_sprites.size()) return nullptr;
    return m_sprites[size_t(number)].get();
}

PixelBuffer* SpriteBank::plane(int entry) const {
    if (entry < 0 || size_t(entry) >= m_planes.size()) return nullptr;
    return m_planes[size_t(entry)].get();
}
