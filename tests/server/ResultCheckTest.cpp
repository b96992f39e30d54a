/*
 * Checks how checkResultCode reads a score code, from three sides. Codes from a fixed table must
 * give their known score, mode and name; random results go through scrambleResult and must read
 * back unchanged; and spoiled codes must be refused for the expected reason. Random text is tried
 * as well, where anything accepted must be rebuilt exactly from the fields that were read. The
 * random runs follow one seed, which is recorded with the test so that a failure can be repeated.
 */
#include "server/ResultCheck.h"

#include "contest/ResultCode.h"
#include "tests/support/ResultCodeKnownAnswers.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <random>

namespace {

// MARSHFIRE_TEST_SEED replays another run.
unsigned testSeed() {
    // The value is read as a decimal number, and text that does not start with one gives seed 0.
    // Without the variable the seed is fixed, so ordinary runs all draw the same values.
    const char* chosen = std::getenv("MARSHFIRE_TEST_SEED");
    return chosen ? unsigned(std::strtoul(chosen, nullptr, 10)) : 4711u;
}

} // namespace

TEST(ResultCheck, TheGamesKnownCodesAreAccepted) {
    // The codes come from a table and not from scrambleResult, so a change that altered scrambling
    // and reading in the same way would still fail here, though the round trip below would pass.
    for (const auto& answer : ResultCodeKnownAnswers) {
        const ResultCheck check = checkResultCode(answer.code);
        ASSERT_TRUE(check.accepted()) << answer.text << ": " << check.problem;
        EXPECT_EQ(check.result.score, answer.score);
        EXPECT_EQ(check.result.mode, answer.mode);
        EXPECT_EQ(check.result.name, answer.name);
    }
}

TEST(ResultCheck, ResultsScrambledByTheGameReadBack) {
    const unsigned seed = testSeed();
    RecordProperty("seed", std::to_string(seed));
    // The trace adds the seed to every failure message in this test; passing it back through the
    // environment variable repeats the run.
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    for (int i = 0; i < 2000; ++i) {
        // The cast keeps all 32 bits, so about half of the scores are negative and the whole
        // int32_t range can occur.
        const int32_t score = int32_t(random());
        // A score of zero is refused by the check, so it cannot take part in a round trip.
        if (score == 0) continue;
        // Modes run from 1 to 12; the remainder gives 0 to 11, and adding one moves it into that
        // range.
        const int mode = int(random() % 12) + 1;
        std::string name(random() % MaxNameLength + 1, ' ');
        // Draws from space to z, 91 characters, the span a name may use. Braces and the tilde lie
        // above z, and the tab that separates fields lies below space.
        for (char& c : name) c = char(' ' + random() % ('z' - ' ' + 1));
        const std::string text =
            std::to_string(score) + '\t' + std::to_string(mode) + '\t' + name + "\tmfr\texe";
        const ResultCheck check = checkResultCode(scrambleResult(text));
        ASSERT_TRUE(check.accepted()) << text << ": " << check.problem;
        ASSERT_EQ(check.result.score, score);
        ASSERT_EQ(check.result.mode, mode);
        ASSERT_EQ(check.result.name, name);
    }
    // Any text at all: what is accepted is exactly a text the game could have written.
    for (int i = 0; i < 2000; ++i) {
        // Up to 47 characters, possibly none. About a quarter are tabs, so that many texts split
        // into several fields and get further than the field count.
        std::string text(random() % 48, '\0');
        for (char& c : text) c = char(random() % 4 == 0 ? '\t' : random() % 128);
        const ResultCheck check = checkResultCode(scrambleResult(text));
        if (check.accepted()) {
            // Rebuilding the text proves there is only one spelling for each result: had 01250
            // been accepted as 1250, the rebuilt text would lack the zero and differ.
            ASSERT_EQ(std::to_string(check.result.score) + '\t' + std::to_string(check.result.mode) + '\t' +
                          check.result.name + "\tmfr\texe",
                      text);
        } else {
            ASSERT_FALSE(check.problem.empty());
        }
    }
}

