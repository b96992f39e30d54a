// The greeting card: what a card may hold, and the pages of the real board, from the game's card
// address to the card that a link shows.
#include "server/Postcard.h"

#include "tests/server/BoardProcess.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TempDirectory.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// The count is of pieces, not bytes: 280 times é makes 560 bytes in UTF-8.
std::string repeated(std::string_view piece, size_t times) {
    std::string s;
    for (size_t i = 0; i < times; ++i) s += piece;
    return s;
}

// Both values are percent-encoded, because a raw ampersand, plus sign or line break in them would
// change how the form is split or decoded. "marsh & more" would otherwise end the message at the
// ampersand.
std::string formBody(std::string_view from, std::string_view message) {
    return "from=" + httplib::detail::encode_query_param(std::string(from)) +
           "&message=" + httplib::detail::encode_query_param(std::string(message));
}

} // namespace

TEST(Postcard, ACardKeepsItsWordsAndRefusesWhatItCannotHold) {
    // An empty problem marks a case that must be accepted, and only then are the stored values
    // compared. In the sender, a line break turns into a space, so the space, CRLF and space
    // between the two words become three spaces. In the message, CRLF and a lone CR both become
    // one newline, and blank ends are trimmed.
    struct Case {
        std::string from, message;
        std::string storedFrom, storedMessage; // when accepted
        std::string problem;                   // a phrase of the refusal
    } cases[] = {
        {"Ada", "Hello!", "Ada", "Hello!", ""},
        {"  Ada \r\n Lovelace ", " \r\nline one\r\nline two\rthree\n\n", "Ada   Lovelace",
         "line one\nline two\nthree", ""},
        {"", "tab\there\x01\x7f", "", "tab here", ""},
        {"", "<script>alert(1)</script> & \"quotes\"", "", "<script>alert(1)</script> & \"quotes\"", ""},
        {"Zoë", repeated("é", CardMessageLimit), "Zoë", repeated("é", CardMessageLimit),
         ""}, // characters, not bytes
        {"", repeated("x", CardMessageLimit + 1), "", "", "281 characters"},
        {repeated("n", CardFromLimit + 1), "hi", "", "", "The name has 41"},
        {"", repeated("a\n", CardLineLimit + 1), "", "", "13 lines"},
        {"", " \r\n\t ", "", "", "Write a message"},
        {"", "bad \xC3(", "", "", "plain text"},
        {"bad \xED\xA0\x80", "surrogate", "", "", "plain text"},
        {"", "overlong \xC0\xAF", "", "", "plain text"},
    };
    // The refusal phrases pin the limits too: one over gives 281 characters, 41 for the name and
    // 13 lines. The lines case ends in a newline that is not counted as a fourteenth line. The
    // last three cases are broken UTF-8: a cut-off sequence, an encoded surrogate and an overlong
    // form.
    for (const Case& c : cases) {
        const CardCheck check = checkCard(c.from, c.message);
        if (c.problem.empty()) {
            EXPECT_TRUE(check.accepted()) << c.message << ": " << check.problem;
            EXPECT_EQ(check.from, c.storedFrom) << c.from;
            EXPECT_EQ(check.message, c.storedMessage) << c.message;
        } else {
            // Only a phrase is looked for, so the rest of the wording can change without touching
            // the table.
            EXPECT_NE(check.problem.find(c.problem), std::string::npos) << c.message << ": " << check.problem;
        }
    }
}

