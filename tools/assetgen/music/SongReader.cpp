/*
 * Parses a song text and lays its patterns out on a tick grid. The first pass splits the lines
 * into directives with their blocks and fills the song's settings and tracks, plus maps of
 * patterns and sections that are tied together by name only. If it met no error, a second pass
 * walks the form, looks the names up, turns steps into absolute ticks, then sorts each track and
 * trims overlapping notes. Errors clear one shared flag and reading mostly goes on to find more,
 * but no song is returned once it is cleared.
 */
#include "music/SongReader.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

namespace {

struct PatternNote {
    uint32_t step = 0;
    uint32_t steps = 1;
    uint8_t key = 60;
    uint8_t velocity = 90;
};

// A reusable phrase, counted in steps so that it can be laid down at any tick. Once stored without
// error, steps is above zero and a whole number of bars, which arrange() relies on.
struct Pattern {
    std::string track;
    uint32_t stepTicks = 240;
    uint32_t steps = 0;
    int gate = 90; // percent of the written length that sounds
    bool drums = false;
    std::vector<PatternNote> notes;
};

// One track's part in a section. The line number is kept for errors that only show up in
// arrange(), where the source line is no longer at hand.
struct SectionLine {
    std::string track;
    std::vector<std::pair<std::string, int>> patterns; // name, transposition
    int line = 0;
};

struct Section {
    uint32_t bars = 0;
    std::vector<SectionLine> lines;
};

const std::map<std::string, uint8_t>& drumKeys() {
    static const std::map<std::string, uint8_t> keys = {
        {"kick", 36},      {"kick2", 35},    {"rim", 37},         {"snare", 38},     {"clap", 39},
        {"snare2", 40},    {"tomlow", 45},   {"hat", 42},         {"pedal", 44},     {"openhat", 46},
        {"tommid", 47},    {"tomhigh", 50},  {"crash", 49},       {"ride", 51},      {"bell", 53},
        {"tamb", 54},      {"splash", 55},   {"cowbell", 56},     {"bongohigh", 60}, {"bongolow", 61},
        {"congahigh", 63}, {"congalow", 64}, {"shaker", 70},      {"claves", 75},    {"woodhigh", 76},
        {"woodlow", 77},   {"triangle", 81}, {"triangleopen", 80}};
    return keys;
}

// Twelve keys make an octave and octave -1 starts at key 0: c4 is 0 + 12 * 5 = 60 and bb3 is 11 -
// 1 + 48 = 58. An accidental may cross the octave, so b#4 gives 72, the same as c5. The highest
// name that fits is g9, key 127.
std::optional<int> noteKey(std::string_view s) {
    static const int base[] = {9, 11, 0, 2, 4, 5, 7}; // a b c d e f g
    if (s.size() < 2 || s[0] < 'a' || s[0] > 'g') return std::nullopt;
    int key = base[s[0] - 'a'];
    std::size_t i = 1;
    if (s[i] == '#') {
        ++key;
        ++i;
    } else if (s[i] == 'b' && i + 1 < s.size()) {
        --key;
        ++i;
    }
    const auto octave = parseInteger(s.substr(i));
    if (!octave || *octave < -1 || *octave > 9) return std::nullopt;
    key += 12 * (*octave + 1);
    if (key < 0 || key > 127) return std::nullopt;
    return key;
}

// A small, repeatable change of loudness, -4..4, the same on every build.
int humanTouch(uint32_t tick, int key, int channel) {
    // Unsigned arithmetic wraps by definition, so the hash does not vary between platforms. The
    // remainder 0..8 is moved down by 4: tick, key and channel all zero hash to 0 and give -4.
    uint32_t h =
        tick * 2654435761u ^ static_cast<uint32_t>(key) * 40503u ^ static_cast<uint32_t>(channel) * 9973u;
    h ^= h >> 15;
    h *= 2246822519u;
    h ^= h >> 13;
    return static_cast<int>(h % 9) - 4;
}

// These words end the block before them, so none of them can open a line inside a block. A new
// directive has to be added here as well as in read(), or the block above would swallow its line.
bool isDirective(const std::string& w) {
    return w == "title" || w == "tempo" || w == "meter" || w == "track" || w == "pattern" || w == "beat" ||
           w == "section" || w == "form";
}

class Reader {
public:
    explicit Reader(const TextSource& source) : m_source(source) {}

