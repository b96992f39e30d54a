/*
 * Checks the helpers for single characters, number text and fixed-size character buffers, mostly
 * at their edges: empty text, the ends of int, a full buffer, a position past the text. Several
 * tests walk a local table and print the input when a check fails, so a new case there is one more
 * row. The tests of writing helpers look at what is left in the destination, since a result that
 * does not fit may be cut short, emptied or refused, depending on the helper.
 */
#include "text/CharUtils.h"

#include <climits>
#include <cstring>
#include <gtest/gtest.h>
#include <string>

TEST(CharUtils, ClassesAndCaseAreAsciiOnly) {
    for (int code = 0; code < 256; ++code) {
        // Codes from 128 up turn negative where char is signed, so this also covers helpers handed
        // a negative char.
        const char c = char(code);
        const bool space = (code >= 9 && code <= 13) || code == 32;
        const bool upper = code >= 'A' && code <= 'Z', lower = code >= 'a' && code <= 'z';
        EXPECT_EQ(isSpace(c), space) << code;
        EXPECT_EQ(isLetter(c), upper || lower) << code;
        EXPECT_EQ(toUpper(c), lower ? char(code - 32) : c) << code;
        EXPECT_EQ(toLower(c), upper ? char(code + 32) : c) << code;
    }
}

TEST(CharUtils, ParsesSignedNumbers) {
    // Reading stops at the first character that is no digit of the radix, and a leading space
    // already counts as one: "Ff0g" gives 0xFF0 = 4080, " 5" gives 0. The row "ff" with radix 8
    // expects 255, so that radix reads as hexadecimal too.
    struct Case {
        const char* text;
        int radix;
        int value;
    } cases[] = {
        {"-12x", 10, -12},
        {"+7", 10, 7},
        {"abc", 10, 0},
        {"+", 10, 0},
        {"-", 10, 0},
        {"", 10, 0},
        {"007", 10, 7},
        {"12 34", 10, 12},
        {" 5", 10, 0},
        {"ff", 16, 255},
        {"ff", 8, 255},
        {"-1A", 16, -26},
        {"Ff0g", 16, 4080},
        {"00ff0000", 16, 0xFF0000},
        {"2147483647", 10, INT_MAX},
        {"-2147483648", 10, INT_MIN},
        {"4294967297", 10, 1}, // wraps, no overflow
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parseNumber(c.text, c.radix), c.value) << c.text << " radix " << c.radix;
        if (c.radix == 10)
            EXPECT_EQ(parseDecimal(c.text), c.value) << c.text;
        else
            EXPECT_EQ(parseHex(c.text), c.value) << c.text;
    }
    // The view covers only "12", though a 3 follows in memory; a parser that looked for the
    // terminator would return 123.
    EXPECT_EQ(parseDecimal(std::string_view("123", 2)), 12) << "stops at the end of the view";
}

