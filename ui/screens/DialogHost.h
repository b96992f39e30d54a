#pragma once

#include "render/Rect.h"
#include "ui/screens/Command.h"

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

class MusicPlayer;
struct FrameStyle;
class OptionsRecord;
class RecordStore;
class Screen;
class SpriteBank;
class StringTable;
class Surface;
class UiTheme;

// A dialog's context: what every menu and dialog may ask of the application that shows it (and
// nothing else of it): the pictures, the back surface, its presentation and the scene below, the
// stack of dialogs they are drawn over, the clipboard buffer, the theme, texts and options the
// menus are made from, and the commands and settings the dialogs change. The application provides
// it (app/DialogServices.cpp); tests use a small host of their own.
class DialogHost {
public:
    virtual ~DialogHost() = default;

    // The pictures the dialogs and their pages draw with.
    [[nodiscard]] virtual SpriteBank* hostSprites() = 0;

    [[nodiscard]] virtual Surface* hostSurface() = 0;
    // Copies rect of the back surface to the window.
    virtual void hostPresent(const Rect& rect) = 0;
    // Draws the picture the dialogs stand over (the game screen's scene) into the back surface,
    // without presenting it. A host without one leaves the surface as it is.
    virtual void hostDrawScene() {}

    // The dialogs pushed over the game screen, index 0 the lowest.
    [[nodiscard]] virtual int stackedDialogCount() const = 0;
    [[nodiscard]] virtual Screen* stackedDialog(int index) const = 0;

    // The buffer text widgets copy into and paste from (2048 characters and a terminator).
    [[nodiscard]] virtual std::span<char> dialogClipboard() = 0;
    // The system clipboard's text into the buffer; returns its length.
    virtual int pasteClipboardToBuffer() = 0;
    // The buffer's text onto the system clipboard; returns its length.
    virtual int copyBufferToClipboard() = 0;

    [[nodiscard]] virtual UiTheme* dialogTheme() = 0;
    // The standard style every dialog and message box points to.
    [[nodiscard]] virtual const FrameStyle* standardStyle() = 0;
    [[nodiscard]] virtual const StringTable* dialogStrings() = 0;
    [[nodiscard]] virtual OptionsRecord* dialogOptions() = 0;

    // What the dialogs that change the game's settings use. A host without them does nothing.
    // Runs a command of the application at once (a question asked over the dialog); false when
    // nothing handled it.
    virtual bool hostCommand(Command /*command*/) { return false; }
    // The cancelled flag of the dialog removed last: 1 until one has been removed.
    [[nodiscard]] virtual int lastDialogCancelled() const { return 1; }
    // Where the options record and the best results are stored.
    [[nodiscard]] virtual const RecordStore* dialogRecords() { return nullptr; }
    // The background music, null without one.
    [[nodiscard]] virtual MusicPlayer* dialogMusic() { return nullptr; }
    // Switches the interface texts to another language.
    virtual void hostSetLanguage(int /*language*/) {}

    // Where the pages ("Data%d.dat") are read; empty for a host without pages.
    [[nodiscard]] virtual std::filesystem::path pagesDirectory() { return {}; }
    // The contest server's address that pages show and link to; empty for a host without one.
    [[nodiscard]] virtual std::string contestServerAddress() { return {}; }
    // Opens a web address of a page's link in the browser; false when refused or not handed over.
    virtual bool openWebAddress(std::string_view /*url*/) { return false; }
};
