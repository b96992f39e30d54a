// The real game, run as its own process, ending in ways the player did not choose: started without
// a display, asked to end by a signal, or losing its display while a game is in play.
#include "files/OptionsRecord.h"
#include "files/RecordStore.h"
#include "tests/support/FileBytes.h"
#include "tests/support/GameProgram.h"
#include "tests/support/TempDirectory.h"

#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// Last: Xlib's macros (None, Bool, Status) would break the headers above.
// clang-format off
#include <X11/Xlib.h>
#include <X11/Xatom.h>
// clang-format on

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The game says when its first picture reaches the window (start-up is over); from then on, left
// alone, the title gives way to a game after five seconds.
constexpr auto UntilStarted = 30s;
constexpr auto UntilPlay = 6500ms;
// A close saves and ends in well under this, even under the sanitizers.
constexpr auto UntilEnd = 20s;
constexpr const char* FirstFrame = "first frame at";

// Waits until each game has started and then until play has begun in all of them.
void waitForPlay(std::vector<std::unique_ptr<GameProgram>>& games) {
    for (auto& game : games) ASSERT_TRUE(game->waitForError(FirstFrame, UntilStarted)) << game->errors();
    std::this_thread::sleep_for(UntilPlay);
}

// A player's records in home/marshfire: the game saves the running game when it ends, and the
// controls tip stays shut, so play begins by itself.
struct PlayerHome {
    TempDirectory home{"home"};
    fs::path records() const { return home.path() / "marshfire"; }
    fs::path errorFile() const { return home.path() / "stderr.txt"; }

    PlayerHome() {
        OptionsRecord options;
        options.setAutosave(1);
        options.setControlsTip(0);
        options.setShowcase(0);
        options.setMusic(0);
        EXPECT_TRUE(options.save(RecordStore(records())));
    }
    [[nodiscard]] std::vector<uint8_t> savedGame() const {
        return fileBytes(RecordStore(records()).pathOf(0));
    }
};

GameProgram::Environment environmentFor(const PlayerHome& player, std::optional<std::string> videoDriver,
                                        std::optional<std::string> display = {}) {
    return {{"XDG_DATA_HOME", player.home.path().string()},
            {"MARSHFIRE_LOG_FIRST_FRAME", "1"},
            {"SDL_AUDIODRIVER", "dummy"},
            {"SDL_VIDEODRIVER", std::move(videoDriver)},
            {"DISPLAY", std::move(display)},
            {"WAYLAND_DISPLAY", {}}};
}