TEST(CharUtils, ParsesDecimalsIntoACheckedRange) {
    // Values outside the range are held at its nearer end, even when the digits exceed an int:
    // 4294967297 is 2^32 + 1, which parseNumber above turns into 1 but which must give 1000 here.
    struct Case {
        const char* text;
        int value; // within -1000..1000
    } cases[] = {
        {"-12x", -12},
        {"1000", 1000},
        {"1001", 1000},
        {"-1001", -1000},
        {"2147483647", 1000},
        {"4294967297", 1000}, // does not wrap to 1
        {"-99999999999999999999999999", -1000},
        {"+", 0},
        {"x", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(parseDecimalIn(c.text, -1000, 1000), c.value) << c.text;
    EXPECT_EQ(parseDecimalIn("99999999999", INT_MIN, INT_MAX), INT_MAX);
    EXPECT_EQ(parseDecimalIn("-99999999999", INT_MIN, INT_MAX), INT_MIN);
    EXPECT_EQ(parseDecimalIn("5", 10, 20), 10) << "a value below the range reads as its low end";
}

TEST(CharUtils, WritesIntegersInDecimal) {
    struct Case {
        int value;
        const char* text;
    } cases[] = {
        {0, "0"}, {7, "7"}, {-1, "-1"}, {1250, "1250"}, {INT_MAX, "2147483647"}, {INT_MIN, "-2147483648"}};
    for (const auto& c : cases) {
        // Twelve places are just enough for the longest int, the eleven characters of -2147483648,
        // and the terminator. The z filling means the terminator has to come from intToText.
        char buffer[12];
        std::memset(buffer, 'z', sizeof buffer);
        EXPECT_EQ(intToText(buffer, c.value), std::strlen(c.text));
        EXPECT_STREQ(buffer, c.text);
    }
    // -123 needs five places with its terminator, so nothing is written but an empty string; 123
    // fills the four places exactly.
    char small[4] = {'z', 'z', 'z', 'z'};
    EXPECT_EQ(intToText(small, -123), 0u) << "four places hold three characters";
    EXPECT_EQ(small[0], 0);
    EXPECT_EQ(intToText(small, 123), 3u);
    EXPECT_STREQ(small, "123");
}

TEST(CharUtils, LengthsAndSearch) {
    EXPECT_EQ(textLength("hello"), 5u);
    // The cast makes the argument a character pointer; a null one counts as empty text.
    EXPECT_EQ(textLength(static_cast<const char*>(nullptr)), 0u);
    // Without a terminator the length ends with the span, so no byte after it may be read.
    const char unterminated[3] = {'a', 'b', 'c'};
    EXPECT_EQ(textLength(std::span<const char>(unterminated)), 3u);
    EXPECT_EQ(findChar("a=b=c", '='), 1u);
    EXPECT_EQ(findChar("abc", '='), std::nullopt);
    EXPECT_EQ(findChar("", 'a'), std::nullopt);
}

TEST(CharUtils, CopiesStayInsideTheDestination) {
    // Room for seven characters and the terminator. The steps build on each other: the append that
    // fails starts from the six characters left by the one before, takes g and drops the rest.
    char d[8];
    EXPECT_TRUE(copyString(d, "abc"));
    EXPECT_STREQ(d, "abc");
    EXPECT_TRUE(appendString(d, "def"));
    EXPECT_STREQ(d, "abcdef");
    EXPECT_FALSE(appendString(d, "ghij")) << "only one more character fits";
    EXPECT_STREQ(d, "abcdefg");
    EXPECT_FALSE(copyString(d, "0123456789"));
    EXPECT_STREQ(d, "0123456");

    EXPECT_TRUE(copyPrefix(d, "abcdef", 3));
    EXPECT_STREQ(d, "abc");
    EXPECT_TRUE(copyPrefix(d, "ab", 5)) << "a shorter source is copied whole";
    EXPECT_STREQ(d, "ab");
    EXPECT_FALSE(copyPrefix(d, "abcdefghijk", 10)) << "ten characters need eleven places";
    EXPECT_STREQ(d, "abcdefg");

    // A destination of no places cannot even take a terminator, so the byte behind the empty span
    // must stay x.
    char none[1] = {'x'};
    EXPECT_FALSE(copyString(std::span<char>(none, 0), "a"));
    EXPECT_EQ(none[0], 'x');
}

TEST(CharUtils, InsertsAndRemovesInsideTheText) {
    // The inserted character is always 'a', and count matters only for removal. Capacity includes
    // the terminator, which is why "abc" in four places has no room for another character.
    struct Case {
        const char* start;
        size_t capacity;
        bool insert;
        size_t position, count;
        const char* result;
        bool ok;
    } cases[] = {
        {"bcd", 8, true, 0, 0, "abcd", true},
        {"bcd", 8, true, 2, 0, "bcad", true},
        {"abc", 8, true, 3, 0, "abca", true}, // at the end
        {"abc", 8, true, 4, 0, "abc", false}, // past the end
        {"abc", 4, true, 1, 0, "abc", false}, // no room left
        {"abcdef", 8, false, 1, 2, "adef", true},
        {"abcdef", 8, false, 4, 9, "abcd", true}, // runs past the end
        {"abcdef", 8, false, 6, 1, "abcdef", true},
        {"abcdef", 8, false, 2, 0, "abcdef", true},
    };
    for (const auto& c : cases) {
        std::string buffer(c.capacity, '#');
        // The terminator is copied too, so a row's capacity must be at least the length of its
        // start text plus one.
        std::memcpy(buffer.data(), c.start, std::strlen(c.start) + 1);
        std::span<char> span(buffer.data(), c.capacity);
        if (c.insert)
            EXPECT_EQ(insertCharAt(span, 'a', c.position), c.ok) << c.start << " at " << c.position;
        else
            removeCharsAt(span, c.position, c.count);
        EXPECT_STREQ(buffer.c_str(), c.result) << c.start;
        EXPECT_EQ(buffer.size(), c.capacity);
    }
    // A buffer filled to its end without a terminator is left alone.
    char full[3] = {'a', 'b', 'c'};
    EXPECT_FALSE(insertCharAt(full, 'x', 0));
    removeCharsAt(full, 1, 0);
    EXPECT_EQ(std::string(full, 3), "abc");
}

TEST(CharUtils, RandomBelowStaysInRange) {
    // A bound of zero or less has no valid number below it and yields 0.
    EXPECT_EQ(randomBelow(0), 0);
    EXPECT_EQ(randomBelow(-4), 0);
    EXPECT_EQ(randomBelow(1), 0);
    // Checks the range alone, not how evenly the numbers fall.
    for (int i = 0; i < 200; ++i) {
        const int v = randomBelow(6);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 6);
    }
}
