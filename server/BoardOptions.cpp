/*
 * Turns the command line into BoardOptions, starting from the defaults and overwriting them
 * argument by argument from left to right. The first bad argument ends the parse: error gets a
 * message and the options read so far are dropped. parseListen and parseNumber do the strict
 * reading of values, and boardUsage holds the help text. An option may be repeated, and the later
 * value wins.
 */
#include "server/BoardOptions.h"

#include <charconv>
#include <cmath>

namespace {

// Accepts the text only when the number takes up all of it: "16" passes, "16x" stops at the x and
// fails, and so do "", " 16" and "+16".
template <typename Number> bool parseNumber(std::string_view text, Number& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// HOST:PORT, [IPv6]:PORT, HOST or :PORT.
bool parseListen(std::string_view text, BoardOptions& options) {
    std::string_view host = text;
    std::string_view port;
    if (!text.empty() && text.front() == '[') {
        const size_t close = text.find(']');
        if (close == std::string_view::npos) return false;
        host = text.substr(1, close - 1);
        const std::string_view rest = text.substr(close + 1);
        if (!rest.empty()) {
            // After the bracket only a port may follow, so "[::]80" is refused.
            if (rest.front() != ':') return false;
            port = rest.substr(1);
        }
    } else if (const size_t colon = text.rfind(':'); colon != std::string_view::npos) {
        if (text.find(':') != colon) return false; // a bare IPv6 address needs its brackets
        host = text.substr(0, colon);
        port = text.substr(colon + 1);
    }
    // An empty host keeps the one already set, so ":9000" changes just the port.
    if (!host.empty()) options.host = std::string(host);
    // A colon with nothing after it must fail instead of passing as no port: "host:" enters this
    // branch for its last character, and parseNumber refuses the empty text. Plain "host" skips
    // the branch and keeps the port.
    if (!port.empty() || text.ends_with(':')) {
        int value = 0;
        // options.host may be changed by now; the caller drops the options when this fails.
        if (!parseNumber(port, value) || value < 0 || value > 65535) return false;
        options.port = value;
    }
    return !options.host.empty();
}

} // namespace

std::optional<BoardOptions> parseBoardOptions(std::span<const std::string_view> arguments,
                                              std::string& error) {
    BoardOptions options;
    for (size_t i = 0; i < arguments.size(); ++i) {
        std::string_view name = arguments[i];
        std::optional<std::string_view> value;
        // Splits at the first equals sign, so "--db=a=b" gives the name "--db" and the value
        // "a=b".
        if (const size_t equals = name.find('=');
            name.starts_with("--") && equals != std::string_view::npos) {
            // Cut before the name is shortened, as both come from the same view.
            value = name.substr(equals + 1);
            name = name.substr(0, equals);
        }
        // Prefers the value after the equals sign, else uses up the next argument by moving i on,
        // so that the loop does not read it as an option. It takes that argument whatever it looks
        // like: after "--db" even "--help" is a path.
        const auto takeValue = [&]() -> std::optional<std::string_view> {
            if (value) return value;
            if (i + 1 < arguments.size()) return arguments[++i];
            error = std::string(name) + " needs a value";
            return std::nullopt;
        };
        if (name == "--help" || name == "-h") {
            options.help = true;
        } else if (name == "--version") {
            options.version = true;
        } else if (name == "--trust-forwarded-for") {
            options.trustForwardedFor = true;
        } else if (name == "--db") {
            const auto v = takeValue();
            if (!v) return std::nullopt;
            // The comma operator sets error first and then returns the empty optional.
            if (v->empty()) return error = "--db needs a file or a postgresql:// address", std::nullopt;
            options.database = std::string(*v);
        } else if (name == "--listen") {
            const auto v = takeValue();
            if (!v) return std::nullopt;
            if (!parseListen(*v, options))
                return error = "--listen takes HOST:PORT, [IPV6]:PORT, HOST or :PORT", std::nullopt;
        } else if (name == "--assets") {
            const auto v = takeValue();
            if (!v) return std::nullopt;
            if (v->empty()) return error = "--assets needs a directory", std::nullopt;
            options.assets = std::string(*v);
        } else if (name == "--web") {
            const auto v = takeValue();
            if (!v) return std::nullopt;
            if (v->empty()) return error = "--web needs a directory", std::nullopt;
            options.web = std::string(*v);
        } else if (name == "--threads") {
            const auto v = takeValue();
            if (!v) return std::nullopt;
            if (!parseNumber(*v, options.threads) || options.threads < 1 || options.threads > 1024)
                return error = "--threads takes 1 to 1024", std::nullopt;
        } else if (name == "--submit-rate" || name == "--submit-burst" || name == "--request-timeout") {
            const auto v = takeValue();
            if (!v) return std::nullopt;
            double number = 0;
            // from_chars also reads "inf" and "nan"; nan would pass the comparison with 0, so
            // isfinite has to turn it away.
            if (!parseNumber(*v, number) || !std::isfinite(number) || number < 0)
                return error = std::string(name) + " takes a number of 0 or more", std::nullopt;
            if (name == "--submit-rate") {
                options.submitRate = number;
            } else if (name == "--submit-burst") {
                if (number < 1) return error = "--submit-burst takes 1 or more", std::nullopt;
                options.submitBurst = number;
            } else {
                if (number < 0.05 || number > 3600)
                    return error = "--request-timeout takes 0.05 to 3600 seconds", std::nullopt;
                // The range check above keeps the product well inside int64_t; 1.5 seconds becomes
                // 1500 ms, and a fraction of a millisecond is cut off.
                options.requestTimeout = std::chrono::milliseconds(int64_t(number * 1000));
            }
        } else {
            // Words without dashes land here too, as the board takes no positional arguments.
            error = "unknown argument " + std::string(name) + " (see --help)";
            return std::nullopt;
        }
    }
    return options;
}

// The defaults are written out by hand, so a change in BoardOptions needs one here.
std::string boardUsage() {
    return R"(Usage: marshfire-board [OPTION]...
The Marshfire contest board: receives the results that the game's Publish sends and shows the
twelve boards, one per game type and level.

  --db PATH|URL             where the board keeps its entries: an SQLite file (default
                            board.sqlite, made when missing) or a PostgreSQL address
                            (postgresql://USER@HOST/DATABASE), which several boards can share
  --listen HOST[:PORT]      the address to serve on (default 127.0.0.1:8080, this machine only);
                            0.0.0.0 or [::] serve the whole network; port 0 takes a free one
  --assets DIR              where the pictures of the pages and the greeting card are
                            (default: share/marshfire-board/pictures beside the program)
  --web DIR                 also serve the game built for web browsers from DIR (the web
                            build's directory, build/web) at /play
  --threads N               requests served at once (default 16)
  --submit-rate R           submissions a second one address may send after its burst
                            (default 1; 0 switches the limit off)
  --submit-burst N          submissions one address may send at once (default 20)
  --request-timeout SECONDS how long a client may take to send a request (default 10)
  --trust-forwarded-for     count clients by the last X-Forwarded-For address; only behind a
                            proxy of your own that sets it
  --version                 print the version and stop
  -h, --help                print this help and stop

Once serving it prints its address on standard output. SIGINT or SIGTERM stop it.
)";
}
