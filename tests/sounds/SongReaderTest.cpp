// The tune compiler: note names, lengths, ties, chords, transposition and the checks that
// catch mistakes in a tune's text.
#include "music/SongReader.h"

#include <gtest/gtest.h>

namespace {

std::optional<Song> compile(const std::string& body) {
    const std::string text =
        "tempo 120\nmeter 4/4\ntrack lead channel 1 program 1\ntrack drums channel 10\n" + body;
    return readSong(TextSource::fromText("test.song", text));
}

struct Heard {
    uint32_t tick, length;
    int key;
    bool operator==(const Heard&) const = default;
};

std::vector<Heard> heard(const Song& s, std::size_t track = 0) {
    std::vector<Heard> out;
    for (const SongNote& n : s.tracks[track].notes) out.push_back({n.tick, n.length, n.key});
    return out;
}

} // namespace

TEST(SongReader, NotesLengthsTiesAndChords) {
    // Eighth-note steps (240 ticks), full gate so lengths are exact.
    const auto song = compile("pattern lead p step 8 gate 100\n"
                              "  c4 c#4 bb3 b3 e5*2 - . | g4+b4+d5*4 . . ^a-1 _g9 |\n"
                              "section s bars 2\n  lead p\nform s\n");
    ASSERT_TRUE(song);
    const std::vector<Heard> expected = {
        {0, 240, 60},    {240, 240, 61},  {480, 240, 58},  {720, 240, 59}, {960, 720, 76}, // *2 and a tie
        {1920, 960, 67}, {1920, 960, 71}, {1920, 960, 74}, {3360, 240, 9}, {3600, 240, 127},
    };
    EXPECT_EQ(heard(*song), expected);
    EXPECT_EQ(song->lengthTicks, 2u * 1920);
    EXPECT_DOUBLE_EQ(song->seconds(), 4.0);
    // Accents and soft notes move the velocity either way from the pattern's.
    EXPECT_GT(song->tracks[0].notes[8].velocity, song->tracks[0].notes[1].velocity);
    EXPECT_LT(song->tracks[0].notes[9].velocity, song->tracks[0].notes[1].velocity);
}

TEST(SongReader, SectionsRepeatAndTransposePatterns) {
    const auto song = compile("pattern lead p step 4 gate 100\n  c4 . . . |\n"
                              "beat b step 4\n  kick x.x. |\n"
                              "section s bars 3\n  lead p +7 p -12 p\n  drums b\n"
                              "section t bars 1\n  lead +2 p\nform s t\n");
    ASSERT_TRUE(song);
    const std::vector<Heard> lead = {{0, 480, 60}, {1920, 480, 67}, {3840, 480, 48}, {5760, 480, 62}};
    EXPECT_EQ(heard(*song), lead);
    // Drums are never transposed and fill the section: two kicks a bar for three bars.
    const auto drums = heard(*song, 1);
    ASSERT_EQ(drums.size(), 6u);
    for (const Heard& h : drums) EXPECT_EQ(h.key, 36);
    EXPECT_EQ(song->lengthTicks, 4u * 1920);
}

TEST(SongReader, ReportsMistakesInTheText) {
    const char* const broken[] = {
        "pattern lead p step 8\n  c4 d4 e4 | f4 |\nsection s bars 1\n  lead p\nform s\n", // bar line mid-bar
        "pattern lead p step 8\n  c4*7\nsection s bars 1\n  lead p\nform s\n",            // not whole bars
        "pattern lead p step 8\n  h4*8\nsection s bars 1\n  lead p\nform s\n",            // not a note
        "pattern lead p step 8\n  c4*8\nsection s bars 1\n  lead q\nform s\n",            // unknown pattern
        "pattern lead p step 8\n  c4*16\nsection s bars 1\n  lead p\nform s\n", // longer than section
        "pattern lead p step 8\n  c4*8\nsection s bars 1\n  lead p\nform x\n",  // unknown section
        "pattern lead p step 7\n  c4*7\nsection s bars 1\n  lead p\nform s\n",  // step off the grid
        "beat b step 8\n  kick x...\n  cowbel x...\nsection s bars 1\n  drums b\nform s\n", // unknown drum
        "pattern lead p step 8\n  c4*8\nsection s bars 1\n  lead p\n",                      // no form
    };
    for (const char* text : broken) EXPECT_FALSE(compile(text)) << text;
}

TEST(SongReader, AStrikeOnASoundingKeyEndsTheNoteBefore) {
    // Two lines of one track strike the same key: the held note must end where the next one
    // begins, or its note-off would silence the later note.
    const auto song = compile("pattern lead a step 4 gate 100\n  c4*4 |\npattern lead b step 4 gate 100\n"
                              "  . c4 . . |\nsection s bars 1\n  lead a\n  lead b\nform s\n");
    ASSERT_TRUE(song);
    const std::vector<Heard> expected = {{0, 480, 60}, {480, 480, 60}};
    EXPECT_EQ(heard(*song), expected);
}