TEST(GameEnding, WithoutADisplayTheGameRefusesToRunUnseenUnlessAskedTo) {
    struct Case {
        const char* what;
        std::optional<std::string> driver;
        bool runs;
    };
    const Case cases[] = {
        {"no driver asked for: SDL would fall back to drawing nowhere", {}, false},
        {"an empty SDL_VIDEODRIVER asks for nothing", "", false},
        {"the offscreen driver asked for by name", "offscreen", true},
        {"the dummy driver asked for by name", "dummy", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerHome player;
        GameProgram game(MARSHFIRE_GAME_BINARY, environmentFor(player, c.driver), player.errorFile());
        ASSERT_TRUE(game.started());
        if (c.runs) {
            EXPECT_FALSE(game.wait(1500ms)) << game.errors();
            game.signal(SIGTERM);
            const auto status = game.wait(UntilEnd);
            EXPECT_EQ(GameProgram::describe(status), "exit code 0") << game.errors();
            continue;
        }
        const auto status = game.wait(UntilEnd);
        EXPECT_EQ(GameProgram::describe(status), "exit code 1");
        const std::string errors = game.errors();
        EXPECT_NE(errors.find("no display to show the window on"), std::string::npos) << errors;
        EXPECT_NE(errors.find("Cannot innitialize the application! Please reinstall."), std::string::npos)
            << errors;
    }
}

TEST(GameEnding, TerminationSignalsEndTheGameAsAClosedWindowDoes) {
    // All three at once: each game waits for play to begin before its signal comes.
    const int signals[] = {SIGHUP, SIGTERM, SIGINT};
    std::vector<std::unique_ptr<PlayerHome>> players;
    std::vector<std::unique_ptr<GameProgram>> games;
    for (size_t i = 0; i < std::size(signals); ++i) {
        players.push_back(std::make_unique<PlayerHome>());
        games.push_back(std::make_unique<GameProgram>(
            MARSHFIRE_GAME_BINARY, environmentFor(*players[i], "dummy"), players[i]->errorFile()));
        ASSERT_TRUE(games[i]->started());
    }
    ASSERT_NO_FATAL_FAILURE(waitForPlay(games));
    for (size_t i = 0; i < std::size(signals); ++i) {
        ASSERT_FALSE(games[i]->wait(0ms)) << games[i]->errors();
        games[i]->signal(signals[i]);
    }
    for (size_t i = 0; i < std::size(signals); ++i) {
        SCOPED_TRACE(strsignal(signals[i]));
        const auto status = games[i]->wait(UntilEnd);
        EXPECT_EQ(GameProgram::describe(status), "exit code 0") << games[i]->errors();
        EXPECT_EQ(players[i]->savedGame().size(), 28u) << "the game in play was saved";
        OptionsRecord options;
        EXPECT_TRUE(options.load(RecordStore(players[i]->records())));
        EXPECT_EQ(options.autosave(), 1);
    }
}

// An X server of the test's own (Xvfb), gone with the object. Empty display name when there is
// no Xvfb to run.
class XServer {
public:
    XServer() {
        int fds[2];
        if (pipe(fds) != 0) return;
        const std::string fd = std::to_string(fds[1]);
        m_pid = fork();
        if (m_pid == 0) {
            close(fds[0]);
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, STDERR_FILENO);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen", "0",
                   "1024x768x24", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        char number[32] = "";
        size_t got = 0;
        for (ssize_t n;
             got + 1 < sizeof number && (n = read(fds[0], number + got, sizeof number - 1 - got)) > 0;) {
            got += size_t(n);
            if (std::memchr(number, '\n', got)) break;
        }
        close(fds[0]);
        if (got > 0 && number[0] >= '0' && number[0] <= '9')
            m_name = ":" + std::string(number, std::strcspn(number, "\n"));
    }
    ~XServer() { stop(); }
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    [[nodiscard]] const std::string& name() const { return m_name; }
    void stop() {
        if (m_pid <= 0) return;
        kill(m_pid, SIGTERM);
        waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }

private:
    pid_t m_pid = -1;
    std::string m_name;
};

// The top-level window of process pid on display, 0 when it has none.
::Window windowOf(Display* display, pid_t pid) {
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", True);
    ::Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    ::Window found = 0;
    if (pidAtom == None ||
        !XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        return 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        Atom type = 0;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* value = nullptr;
        if (XGetWindowProperty(display, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type, &format,
                               &items, &after, &value) == Success &&
            value && items == 1 && format == 32 && pid_t(*reinterpret_cast<unsigned long*>(value)) == pid)
            found = children[i];
        if (value) XFree(value);
    }
    if (children) XFree(children);
    return found;
}

TEST(GameEnding, ALostDisplaySavesTheGameBeforeTheProgramEnds) {
    enum class Loss { WindowDestroyed, ConnectionKilled, ServerGone };
    struct Case {
        const char* what;
        Loss loss;
    };
    const Case cases[] = {
        {"its window destroyed by another client", Loss::WindowDestroyed},
        {"its connection closed by another client (xkill)", Loss::ConnectionKilled},
        {"the X server gone", Loss::ServerGone},
    };
    // A server each: a window that loses the focus to another one stops its game (no ticks).
    std::vector<std::unique_ptr<XServer>> servers;
    std::vector<std::unique_ptr<PlayerHome>> players;
    std::vector<std::unique_ptr<GameProgram>> games;
    for (size_t i = 0; i < std::size(cases); ++i) {
        servers.push_back(std::make_unique<XServer>());
        if (servers.back()->name().empty()) GTEST_SKIP() << "no Xvfb to run";
        players.push_back(std::make_unique<PlayerHome>());
        games.push_back(std::make_unique<GameProgram>(
            MARSHFIRE_GAME_BINARY, environmentFor(*players.back(), {}, servers.back()->name()),
            players.back()->errorFile()));
        ASSERT_TRUE(games.back()->started());
    }
    ASSERT_NO_FATAL_FAILURE(waitForPlay(games));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what);
        ASSERT_FALSE(games[i]->wait(0ms)) << games[i]->errors();
        if (cases[i].loss == Loss::ServerGone) {
            servers[i]->stop();
            continue;
        }
        Display* display = XOpenDisplay(servers[i]->name().c_str());
        ASSERT_NE(display, nullptr);
        const ::Window window = windowOf(display, games[i]->pid());
        EXPECT_NE(window, 0u) << "the game's window on " << servers[i]->name();
        if (cases[i].loss == Loss::WindowDestroyed)
            XDestroyWindow(display, window);
        else
            XKillClient(display, window);
        XSync(display, False);
        XCloseDisplay(display);
    }
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what);
        const auto status = games[i]->wait(UntilEnd);
        const std::string errors = games[i]->errors();
        EXPECT_EQ(GameProgram::describe(status), "exit code 1") << errors;
        EXPECT_NE(errors.find("lost the display"), std::string::npos) << errors;
        EXPECT_EQ(players[i]->savedGame().size(), 28u) << "the game in play was saved";
    }
}

} // namespace
