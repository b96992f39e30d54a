/*
 * Turns lines of words into sound recipes held in a map keyed by number. The reader is a small
 * state machine: a sound line selects the current recipe, a voice line appends a voice to it, and
 * the other keys write to one or the other. Keys take effect in the order read, so a copy, a pitch
 * change or a stretch works on what has been set up to that point. A bad line is reported and
 * reading goes on, so one run shows the errors of the whole source.
 */
#include "sound/RecipeBook.h"

#include <functional>
#include <string>

namespace {

std::optional<Waveform> waveformNamed(std::string_view name) {
    if (name == "sine") return Waveform::Sine;
    if (name == "triangle") return Waveform::Triangle;
    if (name == "square") return Waveform::Square;
    if (name == "saw") return Waveform::Saw;
    if (name == "noise") return Waveform::Noise;
    if (name == "crackle") return Waveform::Crackle;
    return std::nullopt;
}

// Rates are divided where times are multiplied, so the same number of cycles or crackles still
// fits: 6 Hz over 0.5 s is 3 cycles, and k = 2 makes it 3 Hz over 1 s, again 3 cycles. A sound
// length of 0 stays 0 and is still worked out from the voices.
void scaleTimes(SoundRecipe& r, float k) {
    r.length *= k;
    // A negative value means no loop and 0 means a loop without a crossfade, so only a real fade
    // time is scaled.
    if (r.loopCrossfade > 0) r.loopCrossfade *= k;
    for (Voice& v : r.voices) {
        v.at *= k;
        v.length *= k;
        v.attack *= k;
        v.hold *= k;
        v.decay *= k;
        v.interval *= k;
        v.jitter *= k;
        v.vibratoRate /= k;
        v.tremoloRate /= k;
        v.density /= k;
    }
}

// Partials and the FM ratio are relative to the voice's frequency and follow it unscaled. A filter
// is off while its `from` is 0, and multiplying keeps it off.
void scalePitch(SoundRecipe& r, float k) {
    for (Voice& v : r.voices) {
        for (Glide* g : {&v.freq, &v.lowpass, &v.highpass, &v.bandpass}) {
            g->from *= k;
            g->to *= k;
        }
    }
}

} // namespace

