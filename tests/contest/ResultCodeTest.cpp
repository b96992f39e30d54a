/*
 * Pins down the scrambling of texts in three ways: fixed pairs of text and code, round trips of
 * fixed and random texts, and damaged codes that must be refused with the right fault. A code has
 * three decimal digits per byte, for the bytes of the text and for two checksums.
 */
#include "contest/ResultCode.h"

#include "tests/support/ResultCodeKnownAnswers.h"

#include <cctype>
#include <cstdlib>
#include <gtest/gtest.h>
#include <random>

// Both directions are held to the table, since a matching change on both sides would still pass
// the round trips below.
TEST(ResultCode, TheKnownAnswersScrambleAndUnscramble) {
    for (const auto& answer : ResultCodeKnownAnswers) {
        EXPECT_EQ(scrambleResult(answer.text), answer.code) << answer.text;
        EXPECT_EQ(unscrambleResult(answer.code), answer.text) << answer.code;
    }
}

TEST(ResultCode, EveryTextRoundTripsThroughThreeDigitGroups) {
    const std::string fixed[] = {
        "",
        "x",
        std::string(300, 'z'), // the checksums wrap and the key table repeats
        std::string("\xff\x80\x01\x00 high and low", 17),
    };
    // MARSHFIRE_TEST_SEED replays another run.
    const char* chosen = std::getenv("MARSHFIRE_TEST_SEED");
    // The default seed is fixed, so runs without the variable test the same texts each time.
    const unsigned seed = chosen ? unsigned(std::strtoul(chosen, nullptr, 10)) : 20261218u;
    RecordProperty("seed", std::to_string(seed));
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::vector<std::string> texts(std::begin(fixed), std::end(fixed));
    for (int i = 0; i < 500; ++i) {
        std::string text(random() % 64, '\0');
        for (char& c : text) c = char(random() % 256);
        texts.push_back(std::move(text));
    }
    for (const auto& text : texts) {
        const std::string code = scrambleResult(text);
        // The two checksums come on top of the text: an empty text gives 6 digits, and 20
        // characters give 66. This must hold before the loop below, which reads whole groups of
        // three.
        ASSERT_EQ(code.size(), 3 * (text.size() + 2));
        for (size_t i = 0; i < code.size(); i += 3) {
            ASSERT_TRUE(isdigit(code[i]) && isdigit(code[i + 1]) && isdigit(code[i + 2])) << code;
            ASSERT_LE(std::stoi(code.substr(i, 3)), 255) << code;
        }
        ASSERT_EQ(unscrambleResult(code), text);
    }
    EXPECT_EQ(scrambleResult("12345678901234567890").size(), 66u);
}

TEST(ResultCode, DamagedCodesAreRefusedWithTheirFault) {
    using resultcode::Fault;
    const std::string good(ResultCodeKnownAnswers[0].code);
    std::string tampered = good;
    // Digit 10 is the middle one of the fourth group. Making it 0, or 1 if it was 0, leaves the
    // group at 255 or less (200 becomes 210), so the fault found is the checksum and not the
    // group.
    tampered[10] = tampered[10] == '0' ? '1' : '0';
    struct Case {
        std::string code;
        Fault fault;
    } cases[] = {
        {"", Fault::Length},
        {"123", Fault::Length},                           // shorter than the two checksums
        {good.substr(0, good.size() - 1), Fault::Length}, // not whole groups
        {good.substr(0, 6) + "256", Fault::Group},
        {good.substr(0, 6) + "999", Fault::Group},
        {good.substr(0, 6) + "1a2", Fault::Digit},
        {good.substr(0, 6) + "-12", Fault::Digit},
        {good.substr(0, 6) + " 12", Fault::Digit},
        {tampered, Fault::Checksum},
        {good.substr(0, good.size() - 3), Fault::Checksum}, // a byte cut off
        {good + "000", Fault::Checksum},                    // a byte added
    };
    for (const auto& c : cases) {
        const auto decoded = resultcode::unscramble(c.code);
        EXPECT_EQ(int(decoded.fault), int(c.fault)) << c.code;
        EXPECT_EQ(unscrambleResult(c.code), std::nullopt) << c.code;
    }
    EXPECT_EQ(int(resultcode::unscramble(good).fault), int(Fault::None));
}
