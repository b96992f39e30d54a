/*
 * Builds whole HTML pages as strings: a fixed frame with the style sheet inline, around a body
 * that the caller has already put together. Callers pass client text through htmlEscape while they
 * build the body, and htmlPage then joins the parts in order. Nothing is shared between calls but
 * the constant style sheet.
 */
#include "server/Html.h"

namespace {

// Dusk over the marsh: a violet sky going down to the orange of the horizon, the panels dark like
// the reeds, the lanterns' gold for links and headings.
constexpr std::string_view Style = R"css(
:root{color-scheme:dark}
*{box-sizing:border-box}
body{margin:0;min-height:100vh;font:16px/1.45 "DejaVu Sans",Verdana,system-ui,sans-serif;color:#f4e9ff;
background:#1c1433 linear-gradient(180deg,#231943 0%,#46295f 38%,#874766 72%,#d27c57 100%) fixed}
header{display:flex;flex-wrap:wrap;justify-content:space-between;align-items:baseline;gap:.4rem 1rem;
padding:.8rem 1rem;background:rgba(14,9,28,.7);border-bottom:1px solid rgba(255,196,90,.35)}
a{color:#ffc45a}a:hover,a:focus{color:#ffe3a8}
.home{font-weight:bold;font-size:1.15rem;text-decoration:none;letter-spacing:.02em}
main{max-width:64rem;margin:0 auto;padding:1rem}
h1{font-size:1.45rem;margin:.5rem 0 1rem;color:#ffd98a;text-shadow:0 0 14px rgba(255,170,70,.5)}
h2{font-size:1.05rem;margin:0 0 .4rem;color:#ffd98a}
h2 a{text-decoration:none}
.boards{display:grid;grid-template-columns:repeat(auto-fill,minmax(14.5rem,1fr));gap:.8rem}
.panel{background:rgba(16,10,32,.74);border:1px solid rgba(255,196,90,.25);border-radius:.6rem;
padding:.8rem 1rem;margin:0 0 1rem}
.boards .panel{margin:0}
.panel>:first-child{margin-top:0}.panel>:last-child{margin-bottom:0}
.problem{border-color:#ff8f6b;background:rgba(60,14,20,.78)}
table{width:100%;border-collapse:collapse}
th,td{padding:.3rem .35rem;text-align:left;border-bottom:1px solid rgba(244,233,255,.12);vertical-align:top}
th{font-weight:normal;color:#cdb8e8;font-size:.85rem}
.place{width:2.6rem;color:#cdb8e8}
.score{text-align:right;font-variant-numeric:tabular-nums;white-space:nowrap}
.name{overflow-wrap:anywhere;white-space:pre-wrap}
.when{color:#cdb8e8;font-size:.85rem;white-space:nowrap}
tr.you td{background:rgba(255,196,90,.2);color:#fff}
.lead{font-size:1.15rem}
.muted{color:#cdb8e8}
.pager{display:flex;justify-content:space-between;gap:1rem;margin-top:.6rem}
label{display:block;margin-bottom:.4rem}
textarea{display:block;width:100%;min-height:6rem;font:1rem/1.4 "DejaVu Sans Mono",monospace;color:#f4e9ff;
background:#120c24;border:1px solid #8e6ab8;border-radius:.4rem;padding:.5rem;overflow-wrap:anywhere}
button{margin-top:.7rem;font:inherit;font-weight:bold;padding:.5rem 1.3rem;border:0;border-radius:.4rem;
background:#ffc45a;color:#2a1838;cursor:pointer}
footer{max-width:64rem;margin:0 auto;padding:0 1rem 1.5rem;font-size:.85rem;color:#eddcf2}
@media (max-width:30rem){body{font-size:15px}main{padding:.6rem}.when{display:none}}
)css";

} // namespace

std::string htmlEscape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // Each input character is looked at once, so the & of an added reference is not escaped
        // again: "<" becomes "&lt;". Text that was escaped before would be escaped a second time,
        // so this belongs at one place on the way to the page.
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        // The bytes of a multi-byte UTF-8 character are all 0x80 or higher, so they match no case
        // and pass through unchanged.
        default: out += c;
        }
    }
    return out;
}

// The title is plain text and is escaped here; body and style go in exactly as given, so a title
// must not be escaped by the caller, while the body must be.
std::string htmlPage(std::string_view title, std::string_view body, std::string_view style) {
    std::string page;
    // This only saves reallocations; a longer page still grows the string.
    page.reserve(Style.size() + style.size() + body.size() + 600);
    page += "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
            "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>";
    page += htmlEscape(title);
    // The two bytes are the middle dot in UTF-8, matching the charset declared above. The space
    // after them also ends the escape, which would take in a following hex digit.
    page += " \xC2\xB7 Marshfire contest</title>\n<style>";
    page += Style;
    // Placed after the common style, so that a page's own rule wins over one of equal weight.
    page += style;
    page += "</style>\n</head>\n<body>\n<header><a class=\"home\" href=\"/\">Marshfire contest board</a>"
            "<nav><a href=\"/res.html\">Enter a result code</a></nav></header>\n<main>\n";
    page += body;
    // Closes the main element opened before the body, so the body must close every element it
    // opens itself.
    page += "</main>\n<footer>Results come from the game's Publish button in the Top 10, or from a code "
            "entered by hand. Every type and level has its own board.</footer>\n</body>\n</html>\n";
    return page;
}