    std::optional<Song> read() {
        const auto& lines = m_source.lines();
        // Each branch leaves i on the last line of its block, so the loop comes round to a
        // directive again. Only the first line of the text can be something else and reach the
        // 'unknown directive' case.
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const SourceLine& line = lines[i];
            const std::string& key = line.words[0];
            // The lines that follow a block directive, up to the next directive.
            std::size_t end = i + 1;
            while (end < lines.size() && !isDirective(lines[end].words[0])) ++end;
            if (key == "title") {
                if (line.words.size() == 2)
                    m_song.title = line.words[1];
                else
                    fail(line, "'title' needs one text");
            } else if (key == "tempo") {
                const auto t = line.words.size() == 2 ? parseNumber(line.words[1]) : std::nullopt;
                if (t && *t >= 30 && *t <= 300)
                    m_song.tempo = *t;
                else
                    fail(line, "'tempo' needs 30..300 quarter notes a minute");
            } else if (key == "meter") {
                readMeter(line);
            } else if (key == "track") {
                readTrack(line);
            } else if (key == "pattern" || key == "beat") {
                readPattern(line, lines, i + 1, end);
                i = end - 1;
                continue;
            } else if (key == "section") {
                readSection(line, lines, i + 1, end);
                i = end - 1;
                continue;
            } else if (key == "form") {
                for (std::size_t w = 1; w < line.words.size(); ++w)
                    m_form.emplace_back(line.words[w], line.number);
                for (std::size_t j = i + 1; j < end; ++j) {
                    for (const auto& w : lines[j].words) m_form.emplace_back(w, lines[j].number);
                }
                i = end - 1;
                continue;
            } else {
                fail(line, "unknown directive '" + key + "'");
            }
            if (end != i + 1) fail(lines[i + 1], "unexpected line after '" + key + "'");
            i = end - 1;
        }
        // The arrangement builds on values the first pass has checked, so it runs only if nothing
        // failed there. It can fail as well, hence the second test.
        if (m_ok) arrange();
        if (!m_ok) return std::nullopt;
        return std::move(m_song);
    }

private:
    void fail(const SourceLine& line, std::string_view message) {
        m_source.report(line, message);
        m_ok = false;
    }

    // Exact for the meters readMeter() accepts, as 1920 ticks divide by 2, 4 and 8: 3/4 and 6/8
    // both give 1440. Patterns are checked against the meter read so far, 4/4 by default, while
    // arrange() uses the final one, so 'meter' belongs above the first pattern.
    uint32_t barTicks() const { return kTicksPerQuarter * 4 * m_song.meterTop / m_song.meterBottom; }

    void readMeter(const SourceLine& line) {
        const std::string& w = line.words.size() == 2 ? line.words[1] : std::string();
        const auto slash = w.find('/');
        const auto top = slash == std::string::npos ? std::nullopt : parseInteger(w.substr(0, slash));
        const auto bottom = slash == std::string::npos ? std::nullopt : parseInteger(w.substr(slash + 1));
        if (!top || !bottom || *top < 1 || *top > 16 || (*bottom != 2 && *bottom != 4 && *bottom != 8)) {
            fail(line, "'meter' needs TOP/BOTTOM with BOTTOM 2, 4 or 8");
            return;
        }
        m_song.meterTop = static_cast<uint8_t>(*top);
        m_song.meterBottom = static_cast<uint8_t>(*bottom);
    }

