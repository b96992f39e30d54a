#pragma once

#include <optional>
#include <string>

// bytes random bytes from the kernel as lowercase hex; empty when the kernel gives none.
[[nodiscard]] std::optional<std::string> randomToken(size_t bytes = 16);
