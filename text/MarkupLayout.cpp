/*
 * Breaks a page of tagged text into lines and draws them by reading the same text again. layout()
 * takes tokens from nextToken() and records lines, links and floating pictures. drawFrom()
 * restores the state kept in each line record and sends that line's tokens through the same word
 * and tag handlers, which tell the two uses apart by m_pass. The records hold offsets into m_text,
 * so new text clears them, and drawing lays the page out first when there are no lines. linkAt()
 * and linkPoint() work from the position and clip area that the last drawing left behind.
 */
#include "text/MarkupLayout.h"

#include "text/CharUtils.h"
#include "text/Painter.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

struct TagName {
    std::string_view name;
    uint8_t code;
};

// A name has to match as a whole, in either case, so the order of the entries does not matter and
// "BOLD" is not "B".
constexpr std::array<TagName, 11> TagNames = {{
    {"BODY", MarkupLayout::Body},
    {"A", MarkupLayout::Anchor},
    {"BR", MarkupLayout::Break},
    {"P", MarkupLayout::Paragraph},
    {"HR", MarkupLayout::Rule},
    {"F", MarkupLayout::FontTag},
    {"B", MarkupLayout::BoldTag},
    {"I", MarkupLayout::ItalicTag},
    {"UL", MarkupLayout::List},
    {"LI", MarkupLayout::ListItem},
    {"IMG", MarkupLayout::Image},
}};

constexpr uint32_t White = 0xFFFFFF;
constexpr uint32_t Black = 0x000000;
// A first reservation and not a limit; the vectors grow past it.
constexpr size_t RecordRoom = 16;

// Only the letters a to z are folded; any other byte has to be equal.
bool sameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (toUpper(a[i]) != toUpper(b[i])) return false;
    return true;
}

// 'L', 'C', 'R' or 'A' (either case) as an alignment; -1 for any other letter.
int alignOf(std::string_view value) {
    if (value.empty()) return -1;
    // Only the first letter counts: "c", "Centre" and "center" give the same result.
    switch (toUpper(value[0])) {
    case 'L': return MarkupLayout::AlignLeft;
    case 'C': return MarkupLayout::AlignCentre;
    case 'R': return MarkupLayout::AlignRight;
    case 'A': return MarkupLayout::AlignJustify;
    default: return -1;
    }
}

// Attribute numbers are flags, sizes, borders and picture numbers: small. Anything beyond this
// reads as its end, so that a page cannot push the sums made from them past an int.
int decimalOf(std::string_view value) {
    constexpr int Widest = 1 << 20;
    return parseDecimalIn(value, -Widest, Widest);
}

uint32_t colourOf(std::string_view value) {
    if (!value.empty() && value[0] == '#') value.remove_prefix(1);
    // The mask keeps the low 24 bits, so "#12345678" gives 0x345678. A value without hexadecimal
    // digits is black.
    return uint32_t(parseHex(value)) & 0xFFFFFF;
}

} // namespace

MarkupLayout::MarkupLayout(Painter* painter) : m_painter(painter) {
    m_lines.reserve(RecordRoom);
    m_links.reserve(RecordRoom);
    m_floats.reserve(RecordRoom);
}

// Makes room for a text of up to capacity characters and forgets the records of the old one, whose
// offsets would point into a buffer that no longer exists.
void MarkupLayout::setText(size_t capacity) {
    // make_unique fills the array with zeros, so the text reads as empty until something is
    // written, and there is one place more for a terminator.
    m_text = std::make_unique<char[]>(capacity + 1);
    m_capacity = capacity;
    m_length = 0;
    m_lines.clear();
    m_links.clear();
    m_floats.clear();
    m_totalHeight = 0;
}

// The page must not be a view of this object's own text, because setText() releases the old buffer
// before the copy is made. A 0 byte inside the page ends the text there.
void MarkupLayout::setPage(std::string_view page) {
    setText(page.size() + 1);
    std::memcpy(m_text.get(), page.data(), page.size());
    m_text[page.size()] = 0;
}

std::string_view MarkupLayout::text() const {
    return m_text
               ? std::string_view(m_text.get(), textLength(std::span<const char>(m_text.get(), m_capacity)))
               : std::string_view{};
}

// Finds a point that linkAt() answers with this link: the middle of a link on one line, or the
// start of one that runs over several. Line tops are summed from the first line drawn, so the
// answer holds for the last drawing only. With a line top of 40 and a height of 12, y is 46.
std::optional<std::pair<int, int>> MarkupLayout::linkPoint(int link) const {
    if (link < 0 || size_t(link) >= m_links.size() || m_lines.empty()) return std::nullopt;
    const LinkRecord& l = m_links[size_t(link)];
    if (l.firstLine < m_firstDrawn || size_t(l.firstLine) >= m_lines.size()) return std::nullopt;
    int top = m_drawnTop;
    for (int line = m_firstDrawn; line < l.firstLine; ++line) top += m_lines[size_t(line)].height;
    const int y = top + m_lines[size_t(l.firstLine)].height / 2;
    const int x = l.firstLine == l.lastLine ? (l.x1 + l.x2) / 2 : l.x1;
    // Rejects a point that is clipped away or that belongs to another link.
    if (linkAt(x, y) != link) return std::nullopt;
    return std::pair{x, y};
}