    void readTrack(const SourceLine& line) {
        if (line.words.size() < 2 || line.words.size() % 2 != 0) {
            fail(line, "'track' needs a name and setting-value pairs");
            return;
        }
        SongTrack t;
        t.name = line.words[1];
        bool haveChannel = false;
        for (std::size_t i = 2; i + 1 < line.words.size(); i += 2) {
            const std::string& k = line.words[i];
            const auto v = parseInteger(line.words[i + 1]);
            // Channel and program are written from 1 and stored from 0, so channel 10 in the text
            // becomes 9, the drum channel. The other settings are controller values, 0..127.
            const int limit = k == "channel" ? 16 : k == "program" ? 128 : 127;
            if (!v || *v < (k == "channel" || k == "program" ? 1 : 0) || *v > limit) {
                fail(line, "bad value for '" + k + "'");
                continue;
            }
            if (k == "channel") {
                t.channel = static_cast<uint8_t>(*v - 1);
                haveChannel = true;
            } else if (k == "program") {
                t.program = static_cast<uint8_t>(*v - 1);
            } else if (k == "volume") {
                t.volume = static_cast<uint8_t>(*v);
            } else if (k == "pan") {
                t.pan = static_cast<uint8_t>(*v);
            } else if (k == "reverb") {
                t.reverb = static_cast<uint8_t>(*v);
            } else if (k == "chorus") {
                t.chorus = static_cast<uint8_t>(*v);
            } else {
                fail(line, "unknown track setting '" + k + "'");
            }
        }
        if (!haveChannel) fail(line, "'track' needs a channel");
        // arrange() takes the first track whose name matches, so names must be unique. Program and
        // controllers act on a whole MIDI channel, so two tracks on one would overrule each other.
        for (const SongTrack& other : m_song.tracks) {
            if (other.name == t.name) fail(line, "track '" + t.name + "' is defined twice");
            if (other.channel == t.channel) fail(line, "two tracks on one channel");
        }
        m_song.tracks.push_back(std::move(t));
    }

