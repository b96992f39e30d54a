#pragma once

#include <functional>
#include <string_view>

// Where the file loaders report what the player must be told (a missing sprite bank). The
// application connects it to the platform's message box; tests collect the messages.
using MessageSink = std::function<void(std::string_view caption, std::string_view text)>;