// The result is a view into m_text and lasts until the text is replaced. A number outside the list
// gives an empty view.
std::string_view MarkupLayout::linkTarget(int link) const {
    if (link < 0 || size_t(link) >= m_links.size()) return {};
    const LinkRecord& l = m_links[size_t(link)];
    return std::string_view(m_text.get() + l.hrefStart, l.hrefEnd - l.hrefStart);
}

// ---- Tokens -------------------------------------------------------------------------------------

bool MarkupLayout::startsTag(size_t pos) const {
    // Several '<' in a row count as one, so "<<B>" starts a tag. A letter or '/' has to follow
    // them, so "<3" does not.
    const char* t = m_text.get();
    if (pos >= m_length || t[pos] != '<') return false;
    while (pos < m_length && t[pos] == '<') ++pos;
    return pos < m_length && (isLetter(t[pos]) || t[pos] == '/');
}

// Skips spaces from pos and describes the token found in m_tag, m_tokStart and m_tokEnd; false
// means that only spaces were left. A token takes at least one character, so a loop that goes on
// from m_tokEnd moves forward.
bool MarkupLayout::nextToken(size_t pos) {
    const char* t = m_text.get();
    while (pos < m_length && isSpace(t[pos])) ++pos;
    if (pos >= m_length) return false;
    m_tokStart = pos;
    m_closing = false;
    if (startsTag(pos)) {
        readTag(pos);
        return true;
    }
    // A word; a '<' that starts no tag is part of it, and a '^' takes the three characters after it.
    m_tag = Word;
    size_t end = pos;
    while (end < m_length && !isSpace(t[end])) {
        // A tag needs no space before it: "end<B>" is the word "end" and then a tag, while "a<3"
        // stays one word.
        if (t[end] == '<' && end > pos && startsTag(end)) break;
        // Spaces and '<' among the three characters do not end the word. The minimum keeps a '^'
        // near the end of the text from carrying end past m_length.
        end += t[end] == '^' ? std::min<size_t>(4, m_length - end) : 1;
    }
    m_tokEnd = end;
    return true;
}

void MarkupLayout::readTag(size_t pos) {
    const char* t = m_text.get();
    const char* close = static_cast<const char*>(std::memchr(t + pos, '>', m_length - pos));
    // The first '>' ends the tag, even one inside quotes. Without any, the rest of the page
    // becomes one token that nothing handles.
    if (!close) {
        m_tag = Ignored;
        m_tokEnd = m_length;
        return;
    }
    const size_t end = size_t(close - t); // the '>'
    m_tokEnd = end + 1;
    while (t[pos] == '<') ++pos;
    if (t[pos] == '/') {
        m_closing = true;
        ++pos;
    }
    // The name runs up to a space or the '>', so "BR/" matches no entry and the tag is Unknown.
    size_t nameEnd = pos;
    while (nameEnd < end && !isSpace(t[nameEnd])) ++nameEnd;
    const std::string_view name(t + pos, nameEnd - pos);
    m_tag = Unknown;
    for (const TagName& n : TagNames)
        if (sameLetters(name, n.name)) m_tag = n.code;
    // Cleared for each tag, so that no attribute of the one before shows through.
    m_attr = Attributes{};
    if (m_tag != Unknown) readAttributes(nameEnd, end);
}

// Reads name = value pairs up to end, the place of the '>'. Spaces round the '=' are allowed, and
// a value stands in either kind of quotes or runs to the next space. In H = "a b" C=1 the values
// are a b and 1.
void MarkupLayout::readAttributes(size_t pos, size_t end) {
    const char* t = m_text.get();
    while (true) {
        while (pos < end && isSpace(t[pos])) ++pos;
        if (pos >= end) return;
        const size_t nameStart = pos;
        while (pos < end && !isSpace(t[pos]) && t[pos] != '=') ++pos;
        const std::string_view name(t + nameStart, pos - nameStart);
        while (pos < end && isSpace(t[pos])) ++pos;
        // Goes on with the character after the name, so in "X H=a" the X is passed over and H is
        // still read.
        if (pos >= end || t[pos] != '=') continue; // a name without a value
        ++pos;
        while (pos < end && isSpace(t[pos])) ++pos;
        size_t valueStart = pos, valueEnd;
        if (pos < end && (t[pos] == '"' || t[pos] == '\'')) {
            const char quote = t[pos];
            valueStart = ++pos;
            while (pos < end && t[pos] != quote) ++pos;
            if (pos >= end) return; // an unmatched quote ends the list
            // The value stops before the closing quote, and reading goes on after it.
            valueEnd = pos++;
        } else {
            while (pos < end && !isSpace(t[pos])) ++pos;
            valueEnd = pos;
        }
        setAttribute(name, std::string_view(t + valueStart, valueEnd - valueStart), valueStart);
    }
}

