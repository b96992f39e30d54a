/*
 * Keeps the handlers in a table indexed by the command's code, where an empty slot means that
 * nothing handles the command.
 */
#include "app/CommandRouter.h"

void CommandRouter::on(Command command, Handler handler) {
    m_handlers[size_t(command)] = std::move(handler);
}

bool CommandRouter::run(Command command) const {
    if (command == Command::None) return true;
    const Handler& handler = m_handlers[size_t(command)];
    return handler ? handler() : false;
}

bool CommandRouter::handles(Command command) const {
    return command == Command::None || bool(m_handlers[size_t(command)]);
}
