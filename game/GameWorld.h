/*
 * Holds the decorations, targets and effects in fixed arrays, so the addresses given out by
 * registerDisplayObjects stay valid as long as the world itself stays in place. create comes
 * first, then setRules and reset for a game, then setShown(true); after that frame runs once per
 * tick, with aim, scroll, fire and reloadGun called in between. The const accessors let others
 * read the state, while the non-const targets() also lets them change the targets.
 */
#pragma once

#include "game/EffectParticle.h"
#include "game/Gun.h"
#include "game/Target.h"
#include "game/TileStrip.h"
#include "game/WorldContext.h"
#include "game/WorldObject.h"
#include "render/PtrList.h"

#include <array>

class FixedRandom;
class SoundSink;
class SpriteBank;

// Everything of a game's picture but the HUD: the three-layer panorama and the camera, the
// decorations, the twenty targets, the gun, the crosshair, the miss mark and the sparkles.
class GameWorld {
public:
    static constexpr int TargetCount = 20;
    static constexpr int DrifterCount = 15;
    static constexpr int ParticleCount = 100;
    // placeShore hangs the even pieces on middle tiles 0 to 10, so 21 pieces span eleven tiles.
    static constexpr int RowCount = 21;

    void create(const SpriteBank& bank, FixedRandom& random, SoundSink* sounds);
    // The game type and level the next reset and every later frame play by.
    void setRules(GameType gameType, int level);
    void registerDisplayObjects(PtrList<DisplayObject>& list);
    void reset();
    void setShown(bool flag);
    void frame();

    // Positive dx and dy slide the strips right and down. False means the view took no step, even
    // if the crosshair moved.
    bool scroll(Fixed dx, Fixed dy, bool clampOnly, bool freeCrosshair);
    // Shortens the caller's dx in place until it fits, and returns whether any of it is left.
    bool clampScrollX(Fixed& dx, bool freeCrosshair);
    bool clampScrollY(Fixed& dy, bool freeCrosshair);
    void aim(int px, int py, bool scrollAtEdge);
    // Whether a shell left the gun; points is what the shot earned.
    bool fire(int& points);
    // rounds is the total the gun holds afterwards, kept to 1 or 2, not a number added to the
    // shells already loaded.
    bool reloadGun(int rounds = 2) { return m_gun.reload(rounds); }
    [[nodiscard]] bool gunBusy() const { return m_gun.busy(); }
    [[nodiscard]] int shellsLoaded() const { return m_gun.shells(); }
    void setShells(int n) { m_gun.setShells(n); }
    void crosshairPosition(int& px, int& py) const {
        px = m_crosshair.x.toInt();
        py = m_crosshair.y.toInt();
    }
    // Where a shot goes: the crosshair in the free-crosshair game, the gun's sight otherwise.
    void aimPoint(int& px, int& py) const;

    [[nodiscard]] Target* targets() { return m_targets.data(); }
    [[nodiscard]] const Target* targets() const { return m_targets.data(); }
    [[nodiscard]] int targetCount() const { return TargetCount; }

    [[nodiscard]] int cameraX() const { return m_context.cameraX; }
    [[nodiscard]] int cameraY() const { return m_context.cameraY; }
    [[nodiscard]] bool active() const { return m_active; }
    [[nodiscard]] GameType gameType() const { return m_context.gameType; }
    [[nodiscard]] int level() const { return m_context.level; }
    [[nodiscard]] const Gun& gun() const { return m_gun; }
    [[nodiscard]] const TileStrip& backLayer() const { return m_back; }
    [[nodiscard]] const TileStrip& middleLayer() const { return m_middle; }
    [[nodiscard]] const TileStrip& frontLayer() const { return m_front; }
    [[nodiscard]] const WorldObject& missMark() const { return m_missMark; }
    [[nodiscard]] const WorldObject& crosshair() const { return m_crosshair; }
    [[nodiscard]] const std::array<EffectParticle, ParticleCount>& particles() const { return m_particles; }
    [[nodiscard]] const std::array<WorldObject, DrifterCount>& drifters() const { return m_drifters; }
    [[nodiscard]] const std::array<WorldObject, RowCount>& rowPieces() const { return m_row; }
    [[nodiscard]] const std::array<WorldObject, 2>& shorePieces() const { return m_shore; }

private:
    [[nodiscard]] int width(int picture) const;
    [[nodiscard]] int height(int picture) const;
    [[nodiscard]] Rect crosshairArea() const;
    [[nodiscard]] bool isFreeCrosshairGame() const { return m_context.gameType == GameType::VurEvar; }
    void buildLayers();
    void placeShore();
    void animateShore();
    void moveDrifters();
    void restartDrifter(WorldObject& d);
    void runMissMark();
    void requestParticles(int left, int top, int right, int bottom);
    void warnNearest(int ax, int ay);
    void showGunOrCrosshair(bool flag);

    // Borrowed from the caller of create, null before that, and not freed here.
    const SpriteBank* m_bank = nullptr;
    FixedRandom* m_random = nullptr;
    // Also carries the camera, the offset added to a world position to get a screen position.
    WorldContext m_context;
    TileStrip m_back;
    TileStrip m_middle;
    TileStrip m_front;
    std::array<WorldObject, DrifterCount> m_drifters{};
    std::array<EffectParticle, ParticleCount> m_particles{};
    std::array<Target, TargetCount> m_targets{};
    WorldObject m_crosshair;
    WorldObject m_missMark;
    std::array<WorldObject, 2> m_shore{};
    std::array<WorldObject, RowCount> m_row{};
    Gun m_gun;
    // While false, frame and fire do nothing; setShown sets it together with m_shown.
    bool m_active = false;
    bool m_shown = false;
    // Above 0 it counts the frames until the miss mark shows, at 0 the mark animates, and -1 means
    // there is none.
    int16_t m_missDelay = -1;
    int32_t m_ambientCountdown = 3;
};
