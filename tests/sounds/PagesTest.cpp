// The four pages in the tag language the help viewer lays out: only known tags and
// attributes, properly closed, a body of words, and links and pictures that exist.
#include "DataDir.h"
#include "files/AssetNumbers.h"
#include "ui/help/HelpView.h"

#include <cctype>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace {

constexpr int kPages[] = {0, 7, 9, 10};
// Pages count their pictures from this sprite: N=3 in a page stands for sprite kFirstPagePicture +
// 3.
constexpr int kFirstPagePicture = sprite::PagePictures;

struct Tag {
    std::string name; // upper case
    bool closing = false;
    std::map<std::string, std::string> attributes; // names in upper case
};

// What checkPage() finds in one page. Links and pictures are only gathered here; whether they lead
// to anything is for the tests to look up in the data directory and the sprite bank.
struct PageCheck {
    std::vector<std::string> problems;
    int bodyWords = 0;
    std::set<int> pictures; // sprite numbers
    std::set<int> pageLinks;
};

// Each known tag with the attributes it may carry. A new tag that needs a closing partner must
// also go into the paired set in checkPage(), or its nesting is not checked.
const std::map<std::string, std::set<std::string>>& knownTags() {
    static const std::map<std::string, std::set<std::string>> tags = {{"BODY", {}},
                                                                      {"A", {"H"}},
                                                                      {"BR", {}},
                                                                      {"P", {"A", "C", "S"}},
                                                                      {"HR", {"C", "S"}},
                                                                      {"F", {"C", "S", "B", "I"}},
                                                                      {"B", {}},
                                                                      {"I", {}},
                                                                      {"UL", {}},
                                                                      {"LI", {"M", "N", "A"}},
                                                                      {"IMG", {"N", "F", "B"}}};
    return tags;
}

