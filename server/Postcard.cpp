/*
 * Turns a submitted form into a stored greeting card and shows it at an address of its own. A POST
 * goes through checkCard(), which cleans both fields with clean() and measures them in code
 * points; a problem brings the form back with the cleaned text, otherwise the card is stored and
 * the browser is sent on to /card/ID. Both pages draw the card with cardHtml(), so the preview and
 * the finished card look alike. Text is stored unescaped, and htmlEscape() is applied where it
 * enters a page.
 */
#include "server/Postcard.h"

#include "server/BoardContext.h"
#include "server/BoardPages.h"
#include "server/Html.h"
#include "server/Router.h"

#include <cctype>
#include <ctime>
#include <optional>

namespace {

// The card: the marsh along its foot, the name over the sky, moths around the words.
constexpr std::string_view CardStyle = R"css(
.card{position:relative;overflow:hidden;max-width:40rem;margin:0 auto 1rem;padding:0 1rem 8.5rem;
border:1px solid rgba(255,196,90,.5);border-radius:.8rem;box-shadow:0 .6rem 2rem rgba(8,4,20,.55);
background:url(/pictures/marsh.png) repeat-x left bottom/auto 9rem,
linear-gradient(180deg,#1f184a 0,#472666 7rem,#8f3a6e calc(100% - 9rem))}
.card .logo{display:block;width:calc(100% + 2rem);max-width:none;height:auto;margin:0 -1rem .2rem;
mask-image:linear-gradient(180deg,#000 70%,transparent)}
.card .words{position:relative;z-index:1;max-width:28rem;margin:0 auto;text-align:center}
.card .message{margin:.6rem 0;font-size:1.3rem;line-height:1.45;color:#fff6dc;white-space:pre-wrap;
overflow-wrap:anywhere;text-shadow:0 1px 4px rgba(10,5,25,.9)}
.card .from{margin:0 0 .4rem;color:#ffd98a;overflow-wrap:anywhere;text-shadow:0 1px 3px rgba(10,5,25,.9)}
.card .placeholder{color:#cdb8e8;font-style:italic}
.card .moth{position:absolute;right:.6rem;bottom:4.6rem;width:6.5rem;height:auto}
.card .flyer{position:absolute;left:.4rem;bottom:5.6rem;width:5rem;height:auto}
.card .lantern{position:absolute;left:46%;bottom:1.2rem;width:1.5rem;height:auto;opacity:.9}
input[type=text]{display:block;width:100%;font:inherit;color:#f4e9ff;background:#120c24;border:1px solid #8e6ab8;
border-radius:.4rem;padding:.45rem .5rem;margin-bottom:.8rem}
.share{overflow-wrap:anywhere}
@media (max-width:30rem){.card{padding-bottom:7rem;background-size:auto 7rem,auto}.card .moth{width:4.5rem;bottom:3.6rem}
.card .flyer{width:3.6rem;bottom:4.2rem}.card .message{font-size:1.1rem}}
)css";

// The next code point of text from at, or nothing when the bytes there are not well-formed UTF-8
// (overlong forms and surrogates included).
std::optional<char32_t> nextCodePoint(std::string_view text, size_t& at) {
    // Plain char may be signed; without the cast a byte such as 0xC3 could turn negative and miss
    // the range tests below.
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    // Needs at < text.size(); both loops in clean() test that before they call.
    const unsigned char lead = byte(at);
    size_t length;
    char32_t cp;
    if (lead < 0x80) {
        ++at;
        return lead;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        // The mask keeps the value bits of the lead byte. For the bytes C3 A9, 0xC3 & 0x1F is 3,
        // and the loop then makes 3 << 6 | 0x29 = 0xE9. Leads 0xC0 and 0xC1 are left out because
        // they could only spell values below 0x80 in two bytes.
        length = 2;
        cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        cp = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        cp = lead & 0x07;
    } else {
        // A continuation byte without a lead, or a byte that UTF-8 does not use as a lead.
        return std::nullopt;
    }
    // The sequence is cut off by the end of the text; tested before the loop so that byte() stays
    // within it.
    if (at + length > text.size()) return std::nullopt;
    for (size_t k = 1; k < length; ++k) {
        if ((byte(at + k) & 0xC0) != 0x80) return std::nullopt;
        cp = cp << 6 | (byte(at + k) & 0x3F);
    }
    // Refuses values a shorter sequence could hold (E0 80 80 gives 0), values past the last code
    // point (F4 90 80 80 gives 0x110000) and surrogates. On each refusal at still stands at the
    // start of the sequence.
    if ((length == 3 && cp < 0x800) || (length == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
        (cp >= 0xD800 && cp <= 0xDFFF))
        return std::nullopt;
    at += length;
    return cp;
}

// What clean() made of one field. When readable is false, text is empty and the counts are 0; a
// blank field has the same values but stays readable, so the two cases can be told apart.
struct Cleaned {
    bool readable = true;
    std::string text;
    size_t characters = 0;
    size_t lines = 0;
};

// Line ends to \n (or to a space for one line), tabs to spaces, other controls dropped, trimmed.
Cleaned clean(std::string_view raw, bool oneLine) {
    Cleaned out;
    std::string text;
    for (size_t at = 0; at < raw.size();) {
        const size_t start = at;
        const auto cp = nextCodePoint(raw, at);
        if (!cp) {
            out.readable = false;
            return out;
        }
        if (*cp == '\r' || *cp == '\n') {
            // CR LF is one line end. Without this skip each break sent that way would become two,
            // adding a blank line and using up the line limit twice as fast.
            if (*cp == '\r' && at < raw.size() && raw[at] == '\n') ++at;
            text += oneLine ? ' ' : '\n';
        } else if (*cp == '\t') {
            text += ' ';
        } else if (*cp < 0x20 || (*cp >= 0x7F && *cp <= 0x9F)) {
            // Nothing is appended, and the loop still moves on because nextCodePoint() has already
            // advanced at.
            continue;
        } else {
            // Copies the original bytes of the accepted code point, so text stays well-formed
            // UTF-8.
            text.append(raw.substr(start, at - start));
        }
    }
    // Trimming comes after the conversion, so tabs and carriage returns at the ends go too. A
    // field of nothing else returns here with empty text and zero counts.
    const size_t first = text.find_first_not_of(" \n");
    if (first == std::string::npos) return out;
    out.text = text.substr(first, text.find_last_not_of(" \n") - first + 1);
    // Counts code points, not bytes. The result can be ignored: text holds only sequences accepted
    // above, so each call advances at and the loop ends.
    for (size_t at = 0; at < out.text.size();) {
        (void)nextCodePoint(out.text, at);
        ++out.characters;
    }
    // One more than the number of line ends: a, an empty line and b make three lines.
    out.lines = 1;
    for (const char c : out.text) out.lines += c == '\n';
    return out;
}

// The card itself; with no message yet it shows what the player will write.
std::string cardHtml(std::string_view from, std::string_view message) {
    std::string html =
        "<section class=\"card\" aria-label=\"Greeting card\">\n"
        "<img class=\"logo\" src=\"/pictures/logo.png\" alt=\"Marshfire\" width=\"640\" height=\"110\">\n"
        "<div class=\"words\">\n";
    if (message.empty())
        html += "<p class=\"message placeholder\">Your message goes here.</p>\n";
    else
        html += "<p class=\"message\">" + htmlEscape(message) + "</p>\n";
    if (!from.empty()) html += "<p class=\"from\">from " + htmlEscape(from) + "</p>\n";
    html += "</div>\n"
            "<img class=\"flyer\" src=\"/pictures/flyer.png\" alt=\"\" width=\"124\" height=\"120\">\n"
            "<img class=\"moth\" src=\"/pictures/moth.png\" alt=\"\" width=\"124\" height=\"120\">\n"
            "<img class=\"lantern\" src=\"/pictures/lantern.png\" alt=\"\" width=\"24\" height=\"30\">\n"
            "</section>\n";
    return html;
}

// The address a card is shared by: on the host the player reached, when that is a plain host name
// or address with a port, else just the path (the browser shows the rest).
std::string shareLink(const httplib::Request& request, std::string_view id) {
    const std::string path = "/card/" + std::string(id);
    const std::string host = request.get_header_value("Host");
    if (host.empty() || host.size() > 255) return path;
    // The Host header is whatever the client sent. A slash, an @ or a space in it gives the bare
    // path, so it cannot bend the link to another form; a host name with a port or a bracketed
    // IPv6 address passes.
    for (const char c : host)
        if (!std::isalnum(static_cast<unsigned char>(c)) &&
            std::string_view(".-:[]").find(c) == std::string_view::npos)
            return path;
    return "http://" + host + path;
}

} // namespace

CardCheck checkCard(std::string_view from, std::string_view message) {
    CardCheck check;
    const Cleaned sender = clean(from, true);
    const Cleaned words = clean(message, false);
    // Tested first, because unreadable text comes back empty and would otherwise be reported as a
    // message that was not written. Only the first problem found is told.
    if (!sender.readable || !words.readable) {
        check.problem = "The card could not read what was sent: write it again as plain text.";
    } else if (words.text.empty()) {
        check.problem = "Write a message for the card.";
    } else if (words.characters > CardMessageLimit) {
        check.problem = "The message has " + std::to_string(words.characters) + " characters; a card holds " +
                        std::to_string(CardMessageLimit) + ".";
    } else if (words.lines > CardLineLimit) {
        check.problem = "The message has " + std::to_string(words.lines) + " lines; a card holds " +
                        std::to_string(CardLineLimit) + ".";
    } else if (sender.characters > CardFromLimit) {
        check.problem = "The name has " + std::to_string(sender.characters) + " characters; a card takes " +
                        std::to_string(CardFromLimit) + ".";
    }
    // Filled in even when there is a problem, so the form can show the player's text again. A
    // field that was not UTF-8 comes back empty.
    check.from = sender.text;
    check.message = words.text;
    return check;
}

std::string cardFormPage(std::string_view from, std::string_view message, std::string_view problem) {
    std::string body = "<h1>Send a greeting card</h1>\n";
    if (!problem.empty())
        body += "<div class=\"panel problem\" role=\"alert\"><p>" + htmlEscape(problem) + "</p></div>\n";
    // Without a problem the preview gets no message, so cardHtml() shows its placeholder; after a
    // refusal it shows what was sent.
    body += cardHtml(from, problem.empty() ? std::string_view() : message);
    body +=
        "<form class=\"panel\" method=\"post\" action=\"/flash_postcard\">\n"
        "<label for=\"message\">Your message (up to " +
        std::to_string(CardMessageLimit) +
        " characters)</label>\n"
        "<textarea id=\"message\" name=\"message\" maxlength=\"" +
        std::to_string(CardMessageLimit) + "\" rows=\"5\" required>" + htmlEscape(message) +
        "</textarea>\n"
        "<label for=\"from\">From (your name, if you like)</label>\n"
        "<input type=\"text\" id=\"from\" name=\"from\" maxlength=\"" +
        std::to_string(CardFromLimit) + "\" value=\"" + htmlEscape(from) +
        "\">\n"
        "<button type=\"submit\">Make the card</button>\n"
        "<p class=\"muted\">You get a link to your card to send to whoever you like. Anyone with the link "
        "can see it.</p>\n"
        "</form>\n";
    return htmlPage("Greeting card", body, CardStyle);
}

std::string cardPage(const Card& card, std::string_view link) {
    std::string body = "<h1>A greeting card from the marsh</h1>\n";
    body += cardHtml(card.source, card.message);
    body += "<div class=\"panel\"><p class=\"share\">The card's link: <a href=\"" + htmlEscape(link) + "\">" +
            htmlEscape(link) + "</a></p><p class=\"muted\">Written " + utcTime(card.createdAt) +
            " UTC. <a href=\"/flash_postcard?r=kvtMFIR\">Write a card of your own</a>.</p></div>\n";
    return htmlPage("Greeting card", body, CardStyle);
}

// The handlers keep a reference to context, so context must live as long as the router can call
// them.
void addPostcardRoutes(Router& router, BoardContext& context) {
    // The game's button opens this with ?r=kvtMFIR; the page is the same whatever r says.
    router.get("/flash_postcard", "card-form", [](const httplib::Request&, httplib::Response& response) {
        sendHtml(response, 200, cardFormPage({}, {}, {}));
    });

    router.post(
        "/flash_postcard", "card-write",
        [&context](const httplib::Request& request, httplib::Response& response) {
            // Set before the first return, so refusals, error pages and the redirect carry it too.
            response.set_header("Cache-Control", "no-store");
            // Comes before the check and the storage, so a request refused here costs no database
            // write.
            if (refuseWhenTooFrequent(request, response, context)) return;
            const CardCheck check =
                checkCard(request.get_param_value("from"), request.get_param_value("message"));
            if (!check.accepted()) {
                return sendHtml(response, 400, cardFormPage(check.from, check.message, check.problem));
            }
            const auto card = context.storage.addCard(check.from, check.message, int64_t(std::time(nullptr)));
            if (!card) {
                return sendHtml(
                    response, 503,
                    errorPage(503, "The board cannot keep the card just now. Try again in a moment."));
            }
            // Seen again, and shared, as a page of its own; a reload does not write a second card.
            response.set_redirect("/card/" + card->id, 303);
        });

    router.get(
        "/card/([0-9a-f]{32})", "card",
        [&context](const httplib::Request& request, httplib::Response& response) {
            // The route pattern lets through only 32 lower-case hex digits, so other ids do not
            // get as far as the storage.
            const std::string id = request.matches[1];
            const CardLookup lookup = context.storage.card(id);
            // Tested before the card itself: a failed lookup has no card either, and an outage
            // must not tell the reader that the card does not exist.
            if (lookup.failed)
                return sendHtml(
                    response, 503,
                    errorPage(503, "The board cannot reach its cards just now. Try again in a moment."));
            if (!lookup.card)
                return sendHtml(response, 404, errorPage(404, "There is no card at this address."));
            sendHtml(response, 200, cardPage(*lookup.card, shareLink(request, id)));
        });
}
