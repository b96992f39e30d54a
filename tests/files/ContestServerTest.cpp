/*
 * Checks how a setting string becomes a contest server, which settings are refused, and which
 * addresses are built on the result. ContestServer::parse gives an empty optional for a refused
 * setting, otherwise a server whose address() is the base that resultAddress and
 * greetingCardAddress extend. A default-constructed server, and fromEnvironment without a usable
 * setting, both have the address made from MARSHFIRE_WEB_SERVER.
 */
#include "files/ContestServer.h"

#include "files/WebLinks.h"
#include "tests/support/ScopedEnvironment.h"

#include <gtest/gtest.h>
#include <optional>

TEST(ContestServer, ASettingBecomesTheAddressEveryPageHangsFrom) {
    struct Case {
        const char* setting;
        const char* address; // null: refused
    } cases[] = {
        {"board.example", "http://board.example"},
        {"127.0.0.1:8080", "http://127.0.0.1:8080"},
        {"board.example/", "http://board.example"},
        {"http://board.example//", "http://board.example"},
        {"https://board.example", "https://board.example"},
        {"HTTPS://Board.example", "HTTPS://Board.example"},
        {"http://club.example/marsh", "http://club.example/marsh"}, // a board under a path
        {"[::1]:8080", "http://[::1]:8080"},
        {"", nullptr},
        {"/", nullptr},
        {"http://", nullptr},
        {"http:///board", nullptr},
        {":8080", nullptr},
        {"ftp://board.example", nullptr},
        {"javascript://x", nullptr},
        {"board example", nullptr},
        {"board.example\n", nullptr},
        {"board.example/?x=1", nullptr}, // would swallow the contest's own query
        {"board.example#top", nullptr},
        {"board.example\"><A H=\"0", nullptr}, // would end the About page's link
        {"board.example/<b>", nullptr},
    };
    for (const auto& c : cases) {
        const auto server = ContestServer::parse(c.setting);
        if (!c.address) {
            EXPECT_EQ(server, std::nullopt) << c.setting;
            continue;
        }
        ASSERT_TRUE(server) << c.setting;
        EXPECT_EQ(server->address(), c.address) << c.setting;
        // The base alone is not enough: the longer address made from it must also pass
        // isWebAddress.
        EXPECT_TRUE(isWebAddress(server->resultAddress("007"))) << c.setting;
    }
}

TEST(ContestServer, TheContestAndTheCardAreFixedPathsOnTheServer) {
    // The trailing slash is dropped here, so the paths below join with one slash and not two.
    const ContestServer server = *ContestServer::parse("http://club.example/marsh/");
    EXPECT_EQ(server.resultAddress("007128"), "http://club.example/marsh/cgi-bin/gameres.pl?g=mfr&e=007128");
    EXPECT_EQ(server.greetingCardAddress(), "http://club.example/marsh/flash_postcard?r=kvtMFIR");
    EXPECT_EQ(ContestServer().address(), "http://" MARSHFIRE_WEB_SERVER);
}

TEST(ContestServer, TheEnvironmentChoosesTheServerElseTheBuildsDefault) {
    struct Case {
        const char* value; // null: unset
        const char* address;
    } cases[] = {
        {nullptr, "http://" MARSHFIRE_WEB_SERVER},
        {"", "http://" MARSHFIRE_WEB_SERVER},
        {"localhost:8080", "http://localhost:8080"},
        {"https://board.example/", "https://board.example"},
        {"not an address", "http://" MARSHFIRE_WEB_SERVER}, // named on standard error
    };
    for (const auto& c : cases) {
        ScopedEnvironment env(ContestServer::EnvironmentVariable, c.value);
        // An unusable value ends in the default just as an unset or empty one does, so each row
        // yields a server.
        EXPECT_EQ(ContestServer::fromEnvironment().address(), c.address) << (c.value ? c.value : "(unset)");
    }
}
