/*
 * Converts between pictures in memory and a bank on disk, made of the index bmst.bin and data
 * files numbered from bmdt0.bin. Writing checks and packs all pictures in memory before it creates
 * a file, and puts the alpha plane of a type 2 picture just before its colours. Reading turns the
 * files back into one list of entries plus a list of those that count as sprites, from which
 * Bank::picture rebuilds a single picture. Failures return false with a reason in error.
 */
#include "BankFile.h"

#include <cstdio>
#include <fstream>

namespace bankfile {
namespace {

// No file of a bank is read beyond this: the game takes no more than this for all the pictures
// of its bank together, and a sparse or hostile file must not cost the tool more.
constexpr uintmax_t kMaxFileBytes = uintmax_t(256) << 20;

// Stores the low byte first whatever the machine's own order: 0x1234 becomes 0x34, 0x12. Higher
// bits are dropped, so callers must keep values within 65535.
void putU16(std::vector<uint8_t>& out, unsigned v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}
void putU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}
// p must have two readable bytes; the callers check the length beforehand.
unsigned getU16(const uint8_t* p) {
    return unsigned(p[0]) | unsigned(p[1]) << 8;
}
uint32_t getU32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

void putEntry(std::vector<uint8_t>& out, int type, int w, int h, uint32_t parameter,
              const std::vector<uint8_t>& data) {
    // The header takes 2 + 2 + 2 + 4 = 10 bytes, the size read() expects before each entry.
    putU16(out, unsigned(type));
    putU16(out, unsigned(w));
    putU16(out, unsigned(h));
    putU32(out, parameter);
    out.insert(out.end(), data.begin(), data.end());
    // Data is padded to an even length, and read() skips the same byte. A 1x1 colour picture has 3
    // bytes of data and takes 10 + 3 + 1 = 14.
    if (data.size() % 2) out.push_back(0);
}

bool writeFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes, std::string& error) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!f) {
        error = "cannot write " + path.string();
        return false;
    }
    return true;
}

bool validPlanes(const Picture& p, std::string& error, size_t number) {
    if (p.width <= 0 || p.height <= 0 || p.width > kMaxSide || p.height > kMaxSide) {
        error = "picture " + std::to_string(number) + " is " + std::to_string(p.width) + "x" +
                std::to_string(p.height) + "; the game takes sides of 1 to " + std::to_string(kMaxSide);
        return false;
    }
    // Colours need three bytes for each pixel and the alpha plane of type 2 needs one. The sides
    // are already known to be positive and limited, so the casts lose nothing.
    const size_t n = size_t(p.width) * size_t(p.height);
    if (p.bgr.size() != n * 3 || (p.type == 2 && p.alpha.size() != n) ||
        (p.type != 0 && p.type != 1 && p.type != 2)) {
        error = "picture " + std::to_string(number) + " has an unusable type or plane";
        return false;
    }
    return true;
}

// The whole of a regular file; false (with a reason) for anything else or a failed read.
bool readWhole(const std::filesystem::path& path, std::vector<uint8_t>& bytes, std::string& error) {
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    // Directories, pipes and devices are refused before opening, since they have no usable size
    // and a pipe could block.
    if (ec || !std::filesystem::is_regular_file(status)) {
        error = ec || !std::filesystem::exists(status) ? "cannot open " + path.string()
                                                       : path.string() + " is not a regular file";
        return false;
    }
    const auto size = std::filesystem::file_size(path, ec);
    std::ifstream f(path, std::ios::binary);
    if (ec || !f) {
        error = "cannot open " + path.string();
        return false;
    }
    // Must stay ahead of the resize, or the file's size alone would decide how much memory is
    // taken.
    if (size > kMaxFileBytes) {
        error = path.string() + " is larger than a bank file can be (" + std::to_string(size) + " bytes)";
        return false;
    }
    bytes.resize(size_t(size));
    if (!f.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()))) {
        error = "cannot read " + path.string();
        return false;
    }
    return true;
}

} // namespace

