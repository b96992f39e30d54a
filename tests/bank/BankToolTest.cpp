// marshfire-bank run as a program on banks no generator would write: what it must refuse, and
// pictures whose shapes the previews must survive.
#include "Compose.h"
#include "common/Png.h"
#include "files/AssetNumbers.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TempDirectory.h"

#include <cstdint>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

// POSIX leaves this for the program to declare; it hands the test's own environment to the child.
extern "C" char** environ;

namespace {

namespace fs = std::filesystem;

// How one run ended, as the raw status from waitpid. It stays -1 if the program could not be
// started, and outcome then says "status -1", which no test expects.
struct ToolRun {
    int status = -1;
    std::string errors; // standard error
    // Text rather than a number, so that a crash shows as, say, "signal 11" and does not pass for
    // a refusal with exit code 1.
    [[nodiscard]] std::string outcome() const {
        if (WIFEXITED(status)) return "exit code " + std::to_string(WEXITSTATUS(status));
        if (WIFSIGNALED(status)) return "signal " + std::to_string(WTERMSIG(status));
        return "status " + std::to_string(status);
    }
};

// Runs marshfire-bank with args; its standard error goes through a file in scratch.
ToolRun runBank(const fs::path& scratch, std::vector<std::string> args) {
    // posix_spawn takes char* arguments, so the program name and args are held as writable
    // strings. argv only points into them; they must not be resized or go away before the spawn.
    std::string program = MARSHFIRE_BANK_PROGRAM;
    std::vector<char*> argv{program.data()};
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const fs::path errors = scratch / "stderr.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    // O_TRUNC matters because a test may run the program many times with one scratch directory:
    // without it, a longer message from an earlier run would leave its tail behind a shorter one.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    ToolRun run;
    pid_t pid = 0;
    // posix_spawn returns 0 on success and an error number otherwise. Waiting for the child here
    // makes its standard error complete before the file is read below.
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) == 0)
        waitpid(pid, &run.status, 0);
    posix_spawn_file_actions_destroy(&actions);
    const auto bytes = fileBytes(errors);
    run.errors.assign(bytes.begin(), bytes.end());
    return run;
}

// Each field is written as 16 bits, so values from 0 to 65535 are kept as given.
struct RawEntry {
    int type = 0;
    int width = 0;
    int height = 0;
};

// A bank of one data file holding the entries as written, colour planes of mid grey: the sizes
// are whatever the test says, as a damaged or hand-made bank may have them.
fs::path writeRawBank(const fs::path& dir, const std::vector<RawEntry>& entries) {
    fs::create_directories(dir);
    const auto u16 = [](std::vector<uint8_t>& out, unsigned v) {
        out.push_back(uint8_t(v));
        out.push_back(uint8_t(v >> 8));
    };
    std::vector<uint8_t> index, data;
    // The index gives the number of data files, one, and then how many entries that file holds.
    // The entries follow one another in the data file, with no offsets written anywhere.
    u16(index, 1);
    u16(index, unsigned(entries.size()));
    for (const RawEntry& e : entries) {
        u16(data, unsigned(e.type));
        u16(data, unsigned(e.width));
        u16(data, unsigned(e.height));
        data.insert(data.end(), 4, 0); // key colour or alpha link
        // Three bytes a pixel, padded to an even length: 1 by 1 takes 3 bytes and one of padding,
        // 2 by 2 takes 12, and 0 by 5 takes none. Widening before the multiplication keeps large
        // sides from overflowing int.
        const size_t size = size_t(e.width) * size_t(e.height) * 3;
        data.insert(data.end(), size + size % 2, 0x80);
    }
    std::ofstream(dir / "bmst.bin", std::ios::binary)
        .write(reinterpret_cast<const char*>(index.data()), std::streamsize(index.size()));
    std::ofstream(dir / "bmdt0.bin", std::ios::binary)
        .write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
    return dir;
}

// Enough sprites for every scene the previews lay out.
constexpr int SceneSprites = sprite::ShowcaseTitle;

