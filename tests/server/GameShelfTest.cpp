// The board serving the game built for web browsers at /play (--web DIR).
#include "server/GameShelf.h"

#include "tests/server/BoardProcess.h"
#include "tests/support/TempDirectory.h"

#include <fstream>
#include <gtest/gtest.h>

namespace {
// Parent directories are made as needed, so music/ needs no step of its own. The stream is a
// temporary, so the file is flushed and closed when the statement ends, before the board reads it.
void write(const std::filesystem::path& file, std::string_view text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}
} // namespace

TEST(GameShelf, TheWebBuildIsServedAtPlayWithItsTypesAndNothingElseOfItsDirectory) {
    TempDirectory dir("board-web");
    // The served directory sits one level below the temporary one, which leaves room beside it for
    // a file that a path with .. would reach.
    const auto web = dir.path() / "web";
    write(web / "index.html", "<!DOCTYPE html>page");
    write(web / "marshfire.js", "js");
    write(web / "marshfire.wasm", "wasm-bytes");
    write(web / "marshfire.data", "packed");
    write(web / "music" / "0.ogg", "OggS");
    // This file and the two after it lie inside the served directory but are not part of the game;
    // each is requested below and must not be found.
    write(web / "CMakeCache.txt", "secret");
    write(web / "build.ninja", "secret");
    write(web / "music" / "notes.txt", "secret");
    write(dir.path() / "outside.html", "secret");

    BoardProcess board({"--db", (dir.path() / "board.sqlite").string(), "--web", web.string()});
    ASSERT_TRUE(board.ready()) << board.output();
    auto client = board.client();
    // Each body differs from file to file, except for the two addresses of index.html, so a mix-up
    // of files shows as well as a wrong type.
    struct Case {
        const char* path;
        const char* type;
        const char* body;
    } served[] = {
        {"/play/", "text/html; charset=utf-8", "<!DOCTYPE html>page"},
        {"/play/index.html", "text/html; charset=utf-8", "<!DOCTYPE html>page"},
        {"/play/marshfire.js", "text/javascript; charset=utf-8", "js"},
        {"/play/marshfire.wasm", "application/wasm", "wasm-bytes"},
        {"/play/marshfire.data", "application/octet-stream", "packed"},
        {"/play/music/0.ogg", "audio/ogg", "OggS"},
    };
    for (const Case& c : served) {
        const auto answer = client.Get(c.path);
        ASSERT_TRUE(answer) << c.path;
        EXPECT_EQ(answer->status, 200) << c.path;
        EXPECT_EQ(answer->get_header_value("Content-Type"), c.type) << c.path;
        EXPECT_EQ(answer->body, c.body) << c.path;
    }
    // Without the trailing slash, a browser would resolve the page's relative links against the
    // root instead of /play/, so the bare address has to redirect.
    const auto bare = client.Get("/play");
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->status, 301);
    EXPECT_EQ(bare->get_header_value("Location"), "/play/");
    // Three kinds are asked for: files that exist but are not the game's, a file outside the
    // directory reached with plain and with percent-encoded dots, and names that do not exist. All
    // get the same 404, so the answer does not tell them apart.
    for (const char* refused :
         {"/play/CMakeCache.txt", "/play/build.ninja", "/play/music/notes.txt", "/play/../outside.html",
          "/play/%2e%2e/outside.html", "/play/missing.js", "/play/music/1.ogg"}) {
        const auto none = client.Get(refused);
        ASSERT_TRUE(none) << refused;
        EXPECT_EQ(none->status, 404) << refused;
    }
}

TEST(GameShelf, WithoutWebTheBoardServesNoGame) {
    TempDirectory dir("board-web");
    BoardProcess board({"--db", (dir.path() / "board.sqlite").string()});
    ASSERT_TRUE(board.ready()) << board.output();
    // No --web was given, so the address has to be absent altogether, not an empty page or a
    // redirect.
    const auto answer = board.client().Get("/play/");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 404);
}