    // "pattern TRACK NAME step S [vel V] [gate G]" or "beat NAME step S [vel V]".
    void readPattern(const SourceLine& head, const std::vector<SourceLine>& lines, std::size_t first,
                     std::size_t end) {
        const bool drums = head.words[0] == "beat";
        const std::size_t nameAt = drums ? 1 : 2;
        if (head.words.size() < nameAt + 1) {
            fail(head, drums ? "'beat' needs a name" : "'pattern' needs a track and a name");
            return;
        }
        Pattern p;
        p.drums = drums;
        // All beats are filed under the fixed name "drums", which is where arrange() looks for a
        // track on the drum channel, whatever that track is called.
        p.track = drums ? std::string("drums") : head.words[1];
        const std::string name = head.words[nameAt];
        int step = 8;
        int velocity = drums ? 90 : 88;
        for (std::size_t i = nameAt + 1; i < head.words.size(); i += 2) {
            if (i + 1 >= head.words.size()) {
                fail(head, "setting without a value");
                break;
            }
            const auto v = parseInteger(head.words[i + 1]);
            const std::string& k = head.words[i];
            if (!v)
                fail(head, "bad value for '" + k + "'");
            else if (k == "step")
                step = *v;
            else if (k == "vel")
                velocity = *v;
            else if (k == "gate")
                p.gate = *v;
            else
                fail(head, "unknown pattern setting '" + k + "'");
        }
        // The test for zero comes first because the remainder divides by step. Of 1920 ticks, step
        // 16 gives 120 and step 12 gives 160, while step 7 leaves a remainder and is refused.
        if (step <= 0 || (kTicksPerQuarter * 4) % static_cast<uint32_t>(step) != 0) {
            fail(head, "'step' must divide a whole note into whole ticks");
            return;
        }
        p.stepTicks = kTicksPerQuarter * 4 / static_cast<uint32_t>(step);
        // In 3/4 a bar has 1440 ticks, so half-note steps of 960 are refused and quarter steps of
        // 480 give three to the bar. Passing this also makes barSteps at least 1, so the bar line
        // checks never divide by zero.
        if (barTicks() % p.stepTicks != 0) {
            fail(head, "the step does not fit the meter");
            return;
        }
        const uint32_t barSteps = barTicks() / p.stepTicks;
        velocity = std::clamp(velocity, 1, 127);

        if (drums) {
            uint32_t longest = 0;
            for (std::size_t j = first; j < end; ++j) {
                const SourceLine& line = lines[j];
                const auto key = drumKeys().find(line.words[0]);
                if (key == drumKeys().end()) {
                    fail(line, "unknown drum '" + line.words[0] + "'");
                    continue;
                }
                // Each drum line starts again at step 0, so the lines sound together. Melodic
                // lines, further down, run on from one another instead.
                uint32_t s = 0;
                for (std::size_t w = 1; w < line.words.size(); ++w) {
                    for (char c : line.words[w]) {
                        if (c == '|') {
                            if (s % barSteps != 0) fail(line, "bar line in the middle of a bar");
                            continue;
                        }
                        int v = 0;
                        if (c == 'x')
                            v = velocity;
                        else if (c == 'X')
                            v = velocity + 22;
                        else if (c == 'o')
                            v = velocity - 30;
                        else if (c != '.' && c != '-')
                            fail(line, std::string("unknown drum step '") + c + "'");
                        // Rests leave v at 0 and add no note, yet their step still counts. An
                        // unknown character takes its step too, so one mistake does not also upset
                        // the length and bar checks.
                        if (v > 0) {
                            p.notes.push_back(
                                {s, 1, key->second, static_cast<uint8_t>(std::clamp(v, 1, 127))});
                        }
                        ++s;
                    }
                }
                if (longest != 0 && s != longest) fail(line, "drum lines of one pattern differ in length");
                longest = std::max(longest, s);
            }
            p.steps = longest;
        } else {
            uint32_t s = 0;
            std::vector<std::size_t> last; // notes of the previous token, for "-"
            for (std::size_t j = first; j < end; ++j) {
                const SourceLine& line = lines[j];
                for (const std::string& word : line.words) {
                    if (word == "|") {
                        if (s % barSteps != 0) fail(line, "bar line in the middle of a bar");
                        continue;
                    }
                    if (word == "-") {
                        // Every note of the last chord grows by a step; after a rest the list is
                        // empty and the hold only lengthens the silence. Indices are kept because
                        // pointers into p.notes would break when it grows.
                        for (std::size_t n : last) ++p.notes[n].steps;
                        ++s;
                        continue;
                    }
                    std::string_view t = word;
                    uint32_t steps = 1;
                    // The length is cut off before the rest is read, so it covers the whole token:
                    // c5+e5*2 holds both notes for two steps, and .*4 rests for four.
                    const auto star = t.find('*');
                    if (star != std::string_view::npos) {
                        const auto n = parseInteger(t.substr(star + 1));
                        if (!n || *n < 1) {
                            fail(line, "bad length in '" + word + "'");
                            continue;
                        }
                        steps = static_cast<uint32_t>(*n);
                        t = t.substr(0, star);
                    }
                    if (t == ".") {
                        last.clear();
                        s += steps;
                        continue;
                    }
                    // The sign stands before the whole chord and changes all its notes. From the
                    // default 88, ^ gives 106 and _ gives 63.
                    int v = velocity;
                    if (!t.empty() && t[0] == '^') {
                        v += 18;
                        t.remove_prefix(1);
                    } else if (!t.empty() && t[0] == '_') {
                        v -= 25;
                        t.remove_prefix(1);
                    }
                    last.clear();
                    // Takes the chord apart at each +. Its notes all start at step s, which moves
                    // on just once, after the loop.
                    while (!t.empty()) {
                        const auto plus = t.find('+');
                        const auto key = noteKey(t.substr(0, plus));
                        if (!key) {
                            fail(line, "not a note: '" + word + "'");
                            break;
                        }
                        last.push_back(p.notes.size());
                        p.notes.push_back({s, steps, static_cast<uint8_t>(*key),
                                           static_cast<uint8_t>(std::clamp(v, 1, 127))});
                        if (plus == std::string_view::npos) break;
                        t.remove_prefix(plus + 1);
                    }
                    s += steps;
                }
            }
            p.steps = s;
        }
        // arrange() depends on this: a pattern without steps would never move its fill loop
        // forward, and a partial bar would push what follows off the bar lines.
        if (p.steps == 0 || p.steps % barSteps != 0) {
            fail(head, "pattern '" + name + "' is not a whole number of bars");
            return;
        }
        const std::string id = p.track + "/" + name;
        if (m_patterns.contains(id)) fail(head, "pattern '" + name + "' is defined twice for its track");
        m_patterns[id] = std::move(p);
    }