// Only names of one letter count, and their meaning depends on the tag: N is a picture for Image
// and picks the bullet for ListItem. The target of an anchor is kept as offsets into m_text, which
// is why valueStart is passed along with the value.
void MarkupLayout::setAttribute(std::string_view name, std::string_view value, size_t valueStart) {
    if (name.size() != 1) return;
    Attributes& a = m_attr;
    const char n = toUpper(name[0]);
    switch (m_tag) {
    case Anchor:
        if (n == 'H') {
            a.hasHref = true;
            a.hrefStart = uint32_t(valueStart);
            a.hrefEnd = uint32_t(valueStart + value.size());
        }
        break;
    case Paragraph:
    case Rule:
    case FontTag:
        if (n == 'C') {
            a.hasColour = true;
            a.colour = colourOf(value);
        } else if (n == 'S') {
            a.hasSize = true;
            a.size = decimalOf(value);
        } else if (n == 'A' && m_tag == Paragraph) {
            // An unknown letter leaves hasAlign false, so the alignment in force stays; the 0
            // stored then is not used.
            const int al = alignOf(value);
            a.hasAlign = al >= 0;
            a.align = uint8_t(std::max(al, 0));
        } else if (n == 'B' && m_tag == FontTag) {
            a.hasBold = true;
            a.bold = decimalOf(value);
        } else if (n == 'I' && m_tag == FontTag) {
            a.hasItalic = true;
            a.italic = decimalOf(value);
        }
        break;
    case ListItem:
        if (n == 'M') {
            a.hasBullet = true;
            a.bullet = decimalOf(value);
        } else if (n == 'N') {
            a.hasNumber = true;
            a.number = decimalOf(value);
        } else if (n == 'A') {
            const int al = alignOf(value);
            a.hasAlign = al >= 0;
            a.align = uint8_t(std::max(al, 0));
        }
        break;
    case Image:
        if (n == 'N') {
            a.hasNumber = true;
            a.number = decimalOf(value);
        } else if (n == 'F') {
            a.hasFloat = true;
            a.floating = decimalOf(value);
        } else if (n == 'B') {
            a.hasBorder = true;
            a.border = decimalOf(value);
        }
        break;
    default: break;
    }
}

// ---- Lines ------------------------------------------------------------------------------------

void MarkupLayout::applyFont() {
    // Words are measured and drawn with the painter's own font, so it has to be brought up to date
    // after each change of these fields.
    HelpFont& f = m_painter->font();
    f.setColour(m_colour);
    f.setSize(m_size);
    f.setBold(m_bold);
    f.setItalic(m_italic);
}

// Opens a line record at the current token. The height so far moves to m_rememberedHeight before
// it is cleared, which lets a line without words, made by a Break or a Rule, take over the height
// of the line before.
void MarkupLayout::beginLine() {
    m_rememberedHeight = m_lineHeight;
    m_lineHeight = 0;
    m_wordCount = 0;
    m_line = LineRecord{};
    // Drawing starts reading at this offset with the colour, size and flags stored below, so they
    // must be those in force at this token.
    m_line.text = uint32_t(m_tokStart);
    m_line.fontFlags = m_fontFlags;
    m_line.colour = m_colour;
    m_line.size = uint8_t(m_size);
    m_line.x = int16_t(m_left);
    m_line.left = int16_t(m_left);
    m_line.body = m_inBody;
    m_lineOpen = true;
}

