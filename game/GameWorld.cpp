/*
 * Builds, scrolls and animates the playfield and decides whether a shot hits. create must run
 * first, because the sprite bank and random source it stores are used throughout; setRules and
 * reset then begin a game, and setShown switches frame and fire on or off. scroll moves three
 * strips by different shares of one step and takes the camera from the back strip; an object's
 * screen position is its world position plus that camera. frame advances everything that moves by
 * one tick, while aim and fire work on the same state between ticks.
 */
#include "game/GameWorld.h"

#include "files/AssetNumbers.h"
#include "game/FixedRandom.h"
#include "game/GameRules.h"
#include "game/SoundSink.h"

#include <cstdlib>

namespace {

// scroll multiplies its step by these shares, so each strip has its own speed: dx = 10 moves the
// back strip 80 pixels, the middle 60 and the front 30.
constexpr Fixed backShareX = Fixed::fromInt(8);
constexpr Fixed backShareY = Fixed::fromInt(9);
constexpr Fixed middleShareX = Fixed::fromInt(6);
constexpr Fixed middleShareY = Fixed::fromInt(9);
constexpr Fixed frontShareX = Fixed::fromInt(3);
constexpr Fixed frontShareY = Fixed::fromRaw(2483); // 9.7

constexpr Fixed one = Fixed::fromInt(1);

// Every sparkle is as big as this one: it sets where around a carrier they may start.
constexpr int ParticleSizePicture = sprite::Sparkles + 4;

// Without a free crosshair a shot goes to this fixed screen point, and the view moves beneath it.
constexpr int AimX = 329;
constexpr int AimY = 307;

const Rect screenView(0, 0, ScreenWidth, ScreenHeight);

bool overlapsScreen(int left, int top, int w, int h) {
    return left + w > 0 && left < ScreenWidth && top + h > 0 && top < ScreenHeight;
}

// Fixed has 256 raw units to the whole: raw 200 becomes zero, raw 300 stays. scroll applies this
// to the step before the shares.
Fixed belowOnePixelIsZero(Fixed v) {
    return std::abs(v.raw()) < 256 ? Fixed() : v;
}

} // namespace

int GameWorld::width(int picture) const {
    return pictureWidth(*m_bank, picture);
}
int GameWorld::height(int picture) const {
    return pictureHeight(*m_bank, picture);
}

// The crosshair is anchored at its centre, so half its picture is kept free on each side: a width
// of 32 allows 16 to ScreenWidth - 16.
Rect GameWorld::crosshairArea() const {
    const int w = width(sprite::Crosshair), h = height(sprite::Crosshair);
    return Rect(w / 2, h / 2, ScreenWidth - w / 2, ScreenHeight - h / 2);
}

// isFreeCrosshairGame follows the new type at once, but whether carriers are allowed is not
// settled until reset. The level is kept in 8 bits, so 256 would become 0.
void GameWorld::setRules(GameType gameType, int level) {
    m_context.gameType = gameType;
    m_context.level = uint8_t(level);
}

// Keeps pointers, so bank, random and sounds must outlive this object. They are stored first
// because buildLayers measures pictures and draws random numbers, and the targets are handed the
// context.
void GameWorld::create(const SpriteBank& bank, FixedRandom& random, SoundSink* sounds) {
    m_bank = &bank;
    m_random = &random;
    m_context.bank = &bank;
    m_context.random = &random;
    m_context.sounds = sounds;
    m_context.cameraX = m_context.cameraY = 0;

    buildLayers();
    m_gun.create(bank, sounds);

    for (Target& t : m_targets) {
        t.create(m_context);
        const int wx = random.range(0, WorldWidth);
        const int wy = random.range(0, WorldHeight);
        t.place(Rect(0, 240, WorldWidth, WorldHeight), wx, wy, Fixed::fromInt(10), Fixed());
    }
    for (EffectParticle& p : m_particles) {
        p.random = &random;
        p.anchor = AnchorCentre;
        p.drawKind = 3;
        p.release();
    }
    m_missMark.anchor = AnchorCentre;
    m_missMark.drawKind = 3;
    m_missMark.opacity = 250;
    m_missMark.visible = false;
    m_crosshair.setPicture(sprite::Crosshair);
    m_crosshair.anchor = AnchorCentre;
    m_crosshair.visible = false;
}

