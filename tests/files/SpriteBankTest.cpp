/*
 * Checks how a sprite bank is loaded from an index file and numbered data files, mostly by
 * building those files byte by byte in a temporary directory. Entry descriptions become bytes,
 * loadFrom runs the loader and gathers its messages, and the tests then ask the bank for sprites
 * and planes. Planes go by entry number, counted across the data files, while sprite numbers skip
 * type-15 entries. A refused entry keeps its sprite number, whereas a type that makes no sprite
 * uses none up.
 */
#include "files/SpriteBank.h"

#include "tests/support/OddFiles.h"
#include "tests/support/TempDirectory.h"

#include <algorithm>
#include <climits>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace {

using Bytes = std::vector<uint8_t>;

// One entry of a data file. Without explicit data, the pixel bytes count up from seed.
struct Entry {
    uint16_t type, width, height;
    // The colour key for types 0 and 1, but for types 2 and 12 the number of the entry that
    // supplies the alpha plane.
    uint32_t parameter = 0;
    int seed = 1;
    bool truncate = false; // the file ends inside this entry's pixel data
};

// Bytes of pixel data without the pad byte. Only the low four bits of the type count, so 0x8001 is
// sized as type 1. The product is taken in size_t because 65535 x 65535 x 3 is 12,884,508,675, too
// much for 32 bits.
size_t dataSize(const Entry& e) {
    const size_t t = e.type & 15;
    const size_t pixels = size_t(e.width) * e.height;
    return t == 12 || t == 14 || t == 15 ? pixels : pixels * 3;
}

// Low byte first: 0x3456 is written as 56 34.
void put16(Bytes& out, uint16_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}

// Each entry is a 10-byte header (type, width, height, then the low and high halves of the
// parameter) followed by its pixels. A 2 x 2 picture of type 0 thus takes 10 + 12 = 22 bytes.
Bytes dataFile(std::initializer_list<Entry> entries) {
    Bytes out;
    for (const Entry& e : entries) {
        put16(out, e.type);
        put16(out, e.width);
        put16(out, e.height);
        put16(out, uint16_t(e.parameter));
        put16(out, uint16_t(e.parameter >> 16));
        const size_t size = dataSize(e);
        // A truncated entry keeps at most a few of its bytes, however large it claims to be.
        const size_t written = e.truncate ? std::min<size_t>(size - 1, 8) : size;
        for (size_t i = 0; i < written; ++i) out.push_back(uint8_t(e.seed + int(i)));
        // The file has to end inside this entry, so nothing may follow it, not even the pad byte.
        if (e.truncate) break;
        // Odd-sized data is padded to an even length. A 3 x 3 picture of type 2 has 27 bytes and
        // one pad, whose value does not continue the count, so taking it for a pixel would be
        // noticed.
        if (size % 2) out.push_back(0xEE);
    }
    return out;
}

// The whole index is four bytes: the number of data files, then the number of entries in all of
// them together.
Bytes index(uint16_t files, uint16_t entries) {
    Bytes out;
    put16(out, files);
    put16(out, entries);
    return out;
}

struct Message {
    std::string caption, text;
};

struct LoadedBank {
    std::unique_ptr<SpriteBank> bank;
    std::vector<Message> messages;
};

LoadedBank loadFrom(const std::filesystem::path& dir) {
    LoadedBank out;
    out.bank = SpriteBank::load(dir, [&](std::string_view caption, std::string_view text) {
        // The views are copied into strings because the tests read the messages after load has
        // returned.
        out.messages.push_back({std::string(caption), std::string(text)});
    });
    return out;
}

// The bank of two files and five entries: 0, 15 (alpha), 2 (alpha from entry 1); 14, 0x8001.
void writeFiveEntryBank(const TempDirectory& dir) {
    dir.writeFile("bank/bmst.bin", index(2, 5));
    dir.writeFile("bank/bmdt0.bin", dataFile({{0, 2, 2, 0x123456, 10}, {15, 3, 3, 0, 50}, {2, 3, 3, 1, 70}}));
    dir.writeFile("bank/bmdt1.bin", dataFile({{14, 2, 1, 0, 90}, {0x8001, 1, 1, 0x00FF00, 110}}));
}

} // namespace

