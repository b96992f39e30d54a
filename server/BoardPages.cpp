/*
 * Renders the board's pages as strings from data the caller has already read; nothing here touches
 * the storage or the response. The public page functions put together a body from shared pieces
 * (entryTable, boardLink, codeForm) and hand it to htmlPage. Names, messages and codes pass
 * through htmlEscape once on the way into the markup, so a helper that returns plain text, such as
 * placeSentence, leaves that to its caller.
 */
#include "server/BoardPages.h"

#include "server/GameModes.h"
#include "server/Html.h"

#include <ctime>

namespace {

// The overview's small tables leave out when each result came.
enum class Columns { Full, Compact };

// Marks the row whose id equals highlightId; callers with no row to mark pass 0.
std::string entryRows(const BoardPage& page, int64_t highlightId, Columns columns) {
    std::string rows;
    for (const BoardEntry& e : page.entries) {
        rows += e.id == highlightId ? "<tr class=\"you\">" : "<tr>";
        rows += "<td class=\"place\">" + std::to_string(e.place) + "</td><td class=\"name\">" +
                htmlEscape(e.name) + "</td><td class=\"score\">" + std::to_string(e.score) + "</td>";
        // entryTable adds the heading for this cell under the same condition; changing one alone
        // shifts the columns.
        if (columns == Columns::Full) rows += "<td class=\"when\">" + utcTime(e.receivedAt) + "</td>";
        rows += "</tr>\n";
    }
    return rows;
}

std::string entryTable(const BoardPage& page, int64_t highlightId = 0, Columns columns = Columns::Full) {
    if (page.entries.empty()) return "<p class=\"muted\">No results yet.</p>\n";
    std::string table =
        "<table>\n<thead><tr><th class=\"place\">Place</th><th>Name</th><th class=\"score\">Score</th>";
    if (columns == Columns::Full) table += "<th class=\"when\">Received (UTC)</th>";
    return table + "</tr></thead>\n<tbody>\n" + entryRows(page, highlightId, columns) +
           "</tbody>\n</table>\n";
}

std::string boardLink(int mode) {
    return "<a href=\"/board/" + std::to_string(mode) + "\">" + htmlEscape(modeName(mode)) + "</a>";
}

// The code goes back into the text area, so a player can correct it; the form sends it as e to
// /res.html, where line breaks and spaces are taken out.
std::string codeForm(std::string_view code) {
    return "<form action=\"/res.html\" method=\"get\">\n<label for=\"e\">Result code</label>\n"
           "<textarea id=\"e\" name=\"e\" rows=\"4\" required spellcheck=\"false\" autocomplete=\"off\">" +
           htmlEscape(code) + "</textarea>\n<button type=\"submit\">Send the result</button>\n</form>\n";
}

} // namespace

std::string ordinal(int64_t place) {
    // The last two digits are looked at first, since 11 to 13 break the rule of the last digit:
    // 111 has 11 and gives 111th, while 121 has 21 and gives 121st.
    const int64_t lastTwo = place % 100;
    const int64_t last = place % 10;
    const char* suffix = (lastTwo >= 11 && lastTwo <= 13) ? "th"
                         : last == 1                      ? "st"
                         : last == 2                      ? "nd"
                         : last == 3                      ? "rd"
                                                          : "th";
    return std::to_string(place) + suffix;
}

std::string placeSentence(const Submission& s) {
    const BoardEntry& e = s.entry;
    // Both 1 and -1 take the singular.
    const bool one = e.score == 1 || e.score == -1;
    // Plain text with the name as stored; whoever puts it into a page must escape it, as
    // resultPage does.
    return e.name + "'s " + std::to_string(e.score) + (one ? " point is " : " points are ") +
           (s.inserted ? "" : "already ") + ordinal(e.place) + " of " + std::to_string(s.total) + " on " +
           modeName(e.mode);
}

std::string utcTime(int64_t secondsSinceEpoch) {
    const std::time_t t = std::time_t(secondsSinceEpoch);
    std::tm parts{};
    // A time gmtime_r cannot represent gives an empty cell.
    if (!gmtime_r(&t, &parts)) return {};
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &parts);
    return text;
}

