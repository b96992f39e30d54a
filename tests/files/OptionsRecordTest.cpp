/*
 * Checks the options record against files in temporary directories: the defaults after a failed
 * load, the byte layout and its encoding on disk, the bounds of the name, and what saving does to
 * a file that could not be loaded. Tests that touch the disk each make their own directory and
 * store, so none depends on records another one left.
 */
#include "files/OptionsRecord.h"

#include "tests/support/TempDirectory.h"

#include <gtest/gtest.h>

TEST(OptionsRecord, AMissingRecordGivesTheDefaults) {
    TempDirectory dir;
    OptionsRecord options;
    // A recognisable fill, so a default that the failed load did not write would still read as
    // 0x5A.
    options.bytes().fill(0x5A);
    EXPECT_FALSE(options.load(RecordStore(dir.path())));

    EXPECT_EQ(options.gameType(), GameType::Sniper) << "Sniper";
    EXPECT_EQ(options.level(), 0) << "Novice";
    EXPECT_EQ(options.limit(), 0);
    EXPECT_EQ(options.sound(), 1);
    EXPECT_EQ(options.music(), 1);
    EXPECT_EQ(options.volume(), 1) << "Medium";
    EXPECT_EQ(options.autosave(), 0);
    EXPECT_EQ(options.controls(), 1) << "Mouse";
    EXPECT_EQ(options.score(), 0);
    EXPECT_EQ(options.lastName(), "");
    EXPECT_EQ(options.continueFlag(), 0);
    EXPECT_EQ(options.language(), 0);
    EXPECT_EQ(options.fullScreen(), 0);
    EXPECT_EQ(options.controlsTip(), 1);
    EXPECT_EQ(options.showcase(), 1);

    // Every byte of the layout: the reserved ones too; 108 and 113..115 are never initialised.
    for (size_t i = 0; i < OptionsRecord::Size; ++i) {
        if (i == 108 || (i >= 113 && i <= 115)) {
            EXPECT_EQ(options.bytes()[i], 0x5A) << "offset " << i;
            continue;
        }
        // Offset 0 is the game type, and Sniper is stored there as 1, so a zeroed record is not
        // the same as the defaults.
        const bool one =
            i == 0 || i == 3 || i == 4 || i == 5 || i == 7 || i == 102 || i == 109 || i == 110 || i == 111;
        EXPECT_EQ(options.bytes()[i], one ? 1 : 0) << "offset " << i;
    }
}

TEST(OptionsRecord, SavesItsExactBytesAsRecord50) {
    TempDirectory dir;
    RecordStore store(dir.path());
    OptionsRecord options;
    options.setGameType(GameType::VurEvar);
    options.setLevel(2);
    options.setScore(-2);
    options.setLastName("Bob");
    options.setLanguage(1);
    options.setFullScreen(1);
    ASSERT_TRUE(options.save(store));

    const auto file = dir.readFile("000050.bin");
    ASSERT_EQ(file.size(), 120u);
    // Each byte checked here is XORed with 50 plus its offset: 58 at offset 8, 155 at offset 105.
    // The score -2 is FE FF FF FF before that step.
    EXPECT_EQ(file[0], 3 ^ 50);
    EXPECT_EQ(file[8], 0xFE ^ 58) << "the score is little-endian at offset 8";
    EXPECT_EQ(file[11], 0xFF ^ 61);
    EXPECT_EQ(file[12], 'B' ^ 62);
    EXPECT_EQ(file[105], 1 ^ 155);

    OptionsRecord back;
    EXPECT_TRUE(back.load(store));
    EXPECT_EQ(back.bytes(), options.bytes());
    EXPECT_EQ(back.score(), -2);
    EXPECT_EQ(back.lastName(), "Bob");
}

TEST(OptionsRecord, AShortRecordFallsBackToTheDefaults) {
    TempDirectory dir;
    RecordStore store(dir.path());
    // Half the record's 120 bytes; had they been copied in before the length was checked, the 3s
    // would show in the comparison below.
    ASSERT_TRUE(store.write(50, std::vector<uint8_t>(60, 3)));
    OptionsRecord options;
    EXPECT_FALSE(options.load(store));
    EXPECT_EQ(options.bytes(), OptionsRecord().bytes());
}

TEST(OptionsRecord, TheLastNameStaysInsideItsThirtyBytes) {
    OptionsRecord options;
    options.setLastName(std::string(40, 'x'));
    EXPECT_EQ(options.lastName(), std::string(29, 'x'));
    // The name field spans offsets 12 to 41, so 29 characters leave its last byte for the
    // terminator.
    EXPECT_EQ(options.bytes()[12 + 29], 0);
    EXPECT_EQ(options.bytes()[42], 0) << "the reserved text after the name is untouched";

    // A stored name without its terminator still ends inside the field.
    std::fill(options.bytes().begin() + 12, options.bytes().begin() + 102, uint8_t('y'));
    EXPECT_EQ(options.lastName(), std::string(29, 'y'));
}

TEST(OptionsRecord, AnUnreadableRecordIsKeptWhenTheOptionsAreSaved) {
    TempDirectory dir;
    RecordStore store(dir.path());
    OptionsRecord players;
    players.setLastName("Keeper");
    ASSERT_TRUE(players.save(store));
    // One byte short is enough for the load to fail.
    std::filesystem::resize_file(store.pathOf(50), OptionsRecord::Size - 1);
    const auto damaged = dir.readFile("000050.bin");

    OptionsRecord options;
    EXPECT_FALSE(options.load(store));
    testing::internal::CaptureStderr();
    ASSERT_TRUE(options.save(store));
    (void)testing::internal::GetCapturedStderr();
    EXPECT_EQ(dir.readFile("000050.bin.damaged"), damaged);
    OptionsRecord back;
    EXPECT_TRUE(back.load(store));
    // The empty name shows that the new file holds the defaults, while the player's bytes survive
    // only in the damaged copy.
    EXPECT_EQ(back.lastName(), "");
}
