// The board's pages in a real browser: Debian's chromium without a display loads the overview, a
// board, a result page and the greeting card, and keeps a screenshot of each (in the build tree's
// screenshots/board/, to be looked at). A name and a card with markup in them show as text.
#include "contest/ResultCode.h"
#include "tests/server/BoardProcess.h"
#include "tests/support/HeadlessChromium.h"
#include "tests/support/TempDirectory.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Screenshots land under the build tree rather than in a TempDirectory, so they are still there
// once the test has ended.
const std::filesystem::path kShots = MARSHFIRE_TEST_BINARY_DIR "/screenshots/board";

// A browser of its own for every page, all at once: each takes a second or two to start.
struct Page {
    // The name is both the screenshot's file name, without .png, and the key the dom lookup uses,
    // so it must be unique within the list.
    std::string name;
    std::string path;
    // A page that gives no size is drawn at desktop size; the phone entries override both numbers.
    int width = 1024, height = 900;
};

bool looksLikePng(const std::filesystem::path& file) {
    // With the error_code overload a missing file gives no exception but the largest uintmax_t,
    // which passes the size comparison. The check of ec after it is what turns a missing file into
    // false.
    std::error_code ec;
    return std::filesystem::file_size(file, ec) > 2000 && !ec;
}

} // namespace

TEST(Browser, ThePagesShowInChromiumAndMarkupInNamesAndCardsStaysText) {
    const auto program = HeadlessChromium::find();
    if (!program) {
        // FAIL returns from the test, so the skip below is reached only outside CI. The mere
        // presence of the variable counts here, whatever its value.
        if (std::getenv("CI")) FAIL() << "chromium is not installed, and CI needs it";
        GTEST_SKIP() << "chromium is not installed (apt-get install chromium); the browser test is skipped";
    }
    TempDirectory dir("board");
    BoardProcess board({"--db", (dir.path() / "board.sqlite").string(), "--assets",
                        MARSHFIRE_TEST_BINARY_DIR "/data/board"});
    ASSERT_TRUE(board.ready()) << board.output();
    auto client = board.client();

    // Sniper, Expert (board 5): a name the name entry can type, with markup in it, among others.
    const std::string marked = "<b>Bo</b>&\"x\"";
    std::string markedCode;
    for (const auto& [score, name] : std::vector<std::pair<int, std::string>>{
             {900, "Rowan"}, {1250, marked}, {40, "Ada"}, {2210, "Kit"}, {610, "Wren"}}) {
        // The fields are score, mode, name and the fixed tail, joined by tabs. The scrambled code
        // is made of decimal digits, which is why it can go into the query string without
        // encoding.
        const std::string code = scrambleResult(std::to_string(score) + "\t5\t" + name + "\tmfr\texe");
        if (name == marked) markedCode = code;
        const auto answer = client.Get("/cgi-bin/gameres.pl?g=mfr&e=" + code);
        ASSERT_TRUE(answer);
        ASSERT_EQ(answer->status, 200) << answer->body;
    }
    // Decoded, the sender is <i>Ada</i>, and the message is a greeting, a line break and a script
    // element. A plus sign stands for a space in this encoding.
    const auto written = client.Post("/flash_postcard",
                                     "from=%3Ci%3EAda%3C%2Fi%3E&message=Greetings+from+the+marsh%21%0D%0A"
                                     "%3Cscript%3Ealert%281%29%3C%2Fscript%3E",
                                     "application/x-www-form-urlencoded");
    ASSERT_TRUE(written);
    ASSERT_EQ(written->status, 303) << written->body;
    const std::string card = written->get_header_value("Location");
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The location is used below as the path of the two card pages.
    ASSERT_EQ(card.rfind("/card/", 0), 0u) << card;

    const std::vector<Page> pages = {
        {"overview", "/"},
        {"board", "/board/5"},
        {"result", "/cgi-bin/gameres.pl?g=mfr&e=" + markedCode},
        {"card-form", "/flash_postcard?r=kvtMFIR"},
        {"card", card},
        {"board-phone", "/board/5", 390, 844},
        {"card-phone", card, 390, 844},
    };
    std::filesystem::create_directories(kShots);
    const HeadlessChromium chromium(*program);
    std::vector<HeadlessChromium::Load> loaded;
    {
        std::vector<std::future<HeadlessChromium::Load>> loads;
        for (const Page& p : pages) {
            // A picture left by an earlier run would satisfy the size check even if chromium wrote
            // nothing this time.
            std::filesystem::remove(kShots / (p.name + ".png"));
            // The address, file and size are computed here and copied into the task; only chromium
            // is shared by reference, and it outlives the futures.
            loads.push_back(std::async(std::launch::async,
                                       [&, url = "http://127.0.0.1:" + std::to_string(board.port()) + p.path,
                                        file = kShots / (p.name + ".png"), w = p.width,
                                        h = p.height] { return chromium.load(url, file, w, h); }));
        }
        // Results are collected in launch order, not in the order they finish, so loaded[i]
        // belongs to pages[i]. The checks below rely on that.
        for (auto& load : loads) loaded.push_back(load.get());
    }

    // When a browser writes its DOM out as text, it escapes angle brackets and ampersands inside
    // text but leaves quotes alone, hence the bare quotes here.
    const std::string markedAsText = "&lt;b&gt;Bo&lt;/b&gt;&amp;\"x\"";
    // The name must be one of those in pages, because the index is used without a check for a
    // missing entry.
    const auto dom = [&](std::string_view name) -> const std::string& {
        const auto at =
            std::find_if(pages.begin(), pages.end(), [&](const Page& p) { return p.name == name; });
        return loaded[size_t(at - pages.begin())].dom;
    };
    for (size_t i = 0; i < pages.size(); ++i) {
        SCOPED_TRACE(pages[i].name);
        ASSERT_TRUE(loaded[i].finished) << "chromium did not finish " << pages[i].path;
        EXPECT_TRUE(looksLikePng(kShots / (pages[i].name + ".png")));
        EXPECT_NE(loaded[i].dom.find("</html>"), std::string::npos);
        // The message's script tag comes out as &lt;script when it is text, so a literal <script
        // can only mean a real element.
        EXPECT_EQ(loaded[i].dom.find("<script"), std::string::npos) << "a script element was made";
        EXPECT_EQ(loaded[i].dom.find("<b>Bo</b>"), std::string::npos) << "the name became markup";
    }
    for (const char* shown : {"board", "result", "overview"})
        EXPECT_NE(dom(shown).find(markedAsText), std::string::npos) << shown << ":\n" << dom(shown);
    EXPECT_NE(dom("card").find("&lt;script&gt;alert(1)&lt;/script&gt;"), std::string::npos) << dom("card");
    EXPECT_NE(dom("card").find("from &lt;i&gt;Ada&lt;/i&gt;"), std::string::npos) << dom("card");
}