void GameWorld::buildLayers() {
    // Back layer: a band of hills, then the sky over the whole width.
    const int skyWidth = width(sprite::Sky);
    const int skyTiles = skyWidth > 0 ? WorldWidth / skyWidth : 0;
    // Twelve groups of 4 tiles make the 48; each sky tile takes one more place.
    m_back.create(*m_bank, skyTiles + 48, Rect(0, 0, 640, 480), screenView);
    const int bandY = 537 - height(sprite::FarShore) * 7 / 8;
    for (int g = 0; g < 12; ++g) {
        const int picture = g % 2 == 0 ? sprite::FarShoreAfter : sprite::FarShore;
        m_back.append(picture, 4, 1, g == 0 ? -4 * width(sprite::FarShoreAfter) : 0, bandY, false);
    }
    for (int i = 0; i < skyTiles; ++i) m_back.append(sprite::Sky, 1, 1, 0, 0, i == 0);

    // Middle layer: the far shore, one special group, then the ground row.
    const int groundWidth = width(sprite::Ground);
    const int groundTiles = groundWidth > 0 ? WorldWidth / groundWidth : 0;
    // Ten groups of 4 make the 40. placeShore relies on this layout: tile 16 is the first
    // ShoreReeds tile, so reordering or resizing the groups would shift the jetty and boat.
    m_middle.create(*m_bank, groundTiles + 40, Rect(0, 537, 640, 1007), screenView);
    static constexpr int groups[10] = {sprite::Reeds,      sprite::Reeds, sprite::Reeds, sprite::Reeds,
                                       sprite::ShoreReeds, sprite::Reeds, sprite::Reeds, sprite::Reeds,
                                       sprite::Reeds,      sprite::Reeds};
    for (int picture : groups) m_middle.append(picture, 4, 1, 0, 0, false);
    const int groundY = height(sprite::Reeds) + height(sprite::ChannelPiece8);
    for (int i = 0; i < groundTiles; ++i) m_middle.append(sprite::Ground, 1, 1, 0, groundY, i == 0);

    // Front layer: overlapping pieces chosen at random.
    m_front.create(*m_bank, 200, Rect(0, 750, 640, 1264), screenView);
    // Counting from -WorldWidth to WorldWidth asks for more than two world widths of pieces. Gaps
    // are negative, so pieces overlap: a width of 300 with a gap of -80 adds 220. The loop ends
    // early if append refuses a piece.
    int length = -WorldWidth;
    bool firstPiece = true;
    while (length <= WorldWidth) {
        const int picture = sprite::FrontReeds + m_random->range(0, 1);
        const int gap = firstPiece ? -100 : m_random->range(-100, -60);
        firstPiece = false;
        if (!m_front.append(picture, 1, 1, gap, 0, false)) break;
        length += width(picture) + gap;
    }
}

// List order is painting order, as drawScene walks it from the start: drifters pass behind the
// middle strip and the gun covers its flash. The list gets addresses of members, so this object
// must not move while the list is in use.
void GameWorld::registerDisplayObjects(PtrList<DisplayObject>& list) {
    m_back.registerWith(list);
    for (WorldObject& d : m_drifters) list.add(&d);
    m_middle.registerWith(list);
    for (WorldObject& r : m_row) list.add(&r);
    for (WorldObject& s : m_shore) list.add(&s);
    list.add(&m_missMark);
    for (Target& t : m_targets) t.registerWith(list);
    m_front.registerWith(list);
    list.add(&m_gun.flash);
    list.add(&m_gun);
    for (EffectParticle& p : m_particles) list.add(&p);
    list.add(&m_crosshair);
}

// Starts one to two widths left of the world (100 wide: -100 to -200), so returning drifters do
// not line up.
void GameWorld::restartDrifter(WorldObject& d) {
    const int w = width(d.pictureNumber());
    d.worldX = Fixed::fromInt(-w - m_random->range(0, w));
}

