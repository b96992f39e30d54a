/*
 * Checks the wording of places and results, and that text from clients can't become markup in the
 * HTML pages.
 */
#include "server/BoardPages.h"

#include "server/Html.h"

#include <gtest/gtest.h>

// Numbers ending in 11, 12 or 13 take "th" whatever their last digit suggests: 111 is 111th, but
// 21 is 21st.
TEST(BoardPages, PlacesReadAsEnglish) {
    const std::pair<int64_t, const char*> cases[] = {
        {1, "1st"},   {2, "2nd"},   {3, "3rd"},     {4, "4th"},     {11, "11th"},    {12, "12th"},
        {13, "13th"}, {21, "21st"}, {102, "102nd"}, {111, "111th"}, {1013, "1013th"}};
    for (const auto& [place, text] : cases) EXPECT_EQ(ordinal(place), text);

    Submission s;
    s.entry = BoardEntry{7, 5, 1250, "Bob", 0, 3};
    s.total = 41;
    s.inserted = true;
    EXPECT_EQ(placeSentence(s), "Bob's 1250 points are 3rd of 41 on Sniper, Expert");
    s.inserted = false;
    // A score of 1 switches both noun and verb to the singular.
    s.entry.score = 1;
    EXPECT_EQ(placeSentence(s), "Bob's 1 point is already 3rd of 41 on Sniper, Expert");
}

TEST(BoardPages, ClientTextIsEscapedEverywhere) {
    EXPECT_EQ(htmlEscape("<a href=\"x\" onclick='y'>&amp;</a>"),
              "&lt;a href=&quot;x&quot; onclick=&#39;y&#39;&gt;&amp;amp;&lt;/a&gt;");
    const std::string markup = "<img src=x onerror=alert(1)>";
    BoardPage page;
    page.entries.push_back(BoardEntry{1, 2, 10, markup, 0, 1});
    page.total = 1;
    Submission s{page.entries[0], true, 1};
    // The markup reaches each page by its own way: as a stored name, a refused code and its
    // problem, or an error message.
    for (const std::string& html :
         {boardPage(2, page, 1, 1), resultPage(s, page), refusalPage(markup, markup), errorPage(404, markup)})
        EXPECT_EQ(html.find("<img"), std::string::npos) << html;
}