bool write(const std::filesystem::path& dir, const std::vector<Picture>& pictures, std::string& error,
           size_t maxFileBytes) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // Starting with one file means that even an empty picture list produces bmdt0.bin and an index
    // of 1 file and 0 entries.
    std::vector<std::vector<uint8_t>> files(1);
    size_t entries = 0;
    for (size_t i = 0; i < pictures.size(); ++i) {
        const Picture& p = pictures[i];
        if (!validPlanes(p, error, i)) return false;
        std::vector<uint8_t> bytes;
        uint32_t parameter = p.key;
        if (p.type == 2) {
            putEntry(bytes, 15, p.width, p.height, 0, p.alpha);
            // entries is still the number of the plane just added, as the count moves on only
            // below. After one type 0 picture, a type 2 picture puts its plane at entry 1 and its
            // colours at entry 2 with parameter 1.
            parameter = uint32_t(entries);
        }
        putEntry(bytes, p.type, p.width, p.height, parameter, p.bgr);
        entries += p.type == 2 ? 2 : 1;
        // A sprite and its plane stay in one file; an empty file is never left behind.
        if (!files.back().empty() && files.back().size() + bytes.size() > maxFileBytes) files.emplace_back();
        // A picture larger than maxFileBytes is not split; it gets a file of its own that exceeds
        // the limit.
        files.back().insert(files.back().end(), bytes.begin(), bytes.end());
    }
    // Both counts are stored in 16 bits, so larger ones would wrap round in the index.
    if (entries > 65535 || files.size() > 65535) {
        error = "too many entries for the index file";
        return false;
    }
    std::vector<uint8_t> index;
    putU16(index, unsigned(files.size()));
    putU16(index, unsigned(entries));
    if (!writeFile(dir / "bmst.bin", index, error)) return false;
    for (size_t d = 0; d < files.size(); ++d)
        if (!writeFile(dir / ("bmdt" + std::to_string(d) + ".bin"), files[d], error)) return false;
    // Files left by an earlier, larger bank would otherwise be taken for part of this one.
    for (size_t d = files.size();; ++d) {
        const auto stale = dir / ("bmdt" + std::to_string(d) + ".bin");
        // File numbers have no gaps, so the first one with nothing to remove ends the search.
        if (!std::filesystem::remove(stale, ec)) break;
    }
    return true;
}

bool read(const std::filesystem::path& dir, Bank& bank, std::string& error) {
    // Old contents go first. After a failure the bank holds whatever was read up to that point, so
    // the result must be checked before it is used.
    bank = Bank{};
    std::vector<uint8_t> head;
    if (!readWhole(dir / "bmst.bin", head, error)) return false;
    if (head.size() < 4) {
        error = "cannot read " + (dir / "bmst.bin").string() + ": shorter than its 4 bytes";
        return false;
    }
    bank.declaredFiles = int(getU16(head.data()));
    bank.declaredEntries = int(getU16(head.data() + 2));
    for (int d = 0; d < bank.declaredFiles; ++d) {
        const auto path = dir / ("bmdt" + std::to_string(d) + ".bin");
        std::vector<uint8_t> bytes;
        if (!readWhole(path, bytes, error)) return false;
        size_t at = 0;
        while (at < bytes.size()) {
            if (bytes.size() - at < 10) {
                error = path.string() + ": entry header cut short at byte " + std::to_string(at);
                return false;
            }
            Entry e;
            // Only the low four bits of the type word are used, giving 0 to 15.
            e.type = int(getU16(&bytes[at]) & 15);
            e.width = int(getU16(&bytes[at + 2]));
            e.height = int(getU16(&bytes[at + 4]));
            e.parameter = getU32(&bytes[at + 6]);
            e.file = d;
            const size_t pixels = size_t(e.width) * size_t(e.height);
            // Types 12, 14 and 15 hold one byte for each pixel, all others three.
            const size_t size = (e.type == 12 || e.type >= 14) ? pixels : pixels * 3;
            at += 10;
            // at never exceeds the file size here, so the subtraction cannot wrap.
            if (bytes.size() - at < size) {
                error =
                    path.string() + ": entry " + std::to_string(bank.entries.size()) + " runs past the end";
                return false;
            }
            e.data.assign(bytes.begin() + std::ptrdiff_t(at), bytes.begin() + std::ptrdiff_t(at + size));
            // If the last pad byte is absent, at ends one past the size and the loop simply stops.
            at += size + (size % 2);
            // Sprite numbers skip alpha planes, while parameter counts every entry: types 0, 15, 2
            // make sprite 0 entry 0 and sprite 1 entry 2. This must run before the push below,
            // while the size is still the new entry's index.
            if (e.type <= 2 || e.type == 12 || e.type == 14)
                bank.spriteEntries.push_back(int(bank.entries.size()));
            bank.entries.push_back(std::move(e));
        }
    }
    return true;
}

bool Bank::picture(int number, Picture& out, std::string& error) const {
    if (number < 0 || size_t(number) >= spriteEntries.size()) {
        error = "no sprite " + std::to_string(number);
        return false;
    }
    const Entry& e = entries[size_t(spriteEntries[size_t(number)])];
    // Types 12 and 14 have sprite numbers but no three-byte colours, so they cannot become a
    // Picture.
    if (e.type > 2) {
        error = "sprite " + std::to_string(number) + " has type " + std::to_string(e.type);
        return false;
    }
    out = Picture{};
    out.type = e.type;
    out.width = e.width;
    out.height = e.height;
    out.bgr = e.data;
    if (e.type == 2) {
        // The parameter comes from the file, so its range is tested before it is used as an index.
        // Equal sides ensure one alpha byte for each pixel. When this fails, out already holds the
        // colours but no plane.
        if (e.parameter >= entries.size() || entries[e.parameter].type != 15 ||
            entries[e.parameter].width != e.width || entries[e.parameter].height != e.height) {
            error = "sprite " + std::to_string(number) + " points at entry " + std::to_string(e.parameter) +
                    ", which is not an alpha plane of its size";
            return false;
        }
        out.alpha = entries[e.parameter].data;
    } else {
        out.key = e.parameter;
    }
    return true;
}

} // namespace bankfile