void GameWorld::reset() {
    FixedRandom& random = *m_random;

    int previousX = 0;
    for (WorldObject& d : m_drifters) {
        d.setPicture(sprite::LowCloud + random.range(0, 1));
        const int w = width(d.pictureNumber()), h = height(d.pictureNumber());
        previousX = (previousX + random.range(3 * w / 2, 4 * w)) % WorldWidth;
        d.worldX = Fixed::fromInt(previousX);
        // HighCloud stays above y = 179 and the other picture below it, each half a height clear:
        // h = 40 gives 0 to 159 and 199 to 358.
        d.worldY = Fixed::fromInt(d.pictureNumber() == sprite::HighCloud ? random.range(0, 179 - h / 2)
                                                                         : random.range(179 + h / 2, 358));
        d.velocityX = one;
        if (previousX - w > WorldWidth) restartDrifter(d);
    }

    for (Target& t : m_targets) {
        const int wx = random.range(0, WorldWidth);
        const int wy = random.range(0, WorldHeight);
        t.place(Rect(0, 307, WorldWidth, 892), wx, wy, Fixed::fromInt(10), Fixed());
        t.setKind(TargetWaiting);
    }

    m_back.setBounds(Rect(0, 0, 640, 480), screenView);
    m_middle.setBounds(Rect(0, 522, 640, 1007), screenView);
    m_front.setBounds(Rect(0, 750, 640, 1264), screenView);
    // The scroll below is a relative step, so the strips must first leave the place where the last
    // game ended.
    m_back.shiftToBounds();
    m_middle.shiftToBounds();
    m_front.shiftToBounds();

    static constexpr int shoreBase[2] = {sprite::Jetty, sprite::Boat};
    for (int i = 0; i < 2; ++i) {
        m_shore[size_t(i)].setPicture(shoreBase[i]);
        m_shore[size_t(i)].baseFrame = Fixed::fromInt(shoreBase[i]);
        m_shore[size_t(i)].frameSpeed = fraction(1, 2);
        m_shore[size_t(i)].anchor = AnchorTopLeft;
    }

    // Asks the back strip for 320 x 8 = 2560 pixels to the left and about 325 up; the clamps
    // inside scroll shorten this if a strip would run out.
    scroll(Fixed::fromInt(-320), Fixed::fromInt(-325) / Fixed::fromInt(9), false, false);

    m_gun.setShells(2);
    for (EffectParticle& p : m_particles) p.release();
    m_missMark.visible = false;
    m_missDelay = -1;

    for (int i = 0; i < RowCount; ++i) {
        const int picture = i == 8   ? sprite::ChannelPiece8
                            : i == 9 ? sprite::ChannelPiece9
                            : i % 2  ? sprite::ChannelOddPiece
                                     : sprite::ChannelEvenPiece;
        WorldObject& r = m_row[size_t(i)];
        r.setPicture(picture);
        r.baseFrame = Fixed::fromInt(picture);
        r.frameSpeed = fraction(1, 2);
    }
    // scroll has already called this, but before the row pictures were chosen, and an odd piece's
    // place depends on the width of the piece before it.
    placeShore();

    const bool carriers = m_context.gameType != GameType::Blitz;
    for (Target& t : m_targets) t.setCarrierAllowed(carriers);

    showGunOrCrosshair(true);

    // A tenth of a step is below one whole and is dropped, so this call only refreshes positions
    // that depend on the camera.
    scroll(fraction(1, 10), Fixed(), false, false);
    m_crosshair.setPosition(320, 240);
    m_crosshair.worldX = Fixed::fromInt(320 - m_context.cameraX);
    m_crosshair.worldY = Fixed::fromInt(240 - m_context.cameraY);
}

// When showing, exactly one of gun and crosshair becomes visible. The flash is touched only when
// hiding, so showing again does not cut it short.
void GameWorld::showGunOrCrosshair(bool flag) {
    const bool free = isFreeCrosshairGame();
    m_gun.visible = flag && !free;
    m_crosshair.visible = flag && free;
    if (flag && free) {
        m_crosshair.setPicture(sprite::Crosshair);
        m_crosshair.anchor = AnchorCentre;
    }
    if (!flag) m_gun.flash.visible = false;
}