    void readSection(const SourceLine& head, const std::vector<SourceLine>& lines, std::size_t first,
                     std::size_t end) {
        const auto bars =
            head.words.size() == 4 && head.words[2] == "bars" ? parseInteger(head.words[3]) : std::nullopt;
        if (!bars || *bars < 1) {
            fail(head, "'section' needs a name and 'bars N'");
            return;
        }
        Section s;
        s.bars = static_cast<uint32_t>(*bars);
        // Names are only stored here and looked up in arrange(), so a section may stand before its
        // tracks and patterns. One that the form never uses is not checked for unknown names.
        for (std::size_t j = first; j < end; ++j) {
            SectionLine sl;
            sl.track = lines[j].words[0];
            sl.line = lines[j].number;
            int transpose = 0;
            for (std::size_t w = 1; w < lines[j].words.size(); ++w) {
                const std::string& word = lines[j].words[w];
                // A shift holds for the patterns after it on this line until the next shift, which
                // replaces it rather than adding to it: "+2 hook +3 hook" plays at 2, then at 3.
                // Pattern names starting with a sign therefore cannot be used.
                if (word[0] == '+' || word[0] == '-') {
                    const auto t = parseInteger(word);
                    if (!t)
                        fail(lines[j], "bad transposition '" + word + "'");
                    else
                        transpose = *t;
                    continue;
                }
                sl.patterns.emplace_back(word, transpose);
            }
            // Without patterns the fill loop in arrange() would never end.
            if (sl.patterns.empty()) fail(lines[j], "a section line needs patterns");
            s.lines.push_back(std::move(sl));
        }
        if (m_sections.contains(head.words[1]))
            fail(head, "section '" + head.words[1] + "' is defined twice");
        m_sections[head.words[1]] = std::move(s);
    }