std::string overviewPage(std::span<const BoardPage> tops) {
    std::string body = "<h1>The boards</h1>\n<div class=\"boards\">\n";
    for (size_t i = 0; i < tops.size(); ++i) {
        // tops is in mode order with no gaps: index 0 is FirstMode, and the link and the table of
        // a panel agree only because of that.
        const int mode = int(i) + FirstMode;
        body += "<section class=\"panel\">\n<h2>" + boardLink(mode) + "</h2>\n" +
                entryTable(tops[i], 0, Columns::Compact);
        // The link appears only when the panel leaves results out: 41 results with 5 shown get it,
        // 5 with 5 do not.
        if (tops[i].total > int64_t(tops[i].entries.size()))
            body += "<p class=\"muted\"><a href=\"/board/" + std::to_string(mode) + "\">All " +
                    std::to_string(tops[i].total) + " results</a></p>\n";
        body += "</section>\n";
    }
    body += "</div>\n";
    return htmlPage("The boards", body);
}

std::string boardPage(int mode, const BoardPage& page, int64_t pageNumber, int64_t pages) {
    const std::string name = modeName(mode);
    std::string body = "<h1>" + htmlEscape(name) + "</h1>\n<section class=\"panel\">\n";
    body += "<p class=\"muted\">" + std::to_string(page.total) + (page.total == 1 ? " result" : " results");
    if (pages > 1) body += ", page " + std::to_string(pageNumber) + " of " + std::to_string(pages);
    body += "</p>\n" + entryTable(page);
    if (pages > 1) {
        const std::string base = "/board/" + std::to_string(mode) + "?page=";
        body += "<nav class=\"pager\"><span>";
        // Pages count from the best result, so the lower number leads to better ones; the first
        // page and the last each lack one link.
        if (pageNumber > 1)
            body += "<a href=\"" + base + std::to_string(pageNumber - 1) + "\">Better results</a>";
        body += "</span><span>";
        if (pageNumber < pages)
            body += "<a href=\"" + base + std::to_string(pageNumber + 1) + "\">Next results</a>";
        body += "</span></nav>\n";
    }
    body += "</section>\n";
    return htmlPage(name, body);
}

// around is expected to hold the submitted entry, whose row is then marked by its id; without it
// the sentence on top still tells the place.
std::string resultPage(const Submission& submission, const BoardPage& around) {
    const int mode = submission.entry.mode;
    std::string body =
        "<h1>" + std::string(submission.inserted ? "Result received" : "Result already on the board") +
        "</h1>\n<section class=\"panel\">\n<p class=\"lead\">" + htmlEscape(placeSentence(submission)) +
        ".</p>\n</section>\n<section class=\"panel\">\n<h2>" + boardLink(mode) + "</h2>\n" +
        entryTable(around, submission.entry.id) + "</section>\n";
    return htmlPage("Result received", body);
}

std::string refusalPage(std::string_view problem, std::string_view code) {
    std::string body =
        "<h1>This result was not accepted</h1>\n<section class=\"panel problem\">\n<p class=\"lead\">" +
        htmlEscape(problem) +
        "</p>\n<p>Nothing was stored. Check the code against the one the game "
        "showed and send it again.</p>\n</section>\n"
        "<section class=\"panel\">\n" +
        codeForm(code) + "</section>\n";
    return htmlPage("Result not accepted", body);
}

std::string pasteFormPage() {
    std::string body =
        "<h1>Enter a result code</h1>\n<section class=\"panel\">\n<p>A game that could not reach the board "
        "gives its "
        "best result as a code of digits. Type or paste the code here; spaces and line breaks in it do not "
        "matter.</p>\n" +
        codeForm({}) + "</section>\n";
    return htmlPage("Enter a result code", body);
}

std::string errorPage(int status, std::string_view message) {
    std::string body = "<h1>" + std::to_string(status) +
                       "</h1>\n<section class=\"panel problem\">\n<p class=\"lead\">" + htmlEscape(message) +
                       "</p>\n<p><a href=\"/\">Back to the boards</a></p>\n</section>\n";
    return htmlPage("Error " + std::to_string(status), body);
}