TEST(SpriteBank, LoadsTheTwoFileBankAsFourNumberedSprites) {
    TempDirectory dir;
    writeFiveEntryBank(dir);
    const auto [bank, messages] = loadFrom(dir.path() / "bank");
    EXPECT_TRUE(messages.empty());
    ASSERT_EQ(bank->entryCount(), 5);
    ASSERT_EQ(bank->spriteCount(), 4) << "five entries less the type-15 plane";

    // Entries 0, 2, 3 and 4 become sprites 0 to 3, since entry 1 is the type-15 plane. The type-2
    // sprite reports key 0 although its parameter is 1: there the parameter names the alpha entry.
    struct Expected {
        int type, width, height;
        uint32_t key;
        int firstByte; // of the colour plane, or of the alpha plane for the shadow
    } expected[] = {{0, 2, 2, 0x123456, 10}, {2, 3, 3, 0, 70}, {14, 2, 1, 0, 90}, {1, 1, 1, 0x00FF00, 110}};
    for (int n = 0; n < 4; ++n) {
        SCOPED_TRACE("sprite " + std::to_string(n));
        const Sprite* s = bank->get(n);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->type(), expected[n].type);
        EXPECT_EQ(s->width(), expected[n].width);
        EXPECT_EQ(s->height(), expected[n].height);
        EXPECT_EQ(s->key(), expected[n].key);
        const uint8_t* plane = s->type() == 14 ? s->alphaData() : s->pixelData();
        EXPECT_EQ(plane[0], expected[n].firstByte);
    }

    // The type-2 picture takes the type-15 entry's plane as its alpha plane; its last colour byte
    // shows the pad byte was skipped rather than read as pixel data.
    const Sprite* blended = bank->get(1);
    EXPECT_EQ(blended->alphaBuffer(), bank->plane(1));
    EXPECT_EQ(blended->alphaData()[8], 50 + 8);
    EXPECT_EQ(blended->pixelData()[26], 70 + 26);
    EXPECT_EQ(bank->plane(1)->refs(), 2) << "the bank and the sprite";
    // Spare room: one more row and one more pixel.
    EXPECT_EQ(bank->plane(0)->size(), (2u * 2 + 2 + 1) * 3);
    // One byte per pixel here: 9 pixels, 3 for the extra row and 1 more make 13 bytes.
    EXPECT_EQ(bank->plane(1)->size(), 3u * 3 + 3 + 1);
    EXPECT_EQ(bank->get(2)->pixelBuffer(), nullptr) << "a shadow has no colour plane";
    EXPECT_EQ(bank->get(0)->alphaBuffer(), nullptr);
}

TEST(SpriteBank, NumbersOutsideTheBankGiveNothing) {
    TempDirectory dir;
    writeFiveEntryBank(dir);
    const auto loaded = loadFrom(dir.path() / "bank");
    for (int n : {-1, 4, 1244, 65535, INT32_MIN}) EXPECT_EQ(loaded.bank->get(n), nullptr) << n;
    // Planes are counted by entry, 0 to 4 with type 15 included, so 5 is the first one outside.
    EXPECT_EQ(loaded.bank->plane(5), nullptr);
    EXPECT_EQ(loaded.bank->plane(-1), nullptr);
}

// Types 5 and 13 make no sprite and use up no number, so the entries of type 0 and 1 become
// sprites 0 and 1. The slot count is still five entries less the one of type 15, which leaves
// slots 2 and 3 null.
TEST(SpriteBank, EntriesThatMakeNoSpriteLeaveEmptySlotsAtTheEnd) {
    TempDirectory dir;
    dir.writeFile("bmst.bin", index(1, 5));
    dir.writeFile("bmdt0.bin", dataFile({{5, 2, 2}, {0, 1, 1}, {13, 1, 1}, {15, 1, 1}, {1, 1, 1, 7}}));
    const auto [bank, messages] = loadFrom(dir.path());
    ASSERT_EQ(bank->spriteCount(), 4);
    EXPECT_EQ(bank->get(0)->type(), 0);
    EXPECT_EQ(bank->get(1)->type(), 1);
    EXPECT_EQ(bank->get(2), nullptr);
    EXPECT_EQ(bank->get(3), nullptr);
    EXPECT_NE(bank->plane(0), nullptr) << "the plane of a type-5 entry is still loaded";
}

