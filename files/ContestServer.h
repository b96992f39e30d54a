#pragma once

#include <optional>
#include <string>
#include <string_view>

// The web server that receives published results and greeting cards and that the About page links
// to. Where it is, is a setting read once at start-up, so that a club, a school or a family can
// point its games at a board of its own without building the game again.
class ContestServer {
public:
    // The environment variable that replaces the build's default server.
    static constexpr const char* EnvironmentVariable = "MARSHFIRE_CONTEST_SERVER";

    // The build's default server (MARSHFIRE_WEB_SERVER).
    ContestServer();

    // A setting as a player writes it: a host name with an optional port and path
    // ("board.example:8080"), or a whole http:// or https:// address. Trailing slashes are
    // dropped. Nothing when it cannot be the start of a web address: empty, another scheme, no
    // host, spaces, control characters, characters no address holds, a query or a fragment.
    [[nodiscard]] static std::optional<ContestServer> parse(std::string_view setting);

    // MARSHFIRE_CONTEST_SERVER when it is set and not empty, else the build's default. A value
    // that parse refuses is named on standard error and the default is used.
    [[nodiscard]] static ContestServer fromEnvironment();

    // The scheme, the host and any path, without a trailing slash: "http://board.example:8080".
    [[nodiscard]] const std::string& address() const { return m_address; }
    // The contest page that stores a published result code.
    [[nodiscard]] std::string resultAddress(std::string_view code) const;
    [[nodiscard]] std::string greetingCardAddress() const;

    friend bool operator==(const ContestServer&, const ContestServer&) = default;

private:
    explicit ContestServer(std::string address) : m_address(std::move(address)) {}

    std::string m_address;
};