// 9 to 13 run from tab to carriage return. Comparing by hand keeps the answer free of the locale
// and takes negative chars as well.
bool isSpace(char c) {
    return c == ' ' || (c >= 9 && c <= 13);
}
// Neither an empty string nor a sign passes, so "-1" is refused. The std::stoi calls below depend
// on this check to be given digits.
bool isDecimal(const std::string& v) {
    return !v.empty() && std::all_of(v.begin(), v.end(), [](char c) { return c >= '0' && c <= '9'; });
}
std::string upper(std::string s) {
    // std::toupper takes only values of unsigned char (or EOF), and a plain char may be negative.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Parses the inside of "<...>" the way the layout does: a name, then name=value attributes
// whose values are quoted or run to the next blank.
Tag parseTag(const std::string& inside) {
    Tag tag;
    std::size_t i = 0;
    if (i < inside.size() && inside[i] == '/') {
        tag.closing = true;
        ++i;
    }
    while (i < inside.size() && !isSpace(inside[i])) tag.name += inside[i++];
    tag.name = upper(tag.name);
    // Each pass moves i on by at least one character, even at a stray '=' with no name before it,
    // which is read and dropped, so the loop comes to an end.
    while (i < inside.size()) {
        while (i < inside.size() && isSpace(inside[i])) ++i;
        // Blanks may stand on either side of the '=', so C = 7A2E00 reads the same as C=7A2E00.
        // With no '=' the value stays empty.
        std::string name;
        while (i < inside.size() && !isSpace(inside[i]) && inside[i] != '=') name += inside[i++];
        while (i < inside.size() && isSpace(inside[i])) ++i;
        std::string value;
        if (i < inside.size() && inside[i] == '=') {
            ++i;
            while (i < inside.size() && isSpace(inside[i])) ++i;
            if (i < inside.size() && (inside[i] == '"' || inside[i] == '\'')) {
                const char quote = inside[i++];
                while (i < inside.size() && inside[i] != quote) value += inside[i++];
                // Steps over the closing quote, which is not part of the value.
                ++i;
            } else {
                while (i < inside.size() && !isSpace(inside[i])) value += inside[i++];
            }
        }
        // An attribute given twice keeps its last value.
        if (!name.empty()) tag.attributes[upper(name)] = value;
    }
    return tag;
}

// The tag must be a known one, since at() throws for others; checkPage() sees to that before it
// calls. Besides problems, this adds the tag's links and pictures to out.
void checkAttributes(const Tag& tag, PageCheck& out) {
    const auto& allowed = knownTags().at(tag.name);
    for (const auto& [name, value] : tag.attributes) {
        if (!allowed.contains(name)) {
            out.problems.push_back("<" + tag.name + "> has no attribute " + name);
            continue;
        }
        const bool colour = name == "C";
        const bool alignment = name == "A" && tag.name != "A";
        if (colour) {
            // The '#' is optional: both #7A2E00 and 7A2E00 leave six digits to check.
            const std::string hex = !value.empty() && value[0] == '#' ? value.substr(1) : value;
            if (hex.size() != 6 ||
                !std::all_of(hex.begin(), hex.end(), [](char c) { return std::isxdigit(c); }))
                out.problems.push_back("colour '" + value + "' is not RRGGBB");
        } else if (alignment) {
            // Only the first letter counts, so "center" is taken as C.
            if (value.empty() || std::string("LCRAlcra").find(value[0]) == std::string::npos)
                out.problems.push_back("alignment '" + value + "' is not L, C, R or A");
            // The layout gives a justified line's spare room to its last gap, which reads as a
            // hole before the last word: our paragraphs are set left.
            else if (value[0] == 'A' || value[0] == 'a')
                out.problems.push_back("<" + tag.name + " A=" + value + "> justifies its lines");
        } else if (name != "H" && !isDecimal(value)) {
            // What is neither a colour, an alignment nor a link target must be all digits. An
            // attribute written without a value is empty and so is reported too.
            out.problems.push_back("<" + tag.name + " " + name + "=" + value + "> needs a number");
        }
    }
    if (tag.name == "A" && !tag.closing) {
        const auto h = tag.attributes.find("H");
        const std::string target = h == tag.attributes.end() ? std::string() : h->second;
        // A missing or empty H counts as a link to page 0. Something like "12a" is no number and
        // goes on to the address tests, where rfind with position 0 matches only at the very start
        // of the target.
        if (target.empty() || isDecimal(target)) {
            out.pageLinks.insert(target.empty() ? 0 : std::stoi(target));
        } else if (target.rfind("http://", 0) != 0 && target.rfind("https://", 0) != 0 &&
                   target.rfind(HelpView::ContestServerMark, 0) != 0) {
            out.problems.push_back("link '" + target + "' is neither a page number nor a web address");
        } else if (target.size() >= 1024) {
            out.problems.push_back("link target longer than the viewer's buffer");
        }
    }
    if (tag.name == "IMG") {
        const auto n = tag.attributes.find("N");
        if (n == tag.attributes.end())
            out.problems.push_back("<IMG> without a picture number");
        else if (isDecimal(n->second))
            out.pictures.insert(kFirstPagePicture + std::stoi(n->second));
    }
    if (tag.name == "LI" && !tag.closing) {
        const auto n = tag.attributes.find("N");
        const auto m = tag.attributes.find("M");
        // A list item shows a picture as its bullet unless M is 0. Without a usable N it is
        // picture 0, so a bare LI already needs sprite kFirstPagePicture in the bank.
        const bool bullet = m == tag.attributes.end() || m->second != "0";
        if (bullet)
            out.pictures.insert(kFirstPagePicture + (n != tag.attributes.end() && isDecimal(n->second)
                                                         ? std::stoi(n->second)
                                                         : 0));
    }
}

// Goes through the text once, taking it apart into blanks, tags and words, with a stack of the
// tags still open. It carries on after most problems, so one run reports as many as it can.
PageCheck checkPage(const std::string& text) {
    PageCheck out;
    for (unsigned char c : text) {
        if (!(c == ' ' || (c >= 9 && c <= 13) || (c >= 33 && c <= 126))) {
            out.problems.push_back("byte " + std::to_string(c) + " has no glyph in the help font");
            // One such byte is enough: a page full of them gives a single problem, and the tags
            // are still checked below.
            break;
        }
    }
    // BR, HR and IMG stand alone, so they are not here and never reach the stack.
    static const std::set<std::string> paired = {"BODY", "A", "P", "F", "B", "I", "UL", "LI"};
    std::vector<std::string> open;
    bool inBody = false;
    // Set by a tag and cleared by the next word, not by blanks, so a comma after a tag is reported
    // whether or not a blank parts the two.
    bool afterTag = false;
    int wordsOutside = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        if (isSpace(text[i])) {
            ++i;
            continue;
        }
        if (text[i] == '<') {
            const char next = i + 1 < text.size() ? text[i + 1] : '\0';
            if (!std::isalpha(static_cast<unsigned char>(next)) && next != '/') {
                out.problems.push_back("'<' not followed by a letter or '/'");
                // Only the '<' itself is passed over; what follows is read as ordinary words.
                ++i;
                continue;
            }
            // The first '>' ends the tag, even one inside a quoted value.
            const std::size_t close = text.find('>', i);
            if (close == std::string::npos) {
                out.problems.push_back("tag without '>' swallows the rest of the page");
                break;
            }
            const Tag tag = parseTag(text.substr(i + 1, close - i - 1));
            i = close + 1;
            afterTag = true;
            if (!knownTags().contains(tag.name)) {
                out.problems.push_back("unknown tag <" + tag.name + ">");
                // Leaves before checkAttributes(), whose lookup would throw, and before the stack,
                // so an unknown tag does not upset the nesting of the known ones.
                continue;
            }
            checkAttributes(tag, out);
            if (tag.name == "BODY") inBody = !tag.closing;
            if (!paired.contains(tag.name)) continue;
            if (!tag.closing) {
                if (tag.name != "UL" && std::find(open.begin(), open.end(), tag.name) != open.end())
                    out.problems.push_back("<" + tag.name + "> opened inside another");
                open.push_back(tag.name);
            } else if (open.empty() || open.back() != tag.name) {
                // The stack is left as it is, so one slip can give several problems. With BODY and
                // B open, a closing BODY is reported as closing B, and at the end both are
                // reported as never closed.
                out.problems.push_back("</" + tag.name + "> closes " +
                                       (open.empty() ? "nothing" : "<" + open.back() + ">"));
            } else {
                open.pop_back();
            }
            continue;
        }
        // Blanks and '<' were dealt with above, so the word has at least one character and word[0]
        // below exists.
        std::size_t end = i;
        while (end < text.size() && !isSpace(text[end]) && text[end] != '<') ++end;
        const std::string word = text.substr(i, end - i);
        if (word.find('^') != std::string::npos) out.problems.push_back("'^' in the word '" + word + "'");
        // The contest server's mark is the one the game fills in when it shows the page.
        if (word.find('@') != std::string::npos && word != HelpView::ContestServerMark)
            out.problems.push_back("unreplaced placeholder '" + word + "'");
        // The layout puts a space after every word, so punctuation after a tag stands apart.
        if (afterTag && std::string(",.;:!?)").find(word[0]) != std::string::npos)
            out.problems.push_back("'" + word + "' after a tag is set off by a space");
        afterTag = false;
        (inBody ? out.bodyWords : wordsOutside) += 1;
        i = end;
    }
    for (const std::string& t : open) out.problems.push_back("<" + t + "> is never closed");
    if (wordsOutside > 0)
        out.problems.push_back(std::to_string(wordsOutside) + " words outside <BODY> are never shown");
    return out;
}