// A missing data file is reported once and ends the loading: with bmdt1.bin gone, the entry in
// bmdt2.bin gives no sprite and slot 2 stays null. Slots follow the entry count in the index, so a
// bank without its data file still has two. An index of three bytes is one short and counts as
// missing.
TEST(SpriteBank, ReportsMissingFilesAndKeepsWhatItRead) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, Bytes>> files;
        std::vector<std::string> messages; // "<dir>" stands for the bank's directory
        int slots;
        std::vector<int> present;
    } cases[] = {
        {"no index", {}, {"Cannot open file bmst.bin!"}, 0, {}},
        {"a short index", {{"bmst.bin", {1, 0, 2}}}, {"Cannot open file bmst.bin!"}, 0, {}},
        {"no entries", {{"bmst.bin", index(1, 0)}}, {}, 0, {}},
        {"no data file", {{"bmst.bin", index(1, 2)}}, {"Cannot open file <dir>/bmdt0.bin"}, 2, {}},
        {"the second data file is missing",
         {{"bmst.bin", index(3, 3)},
          {"bmdt0.bin", dataFile({{0, 1, 1}, {1, 1, 1}})},
          {"bmdt2.bin", dataFile({{0, 1, 1}})}},
         {"Cannot open file <dir>/bmdt1.bin"},
         3,
         {0, 1}},
        // The first file already holds every entry the index counts; the index still names two.
        {"a later data file is missing after every entry was read",
         {{"bmst.bin", index(2, 2)}, {"bmdt0.bin", dataFile({{0, 1, 1}, {1, 1, 1}})}},
         {"Cannot open file <dir>/bmdt1.bin"},
         2,
         {0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDirectory dir;
        for (const auto& [name, bytes] : c.files) dir.writeFile(name, bytes);
        const auto [bank, messages] = loadFrom(dir.path());
        ASSERT_EQ(messages.size(), c.messages.size());
        for (size_t i = 0; i < messages.size(); ++i) {
            // The real directory is known only at run time, so it is put in here.
            std::string text = c.messages[i];
            if (auto at = text.find("<dir>"); at != std::string::npos)
                text.replace(at, 5, dir.path().string());
            EXPECT_EQ(messages[i].caption, "Alert");
            EXPECT_EQ(messages[i].text, text);
        }
        EXPECT_EQ(bank->spriteCount(), c.slots);
        for (int n = 0; n < bank->spriteCount(); ++n) {
            const bool expected = std::find(c.present.begin(), c.present.end(), n) != c.present.end();
            EXPECT_EQ(bank->get(n) != nullptr, expected) << "sprite " << n;
        }
    }
}

// A bad entry is dropped without a message and leaves a null slot under its own number, so the
// sprites after it keep theirs. With alpha planes of another size, five entries give four slots:
// the 2 x 1 and 1 x 2 pictures cannot use the 2 x 2 plane and leave 0 and 1 empty, while the 2 x 2
// ones load as 2 and 3.
TEST(SpriteBank, RefusesMalformedEntriesAndKeepsTheNumbering) {
    struct Case {
        const char* what;
        Bytes index;
        // A truncated entry ends its file but not the bank: in that case it holds number 1, and
        // the entry of the next file loads as 2.
        std::vector<Bytes> files;
        int slots;
        std::vector<int> present; // sprite numbers that load
    } cases[] = {
        {"data past the end of the file",
         index(1, 3),
         {dataFile({{0, 1, 1}, {1, 1, 1}, {0, 100, 100, 0, 1, true}})},
         3,
         {0, 1}},
        {"a size that overflows 32 bits",
         index(1, 2),
         {dataFile({{0, 1, 1}, {0, 65535, 65535, 0, 1, true}})},
         2,
         {0}},
        {"a side too large for a sprite",
         index(1, 3),
         {dataFile({{0, 40000, 0}, {0, 0, 40000}, {1, 2, 2}})},
         3,
         {2}},
        {"an alpha entry that does not exist",
         index(1, 4),
         {dataFile({{15, 1, 1}, {2, 1, 1, 9}, {12, 1, 1, 0xFFFFFFFF}, {0, 1, 1}})},
         3,
         {2}},
        {"an alpha entry of the wrong kind",
         index(1, 5),
         {dataFile({{0, 1, 1}, {2, 1, 1, 0}, {2, 1, 1, 2}, {12, 1, 1, 3}, {12, 1, 1, 1}})},
         5,
         {0}},
        {"an alpha plane of another size",
         index(1, 5),
         {dataFile({{15, 2, 2}, {2, 2, 1, 0}, {2, 1, 2, 0}, {12, 2, 2, 0}, {14, 2, 2}})},
         4,
         {2, 3}},
        {"an alpha plane that was refused",
         index(1, 2),
         {dataFile({{15, 40000, 0}, {2, 40000, 0, 0}})},
         1,
         {}},
        {"a truncated file before the next one",
         index(2, 3),
         {dataFile({{0, 1, 1}, {0, 4, 4, 0, 1, true}}), dataFile({{1, 1, 1}})},
         3,
         {0, 2}},
        {"a partial header at the end",
         index(1, 2),
         {[] {
             Bytes b = dataFile({{0, 1, 1}});
             // Half of a 10-byte header: type, width and only the low byte of the height.
             b.insert(b.end(), {1, 0, 1, 0, 1});
             return b;
         }()},
         2,
         {0}},
        {"more entries than the index holds", index(1, 1), {dataFile({{0, 1, 1}, {1, 1, 1}})}, 1, {0}},
        {"fewer entries than the index holds", index(1, 3), {dataFile({{0, 1, 1}})}, 3, {0}},
        {"an empty data file", index(1, 1), {Bytes{}}, 1, {}},
    };
    // The pictures with a side of 40000 have no pixels, so no data is missing from the file and
    // the side alone gets them refused.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDirectory dir;
        dir.writeFile("bmst.bin", c.index);
        for (size_t d = 0; d < c.files.size(); ++d)
            dir.writeFile("bmdt" + std::to_string(d) + ".bin", c.files[d]);
        const auto [bank, messages] = loadFrom(dir.path());
        EXPECT_TRUE(messages.empty());
        // The index decides: one entry counted means one slot even when the file holds two, and
        // three counted means three slots even when it holds one.
        ASSERT_EQ(bank->spriteCount(), c.slots);
        for (int n = 0; n < c.slots; ++n) {
            const bool expected = std::find(c.present.begin(), c.present.end(), n) != c.present.end();
            EXPECT_EQ(bank->get(n) != nullptr, expected) << "sprite " << n;
        }
    }
}

