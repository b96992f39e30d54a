#pragma once

#include "server/Storage.h"

#include <cstddef>
#include <string>
#include <string_view>

class Router;
struct BoardContext;

// The greeting card that the game's card button opens (/flash_postcard?r=kvtMFIR): a page made of
// the game's pictures where a player writes a short message, and the card page at /card/ID that
// shows it to whoever gets the link.

// Characters (not bytes) a card's message and its sender's name may hold, and lines of a message.
inline constexpr size_t CardMessageLimit = 280;
inline constexpr size_t CardFromLimit = 40;
inline constexpr size_t CardLineLimit = 12;

// A card's fields as they are stored, or the sentence that tells the player what to change.
struct CardCheck {
    std::string from;
    std::string message;
    std::string problem;
    [[nodiscard]] bool accepted() const { return problem.empty(); }
};

// Cleans what the form sent: UTF-8 only; line ends become \n (the name is one line); tabs become
// spaces and other control characters go; both are trimmed. Refuses an empty message and texts
// over the limits.
[[nodiscard]] CardCheck checkCard(std::string_view from, std::string_view message);

// The page of the game's card button: the card as it will look and the form that writes it,
// filled with what was sent and the problem with it, if any.
[[nodiscard]] std::string cardFormPage(std::string_view from, std::string_view message,
                                       std::string_view problem);
// A written card, and the address it can be shared by.
[[nodiscard]] std::string cardPage(const Card& card, std::string_view shareLink);

// GET and POST /flash_postcard, GET /card/ID.
void addPostcardRoutes(Router& router, BoardContext& context);