// Adds to the recipes already held, so "like" can reach back into sources read before. The current
// sound and voice start empty on each call, so every source needs its own "sound" line first.
bool RecipeBook::read(const TextSource& source) {
    bool ok = true;
    SoundRecipe* sound = nullptr;
    Voice* voice = nullptr;

    for (const SourceLine& line : source.lines()) {
        const auto& w = line.words;
        const std::string& key = w[0];
        auto fail = [&](std::string_view message) {
            source.report(line, message);
            ok = false;
        };
        // Reads words[1..] as numbers; `need` of them at least, at most `most`.
        std::vector<float> nums;
        // Stands last in the conditions below, so a branch is entered only when `nums` holds an
        // accepted count of values. On failure the condition is false and the chain runs on to the
        // later branches.
        auto numbers = [&](std::size_t need, std::size_t most) {
            nums.clear();
            if (w.size() - 1 < need || w.size() - 1 > most) {
                fail("wrong number of values for '" + key + "'");
                return false;
            }
            for (std::size_t i = 1; i < w.size(); ++i) {
                const auto v = parseNumber(w[i]);
                if (!v) {
                    fail("not a number: '" + w[i] + "'");
                    return false;
                }
                nums.push_back(static_cast<float>(*v));
            }
            return true;
        };
        auto glide = [&](Glide& g) {
            if (!numbers(1, 3)) return;
            // "400" holds 400 throughout, "400 800" moves between them with curve 1, and a third
            // value sets the curve.
            g.from = nums[0];
            g.to = nums.size() > 1 ? nums[1] : nums[0];
            g.curve = nums.size() > 2 ? nums[2] : 1.0f;
        };

        if (key == "sound") {
            const auto n = w.size() >= 2 ? parseInteger(w[1]) : std::nullopt;
            if (!n || *n < 0) {
                fail("'sound' needs a number");
                // Without a current sound, the keys that follow are reported too instead of
                // changing the previous recipe.
                sound = nullptr;
                continue;
            }
            // The second definition is an error, but it still replaces the first so that its own
            // lines can be checked.
            if (m_recipes.contains(*n)) fail("sound " + w[1] + " is defined twice");
            SoundRecipe& r = m_recipes[*n];
            r = SoundRecipe{};
            r.number = *n;
            // Each number gets its own repeatable default seed: sound 3 gives 3 * 7919 + 17 =
            // 23774.
            r.seed = static_cast<uint64_t>(*n) * 7919 + 17;
            r.name = w.size() >= 3 ? w[2] : std::string();
            // Map nodes do not move when others are inserted, so this pointer stays valid while
            // recipes are added.
            sound = &r;
            voice = nullptr;
            continue;
        }
        if (!sound) {
            fail("'" + key + "' before any 'sound'");
            continue;
        }
        if (key == "like") {
            const auto n = w.size() == 2 ? parseInteger(w[1]) : std::nullopt;
            const auto base = n ? m_recipes.find(*n) : m_recipes.end();
            if (base == m_recipes.end() || base->first == sound->number) {
                fail("'like' needs the number of an earlier sound");
                continue;
            }
            // The copy replaces everything set so far in this sound except its number, name and
            // seed, so "like" belongs before the other settings. Keeping the seed lets a variant
            // draw different random values from its base.
            SoundRecipe copy = base->second;
            copy.number = sound->number;
            copy.name = sound->name;
            copy.seed = sound->seed;
            *sound = std::move(copy);
            // The voices were just replaced, so the old pointer would dangle; a new "voice" line
            // is needed before voice settings.
            voice = nullptr;
        } else if (key == "voice") {
            const auto wave = w.size() == 2 ? waveformNamed(w[1]) : std::nullopt;
            if (!wave) {
                fail("'voice' needs one of sine, triangle, square, saw, noise, crackle");
                continue;
            }
            sound->voices.emplace_back();
            // Appending may move the earlier voices in memory, so the pointer is taken anew after
            // each one.
            voice = &sound->voices.back();
            voice->wave = *wave;
        } else if (key == "length" && numbers(1, 1)) {
            sound->length = nums[0];
        } else if (key == "level" && numbers(1, 1)) {
            sound->level = nums[0];
            // A loudness below 0 takes precedence when rendering, so it is cleared here; otherwise
            // one inherited through "like" would override this level.
            sound->loudness = 0;
        } else if (key == "loudness" && numbers(1, 1)) {
            if (nums[0] >= 0) fail("loudness is in dBFS, below 0");
            sound->loudness = nums[0];
        } else if (key == "rate" && numbers(1, 1)) {
            if (nums[0] != 22050 && nums[0] != 44100) fail("rate must be 22050 or 44100");
            sound->rate = static_cast<uint32_t>(nums[0]);
        } else if (key == "seed" && numbers(1, 1)) {
            sound->seed = static_cast<uint64_t>(nums[0]);
        } else if (key == "loop" && numbers(1, 1)) {
            sound->loopCrossfade = nums[0];
        } else if (key == "pitch" && numbers(1, 1)) {
            // Applies only to voices present now; those added later keep the values they are
            // given. Repeated lines multiply, so 2 and then 0.5 cancel out.
            scalePitch(*sound, nums[0]);
        } else if (key == "stretch" && numbers(1, 1)) {
            scaleTimes(*sound, nums[0]);
        } else if (key == "length" || key == "level" || key == "rate" || key == "seed" || key == "loop" ||
                   key == "loudness" || key == "pitch" || key == "stretch") {
            // numbers() has reported the error.
        } else if (!voice) {
            fail("'" + key + "' is not a sound setting (voice settings follow 'voice')");
        } else if (key == "at" && numbers(1, 1)) {
            voice->at = nums[0];
        } else if (key == "for" && numbers(1, 1)) {
            voice->length = nums[0];
        } else if (key == "gain" && numbers(1, 1)) {
            voice->gain = nums[0];
        } else if (key == "env" && numbers(3, 3)) {
            // The floor keeps the onset a short ramp instead of a step: an attack of 0 becomes 0.5
            // ms, about 22 samples at 44100 Hz.
            voice->attack = std::max(nums[0], 0.0005f);
            voice->hold = nums[1];
            voice->decay = nums[2];
        } else if (key == "freq") {
            glide(voice->freq);
        } else if (key == "partials" && numbers(1, 16)) {
            voice->partials = nums;
        } else if (key == "vibrato" && numbers(2, 2)) {
            voice->vibratoRate = nums[0];
            voice->vibratoDepth = nums[1];
        } else if (key == "tremolo" && numbers(2, 2)) {
            voice->tremoloRate = nums[0];
            voice->tremoloDepth = nums[1];
        } else if (key == "fm" && numbers(2, 3)) {
            voice->fmRatio = nums[0];
            // "fm 2 5" holds the index at 5, while "fm 2 5 1" lets it fall from 5 to 1 over the
            // voice.
            voice->fmIndex = {nums[1], nums.size() > 2 ? nums[2] : nums[1], 1};
        } else if (key == "density" && numbers(1, 1)) {
            voice->density = nums[0];
        } else if (key == "lowpass") {
            glide(voice->lowpass);
        } else if (key == "highpass") {
            glide(voice->highpass);
        } else if (key == "bandpass") {
            glide(voice->bandpass);
        } else if (key == "q" && numbers(1, 1)) {
            voice->q = nums[0];
        } else if (key == "repeat" && numbers(2, 3)) {
            voice->repeat = static_cast<int>(nums[0]);
            voice->interval = nums[1];
            voice->jitter = nums.size() > 2 ? nums[2] : 0.0f;
        } else if (key == "echo" && numbers(1, 1)) {
            voice->echo = nums[0];
        } else if (key == "drift" && numbers(1, 1)) {
            voice->drift = nums[0];
        } else {
            // A valid voice key also lands here when its values were rejected. That error is
            // already printed, so only names outside this list are reported.
            static const char* const known[] = {
                "at",      "for",     "gain",     "env",      "freq", "partials", "vibrato", "tremolo", "fm",
                "density", "lowpass", "highpass", "bandpass", "q",    "repeat",   "echo",    "drift"};
            bool isKnown = false;
            for (const char* k : known) isKnown = isKnown || key == k;
            if (!isKnown) fail("unknown setting '" + key + "'");
        }
    }
    return ok;
}
