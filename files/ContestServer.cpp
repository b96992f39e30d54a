#include "files/ContestServer.h"

#include "files/WebLinks.h"

#include <cstdio>
#include <cstdlib>

// A build setting that parse refuses still gives an address: one that the opener will refuse.
ContestServer::ContestServer()
    : m_address(
          parse(MARSHFIRE_WEB_SERVER).value_or(ContestServer("http://" MARSHFIRE_WEB_SERVER)).m_address) {}

std::optional<ContestServer> ContestServer::parse(std::string_view setting) {
    std::string address(setting);
    if (address.find("://") == std::string::npos) address = "http://" + address;
    while (!address.empty() && address.back() == '/') address.pop_back();
    // Other schemes, spaces and control characters are refused here.
    if (!isWebAddress(address)) return std::nullopt;
    const size_t host = address.find("://") + 3;
    if (host >= address.size() || address[host] == '/' || address[host] == ':') return std::nullopt;
    // What follows the address is a path and a query of our own: one in the setting would
    // swallow it. Quotes and angle brackets are in no address, and would end the page's link.
    if (address.find_first_of("?#\"<>\\^`{|}") != std::string::npos) return std::nullopt;
    return ContestServer(std::move(address));
}

ContestServer ContestServer::fromEnvironment() {
    const char* value = std::getenv(EnvironmentVariable);
    if (!value || !*value) return ContestServer();
    if (auto server = parse(value)) return *server;
    const ContestServer fallback;
    std::fprintf(stderr, "marshfire: %s=%s is not a web server's address; using %s\n", EnvironmentVariable,
                 value, fallback.address().c_str());
    return fallback;
}

std::string ContestServer::resultAddress(std::string_view code) const {
    return m_address + "/cgi-bin/gameres.pl?g=mfr&e=" + std::string(code);
}

std::string ContestServer::greetingCardAddress() const {
    return m_address + "/flash_postcard?r=kvtMFIR";
}