// Fixes the open line's place, height and word count and adds it to m_lines. closing is true where
// the text ends by itself, as at a break or a paragraph's end; such a line is not stretched. While
// drawing, the lines are already settled and the call does nothing.
void MarkupLayout::endLine(bool closing) {
    if (m_pass != Pass::Layout) return;
    if (!m_lineOpen) {
        // A line ended that nothing began (a stray closing tag): it begins here, so the lines'
        // texts stay in page order.
        const int height = m_lineHeight;
        beginLine();
        m_lineHeight = height;
    }
    // Each word leaves the pen one space past its end; without this step that space would count as
    // part of the text.
    m_penX -= m_spaceWidth;
    // The line is placed against the edges its words were laid out between, before a float that
    // ends with it gives the next line its room back.
    switch (m_align) {
    // With edges 10 and 110 and the text ending at 70, a centred line starts at 10 + 40 / 2 = 30.
    // Aligned right it starts at 110 + 10 - 70 + 1 = 51, so that its 60 pixels end on 110.
    case AlignCentre: m_line.x = int16_t(m_left + (m_right - m_penX) / 2); break;
    case AlignRight: m_line.x = int16_t(m_right + m_left - m_penX + 1); break;
    default: m_line.x = int16_t(m_left); break;
    }
    m_line.slack = int16_t(m_align == AlignJustify && !closing ? m_right - m_penX : 0);
    if (m_floatWidth != 0) {
        // A float 50 high beside lines of 20 leaves 30, 10 and -10: three lines are narrowed and
        // the fourth has the full width again.
        m_floatRemaining -= m_lineHeight;
        if (m_floatRemaining <= 0) {
            m_left -= m_floatWidth;
            if (m_floatIndex >= 0 && size_t(m_floatIndex) + 1 < m_floats.size()) {
                // A float that was waiting takes over at once, directly below the one used up.
                const FloatImageRecord& next = m_floats[size_t(++m_floatIndex)];
                m_floatRemaining = next.height;
                m_floatWidth = next.width;
                m_left += m_floatWidth;
            } else {
                m_floatWidth = 0;
                m_floatRemaining = 0;
                m_floatIndex = -1;
            }
        }
    }
    // The record keeps the height in one byte. The pen and the total use the limited value too, as
    // drawing adds up the recorded heights and would otherwise drift from the layout.
    const int height = std::clamp(m_lineHeight, 0, 255);
    m_penY += height;
    m_penX = m_left;
    m_totalHeight += height;
    m_line.height = uint8_t(height);
    m_line.align = m_align;
    m_line.words = int16_t(std::min(m_wordCount, 0x7FFF));
    m_lines.push_back(m_line);
    m_lineOpen = false;
}

// ---- Passes -------------------------------------------------------------------------------------

void MarkupLayout::resetState() {
    // Both passes start from this state. Drawing then replaces part of it line by line from the
    // records.
    m_colour = defaultColour;
    m_size = defaultSize;
    m_bold = m_italic = false;
    m_fontFlags = 0;
    m_hrColour = 0;
    m_hrSize = 1;
    m_align = AlignLeft;
    m_floatWidth = m_floatRemaining = 0;
    m_floatIndex = -1;
    m_bulletOn = true;
    m_bulletPicture = PictureBase;
    m_left = leftMargin;
    m_top = topMargin;
    // The edges are the last usable pixels: a painter 640 wide with a right margin of 10 gives
    // 629.
    m_right = m_painter->width() - rightMargin - 1;
    m_bottom = m_painter->height() - bottomMargin - 1;
    m_penX = m_left;
    m_penY = m_top;
    m_clip = Rect(m_left, m_top, m_right, m_bottom);
    m_lineHeight = m_rememberedHeight = 0;
    m_wordCount = 0;
    m_inBody = m_inLink = m_linkStarted = false;
    m_lineOpen = false;
    m_justify = false;
}

// Rebuilds the lines, links and floats from the text. Without text or a painter it returns early
// and leaves the records as they are.
void MarkupLayout::layout() {
    // Read again here, because the buffer from setText() may have been filled since.
    m_length = text().size();
    if (!m_text || m_length == 0 || !m_painter) return;
    m_lines.clear();
    m_links.clear();
    m_floats.clear();
    m_pass = Pass::Layout;
    resetState();
    applyFont();
    const HelpFont::Extent space = m_painter->font().measure(" ");
    // Has to follow applyFont(), which sets up the font being measured.
    m_spaceWidth = space.width;
    m_listLineHeight = int16_t(2 * space.height);
    // Links are numbered anew, so an earlier choice could mean another link.
    currentLink = -1;
    m_totalHeight = 0;

    for (size_t pos = 0; nextToken(pos); pos = m_tokEnd) {
        if (m_tag == Word)
            handleWord();
        else
            handleTag();
    }
    // Keeps the last line of a page that stops without closing tags. The second test ends an open
    // line that holds words wherever the pen stands.
    if (lineHasContent() || (m_lineOpen && m_wordCount > 0)) endLine(false);

    // A link whose line was never ended (its words were taken back by a closing "UL") marks nothing.
    std::erase_if(m_links, [this](const LinkRecord& l) { return size_t(l.lastLine) >= m_lines.size(); });
    char* t = m_text.get();
    // Link positions were measured from the line's left edge, because the line's own x is known
    // only after alignment. With x1 at 30 and a line placed at 51, the link starts at 81. This
    // must come after the removal above, since it looks up both lines.
    for (LinkRecord& l : m_links) {
        // Changes the target inside m_text itself. It lies within a tag, so no drawn word is
        // altered.
        for (uint32_t i = l.hrefStart; i < l.hrefEnd; ++i) t[i] = toLower(t[i]);
        l.x1 += m_lines[size_t(l.firstLine)].x;
        l.x2 += m_lines[size_t(l.lastLine)].x;
    }
}