// Also sets m_active, so a hidden world neither advances nor accepts shots. Waiting targets stay
// invisible even when showing. The flags given to drifters and shore pieces are provisional:
// moveDrifters and placeShore narrow them to what overlaps the screen.
void GameWorld::setShown(bool flag) {
    m_shown = flag;
    for (WorldObject& d : m_drifters) d.visible = flag;
    m_back.setShown(flag);
    m_middle.setShown(flag);
    m_front.setShown(flag);
    for (WorldObject& r : m_row) r.visible = flag;
    for (WorldObject& s : m_shore) s.visible = flag;
    for (Target& t : m_targets) t.visible = flag && t.kind != TargetWaiting;
    for (EffectParticle& p : m_particles) p.visible = false;
    m_missMark.visible = false;
    m_active = flag;
    showGunOrCrosshair(flag);
}

// Shortens dx in whole steps until no strip would show its end. With the front strip's first tile
// at -205, a picture width of 100 and dx = 40, the tile would reach -85, past the limit of -100;
// dx therefore drops to 35, which lands on -100.
bool GameWorld::clampScrollX(Fixed& dx, bool freeCrosshair) {
    struct Limit {
        const TileStrip& layer;
        Fixed share;
        int picture;
    };
    const Limit limits[3] = {{m_front, frontShareX, sprite::FrontReeds},
                             {m_middle, middleShareX, sprite::ShoreReeds},
                             {m_back, backShareX, sprite::FarShore}};
    for (const Limit& l : limits) {
        if (l.layer.count() == 0) continue;
        const Fixed edge = -Fixed::fromInt(width(l.picture));
        while (dx > Fixed() && l.layer.first().x + l.share * dx > edge) dx -= one;
    }
    for (const Limit& l : limits) {
        if (l.layer.count() == 0) continue;
        // Moving left, the last tile's right side has to stay beyond the right edge of the screen.
        const Fixed w = Fixed::fromInt(width(l.picture));
        while (dx < Fixed() && l.layer.last().x + l.share * dx + w <= Fixed::fromInt(ScreenWidth)) dx += one;
    }
    if (freeCrosshair && isFreeCrosshairGame()) {
        const int w = width(sprite::Crosshair);
        const Fixed lo = Fixed::fromInt(w / 2 + 1), hi = Fixed::fromInt(WorldWidth - 1 - w / 2);
        if (m_crosshair.worldX < lo) {
            m_crosshair.worldX = lo;
            dx = Fixed();
        } else if (m_crosshair.worldX > hi) {
            m_crosshair.worldX = hi;
            dx = Fixed();
        }
    }
    return dx != Fixed();
}

// The front strip's bottom limits movement up and the back strip's top limits movement down. With
// the back strip at -30, dy = 5 would give 15 and 4 would give 6; 3 gives -3 and is kept.
bool GameWorld::clampScrollY(Fixed& dy, bool freeCrosshair) {
    if (m_front.count() > 0 && m_back.count() > 0) {
        const Fixed frontHeight = Fixed::fromInt(height(sprite::FrontReeds));
        while (dy < Fixed() &&
               m_front.first().y + frontHeight + frontShareY * dy < Fixed::fromInt(ScreenHeight))
            dy += one;
        while (dy > Fixed() && m_back.first().y + backShareY * dy >= Fixed()) dy -= one;
    }
    if (freeCrosshair && isFreeCrosshairGame()) {
        const int h = height(sprite::Crosshair);
        const Fixed lo = Fixed::fromInt(h / 2 + 1), hi = Fixed::fromInt(WorldHeight - 1 - h / 2);
        if (m_crosshair.worldY < lo) {
            m_crosshair.worldY = lo;
            dy = Fixed();
        } else if (m_crosshair.worldY > hi) {
            m_crosshair.worldY = hi;
            dy = Fixed();
        }
    }
    return dy != Fixed();
}

