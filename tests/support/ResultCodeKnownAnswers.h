#pragma once

#include <cstdint>
#include <string_view>

// Result texts with the codes the game publishes for them. The game's tests check that Publish
// opens exactly these codes and the board's tests that the board reads them back into these
// entries, so the two sides cannot drift apart unnoticed. The codes were made once with the
// shared scrambler; never change one to make a test pass: a changed code breaks every code
// players have already published.
struct ResultCodeKnownAnswer {
    std::string_view text;
    std::string_view code;
    int32_t score;
    int mode; // game type x 3 + level + 1
    std::string_view name;
};

inline constexpr ResultCodeKnownAnswer ResultCodeKnownAnswers[] = {
    {"1250\t6\tBob\tmfr\texe", "141163250045150078201087002238119030172074154095139004032184", 1250, 6,
     "Bob"},
    {"-40\t1\tZed\tmfr\texe", "161007110055149114200080110154091126163037133048156117032", -40, 1, "Zed"},
    {"2147483647\t12\tAbcdefghijklmnopqrstuvwxy\tmfr\texe",
     "1442071360451480722431000541600880162490221461121840750601620910161980331440722411110601660910121980451"
     "44"
     "076241107060170091099163037133048156117032",
     2147483647, 12, "Abcdefghijklmnopqrstuvwxy"},
    {"9\t12\tAnonymous\tmfr\texe", "033251006030169072203032018164091004211044139077138012054177033127218051",
     9, 12, "Anonymous"},
};
