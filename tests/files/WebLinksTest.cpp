#include "files/WebLinks.h"

#include "tests/support/TempDirectory.h"

#include <chrono>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>

namespace {

TopTenTable bestOf(std::string_view name, int32_t score) {
    TopTenTable t;
    topTenInit(t, nullptr);
    t.setEntry(0, name, score);
    return t;
}

} // namespace

TEST(WebLinks, TheResultTextNamesScoreModeAndPlayer) {
    EXPECT_EQ(resultText(bestOf("Bob", 1250), 1, 2), "1250\t6\tBob\tmfr\texe");
    EXPECT_EQ(resultText(bestOf("Zed", -40), 0, 0), "-40\t1\tZed\tmfr\texe");
    EXPECT_EQ(resultText(bestOf("", 9), 3, 2), "9\t12\t\tmfr\texe");
}

TEST(WebLinks, AScrambledResultDecodesBackToItsText) {
    const std::string texts[] = {
        "1250\t6\tBob\tmfr\texe",
        "",
        "x",
        std::string(300, 'z'), // the checksums wrap and the key table repeats
        std::string("\xff\x80\x01\x00 high and low", 17),
    };
    for (const auto& text : texts) {
        const std::string code = scrambleResult(text);
        ASSERT_EQ(code.size(), 3 * (text.size() + 2));
        for (size_t i = 0; i < code.size(); i += 3) {
            ASSERT_TRUE(isdigit(code[i]) && isdigit(code[i + 1]) && isdigit(code[i + 2])) << code;
            EXPECT_LE(std::stoi(code.substr(i, 3)), 255) << code;
        }
        EXPECT_EQ(unscrambleResult(code), text);
    }
    EXPECT_EQ(scrambleResult("12345678901234567890").size(), 66u);
    // The constants are shared with the contest server: a change here breaks every published code.
    EXPECT_EQ(scrambleResult("1250\t6\tBob"), "018131069045150078201087002238119030");
}

TEST(WebLinks, TheDecoderRefusesDamagedCodes) {
    const std::string good = scrambleResult("1250\t6\tBob\tmfr\texe");
    std::string tampered = good;
    tampered[10] = tampered[10] == '0' ? '1' : '0';
    const std::string cases[] = {
        "",
        "123",                           // shorter than the two checksums
        good.substr(0, good.size() - 1), // not whole groups
        good.substr(0, 6) + "256",       // a group above 255
        good.substr(0, 6) + "1a2",
        tampered,
        good.substr(0, good.size() - 3), // a byte cut off
    };
    for (const auto& code : cases) EXPECT_EQ(unscrambleResult(code), std::nullopt) << code;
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
        EXPECT_EQ(openUrl(c.text, [&](std::string_view) { return ++opened, true; }), c.web) << c.text;
        EXPECT_EQ(opened, c.web ? 1 : 0) << c.text;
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
        const std::string s = "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" + out.string() + ".part'\nmv '" +
                              out.string() + ".part' '" + out.string() + "'\n";
        return std::vector<uint8_t>(s.begin(), s.end());
    }());
    ::chmod(script.c_str(), 0755);

    const std::string url = "http://x.example/cgi?g=mfr&e=1;$(touch nope)`id`";
    ASSERT_TRUE(spawnDetached(script.string(), url));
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
    options.setGameType(1);
    options.setLevel(2);

    std::vector<std::string> opened;
    const UrlOpener opener = [&](std::string_view url) {
        opened.emplace_back(url);
        return true;
    };
    const ContestServer server = *ContestServer::parse("board.example:8080");
    EXPECT_FALSE(publishBestResult(store, options, server, opener)) << "no table yet";
    EXPECT_TRUE(opened.empty());

    ASSERT_TRUE(bestOf("Bob", 1250).save(store, 1, 2));
    ASSERT_TRUE(bestOf("Other", 5).save(store, 1, 1)); // another level's table is not read
    EXPECT_TRUE(publishBestResult(store, options, server, opener));
    ASSERT_EQ(opened.size(), 1u);
    const std::string prefix = "http://board.example:8080/cgi-bin/gameres.pl?g=mfr&e=";
    ASSERT_EQ(opened[0].rfind(prefix, 0), 0u) << opened[0];
    EXPECT_EQ(unscrambleResult(opened[0].substr(prefix.size())), "1250\t6\tBob\tmfr\texe");
}