// With freeCrosshair, in the free-crosshair game, the step moves the crosshair first and the view
// follows only if it leaves its area. clampOnly skips the clamping here, for a caller such as aim
// that has already done it.
bool GameWorld::scroll(Fixed dx, Fixed dy, bool clampOnly, bool freeCrosshair) {
    const Rect area = crosshairArea();
    if (freeCrosshair && isFreeCrosshairGame()) {
        m_crosshair.worldX -= dx;
        m_crosshair.worldY -= dy;
        m_crosshair.followCamera(m_context.cameraX, m_context.cameraY);
        const int cx = m_crosshair.x.toInt(), cy = m_crosshair.y.toInt();
        const bool outX = cx < area.left || cx > area.right;
        const bool outY = cy < area.top || cy > area.bottom;
        if (!outX && !outY) return false;
        // Only the axis that was crossed scrolls. Past a corner neither does, and the code further
        // down just returns the crosshair to the edges.
        if (outX && outY)
            dx = dy = Fixed();
        else if (outX)
            dy = Fixed();
        else
            dx = Fixed();
        dy = Fixed::fromRaw(dy.raw() / 2);
    }
    if (!clampOnly) {
        clampScrollX(dx, false);
        clampScrollY(dy, false);
    }
    dx = belowOnePixelIsZero(dx);
    dy = belowOnePixelIsZero(dy);

    // The step is checked again after each strip: a component that has become zero is zero for the
    // strips after it too, and a failed move cancels both.
    Fixed sx = backShareX * dx, sy = backShareY * dy;
    if (m_back.move(sx, sy)) {
        if (sx == Fixed()) dx = Fixed();
        if (sy == Fixed()) dy = Fixed();
        sx = middleShareX * dx;
        sy = middleShareY * dy;
        if (m_middle.move(sx, sy)) {
            if (sx == Fixed()) dx = Fixed();
            if (sy == Fixed()) dy = Fixed();
            sx = frontShareX * dx;
            sy = frontShareY * dy;
            if (!m_front.move(sx, sy)) dx = dy = Fixed();
        } else {
            dx = dy = Fixed();
        }
    } else {
        dx = dy = Fixed();
    }

    // The camera is where the back strip's first tile stands, so world coordinates count from that
    // tile.
    if (m_back.count() > 0) {
        m_context.cameraX = m_back.first().x.toInt();
        m_context.cameraY = m_back.first().y.toInt();
    }

    // A crosshair pushed off its area is put back on the edge it crossed; one inside it keeps its
    // place in the world and so moves with the view.
    const int cx = m_crosshair.x.toInt(), cy = m_crosshair.y.toInt();
    if (cx < area.left || cx > area.right) {
        m_crosshair.x = Fixed::fromInt(cx < area.left ? area.left : area.right);
        m_crosshair.worldX = m_crosshair.x - Fixed::fromInt(m_context.cameraX);
    } else {
        m_crosshair.x = m_crosshair.worldX + Fixed::fromInt(m_context.cameraX);
    }
    if (cy < area.top || cy > area.bottom) {
        m_crosshair.y = Fixed::fromInt(cy < area.top ? area.top : area.bottom);
        m_crosshair.worldY = m_crosshair.y - Fixed::fromInt(m_context.cameraY);
    } else {
        m_crosshair.y = m_crosshair.worldY + Fixed::fromInt(m_context.cameraY);
    }
    placeShore();
    return dx != Fixed() || dy != Fixed();
}

// While the point lies outside the area, the view is pushed the opposite way: past the right edge
// pushX is -10, which slides the back strip up to 80 pixels left.
void GameWorld::aim(int px, int py, bool scrollAtEdge) {
    const bool free = isFreeCrosshairGame();
    m_crosshair.setPosition(px, py);
    const Rect area = free ? crosshairArea() : Rect(0, 0, ScreenWidth, ScreenHeight);
    const int pushY = py > area.bottom ? -5 : py < area.top ? 5 : 0;
    const int pushX = px > area.right ? -10 : px < area.left ? 10 : 0;
    if ((pushX != 0 || pushY != 0) && scrollAtEdge) {
        Fixed dx = Fixed::fromInt(pushX), dy = Fixed::fromInt(pushY);
        clampScrollX(dx, false);
        clampScrollY(dy, false);
        scroll(dx, dy, true, false);
        // scroll has put an outlying crosshair back on the edge; this returns it to the requested
        // point.
        if (free) m_crosshair.setPosition(px, py);
    }
    m_crosshair.worldX = m_crosshair.x - Fixed::fromInt(m_context.cameraX);
    m_crosshair.worldY = m_crosshair.y - Fixed::fromInt(m_context.cameraY);
}

