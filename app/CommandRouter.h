#pragma once

#include "ui/screens/Command.h"

#include <array>
#include <functional>

// Runs the application's commands: one handler a command, registered once at start-up.
class CommandRouter {
public:
    // What a handler returns: whether it did what the command asks (a dialog it could not open
    // did not).
    using Handler = std::function<bool()>;

    // The handler of command, in place of any before it.
    void on(Command command, Handler handler);
    // Runs the command's handler: false for a command without one. Command::None does nothing and
    // counts as handled.
    bool run(Command command) const;
    [[nodiscard]] bool handles(Command command) const;

private:
    std::array<Handler, 256> m_handlers;
};