TEST(BankTool, ABankFileThatIsNotARegularFileIsRefusedByEveryCommand) {
    struct Case {
        const char* what;
        const char* file;
    };
    const Case cases[] = {{"the index a directory", "bmst.bin"}, {"a data file a directory", "bmdt0.bin"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDirectory scratch;
        const fs::path bank = writeRawBank(scratch.path() / "bank", {{0, 1, 1}});
        // The bank is whole until here, so the directory put in the file's place is the one thing
        // to refuse. On Linux a directory can be opened for reading and only the read fails, so a
        // successful open proves nothing.
        fs::remove(bank / c.file);
        fs::create_directory(bank / c.file);
        // override gets a pictures directory that exists, so its complaint must be about the bank.
        fs::create_directory(scratch.path() / "pngs");
        const std::string b = bank.string(), out = (scratch.path() / "out").string();
        const std::vector<std::vector<std::string>> commands = {
            {"list", b},
            {"extract", b, out},
            {"sheet", b, out + ".png"},
            {"preview", b, "title", out + ".png"},
            {"override", b, (scratch.path() / "pngs").string(), out},
        };
        for (const auto& command : commands) {
            SCOPED_TRACE(command[0]);
            const ToolRun run = runBank(scratch.path(), command);
            EXPECT_EQ(run.outcome(), "exit code 1") << run.errors;
            EXPECT_NE(run.errors.find(c.file + std::string(" is not a regular file")), std::string::npos)
                << run.errors;
        }
    }
}

TEST(BankTool, PreviewsSurvivePicturesWithoutPixelsAndPicturesOfExtremeShapes) {
    struct Case {
        const char* what;
        RawEntry frame; // the interface's frame and edge pieces, and the dialog frame
        RawEntry other;
    };
    const Case cases[] = {
        {"every picture 0 by 0", {0, 0, 0}, {0, 0, 0}},
        {"frame pieces 1 by 3000", {0, 1, 3000}, {0, 1, 1}},
        {"frame pieces 3000 by 1", {0, 3000, 1}, {0, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDirectory scratch;
        std::vector<RawEntry> entries;
        // Sprites below PageFont and from DialogLeftEdge on take the frame's shape, and those
        // between take the other. The order counts, since an entry's place in the bank is its
        // sprite number.
        for (int n = 0; n < SceneSprites; ++n)
            entries.push_back(n < sprite::PageFont || n >= sprite::DialogLeftEdge ? c.frame : c.other);
        const std::string bank = writeRawBank(scratch.path() / "bank", entries).string();
        for (const char* scene : {"title", "game", "dialog", "fonts"}) {
            SCOPED_TRACE(scene);
            const fs::path picture = scratch.path() / (std::string(scene) + ".png");
            const ToolRun run = runBank(scratch.path(), {"preview", bank, scene, picture.string()});
            EXPECT_EQ(run.outcome(), "exit code 0") << run.errors;
            RgbaImage image;
            // Exit code 0 alone would not show that a picture was written; reading it back does.
            EXPECT_TRUE(readPng(picture, image));
        }
        const ToolRun sheet =
            runBank(scratch.path(), {"sheet", bank, (scratch.path() / "sheet.png").string()});
        EXPECT_EQ(sheet.outcome(), "exit code 0") << sheet.errors;
    }
}

TEST(BankTool, ExtractSaysWhichPicturesHaveNoPixels) {
    TempDirectory scratch;
    const std::string bank = writeRawBank(scratch.path() / "bank", {{0, 2, 2}, {0, 0, 5}}).string();
    const fs::path out = scratch.path() / "out";
    // One picture without pixels is enough for exit code 1, yet the 2 by 2 picture before it is
    // still written.
    const ToolRun run = runBank(scratch.path(), {"extract", bank, out.string()});
    EXPECT_EQ(run.outcome(), "exit code 1");
    EXPECT_NE(run.errors.find("sprite 1: 0x5, no pixels to write"), std::string::npos) << run.errors;
    EXPECT_TRUE(fs::exists(out / "000.png"));
    EXPECT_FALSE(fs::exists(out / "001.png"));
}

TEST(BankTool, PreviewPositionsAreFiniteNumbersOfAModestSize) {
    TempDirectory scratch;
    std::vector<RawEntry> entries(SceneSprites, RawEntry{0, 1, 1});
    const std::string bank = writeRawBank(scratch.path() / "bank", entries).string();
    struct Case {
        const char* u;
        const char* v;
        bool accepted;
    };
    // 1e3 shows that exponents are allowed, and 1e300 that being finite is not enough. The other
    // refused values are not finite, not numbers, empty, followed by a stray character, or
    // hexadecimal, which strtod would accept.
    const Case cases[] = {
        {"-320", "-36.1", true}, {"-54", "-0.12", true},  {"1e3", "-5", true},     {"nan", "-36", false},
        {"-320", "inf", false},  {"-inf", "0", false},    {"left", "-36", false},  {"-320", "", false},
        {"-320x", "-36", false}, {"1e300", "-36", false}, {"-320", "0x10", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.u) + " " + c.v);
        const ToolRun run = runBank(
            scratch.path(), {"preview", bank, "game", (scratch.path() / "game.png").string(), c.u, c.v});
        // Bad positions end with 2, which sets them apart from a bank or picture refused with 1.
        EXPECT_EQ(run.outcome(), c.accepted ? "exit code 0" : "exit code 2") << run.errors;
    }
}

TEST(BankTool, OverrideNeedsItsDirectoryOfPicturesAndSidesTheGameTakes) {
    TempDirectory scratch;
    const std::string bank = writeRawBank(scratch.path() / "bank", {{0, 1, 1}}).string();
    const fs::path out = scratch.path() / "out";

    const ToolRun missing =
        runBank(scratch.path(), {"override", bank, (scratch.path() / "no-such").string(), out.string()});
    EXPECT_EQ(missing.outcome(), "exit code 1");
    EXPECT_NE(missing.errors.find("is not a directory of pictures"), std::string::npos) << missing.errors;
    EXPECT_FALSE(fs::exists(out / "bmst.bin")) << "no bank is written";

    struct Case {
        int width;
        bool accepted;
    };
    // 32767 is the largest signed 16-bit number. 32768 and 65535 would still fit the unsigned 16
    // bits a bank has for a side, so it takes a check of its own to refuse them.
    for (const Case c : {Case{32767, true}, Case{32768, false}, Case{65535, false}}) {
        SCOPED_TRACE(c.width);
        const fs::path pngs = scratch.path() / ("pngs" + std::to_string(c.width));
        fs::create_directories(pngs);
        RgbaImage wide;
        wide.width = c.width;
        wide.height = 1;
        wide.rgba.assign(size_t(c.width) * 4, 255);
        ASSERT_TRUE(writePng(pngs / "000.png", wide));
        const fs::path written = scratch.path() / ("out" + std::to_string(c.width));
        const ToolRun run = runBank(scratch.path(), {"override", bank, pngs.string(), written.string()});
        EXPECT_EQ(run.outcome(), c.accepted ? "exit code 0" : "exit code 1") << run.errors;
        if (!c.accepted) {
            EXPECT_NE(run.errors.find("the game takes sides of 1 to 32767"), std::string::npos) << run.errors;
        }
    }
}

TEST(Composition, ReadsOutsideItsPictureAsBlack) {
    const Composition c(4, 3, 0x123456);
    EXPECT_EQ(c.at(0, 0), 0x123456u);
    EXPECT_EQ(c.at(3, 2), 0x123456u);
    // Points just past each side, then far out. Each coordinate needs its own check: in a picture
    // 4 wide, (4, 0) works out to index 4, which is still among the 12 pixels and would give the
    // colour of (0, 1).
    for (const auto& [x, y] : {std::pair{-1, 0}, {4, 0}, {0, -1}, {0, 3}, {0, 3000}, {1 << 20, 1 << 20}})
        EXPECT_EQ(c.at(x, y), 0u) << x << "," << y;
}

} // namespace