// Places one word at the pen. In the layout pass it may end the line and begin another; in the
// draw pass the breaks are already settled and the word is only painted.
void MarkupLayout::handleWord() {
    if (!m_inBody) return;
    HelpFont& font = m_painter->font();
    char* t = m_text.get();
    // The word is measured in place: the byte after it is 0 for as long as that takes.
    const char saved = t[m_tokEnd];
    t[m_tokEnd] = 0;
    const std::string_view word(t + m_tokStart, m_tokEnd - m_tokStart);
    const HelpFont::Extent e = font.measure(word);
    // A word wider than the whole line keeps no room, so the next one overlaps it.
    const int w = e.width > m_right - m_left ? 0 : e.width;

    if (m_pass == Pass::Draw) {
        const int y = m_penY + m_lineHeight - e.height;
        m_painter->drawText(word, m_penX, y, m_clip);
        // Put back before the next token is read, as this byte may be the '<' of a tag.
        t[m_tokEnd] = saved;
        m_penX += w + m_spaceWidth;
        // Shares the slack so that the last word ends at the right edge. With 17 spare pixels and
        // 5 words m_extra is 3: each of the first four words adds 3, and the remaining 5 are added
        // before the fifth, which makes 17 in all.
        if (m_justify && m_wordsLeft > 0) {
            m_penX += m_extra;
            m_slackLeft -= m_extra;
            if (--m_wordsLeft == 1) m_penX += m_slackLeft;
        }
        return;
    }
    t[m_tokEnd] = saved;

    // A pen at the left edge means that nothing has been placed, so the line starts at this word
    // even if a tag has opened it already.
    if (m_penX == m_left) beginLine();
    // Uses the true width and not w, so a word that is too wide still moves to a line of its own.
    // On a line without content it stays, as another line would give it no more room.
    if (m_penX + e.width > m_right && lineHasContent()) {
        endLine(false);
        beginLine();
        m_lineHeight = e.height;
        if (m_inLink && !m_linkStarted) {
            // The size of m_lines is the number that the open line will have once endLine() adds
            // it.
            m_link.firstLine = int32_t(m_lines.size());
            m_link.x1 = 0;
            m_linkStarted = true;
        }
        m_penX = m_left + w + m_spaceWidth;
    } else {
        m_lineHeight = std::max(m_lineHeight, e.height);
        if (m_inLink && !m_linkStarted) {
            m_link.firstLine = int32_t(m_lines.size());
            m_link.x1 = m_penX - m_left;
            m_linkStarted = true;
        }
        m_penX += w + m_spaceWidth;
    }
    // Drawing divides the line's slack by this count.
    ++m_wordCount;
}