TEST(Postcard, TheGamesCardAddressWritesACardThatItsLinkShows) {
    TempDirectory dir("board");
    BoardProcess board({"--db", (dir.path() / "board.sqlite").string()});
    ASSERT_TRUE(board.ready()) << board.output();
    auto client = board.client();

    const auto form = client.Get("/flash_postcard?r=kvtMFIR");
    ASSERT_TRUE(form);
    EXPECT_EQ(form->status, 200);
    // These are the pieces the rest of the test depends on: the form posts, and its field names
    // are the ones formBody writes.
    for (const char* part : {"<form", "method=\"post\"", "name=\"message\"", "name=\"from\"",
                             "/pictures/logo.png", "/pictures/moth.png"})
        EXPECT_NE(form->body.find(part), std::string::npos) << part;
    EXPECT_EQ(form->body.find("<script"), std::string::npos) << "the card needs no script";

    // The sender and the message both carry tags, and the message a CRLF as browsers send it, so
    // the card page has to show normalising and escaping together.
    const auto written =
        client.Post("/flash_postcard", formBody("<i>Ada</i>", "Greetings\r\n<b>from</b> the marsh & more"),
                    "application/x-www-form-urlencoded");
    ASSERT_TRUE(written);
    ASSERT_EQ(written->status, 303) << written->body;
    // The redirect names the new card's page; 303 makes a browser fetch it with GET, so reloading
    // the card does not post the form again.
    const std::string link = written->get_header_value("Location");
    ASSERT_EQ(link.rfind("/card/", 0), 0u) << link;
    // Six characters for /card/ and 32 for the id.
    EXPECT_EQ(link.size(), 6u + 32u) << "an unguessable id";

    const auto card = client.Get(link);
    ASSERT_TRUE(card);
    EXPECT_EQ(card->status, 200);
    // The CRLF that was posted arrives as a single newline, and the tags and the ampersand as
    // entities.
    EXPECT_NE(card->body.find("Greetings\n&lt;b&gt;from&lt;/b&gt; the marsh &amp; more"), std::string::npos)
        << card->body;
    EXPECT_NE(card->body.find("from &lt;i&gt;Ada&lt;/i&gt;"), std::string::npos) << card->body;
    // The shared link is absolute, with host and port, whereas the Location header holds only the
    // path.
    EXPECT_NE(card->body.find("http://127.0.0.1:" + std::to_string(board.port()) + link), std::string::npos)
        << "the page shows the link to share";

    // A second card is a card of its own.
    const auto another =
        client.Post("/flash_postcard", formBody("", "Another"), "application/x-www-form-urlencoded");
    ASSERT_TRUE(another);
    EXPECT_NE(another->get_header_value("Location"), link);

    // Five characters over the limit of 280 must be reported as 285, so the message names the real
    // length and not just the limit.
    const auto refused = client.Post("/flash_postcard", formBody("Ada", repeated("x", CardMessageLimit + 5)),
                                     "application/x-www-form-urlencoded");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 400);
    EXPECT_NE(refused->body.find("285 characters"), std::string::npos) << refused->body;
    // A refused form comes back filled in, so the writer can shorten the text without typing it
    // all again.
    EXPECT_NE(refused->body.find("value=\"Ada\""), std::string::npos) << "the form keeps what was written";

    // The first has the shape of a real id but was never given out, the second has the wrong
    // shape, and the third tries to leave the /card/ path.
    for (const char* missing :
         {"/card/0123456789abcdef0123456789abcdef", "/card/nope", "/card/../etc/passwd"}) {
        const auto none = client.Get(missing);
        ASSERT_TRUE(none) << missing;
        EXPECT_EQ(none->status, 404) << missing;
    }
}

TEST(Postcard, WritingCardsIsLimitedPerAddress) {
    TempDirectory dir("board");
    // A burst of 2 lets two cards through at once, and the rate is so low that nothing worth a
    // request is regained during the loop.
    BoardProcess board(
        {"--db", (dir.path() / "board.sqlite").string(), "--submit-burst", "2", "--submit-rate", "0.01"});
    ASSERT_TRUE(board.ready()) << board.output();
    auto client = board.client();
    std::vector<int> statuses;
    for (int i = 0; i < 3; ++i) {
        const auto answer =
            client.Post("/flash_postcard", formBody("", "hello"), "application/x-www-form-urlencoded");
        ASSERT_TRUE(answer);
        statuses.push_back(answer->status);
        // A refusal for too many requests also has to say when to try again.
        if (answer->status == 429) {
            EXPECT_FALSE(answer->get_header_value("Retry-After").empty());
        }
    }
    EXPECT_EQ(statuses, (std::vector<int>{303, 303, 429}));
}

TEST(Postcard, TheGamesPicturesAreServedFromTheAssetsDirectory) {
    TempDirectory dir("board");
    const std::filesystem::path assets = MARSHFIRE_TEST_BINARY_DIR "/data/board";
    BoardProcess board({"--db", (dir.path() / "board.sqlite").string(), "--assets", assets.string()});
    ASSERT_TRUE(board.ready()) << board.output();
    auto client = board.client();
    // These names are the pictures the board offers. Each body is compared with the file on disk,
    // so a truncated or altered picture fails as well as a missing one.
    for (const char* name : {"title", "logo", "marsh", "moth", "flyer", "lantern"}) {
        const auto picture = client.Get("/pictures/" + std::string(name) + ".png");
        ASSERT_TRUE(picture) << name;
        EXPECT_EQ(picture->status, 200) << name;
        EXPECT_EQ(picture->get_header_value("Content-Type"), "image/png") << name;
        const auto bytes = fileBytes(assets / (std::string(name) + ".png"));
        EXPECT_EQ(picture->body, std::string(bytes.begin(), bytes.end())) << name;
    }
    // The last name differs from a served one only in the case of its extension, so names have to
    // match exactly.
    for (const char* missing : {"/pictures/icon.png", "/pictures/../board.sqlite", "/pictures/moth.PNG"}) {
        const auto none = client.Get(missing);
        ASSERT_TRUE(none) << missing;
        EXPECT_EQ(none->status, 404) << missing;
    }

    // Without its pictures the board still serves, and says which are missing.
    BoardProcess bare({"--db", (dir.path() / "bare.sqlite").string(), "--assets", dir.path().string()});
    ASSERT_TRUE(bare.ready()) << bare.output();
    const auto form = bare.client().Get("/flash_postcard?r=kvtMFIR");
    ASSERT_TRUE(form);
    EXPECT_EQ(form->status, 200);
}