std::optional<std::string> pageText(int n) {
    const auto bytes = readData("Data" + std::to_string(n) + ".dat");
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

// Sizes of the sprites in the generated bank: entries of types 0, 1, 2, 12 and 14 make one each.
std::optional<std::vector<std::pair<int, int>>> bankSpriteSizes() {
    const auto index = readData("640x480/bmst.bin");
    if (!index || index->size() < 4) return std::nullopt;
    const uint32_t files = le16(*index, 0);
    // A sprite's place in this list is its number, which the picture test uses as an index. The
    // order of files and entries therefore matters, and entries that make no sprite must stay out.
    std::vector<std::pair<int, int>> sprites;
    for (uint32_t f = 0; f < files; ++f) {
        const auto data = readData("640x480/bmdt" + std::to_string(f) + ".bin");
        if (!data) return std::nullopt;
        std::size_t at = 0;
        // An entry starts with a ten-byte header, so fewer bytes than that cannot begin another
        // one.
        while (at + 10 <= data->size()) {
            // The type is in the low four bits alone; the mask drops whatever else the first
            // number holds.
            const uint32_t type = le16(*data, at) & 0x0F, w = le16(*data, at + 2), h = le16(*data, at + 4);
            // Types 12, 14 and 15 take one byte a pixel, the others three: 10 by 5 pixels are 50
            // bytes in type 12 and 150 in type 0.
            const std::size_t size = std::size_t(w) * h * (type == 12 || type >= 14 ? 1 : 3);
            if (type <= 2 || type == 12 || type == 14) sprites.emplace_back(w, h);
            // Pixel data is padded to an even length. A 3 by 5 picture at three bytes a pixel has
            // 45 bytes, so the next entry starts 10 + 45 + 1 = 56 bytes on.
            at += 10 + size + (size & 1);
        }
    }
    return sprites;
}

std::string joined(const std::vector<std::string>& v) {
    std::string s;
    for (const auto& p : v) s += "\n  " + p;
    return s;
}

} // namespace