// Runs in both passes. Changes of colour, font and indent are made in both, so that drawing
// repeats them between words, while lines and links are recorded only during layout.
void MarkupLayout::handleTag() {
    const bool layoutPass = m_pass == Pass::Layout;
    const Attributes& a = m_attr;
    switch (m_tag) {
    case Body: m_inBody = !m_closing; break;
    case Anchor:
        if (!m_closing) {
            if (layoutPass) {
                m_link = LinkRecord{};
                m_link.firstLine = int32_t(m_lines.size());
                // An anchor without an address gets an empty range here, so its target reads as an
                // empty text.
                m_link.hrefStart = m_link.hrefEnd = uint32_t(m_tokEnd);
                if (a.hasHref) {
                    m_link.hrefStart = a.hrefStart;
                    m_link.hrefEnd = a.hrefEnd;
                }
                m_linkStarted = false;
            }
            // Only black text turns blue; a colour chosen by the page is kept inside the link.
            if (m_colour == Black) m_colour = LinkBlue;
            m_inLink = true;
        } else {
            // A link that holds no word marks nothing and is not kept.
            if (layoutPass && m_inLink && m_linkStarted) {
                // Takes off the space behind the last word. With the left edge at 10, a space of 5
                // and the pen at 75, x2 is 60.
                m_link.x2 = m_penX - m_spaceWidth - m_left;
                m_link.lastLine = int32_t(m_lines.size());
                m_links.push_back(m_link);
            }
            m_colour = Black;
            m_inLink = false;
        }
        m_painter->font().setColour(m_colour);
        break;
    case Break:
        if (layoutPass) {
            // A break on a line without content makes an empty line as high as the remembered one.
            if (!lineHasContent()) {
                beginLine();
                m_lineHeight = m_rememberedHeight;
            }
            endLine(true);
        }
        break;
    case Paragraph:
        if (!m_closing) {
            // Worked out before m_align is overwritten for the line that this tag cuts off.
            // Without an alignment of its own, the paragraph goes on with the one in force.
            const uint8_t next = a.hasAlign ? a.align : m_align;
            if (layoutPass && lineHasContent()) {
                m_align = AlignLeft;
                endLine(false);
            }
            m_align = next;
            if (a.hasColour) m_colour = a.colour;
            if (a.hasSize) m_size = a.size;
            if (layoutPass) beginLine();
        } else {
            if (layoutPass && lineHasContent()) endLine(true);
            m_align = AlignLeft;
            m_colour = defaultColour;
            m_size = defaultSize;
        }
        applyFont();
        break;
    case Rule:
        m_hrColour = a.hasColour ? a.colour : 0;
        m_hrSize = a.hasSize ? a.size : 1;
        if (layoutPass) {
            // Text before the rule keeps its own line. The rule's line begins at this tag, so
            // drawing meets the tag with that line's top and height set and can put the stroke in
            // its middle.
            if (lineHasContent()) endLine(m_closing);
            beginLine();
            m_lineHeight = m_rememberedHeight;
            endLine(m_closing);
        } else {
            const int y = m_penY + m_lineHeight / 2;
            m_painter->drawLine(m_left, y, m_right, y, m_clip, m_hrColour);
        }
        break;
    case FontTag:
        // Font tags do not add up: each starts from the default colour and size, and a closing one
        // returns to them.
        m_colour = defaultColour;
        m_size = defaultSize;
        if (!m_closing) {
            if (a.hasColour) m_colour = a.colour;
            if (a.hasSize) m_size = a.size;
            m_bold = a.hasBold && a.bold != 0;
            m_italic = a.hasItalic && a.italic != 0;
            m_fontFlags = uint8_t(m_fontFlags | (m_bold ? 1 : 0) | (m_italic ? 2 : 0));
        } else {
            m_bold = m_italic = false;
            m_fontFlags = 0;
        }
        applyFont();
        break;
    case BoldTag:
    case ItalicTag: {
        // The same bits that drawFrom() reads back from a line record: 1 for bold, 2 for italic.
        const uint8_t bit = m_tag == BoldTag ? 1 : 2;
        m_fontFlags = uint8_t(m_closing ? m_fontFlags & ~bit : m_fontFlags | bit);
        (m_tag == BoldTag ? m_bold : m_italic) = !m_closing;
        applyFont();
        break;
    }
    case List:
        if (!m_closing) {
            if (layoutPass && lineHasContent()) endLine(false);
            // The limit keeps deeply nested lists from pushing the left edge past the right one.
            m_left = std::min(m_left + indentStep, m_right);
        } else {
            // Surplus closing tags stop at the page's margin.
            m_left = std::max<int>(m_left - indentStep, leftMargin);
        }
        m_penX = m_left;
        break;
    case ListItem:
        if (!m_closing) {
            // A bullet is shown unless the item switches it off with the value 0.
            m_bulletOn = !a.hasBullet || a.bullet != 0;
            m_bulletPicture = PictureBase + (a.hasNumber ? a.number : 0);
            if (a.hasAlign) m_align = a.align;
            if (layoutPass) {
                // Words left on the line before the item keep their own line.
                if (lineHasContent()) endLine(false);
                beginLine();
                m_lineHeight = m_listLineHeight;
            } else if (m_bulletOn) {
                const int w = m_painter->pictureWidth(m_bulletPicture);
                const int h = m_painter->pictureHeight(m_bulletPicture);
                // Words stand on the line's bottom, so the bullet is centred on half a 'W' above
                // it. A line at 100, 24 high, with a 'W' of 12 gives 118, and a bullet 8 high
                // starts at 114.
                const int centre = m_penY + m_lineHeight - m_painter->font().measure("W").height / 2;
                m_painter->drawPicture(m_bulletPicture, m_left - w - 2, centre - h / 2, &m_clip);
            }
            // Moves the pen off the left edge. Otherwise the first word would begin the line again
            // behind this tag, and the bullet and the item's height would be lost.
            m_penX += 1;
        } else {
            m_align = AlignLeft;
            endLine(true);
        }
        break;
    case Image: handleImage(); break;
    default: break;
    }
}

// Places a picture in the line like a word, or at the left margin as a float with text beside it.
// The border is empty room on all four sides and counts in the width and height. Without a picture
// number the tag has no effect.
void MarkupLayout::handleImage() {
    const Attributes& a = m_attr;
    if (!a.hasNumber) return;
    const bool layoutPass = m_pass == Pass::Layout;
    const int picture = PictureBase + a.number;
    const int border = a.hasBorder ? std::clamp(a.border, 0, 255) : 0;
    const int w = m_painter->pictureWidth(picture) + 2 * border;
    const int h = m_painter->pictureHeight(picture) + 2 * border;
    if (a.hasFloat && a.floating != 0) {
        // Floats are painted by drawAtScroll() from their records, not while the lines are drawn.
        if (!layoutPass) return;
        if (!lineHasContent()) {
            beginLine();
            m_lineHeight = m_rememberedHeight;
        }
        endLine(true);
        FloatImageRecord f;
        f.picture = picture;
        f.x = int16_t(leftMargin + border);
        // Put below a float that is still active: with the pen at 100, 30 pixels of that float
        // left and a border of 2, the picture starts at 132.
        f.y = int16_t(m_penY + m_floatRemaining + border);
        f.width = int16_t(w);
        f.height = int16_t(h);
        m_floats.push_back(f);
        // Only the first float narrows the lines at once. One that arrives while another is active
        // waits in m_floats until endLine() reaches it.
        if (m_floatWidth == 0) {
            m_left += w;
            m_penX = m_left;
            m_floatRemaining = h;
            m_floatWidth = w;
            m_floatIndex = int(m_floats.size()) - 1;
        }
        return;
    }
    if (layoutPass) {
        m_floatWidth = m_floatRemaining = 0;
        m_floatIndex = -1;
        // Makes the line start at this tag, so that drawing comes across the picture again.
        if (m_penX == m_left) beginLine();
        if (m_penX + w > m_right && lineHasContent()) {
            endLine(false);
            beginLine();
            m_lineHeight = h;
            m_penX = m_left;
        } else {
            m_lineHeight = std::max(m_lineHeight, h);
        }
    } else {
        m_painter->drawPicture(picture, m_penX + border, m_penY + m_lineHeight + border - h, &m_clip);
    }
    m_penX += w;
}