TEST(ResultCheck, EveryMalformedShapeIsRefusedWithItsReason) {
    const std::string good(ResultCodeKnownAnswers[0].code);
    std::string flipped = good;
    // Index 40 is the middle digit of a three-digit group. Setting it to 1 or 2 keeps a valid
    // group within 255, as 239 becomes 219 and 219 becomes 229, so only the checksum can object.
    flipped[40] = flipped[40] == '1' ? '2' : '1';
    // The first cases damage the digits themselves. The ones that call scrambleResult spoil the
    // text beforehand, so their checksum is right and the refusal has to come from reading the
    // fields. The name with a zero byte is built with its length, 18, because a plain literal
    // would end at that byte.
    struct Case {
        std::string code;
        Refusal refusal;
    } cases[] = {
        {"", Refusal::Missing},
        {"12", Refusal::Length},
        {"123", Refusal::Length},
        {good + "1", Refusal::Length},
        {good.substr(0, 30) + "x" + good.substr(31), Refusal::Digit},
        {good.substr(0, 30) + "256" + good.substr(33), Refusal::Group},
        {flipped, Refusal::Checksum},
        {good.substr(0, good.size() - 3), Refusal::Checksum},
        {scrambleResult("1250\t6\tBob\tmfr"), Refusal::Fields},
        {scrambleResult("1250\t6\tBob\tmfr\texe\t"), Refusal::Fields},
        {scrambleResult(""), Refusal::Fields},
        {scrambleResult("1250\t6\tBob\tmfr\tEXE"), Refusal::Tail},
        {scrambleResult("1250\t6\tBob\tmf\texe"), Refusal::Tail},
        {scrambleResult("0\t6\tBob\tmfr\texe"), Refusal::Score},
        {scrambleResult("-0\t6\tBob\tmfr\texe"), Refusal::Score},
        {scrambleResult("01250\t6\tBob\tmfr\texe"), Refusal::Score},
        {scrambleResult("+1250\t6\tBob\tmfr\texe"), Refusal::Score},
        {scrambleResult(" 1250\t6\tBob\tmfr\texe"), Refusal::Score},
        {scrambleResult("12.5\t6\tBob\tmfr\texe"), Refusal::Score},
        {scrambleResult("2147483648\t6\tBob\tmfr\texe"), Refusal::Score},
        {scrambleResult("-2147483649\t6\tBob\tmfr\texe"), Refusal::Score},
        {scrambleResult("\t6\tBob\tmfr\texe"), Refusal::Score},
        {scrambleResult("1250\t0\tBob\tmfr\texe"), Refusal::Mode},
        {scrambleResult("1250\t13\tBob\tmfr\texe"), Refusal::Mode},
        {scrambleResult("1250\t06\tBob\tmfr\texe"), Refusal::Mode},
        {scrambleResult("1250\t-1\tBob\tmfr\texe"), Refusal::Mode},
        {scrambleResult("1250\t\tBob\tmfr\texe"), Refusal::Mode},
        {scrambleResult("1250\t6\t\tmfr\texe"), Refusal::Name},
        {scrambleResult("1250\t6\t" + std::string(26, 'a') + "\tmfr\texe"), Refusal::Name},
        {scrambleResult("1250\t6\tBo{b}\tmfr\texe"), Refusal::Name}, // braces are not on any key
        {scrambleResult("1250\t6\tBob~\tmfr\texe"), Refusal::Name},
        {scrambleResult("1250\t6\tB\x01ob\tmfr\texe"), Refusal::Name},
        {scrambleResult("1250\t6\tB\xc3\xa9\tmfr\texe"), Refusal::Name},
        {scrambleResult(std::string("1250\t6\tB\0b\tmfr\texe", 18)), Refusal::Name},
    };
    for (const auto& c : cases) {
        const ResultCheck check = checkResultCode(c.code);
        // Comparing labels instead of enum values makes a failure print which reason was given and
        // which was expected.
        EXPECT_EQ(refusalLabel(check.refusal), refusalLabel(c.refusal)) << c.code << ": " << check.problem;
        EXPECT_FALSE(check.problem.empty()) << c.code;
    }
    // The edges that are allowed.
    for (const std::string text :
         {"-2147483648\t1\t \tmfr\texe", "2147483647\t12\tzzzzzzzzzzzzzzzzzzzzzzzzz\tmfr\texe",
          "-1\t7\t<script>&\"'\tmfr\texe"})
        EXPECT_TRUE(checkResultCode(scrambleResult(text)).accepted()) << text;
}