    void arrange() {
        if (m_form.empty()) {
            std::fprintf(stderr, "%s: no 'form'\n", m_source.name().c_str());
            m_ok = false;
            return;
        }
        uint32_t at = 0;
        for (const auto& [name, lineNumber] : m_form) {
            const auto it = m_sections.find(name);
            SourceLine where;
            where.number = lineNumber;
            if (it == m_sections.end()) {
                fail(where, "unknown section '" + name + "'");
                continue;
            }
            const Section& section = it->second;
            const uint32_t length = section.bars * barTicks();
            for (const SectionLine& sl : section.lines) {
                SourceLine sectionLine;
                sectionLine.number = sl.line;
                auto track = std::find_if(m_song.tracks.begin(), m_song.tracks.end(),
                                          [&](const SongTrack& t) { return t.name == sl.track; });
                if (track == m_song.tracks.end()) {
                    fail(sectionLine, "unknown track '" + sl.track + "'");
                    continue;
                }
                const bool drumTrack = track->channel == 9;
                uint32_t t = 0;
                // The list repeats as a whole and must end exactly with the section. In 4/4 eight
                // bars are 15360 ticks: a two-bar pattern of 3840 fits four times, while a
                // three-bar one would reach 17280 and fails. After an unknown section or track no
                // more notes are laid, but the rest of the form is still checked for such names.
                while (t < length && m_ok) {
                    for (const auto& [patternName, transpose] : sl.patterns) {
                        const auto p = m_patterns.find((drumTrack ? std::string("drums") : sl.track) + "/" +
                                                       patternName);
                        if (p == m_patterns.end()) {
                            fail(sectionLine,
                                 "track '" + sl.track + "' has no pattern '" + patternName + "'");
                            return;
                        }
                        const Pattern& pat = p->second;
                        if (t + pat.steps * pat.stepTicks > length) {
                            fail(sectionLine, "the patterns do not fill the section evenly");
                            return;
                        }
                        for (const PatternNote& n : pat.notes) {
                            const int key = n.key + (pat.drums ? 0 : transpose);
                            // Transposing can push a key out of MIDI's range. Such a note is left
                            // out, as the cast below could turn it into a different key.
                            if (key < 0 || key > 127) continue;
                            const uint32_t written = n.steps * pat.stepTicks;
                            // Drum hits last half a step. Other notes sound for the gate's share
                            // of their length, but at least 30 ticks: two steps of 240 at gate 90
                            // last 432.
                            const uint32_t sounding =
                                pat.drums
                                    ? pat.stepTicks / 2
                                    : std::max<uint32_t>(written * static_cast<uint32_t>(pat.gate) / 100, 30);
                            // The first beat of every bar leans a little harder, and no two
                            // notes are struck quite alike, as a player would.
                            const uint32_t tick = at + t + n.step * pat.stepTicks;
                            // Sections are whole bars long, so the song tick alone tells where a
                            // bar begins. The touch is taken from the same tick, so repeats of a
                            // pattern can differ from each other.
                            const int lean = (tick % barTicks()) == 0 ? 6 : 0;
                            const int touch = humanTouch(tick, key, track->channel);
                            track->notes.push_back(
                                {tick, sounding, static_cast<uint8_t>(key),
                                 static_cast<uint8_t>(std::clamp(n.velocity + lean + touch, 1, 127))});
                        }
                        t += pat.steps * pat.stepTicks;
                    }
                }
            }
            at += length;
        }
        m_song.lengthTicks = at;
        // A note struck again on its key ends the one before it.
        for (SongTrack& track : m_song.tracks) {
            // Several lines for one track, or the rows of a drum grid, add notes out of time
            // order. The trimming needs them sorted, since n.tick - p.tick is unsigned and must
            // not go below zero.
            std::sort(track.notes.begin(), track.notes.end(),
                      [](const SongNote& a, const SongNote& b) { return a.tick < b.tick; });
            std::map<uint8_t, std::size_t> sounding;
            for (std::size_t i = 0; i < track.notes.size(); ++i) {
                SongNote& n = track.notes[i];
                const auto prev = sounding.find(n.key);
                if (prev != sounding.end()) {
                    SongNote& p = track.notes[prev->second];
                    // A MIDI note-off names only channel and key, so the end of the earlier note
                    // would cut the later one short. A note of 432 ticks at tick 0, struck again
                    // at 240, is cut to 240; two on the same tick leave the first with length 1.
                    if (p.tick + p.length > n.tick) p.length = std::max<uint32_t>(n.tick - p.tick, 1);
                }
                sounding[n.key] = i;
            }
        }
    }

    const TextSource& m_source;
    bool m_ok = true;
    Song m_song;
    std::map<std::string, Pattern> m_patterns;
    std::map<std::string, Section> m_sections;
    // Section names in playing order, repeats included, each with its line number for error
    // messages.
    std::vector<std::pair<std::string, int>> m_form;
};

} // namespace

std::optional<Song> readSong(const TextSource& source) {
    return Reader(source).read();
}