// Draws from firstLine down to the bottom edge, with the first offsetY pixels of that line moved
// above the top margin. A line number outside the page is held at its first or last line.
void MarkupLayout::drawFrom(int firstLine, int offsetY) {
    if (!m_text || !m_painter) return;
    if (m_lines.empty()) layout();
    if (clearBackground) m_painter->fill(White);
    if (m_lines.empty()) return;
    m_pass = Pass::Draw;
    resetState();
    if (drawBorder)
        m_painter->drawBox(m_clip.left - 1, m_clip.top - 1, m_clip.right + 1, m_clip.bottom + 1, Black);
    m_spaceWidth = m_painter->font().measure(" ").width;
    const int count = int(m_lines.size());
    const int first = std::clamp(firstLine, 0, count - 1);
    m_top = topMargin - offsetY;
    m_penY = m_top;
    // Kept for linkAt() and linkPoint(), which have to count lines from the same start.
    m_firstDrawn = first;
    m_drawnTop = m_top;

    int line = first;
    for (; line < count && m_penY < m_bottom; ++line) {
        const LineRecord& r = m_lines[size_t(line)];
        // Drawing may start in the middle of a page, so each line takes its state from its record
        // and not from the tags before it.
        m_lineHeight = r.height;
        m_align = r.align;
        m_colour = r.colour;
        m_size = r.size;
        m_fontFlags = r.fontFlags;
        m_bold = (r.fontFlags & 1) != 0;
        m_italic = (r.fontFlags & 2) != 0;
        applyFont();
        m_left = r.left;
        m_penX = r.x;
        // The test for words also protects the division below.
        m_justify = r.align == AlignJustify && r.slack != 0 && r.words != 0;
        if (m_justify) {
            m_extra = r.slack / r.words;
            m_slackLeft = r.slack;
            m_wordsLeft = r.words;
        }
        m_inBody = r.body;
        // A line's text runs up to the start of the next one; the maximum keeps the range from
        // turning negative.
        const size_t end =
            line + 1 < count ? std::max<size_t>(m_lines[size_t(line) + 1].text, r.text) : m_length;
        // nextToken() skips spaces and may land on the next line's first token, which must not be
        // drawn here; hence the second test against end.
        for (size_t pos = r.text; pos < end && nextToken(pos) && m_tokStart < end; pos = m_tokEnd) {
            if (m_tag == Word)
                handleWord();
            else
                handleTag();
        }
        m_penY += r.height;
    }
    m_drawnEnd = line;
    m_linesShown = line - first + 1;
    // Drawn after all lines, so that the outlines lie over the text.
    drawLinks(first, line, m_top);
    // endLine() and the handlers rely on this value, so it must not stay at Draw.
    m_pass = Pass::Layout;
}

// Draws the page scrolled down by scrollY pixels, floats included. False means that the position
// lies beyond the last line and nothing was drawn.
bool MarkupLayout::drawAtScroll(int scrollY) {
    if (m_lines.empty()) layout();
    int sum = 0;
    int line = 0;
    const int count = int(m_lines.size());
    while (line < count && sum + m_lines[size_t(line)].height < scrollY)
        sum += m_lines[size_t(line++)].height;
    if (line >= count) return false;
    drawFrom(line, scrollY - sum);
    // Floats are recorded in page positions, so the whole scroll distance is taken off and not
    // just the offset within the first line.
    for (const FloatImageRecord& f : m_floats) m_painter->drawPicture(f.picture, f.x, f.y - scrollY, &m_clip);
    return true;
}

// ---- Links --------------------------------------------------------------------------------------

