/*
 * Follows a best result on its way to the contest page: the top entry of a stored table becomes a
 * tab-separated text, the text becomes a code, and the code ends a web address handed to an
 * opener. Most tests pass a function as the opener and record what it receives, so no browser
 * starts. Addresses are checked before the opener is called, and the real launch passes them as a
 * single program argument.
 */
#include "files/WebLinks.h"

#include "tests/support/ResultCodeKnownAnswers.h"
#include "tests/support/TempDirectory.h"

#include <chrono>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>

namespace {

TopTenTable bestOf(std::string_view name, int32_t score) {
    TopTenTable t;
    topTenInit(t);
    t.setEntry(0, name, score);
    return t;
}

} // namespace

TEST(WebLinks, TheResultTextNamesScoreModeAndPlayer) {
    // The second field is 3 x type + level + 1: Sniper, type 1, at level 2 gives 3 + 2 + 1 = 6,
    // and the values run from 1 to 12.
    EXPECT_EQ(resultText(bestOf("Bob", 1250), GameType::Sniper, 2), "1250\t6\tBob\tmfr\texe");
    EXPECT_EQ(resultText(bestOf("Zed", -40), GameType::Crossfire, 0), "-40\t1\tZed\tmfr\texe");
    EXPECT_EQ(resultText(bestOf("", 9), GameType::VurEvar, 2), "9\t12\t\tmfr\texe");
}

TEST(WebLinks, OnlyWebAddressesAreOpened) {
    struct Case {
        const char* text;
        bool web;
    } cases[] = {
        {"http://example.org/a?b=1&c=2", true},
        {"https://example.org", true},
        {"HTTPS://example.org", true},
        {"http://", false},
        {"https://", false},
        {"ftp://example.org", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"--help", false},
        {"example.org", false},
        {"http://exa mple.org", false},
        {"http://example.org/\n", false},
        {"http://example.org/\x7f", false},
        {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isWebAddress(c.text), c.web) << c.text;
        int opened = 0;
        // The comma expression counts the call and then returns true, so false can only come from
        // the address check. The count shows that a refused address never reaches the opener.
        EXPECT_EQ(openUrl(c.text, [&](std::string_view) { return ++opened, true; }), c.web) << c.text;
        EXPECT_EQ(opened, c.web ? 1 : 0) << c.text;
        // launchBrowser is tried with refused addresses only, since an accepted one would start a
        // real browser.
        if (!c.web) {
            EXPECT_FALSE(launchBrowser(c.text)) << c.text;
        }
    }
    EXPECT_FALSE(launchBrowser(std::string_view("http://a\0b", 10)));
}

TEST(WebLinks, TheOpenerGetsTheAddressAsOneUntouchedArgument) {
    TempDirectory dir;
    const auto script = dir.path() / "opener";
    const auto out = dir.path() / "args";
    dir.writeFile("opener", [&] {
        // The script writes to a ".part" file and renames it when done, so the waiting loop never
        // finds a half-written result. It records the argument count as well as the first
        // argument.
        const std::string s = "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" + out.string() + ".part'\nmv '" +
                              out.string() + ".part' '" + out.string() + "'\n";
        return std::vector<uint8_t>(s.begin(), s.end());
    }());
    ::chmod(script.c_str(), 0755);

    // The semicolon, $(...) and backquotes would be acted on by a shell; they must arrive as plain
    // characters.
    const std::string url = "http://x.example/cgi?g=mfr&e=1;$(touch nope)`id`";
    ASSERT_TRUE(spawnDetached(script.string(), url));
    // spawnDetached does not wait for the program, so the test polls for its output, for about 500
    // x 10 ms = 5 seconds at most.
    for (int i = 0; i < 500 && !std::filesystem::exists(out); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const auto args = dir.readFile("args");
    EXPECT_EQ(std::string(args.begin(), args.end()), "1|" + url);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "nope"));

    EXPECT_FALSE(spawnDetached((dir.path() / "missing").string(), url));
}

TEST(WebLinks, PublishingOpensTheContestWithTheBestResultOfTheCurrentTable) {
    TempDirectory dir;
    RecordStore store(dir.path());
    OptionsRecord options;
    options.setGameType(GameType::Sniper);
    options.setLevel(2);

    std::vector<std::string> opened;
    const UrlOpener opener = [&](std::string_view url) {
        opened.emplace_back(url);
        return true;
    };
    const ContestServer server = *ContestServer::parse("board.example:8080");
    EXPECT_FALSE(publishBestResult(store, options, server, opener)) << "no table yet";
    EXPECT_TRUE(opened.empty());

    ASSERT_TRUE(bestOf("Bob", 1250).save(store, GameType::Sniper, 2));
    ASSERT_TRUE(bestOf("Other", 5).save(store, GameType::Sniper, 1)); // another level's table is not read
    EXPECT_TRUE(publishBestResult(store, options, server, opener));
    ASSERT_EQ(opened.size(), 1u);
    const std::string prefix = "http://board.example:8080/cgi-bin/gameres.pl?g=mfr&e=";
    // rfind with position 0 tests whether the address starts with the prefix. It has to hold
    // before substr cuts the code off behind it.
    ASSERT_EQ(opened[0].rfind(prefix, 0), 0u) << opened[0];
    // The board reads this very code (the known answers are shared with its tests).
    EXPECT_EQ(ResultCodeKnownAnswers[0].text, "1250\t6\tBob\tmfr\texe");
    EXPECT_EQ(opened[0].substr(prefix.size()), ResultCodeKnownAnswers[0].code);
}
