#pragma once

#include <string>
#include <string_view>

// Text made safe for HTML, in element content and in quoted attribute values alike: & < > " '
// become character references. Every text a client gave (names, messages, codes) passes here
// before it is written into a page.
[[nodiscard]] std::string htmlEscape(std::string_view text);

// A whole page in the game's dusk look around body (HTML already escaped): the header with the
// way back to the boards and to the code form, and the footer. Readable on a phone; no script.
// style is added to the page's own (pages with parts of their own, such as the greeting card).
[[nodiscard]] std::string htmlPage(std::string_view title, std::string_view body,
                                   std::string_view style = {});