TEST(Pages, EachPageIsWellFormedWithABody) {
    for (int n : kPages) {
        const auto text = pageText(n);
        // An ASSERT, because *text is read next; the EXPECTs below let the remaining pages be
        // checked after one fails.
        ASSERT_TRUE(text) << "Data" << n << ".dat is missing";
        const PageCheck c = checkPage(*text);
        EXPECT_TRUE(c.problems.empty()) << "Data" << n << ".dat:" << joined(c.problems);
        EXPECT_GE(c.bodyWords, 40) << "Data" << n << ".dat has hardly any text";
    }
}

TEST(Pages, LinksLeadToPagesThatExist) {
    for (int n : kPages) {
        const auto text = pageText(n);
        ASSERT_TRUE(text);
        // The loop's reference to a member of the returned PageCheck keeps that whole temporary
        // alive until the loop ends.
        for (int target : checkPage(*text).pageLinks) {
            EXPECT_TRUE(std::filesystem::exists(dataDir() / ("Data" + std::to_string(target) + ".dat")))
                << "Data" << n << ".dat links to page " << target << ", which does not exist";
        }
    }
}

TEST(Pages, PicturesTheyShowAreInTheBank) {
    std::set<int> used;
    for (int n : kPages) {
        const auto text = pageText(n);
        ASSERT_TRUE(text);
        const auto pictures = checkPage(*text).pictures;
        used.insert(pictures.begin(), pictures.end());
    }
    // With no pictures gathered the loop below would check nothing and the test would pass for no
    // reason.
    ASSERT_FALSE(used.empty());
    const auto sprites = bankSpriteSizes();
    // The bank is generated, so its absence skips the test and does not fail it. The checks on the
    // pages themselves have run by then.
    if (!sprites) GTEST_SKIP() << "no sprite bank generated yet";
    // The narrowest text column, that of the about page with its scroll bar.
    constexpr int kNarrowestColumn = 246 - 10;
    for (int picture : used) {
        // Must be an ASSERT: the number is used as an index right after.
        ASSERT_LT(picture, static_cast<int>(sprites->size()))
            << "a page shows sprite " << picture << ", but the bank has only " << sprites->size();
        const auto [w, h] = (*sprites)[picture];
        // A placeholder is a sprite of a single pixel, whose area is 1.
        EXPECT_GT(w * h, 1) << "sprite " << picture << " is only a placeholder";
        EXPECT_LE(w, kNarrowestColumn) << "sprite " << picture << " is wider than a page's text";
    }
}

TEST(Pages, TheCheckerCatchesBrokenPages) {
    // Each case: a page and a phrase the checker must report.
    const std::pair<const char*, const char*> cases[] = {
        {"<BODY><Q>x</BODY>", "unknown tag"},
        {"<BODY><P X=1>x</P></BODY>", "no attribute"},
        {"<BODY><P C=red>x</P></BODY>", "RRGGBB"},
        {"<BODY><B>x</BODY>", "closes"},
        {"<BODY>x <A H=\"12a\">y</A></BODY>", "neither a page"},
        {"<BODY>a < b</BODY>", "not followed"},
        {"<BODY>x^101</BODY>", "'^'"},
        {"words <BODY>x</BODY>", "outside"},
        {"<BODY>x <IMG F=1></BODY>", "without a picture"},
        {"<BODY><P>x", "never closed"},
        {"<BODY>a <B>word</B>, then</BODY>", "set off by a space"},
    };
    for (const auto& [page, phrase] : cases) {
        const PageCheck c = checkPage(page);
        // Looks for the phrase anywhere in the joined problems, so a page may raise others too:
        // the one with B left open gives three, and only "closes" is asked for.
        EXPECT_NE(joined(c.problems).find(phrase), std::string::npos)
            << page << " gave:" << joined(c.problems);
    }
    // The opposite case: a correct page must give no problem, or a checker that complained about
    // everything would pass all the cases above.
    EXPECT_TRUE(
        checkPage("<BODY><P A=C><F C=#7A2E00 B=1>x</F></P><UL><LI>y</LI></UL></BODY>").problems.empty());
}
