/*
 * Parses argument lists and compares the resulting options, from the defaults through listen
 * addresses to mistakes that must be refused with a message.
 */
#include "server/BoardOptions.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// Gives the parser a string for its message every time, so that only the tests interested in the
// error have to pass one.
std::optional<BoardOptions> parse(std::vector<std::string_view> arguments, std::string* error = nullptr) {
    std::string message;
    auto options = parseBoardOptions(arguments, message);
    if (error) *error = message;
    return options;
}

} // namespace

TEST(BoardOptions, DefaultsServeThisMachineFromAnSqliteFile) {
    const auto options = parse({});
    ASSERT_TRUE(options);
    EXPECT_EQ(options->database, "board.sqlite");
    EXPECT_EQ(options->host, "127.0.0.1");
    EXPECT_EQ(options->port, 8080);
    EXPECT_FALSE(options->trustForwardedFor);
}

TEST(BoardOptions, ListenAddressesAndValues) {
    // A part left out keeps its default: "[::1]" gets port 8080 and ":0" gets host 127.0.0.1.
    // Brackets set an IPv6 address apart from the port and are removed, so "[::]:81" becomes "::"
    // and 81.
    struct Case {
        std::vector<std::string_view> arguments;
        std::string host;
        int port;
    } cases[] = {
        {{"--listen", "0.0.0.0:9000"}, "0.0.0.0", 9000},
        {{"--listen=[::]:81"}, "::", 81},
        {{"--listen", "[::1]"}, "::1", 8080},
        {{"--listen", ":0"}, "127.0.0.1", 0},
        {{"--listen", "board.example"}, "board.example", 8080},
    };
    for (const auto& c : cases) {
        const auto options = parse(c.arguments);
        ASSERT_TRUE(options) << c.arguments[0];
        EXPECT_EQ(options->host, c.host);
        EXPECT_EQ(options->port, c.port);
    }
    // Values may follow as the next argument or after an equals sign. The timeout is given in
    // seconds, so 0.25 becomes 250 ms.
    const auto options =
        parse({"--db", "postgresql:///board", "--threads", "4", "--submit-rate=0.5", "--submit-burst", "7",
               "--request-timeout", "0.25", "--trust-forwarded-for", "--web", "build/web"});
    ASSERT_TRUE(options);
    EXPECT_EQ(options->database, "postgresql:///board");
    EXPECT_EQ(options->threads, 4u);
    EXPECT_EQ(options->submitRate, 0.5);
    EXPECT_EQ(options->submitBurst, 7);
    EXPECT_EQ(options->requestTimeout, std::chrono::milliseconds(250));
    EXPECT_TRUE(options->trustForwardedFor);
    EXPECT_EQ(options->web, "build/web");
    EXPECT_TRUE(parse({"--help"})->help);
}

TEST(BoardOptions, MistakesAreNamed) {
    // "::1" without brackets leaves host and port unclear, and 99999 is above the highest port,
    // 65535. "nan" needs its own care because it compares false with everything, so a plain test
    // for less than zero would let it through.
    const std::vector<std::string_view> wrong[] = {
        {"--listen", "::1"},
        {"--listen", "host:99999"},
        {"--listen", "host:x"},
        {"--threads", "0"},
        {"--submit-rate", "-1"},
        {"--submit-rate", "nan"},
        {"--submit-burst", "0"},
        {"--db"},
        {"--db", ""},
        {"--web", ""},
        {"--request-timeout", "0"},
        {"--port", "1"},
        {"extra"},
    };
    for (const auto& arguments : wrong) {
        std::string error;
        EXPECT_FALSE(parse(arguments, &error)) << arguments[0];
        EXPECT_FALSE(error.empty()) << arguments[0];
    }
    EXPECT_NE(boardUsage().find("--listen"), std::string::npos);
}