TEST(SpriteBank, HoldsSpritesBuiltInMemory) {
    std::vector<std::unique_ptr<Sprite>> sprites;
    sprites.push_back(Sprite::create(3, 2, 0, SpriteOpaque));
    // An empty place keeps its number, so the shadow after it stays sprite 2.
    sprites.push_back(nullptr);
    sprites.push_back(Sprite::create(1, 1, 0, SpriteShadow));
    const auto bank = SpriteBank::fromSprites(std::move(sprites));
    EXPECT_EQ(bank->spriteCount(), 3);
    EXPECT_EQ(bank->get(0)->width(), 3);
    EXPECT_EQ(bank->get(1), nullptr);
    EXPECT_EQ(bank->get(2)->type(), SpriteShadow);
}

namespace {

// An entry header alone, for data files whose pixels are left unwritten (sparse).
Bytes entryHeader(uint16_t type, uint16_t width, uint16_t height) {
    Bytes out;
    put16(out, type);
    put16(out, width);
    put16(out, height);
    put16(out, 0);
    put16(out, 0);
    return out;
}

// A data file of the given entries with only their headers written: the pixel data in between
// is a hole of zeros that takes no room, however large the entries claim to be.
bool writeSparseDataFile(const std::filesystem::path& path, const std::vector<Entry>& entries) {
    uint64_t at = 0;
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        for (const Entry& e : entries) {
            const Bytes header = entryHeader(e.type, e.width, e.height);
            out.seekp(std::streamoff(at));
            out.write(reinterpret_cast<const char*>(header.data()), std::streamsize(header.size()));
            const uint64_t size = dataSize(e);
            // The next header lies past the pixels and the pad byte: after a 1 x 1 picture of type
            // 0 it starts at 10 + 3 + 1 = 14.
            at += header.size() + size + size % 2;
        }
    }
    // Without this the file would end right after the last header, and that entry would be refused
    // as truncated whatever its size.
    return ::truncate(path.c_str(), off_t(at)) == 0;
}

} // namespace

