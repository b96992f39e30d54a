/*
 * Gives dialogs the clipboard buffer and pushes message boxes in the standard style.
 */
#include "app/ScreenApp.h"
#include "ui/screens/MessageDialog.h"

std::span<char> ScreenApp::dialogClipboard() {
    if (!m_clipboard) return {};
    // Leaves out the array's extra last element.
    return {m_clipboard->data(), size_t(ClipboardCapacity)};
}

void ScreenApp::showMessage(std::string_view title, std::string_view message, int kind, int command) {
    pushDialog(createMessageDialog(title, message, kind, *this, command, &m_standardStyle, -1));
}