void GameWorld::aimPoint(int& px, int& py) const {
    if (isFreeCrosshairGame()) {
        crosshairPosition(px, py);
    } else {
        px = AimX;
        py = AimY;
    }
}

// Distance is the horizontal plus the vertical offset, whatever the target's kind. On a tie the
// later one wins: 30, 12, 12 warns the third.
void GameWorld::warnNearest(int ax, int ay) {
    int best = -1;
    int bestDistance = 0;
    for (int i = 0; i < TargetCount; ++i) {
        const Target& t = m_targets[size_t(i)];
        const int d = std::abs(t.screenX() - ax) + std::abs(t.screenY() - ay);
        if (best < 0 || d <= bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    if (best >= 0) m_targets[size_t(best)].warn();
}

// A busy or empty gun lets no shell out, yet the nearest target is still warned; a hit warns none.
bool GameWorld::fire(int& points) {
    points = 0;
    if (!m_active) return false;
    int ax = 0, ay = 0;
    aimPoint(ax, ay);
    bool shellLeft = false;
    m_gun.fire(shellLeft);
    if (!shellLeft) {
        warnNearest(ax, ay);
        return false;
    }
    // Runs from last to first because later targets are painted on top: where two overlap, the
    // upper one takes the shot.
    for (int i = TargetCount - 1; i >= 0; --i) {
        Target& t = m_targets[size_t(i)];
        if (t.hitTest(ax, ay)) {
            points = t.hitScore();
            t.setKind(TargetHit);
            return true;
        }
    }
    m_missMark.visible = false;
    const int lift = isFreeCrosshairGame() ? 0 : height(sprite::MissMark);
    m_missMark.worldX = Fixed::fromInt(ax - m_context.cameraX);
    m_missMark.worldY = Fixed::fromInt(ay - m_context.cameraY - lift);
    m_missMark.opacity = 250;
    m_missMark.setPicture(sprite::MissMark);
    m_missMark.anchor = AnchorCentre;
    m_missMark.drawKind = 3;
    // The third runMissMark call from here brings this to 0 and shows the mark; later calls
    // advance its picture.
    m_missDelay = 3;
    warnNearest(ax, ay);
    return true;
}

void GameWorld::moveDrifters() {
    for (WorldObject& d : m_drifters) {
        const int w = width(d.pictureNumber()), h = height(d.pictureNumber());
        d.worldX += d.velocityX;
        const int wx = d.worldX.toInt();
        if ((d.velocityX < Fixed() && wx + w < 0) || (d.velocityX > Fixed() && wx - w > WorldWidth))
            restartDrifter(d);
        d.followCamera(m_context.cameraX, m_context.cameraY);
        d.visible = m_shown && overlapsScreen(d.x.toInt(), d.y.toInt(), w, h);
    }
}

void GameWorld::animateShore() {
    auto animate = [](WorldObject& o) {
        o.picture += o.frameSpeed;
        if (o.frameSpeed > Fixed() && o.picture >= o.baseFrame + fraction(5, 2)) {
            o.picture = o.baseFrame + Fixed::fromInt(2);
            o.frameSpeed = -o.frameSpeed;
        } else if (o.frameSpeed < Fixed() && o.picture <= o.baseFrame) {
            o.picture = o.baseFrame;
            o.frameSpeed = -o.frameSpeed;
        }
    };
    for (WorldObject& s : m_shore) animate(s);
    for (WorldObject& r : m_row) animate(r);
    placeShore();
}

// Tile 16 is the highest index read below, hence at least 17 tiles; with fewer, nothing is placed.
void GameWorld::placeShore() {
    if (m_middle.count() < 17) return;
    auto place = [&](WorldObject& o, Fixed px, Fixed py) {
        o.x = px;
        o.y = py;
        const int w = width(o.pictureNumber()), h = height(o.pictureNumber());
        o.visible = m_shown && overlapsScreen(px.toInt(), py.toInt(), w, h);
    };
    for (int i = 0; i < RowCount; ++i) {
        WorldObject& r = m_row[size_t(i)];
        // Even pieces hang on middle tile i / 2, odd ones join the right side of the piece before,
        // so the loop must run upwards.
        if (i % 2 == 0) {
            const DisplayObject& tile = m_middle.tile(i / 2);
            place(r, tile.x, tile.y + Fixed::fromInt(110));
        } else {
            const WorldObject& before = m_row[size_t(i - 1)];
            place(r, before.x + Fixed::fromInt(width(before.pictureNumber())), before.y);
        }
    }
    const Fixed shoreX = m_middle.tile(16).x + Fixed::fromInt(71);
    const Fixed shoreY = m_middle.tile(0).y + Fixed::fromInt(123);
    place(m_shore[0], shoreX, shoreY);
    place(m_shore[1], shoreX + Fixed::fromInt(width(m_shore[0].pictureNumber())), shoreY);
}

// Draws of 0 to 54 end the call, so somewhat under half the requests go on. If no particle is
// free, the request is lost.
void GameWorld::requestParticles(int left, int top, int right, int bottom) {
    if (m_random->range(0, 100) <= 54) return;
    for (EffectParticle& p : m_particles) {
        if (!p.isFree()) continue;
        p.visible = false;
        p.anchor = AnchorCentre;
        p.drawKind = 3;
        p.opacity = 255;
        p.kind = EffectParticle::Delay;
        const int base = sprite::Sparkles + 5 * m_random->range(0, 3);
        p.setPicture(base);
        p.lastFrame = m_random->range(base, base + 4);
        p.counter = m_random->range(1, 2);
        const int px = m_random->range(left, right - width(ParticleSizePicture));
        const int py = m_random->range(top, bottom - height(ParticleSizePicture));
        p.setPosition(px, py);
        return;
    }
}

void GameWorld::runMissMark() {
    if (m_missDelay > 0) {
        if (--m_missDelay == 0) {
            m_missMark.visible = true;
            m_missMark.followCamera(m_context.cameraX, m_context.cameraY);
        }
        return;
    }
    if (m_missDelay == 0 && m_missMark.visible) {
        m_missMark.followCamera(m_context.cameraX, m_context.cameraY);
        m_missMark.picture += one;
        if (m_missMark.pictureNumber() >= sprite::MissMarkEnd) {
            m_missMark.visible = false;
            m_missDelay = -1;
        }
    }
}

void GameWorld::frame() {
    if (!m_active) return;
    // Counting from 3, the third frame first asks for Ambience; the countdown then holds at 0 and
    // every later active frame asks again.
    if (--m_ambientCountdown <= 0) {
        m_ambientCountdown = 0;
        if (m_context.sounds) m_context.sounds->play(sound::Ambience);
    }
    moveDrifters();
    if (isFreeCrosshairGame()) m_crosshair.followCamera(m_context.cameraX, m_context.cameraY);
    animateShore();

    // Each target moves before it takes the camera, so sparkles use this frame's position. A
    // carrier 80 wide and 40 high asks for them within 40 pixels sideways and 5 up or down.
    for (Target& t : m_targets) {
        t.tick();
        t.followCamera(m_context.cameraX, m_context.cameraY);
        if (t.carrier && t.carried.visible && t.kind != TargetHit && t.worldY <= 849) {
            const int w = pictureWidth(*m_bank, t.pictureNumber());
            const int h = pictureHeight(*m_bank, t.pictureNumber());
            const int sx = t.screenX(), sy = t.screenY();
            requestParticles(sx - w / 2, sy - h / 8, sx + w / 2, sy + h / 8);
        }
    }
    m_gun.tick();
    for (EffectParticle& p : m_particles) p.tick();
    runMissMark();
}
