#pragma once

#include "files/AssetNumbers.h"
#include "render/Rect.h"

#include <array>
#include <cstdint>

// The look of a dialog window, copied by value where a dialog needs its own variant. Kinds 0
// (invisible) and 3 and above (skinned) show and remove a dialog at once; kinds 1 (title bar) and 2
// (side bar) run the open and close sequence, and 2 also selects the roomy menu layout.
struct FrameStyle {
    enum Kind : int16_t { Invisible = 0, TitleBar = 1, SideBar = 2, Skinned = 3 };
    // Frame pieces, as picture numbers of the sprite bank (-1 = none).
    enum Piece {
        LeftEdge,
        TopLeft,
        TopEdge,
        TopRight,
        RightEdge,
        BottomRight,
        BottomEdge,
        BottomLeft,
        BackgroundTile,
        PieceCount
    };

    int16_t kind = TitleBar;
    std::array<int16_t, PieceCount> pieces{-1, -1, -1, -1, -1, -1, -1, -1, -1};
    uint32_t backgroundColour = 0xFFFFFF;
    uint32_t extraFlags = 1; // kept with the record; the frame drawing does not read it
    uint32_t reserved = 0;
    uint32_t stretchTitle = 0;
    Rect titleRect{};
    uint32_t fullEdges = 0; // edges run under the corners

    [[nodiscard]] int16_t piece(Piece p) const { return pieces[p]; }
    // Whether a dialog with this style (null allowed) runs the open and close sequence.
    [[nodiscard]] static bool animates(const FrameStyle* style) {
        return !style || (style->kind != Invisible && style->kind != Skinned);
    }

    // The style every dialog and message box points to once the application has started.
    [[nodiscard]] static FrameStyle standard() {
        FrameStyle s;
        s.kind = Skinned;
        s.pieces = {sprite::DialogLeftEdge,   sprite::DialogTopLeft,    sprite::DialogTopEdge,
                    sprite::DialogTopRight,   sprite::DialogRightEdge,  sprite::DialogBottomRight,
                    sprite::DialogBottomEdge, sprite::DialogBottomLeft, -1};
        s.backgroundColour = 0xFFFF66;
        s.extraFlags = 0;
        s.stretchTitle = 0;
        return s;
    }
};

static_assert(sizeof(FrameStyle) == 48, "FrameStyle keeps its 48-byte record layout");