void MarkupLayout::outlineLink(const LinkRecord& link, int firstTop, int lastTop, int lastHeight,
                               uint32_t colour, bool box) {
    Painter& p = *m_painter;
    // Stands for the height of a text row. Words stand on the line's bottom, so in a line made
    // taller by a picture the frame is measured up from there.
    const int wHeight = p.font().measure("W").height;
    const int lastBottom = lastTop + lastHeight - 1;
    if (link.firstLine == link.lastLine) {
        if (box)
            p.drawBoxClipped(link.x1 - 1, lastBottom - wHeight - 1, link.x2, lastBottom, m_clip, colour);
        else
            p.drawLine(link.x1, lastBottom, link.x2 - 1, lastBottom, m_clip, colour);
        return;
    }
    const int firstHeight = m_lines[size_t(link.firstLine)].height;
    const int left = m_clip.left, right = m_clip.right;
    if (!box) {
        p.drawLine(link.x1, firstTop + firstHeight, right, firstTop + firstHeight, m_clip, colour);
        p.drawLine(left, lastBottom, link.x2, lastBottom, m_clip, colour);
        return;
    }
    // The outline of the linked text: from x1 on the first line to x2 on the last.
    const int top = firstTop + firstHeight - wHeight - 1;
    const int secondTop = firstTop + firstHeight;
    const int lastRowTop = lastTop + lastHeight - wHeight - 1;
    // Eight strokes run clockwise: along the top, down the right side, back to x2 above the last
    // row, down, along the bottom, up the left side to the second line, and by a step at x1 up to
    // the top again.
    p.drawLine(link.x1 - 1, top, right, top, m_clip, colour);
    p.drawLine(right, top, right, lastRowTop - 1, m_clip, colour);
    p.drawLine(link.x2, lastRowTop - 1, right, lastRowTop - 1, m_clip, colour);
    p.drawLine(link.x2, lastRowTop - 1, link.x2, lastBottom, m_clip, colour);
    p.drawLine(left, lastBottom, link.x2, lastBottom, m_clip, colour);
    p.drawLine(left, secondTop, left, lastBottom, m_clip, colour);
    p.drawLine(left, secondTop, link.x1 - 1, secondTop, m_clip, colour);
    p.drawLine(link.x1 - 1, top, link.x1 - 1, secondTop, m_clip, colour);
}

// Marks the links that begin on the lines just drawn and notes the first and last of them. The
// chosen link gets a frame. The others are underlined in mode 1 and framed in the other modes,
// while mode 0 marks none and leaves both numbers at -1.
void MarkupLayout::drawLinks(int firstLine, int endLine, int firstTop) {
    m_firstVisibleLink = m_lastVisibleLink = -1;
    if (linkMode == 0) return;
    const int count = int(m_lines.size());
    int lineTop = firstTop;
    int line = firstLine;
    for (int i = 0; i < int(m_links.size()); ++i) {
        const LinkRecord& l = m_links[size_t(i)];
        if (l.lastLine < firstLine || l.firstLine < firstLine) continue;
        // Links are stored in page order, so no later one can begin higher up. The running lineTop
        // relies on this as well, as it only moves down.
        if (l.firstLine >= endLine || l.lastLine >= count) break;
        while (line < l.firstLine) lineTop += m_lines[size_t(line++)].height;
        if (lineTop > m_bottom) break;
        int lastTop = lineTop;
        for (int k = l.firstLine; k < l.lastLine; ++k) lastTop += m_lines[size_t(k)].height;
        const int lastHeight = m_lines[size_t(l.lastLine)].height;
        if (m_firstVisibleLink < 0) m_firstVisibleLink = i;
        m_lastVisibleLink = i;
        if (i == currentLink)
            outlineLink(l, lineTop, lastTop, lastHeight, LinkBox, true);
        else
            outlineLink(l, lineTop, lastTop, lastHeight, linkMode == 1 ? LinkBlue : LinkBox, linkMode != 1);
    }
}

// Finds the link under a point of the last drawing, or -1. The line is found first, by adding
// heights from the first line drawn, and then the links that touch it are tried.
int MarkupLayout::linkAt(int x, int y) const {
    if (m_lines.empty() || !m_clip.contains(x, y)) return -1;
    int top = m_drawnTop;
    int line = m_firstDrawn;
    const int count = int(m_lines.size());
    while (line < count && top + m_lines[size_t(line)].height <= y) top += m_lines[size_t(line++)].height;
    if (line >= count || y < top) return -1;
    for (int i = 0; i < int(m_links.size()); ++i) {
        const LinkRecord& l = m_links[size_t(i)];
        if (l.firstLine > line) break;
        if (l.lastLine < line) continue;
        // A link over several lines runs from x1 on its first line to x2 on its last.
        const bool afterStart = line > l.firstLine || x >= l.x1;
        // x2 is the first pixel past the link: one from 30 to 60 answers to 30 up to 59.
        const bool beforeEnd = line < l.lastLine || x < l.x2;
        if (afterStart && beforeEnd) return i;
    }
    return -1;
}