// The files really have the length their entries claim, so it is the limits and not missing data
// that refuse a picture. 3343 x 3343 x 3 is 33,526,947 bytes and loads; 3344 x 3344 x 3 is
// 33,547,008 and does not. Eight pictures of 3000 x 3700 come to 266,400,000 bytes, and a ninth
// would make 299,700,000.
TEST(SpriteBank, RefusesPicturesOverTheLimitsAndLoadsTheOthers) {
    struct Case {
        const char* what;
        std::vector<Entry> entries;
        std::vector<int> present;
    } cases[] = {
        // 32767 x 32767 x 3 bytes: 3.2 GB asked for by a 10-byte header.
        {"the largest picture a bank can name", {{0, 1, 1}, {0, 32767, 32767}, {1, 1, 1}}, {0, 2}},
        {"a picture just over the limit for one", {{0, 3343, 3343}, {0, 3344, 3344}}, {0}},
        // Each 33 MB, so the eighth brings the bank to its limit and the ninth would pass it.
        {"more pictures than a bank may hold",
         std::vector<Entry>(9, Entry{0, 3000, 3700}),
         {0, 1, 2, 3, 4, 5, 6, 7}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDirectory dir;
        dir.writeFile("bmst.bin", index(1, uint16_t(c.entries.size())));
        ASSERT_TRUE(writeSparseDataFile(dir.path() / "bmdt0.bin", c.entries));
        const auto [bank, messages] = loadFrom(dir.path());
        EXPECT_TRUE(messages.empty());
        ASSERT_EQ(bank->spriteCount(), int(c.entries.size()));
        for (int n = 0; n < bank->spriteCount(); ++n) {
            const bool expected = std::find(c.present.begin(), c.present.end(), n) != c.present.end();
            EXPECT_EQ(bank->get(n) != nullptr, expected) << "sprite " << n;
        }
    }
}

TEST(SpriteBank, ADirectoryOrAFifoForABankFileIsAMissingFile) {
    {
        TempDirectory dir;
        std::filesystem::create_directory(dir.path() / "bmst.bin");
        const auto [bank, messages] = loadFrom(dir.path());
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, "Cannot open file bmst.bin!");
        EXPECT_EQ(bank->spriteCount(), 0);
    }
    {
        TempDirectory dir;
        // Opening a FIFO for reading normally blocks until a writer appears, which would hang the
        // load.
        WatchedFifo fifo(dir.path() / "bmst.bin");
        ASSERT_TRUE(fifo.made());
        const auto [bank, messages] = loadFrom(dir.path());
        EXPECT_EQ(messages.size(), 1u);
        EXPECT_FALSE(fifo.rescued()) << "the index was opened and waited on";
    }
    {
        // A directory claims a length near 2^63 on ext4: it must not be taken for a data file.
        TempDirectory dir;
        // The index names two files and the second is good, yet its entry must not slip into slot
        // 0 once the first has failed.
        dir.writeFile("bmst.bin", index(2, 2));
        std::filesystem::create_directory(dir.path() / "bmdt0.bin");
        dir.writeFile("bmdt1.bin", dataFile({{0, 1, 1}}));
        const auto [bank, messages] = loadFrom(dir.path());
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, "Cannot open file " + (dir.path() / "bmdt0.bin").string());
        EXPECT_EQ(bank->get(0), nullptr);
    }
}
