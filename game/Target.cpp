#include "game/Target.h"

#include "files/AssetNumbers.h"
#include "game/FixedRandom.h"
#include "game/GameRules.h"
#include "game/SoundSink.h"
#include "game/WorldContext.h"

#include <cstdlib>

namespace {

constexpr Fixed one = Fixed::fromInt(1);
constexpr Fixed half = fraction(1, 2);
constexpr Fixed quarter = fraction(1, 4);

// How far behind a fast flyer's centre its trail starts: under its body, so the trail comes out
// of the moth.
constexpr int FastTrailStart = 16;

} // namespace

int Target::range(int lo, int hi) {
    return m_context->random->range(lo, hi);
}

// Silent while the target is off screen or the context has no sound sink, so a caller that also
// clears visible must play its sound first.
void Target::playSound(int number) {
    if (visible && m_context->sounds) m_context->sounds->play(number);
}

// Restarts the animation at base. Callers that want another starting picture set picture
// afterwards; baseFrame stays behind as the point from which loops and falls measure their
// progress.
void Target::setAnimation(int base, int end) {
    baseFrame = Fixed::fromInt(base);
    endFrame = Fixed::fromInt(end);
    picture = baseFrame;
}

// Measures the picture showing now, so the result can change as the animation runs; choose the new
// picture before reading it.
int Target::width() const {
    return pictureWidth(*m_context->bank, pictureNumber());
}
int Target::height() const {
    return pictureHeight(*m_context->bank, pictureNumber());
}

// Stores the context that the random draws, sounds and picture sizes depend on. The kind is
// assigned directly because no earlier state needs clearing.
void Target::create(WorldContext& context) {
    m_context = &context;
    kind = TargetWaiting;
    visible = false;
    anchor = AnchorCentre;
    velocityX = velocityY = accelX = accelY = Fixed();
    baseFrame = endFrame = frameSpeed = frameAccel = Fixed();
    carrierAllowed = true;
    carried.visible = false;
    carried.anchor = AnchorCentre;
    head.anchor = AnchorCentre;
}

void Target::place(const Rect& worldRect, int wx, int wy, Fixed vx, Fixed vy) {
    rect = worldRect;
    worldX = wx;
    worldY = wy;
    velocityX = vx;
    velocityY = vy;
    fast = false;
    setKind(TargetFlyRight);
    for (WorldObject& t : trail) {
        t.setPicture(sprite::Smoke);
        t.visible = false;
        t.anchor = AnchorCentre;
        t.drawKind = 3;
    }
    for (WorldObject& f : fragments) {
        f.setPicture(sprite::Scale);
        f.visible = false;
        f.anchor = AnchorCentre;
        f.drawKind = 3;
    }
    trailSlot = 0;
}

void Target::setKind(int newKind) {
    const auto previous = static_cast<uint8_t>(kind);
    // A target already falling in one of the second-shot styles takes no notice of more shots.
    if (newKind == TargetHit && previous == TargetHit &&
        (fallStyle == FallStyle::Spinning || fallStyle == FallStyle::Dropping))
        return;

    timer = int16_t(range(400, 1000));
    accelX = accelY = frameAccel = Fixed();
    const bool keepTrail = (fast && newKind != TargetWaiting) || carrier ||
                           (previous == TargetHit && fallStyle == FallStyle::Plummeting);
    if (!keepTrail) hideTrail();
    for (WorldObject& f : fragments) f.visible = false;
    fragmentCount = 0;

    switch (newKind) {
    case TargetWaiting: enterWaiting(previous); break;
    case TargetClimbing: enterClimbing(); return; // sets the kind itself
    case TargetLeaving: velocityY = Fixed::fromInt(5); break;
    case TargetFlyLeft:
    case TargetFlyRight: enterFlight(newKind == TargetFlyLeft); break;
    case TargetHit:
        if (previous == TargetHit)
            hitAgain();
        else
            enterHit();
        break;
    default: break;
    }
    kind = uint8_t(newKind);
}

void Target::enterWaiting(uint8_t previous) {
    wanderer = false;
    timer = int16_t(range(10, 20));
    carried.visible = false;
    head.visible = false;
    carrier = false;
    head.frameSpeed = Fixed();
    warned = false;
    if (previous == TargetHit) {
        if (fast) playSound(sound::FastFlyerLands);
        playSound(sound::Landings + range(0, 5));
    }
    // A waiting target is nobody yet: it decides what it is when it climbs again. A fast mark or
    // a trail kept from before would keep drawing while it waits, and a carrier inheriting the
    // trail could never clear it and so never leave.
    fast = false;
    hideTrail();
    visible = false;
}

void Target::hideTrail() {
    for (WorldObject& t : trail) t.visible = false;
    trailSlot = 0;
}

void Target::enterClimbing() {
    const LevelTable& level = levelTable(m_context->level);
    wanderer = false;
    carrier = false;
    carried.visible = false;
    head.frameSpeed = Fixed();

    int a = range(0, 100);
    const int b = range(0, 100);
    const int c = range(0, 1000);
    if (c < 200 && carrierAllowed) {
        becomeCarrier();
        kind = TargetClimbing;
        return;
    }
    if (b < 86) {
        fast = false;
    } else {
        fast = true;
        a = 49;
    }
    velocityX = Fixed::fromInt(range(level.flightLo, level.flightHi));

    auto chooseSide = [&](bool setX) {
        if (range(0, 1) == 0) {
            setAnimation(sprite::FlightRight, sprite::FlightRight + 8);
            picture = baseFrame + Fixed::fromInt(m_context->random->below(8));
            frameSpeed = one;
            if (setX) worldX = -1 - width();
        } else {
            velocityX = -velocityX;
            setAnimation(sprite::FlightLeft, sprite::FlightLeft + 8);
            picture = baseFrame + Fixed::fromInt(m_context->random->below(8));
            if (setX) worldX = width() + 5121;
        }
    };

    if (a < 50) {
        chooseSide(true);
        altitude = range(rect.top, rect.bottom * 2 / 3);
        worldY = altitude;
        velocityY = Fixed();
        if (fast) {
            const int m = range(level.fastBase, 3 * level.fastBase);
            velocityX = Fixed::fromInt(velocityX < Fixed() ? -m : m);
            const Fixed frozen = baseFrame + Fixed::fromInt(2);
            baseFrame = endFrame = picture = frozen;
            frameSpeed = Fixed();
            kind = velocityX > Fixed() ? TargetFlyLeft : TargetFlyRight;
            visible = true;
            return;
        }
    } else {
        worldY = rect.bottom;
        worldX = range(rect.left, rect.right);
        chooseSide(false);
        velocityY = -Fixed::fromInt(range(10, 20));
        timer = int16_t(range(5, 20));
        altitude = range(rect.top, rect.bottom * 2 / 3);
    }

    visible = true;
    if (!fast) frameSpeed = one;
    if (!fast && !carrier && range(0, 1000) > 600) {
        wanderer = true;
        roamRange = int16_t(range(49, 99));
    }
    homeX = worldX;
    kind = TargetClimbing;
}

void Target::becomeCarrier() {
    const LevelTable& level = levelTable(m_context->level);
    carrier = true;
    fast = false;
    setAnimation(sprite::Carrier, sprite::Carrier + 8);
    worldY = rect.bottom;
    worldX = range(rect.left, rect.right);
    accelX = accelY = Fixed();
    frameSpeed = half;
    velocityY = -Fixed::fromInt(range(level.climbLo, level.climbHi));
    timer = int16_t(range(5, 20));
    altitude = range(rect.top, rect.bottom * 2 / 3);
    carried.setPicture(sprite::Lantern);
    carried.anchor = AnchorCentre;
    carried.visible = true;
    carried.setWorldPosition(Fixed::fromInt(worldX - 2), Fixed::fromInt(worldY + 24));
    trailSlot = 0;
    homeX = worldX;
    roamRange = int16_t(range(150, 250));
    velocityX = Fixed::fromInt(range(level.carrierLo, level.carrierHi));
    if (range(0, 100) < 50) velocityX = -velocityX;
}

void Target::enterFlight(bool left) {
    if (left ? velocityX > Fixed() : velocityX < Fixed()) velocityX = -velocityX;
    const int base = left ? sprite::FlightLeft : sprite::FlightRight;
    setAnimation(base, base + 8);
    picture = baseFrame + Fixed::fromInt(m_context->random->below(8));
    frameSpeed = one;
    visible = true;
    velocityY = Fixed();
}

void Target::scatterFragments() {
    fragmentCount = FragmentCount;
    for (WorldObject& f : fragments) {
        f.visible = true;
        f.setPicture(sprite::Scale + range(0, 4));
        const int fx = worldX + range(-50, 50);
        const int fy = worldY + range(-50, 50);
        f.setWorldPosition(Fixed::fromInt(fx), Fixed::fromInt(fy));
        f.opacity = 255;
        f.velocityX = Fixed();
        f.velocityY = Fixed::fromInt(range(1, 3));
        f.frameSpeed = quarter;
    }
}

void Target::enterHit() {
    const LevelTable& level = levelTable(m_context->level);
    carried.visible = false;
    warned = false;

    const int d = range(0, 1000);
    fallStyle = d < 500 ? FallStyle::Tumbling : d > 750 ? FallStyle::Fluttering : FallStyle::Plummeting;
    const Fixed speed = velocityX < Fixed() ? -velocityX : velocityX;
    if (fallStyle == FallStyle::Plummeting &&
        speed <= Fixed::fromInt(level.flightLo + (level.flightHi - level.flightLo) / 2))
        fallStyle = FallStyle::Tumbling;
    if (fast) fallStyle = FallStyle::Plummeting;
    timer = 10;

    const bool left = velocityX < Fixed();
    // The held falls end on their last picture; the looping ones name the picture after it.
    switch (fallStyle) {
    case FallStyle::Tumbling: {
        frameSpeed = fraction(1, 20);
        frameAccel = fraction(1, 30);
        const int base = left ? sprite::TumbleLeft : sprite::TumbleRight;
        const int end = base + 5 - (range(0, 200) < 150 ? 2 : 0);
        setAnimation(base, end);
        break;
    }
    case FallStyle::Plummeting: {
        frameSpeed = fraction(1, 5);
        frameAccel = Fixed();
        const int base = left ? sprite::PlummetLeft : sprite::PlummetRight;
        setAnimation(base, base + 2);
        trailCountdown = 5;
        break;
    }
    default: {
        frameSpeed = fraction(1, 3);
        accelY = Fixed();
        velocityY = Fixed::fromInt(5);
        frameAccel = Fixed();
        const int base = left ? sprite::FlutterLeft : sprite::FlutterRight;
        setAnimation(base, base + 8);
        break;
    }
    }

    scatterFragments();

    hideTrail();
    if (carrier) {
        velocityX = Fixed::fromInt(6);
        velocityY = velocityY < Fixed() ? -velocityY : velocityY;
        carried.visible = false;
        frameSpeed = half;
        frameAccel = Fixed();
        setAnimation(sprite::HitCarrier, sprite::HitCarrier + 4);
        trailCountdown = 5;
        fallStyle = FallStyle::Plummeting;
        carrier = false;
    }
}

void Target::hitAgain() {
    const bool left = velocityX < Fixed();
    switch (fallStyle) {
    case FallStyle::Tumbling: {
        fallStyle = FallStyle::Spinning;
        scatterFragments();
        const int base = left ? sprite::SpinLeft : sprite::SpinRight;
        setAnimation(base, base + 7);
        frameSpeed = fraction(2, 3);
        frameAccel = Fixed();
        velocityX = Fixed();
        velocityY = one;
        accelX = Fixed();
        accelY = half;
        timer = 10;
        break;
    }
    case FallStyle::Fluttering: {
        fallStyle = FallStyle::Dropping;
        const int n = pictureNumber();
        const int base =
            (n >= sprite::FlutterLeft && n < sprite::FlutterLeft + 8) ? sprite::DropLeft : sprite::DropRight;
        setAnimation(base, base + 1);
        frameSpeed = half;
        frameAccel = Fixed();
        accelY += one;
        timer = 10;
        break;
    }
    case FallStyle::Plummeting:
        accelY += one;
        velocityY = velocityY + velocityY;
        break;
    default: break;
    }
}

// A warning already running is not restarted. The timer is shared with the state countdowns, so
// whatever was left of one is replaced by 5.
void Target::warn() {
    if (warned) return;
    head.frameSpeed = half;
    warned = true;
    timer = 5;
}

// A hit target waits for this before it is recycled; entering the waiting state would cut the
// fragments off in mid-fade.
bool Target::fragmentsGone() const {
    for (const WorldObject& f : fragments)
        if (f.visible) return false;
    return true;
}

bool Target::effectsGone() const {
    if (!fragmentsGone()) return false;
    for (const WorldObject& t : trail)
        if (t.visible) return false;
    return true;
}

void Target::tick() {
    if (!carrier || kind == TargetWaiting) carried.visible = false;

    if (carrier) {
        if (worldX < homeX - roamRange || worldX > homeX + roamRange) velocityX = -velocityX;
        if (kind != TargetHit) throwDrops();
        if (warned && --timer < 1) {
            playSound(sound::CarrierAlarms + range(0, 2));
            warned = false;
        }
    }

    switch (kind) {
    case TargetWaiting:
        if (--timer < 1) setKind(TargetClimbing);
        break;
    case TargetClimbing:
        if (timer > 0) --timer;
        if (!carrier && worldY <= altitude) {
            setKind(velocityX < Fixed() ? TargetFlyLeft : TargetFlyRight);
            timer = 0;
        }
        break;
    case TargetFlyLeft:
    case TargetFlyRight:
        if (!fast) {
            if (timer > 0) --timer;
            if (timer < 1 && range(0, 10000) < 3) setKind(TargetLeaving);
        }
        break;
    case TargetHit:
        if (--timer < 1) {
            timer = 10000;
            if (fast)
                playSound(sound::FastFlyerFalls);
            else if (fallStyle == FallStyle::Tumbling || fallStyle == FallStyle::Spinning)
                playSound(sound::TumbleFalls + range(0, 16));
            else if (fallStyle == FallStyle::Plummeting)
                playSound(sound::PlummetFalls);
            else
                playSound(sound::FlutterFalls + range(0, 7));
        }
        if (picture >= endFrame && (fallStyle == FallStyle::Tumbling || fallStyle == FallStyle::Plummeting ||
                                    fallStyle == FallStyle::Dropping)) {
            picture = endFrame;
            frameSpeed = Fixed();
            if (fallStyle == FallStyle::Tumbling)
                accelY = one;
            else if (fallStyle == FallStyle::Plummeting)
                accelY = fraction(1, 3);
        }
        if (fallStyle == FallStyle::Fluttering && picture >= baseFrame + Fixed::fromInt(4)) {
            frameSpeed = fraction(1, 8);
            velocityY = Fixed::fromInt(2);
            velocityX = Fixed();
        }
        if (fallStyle == FallStyle::Plummeting) fallTrail();
        moveFragments();
        break;
    default: break;
    }
    // A fall ends below the bottom whatever its trail shows: the trailing style adds a picture
    // every other tick, so its trail is never gone while it falls.
    if (worldY > rect.bottom &&
        ((kind == TargetLeaving && effectsGone()) || (kind == TargetHit && fragmentsGone())))
        setKind(TargetWaiting);

    if (kind != TargetWaiting) {
        picture += frameSpeed;
        if (picture < baseFrame || picture >= endFrame) {
            if (kind == TargetHit) {
                if (fallStyle == FallStyle::Fluttering)
                    picture = baseFrame + Fixed::fromInt(4);
                else if (fallStyle == FallStyle::Spinning)
                    picture = baseFrame + Fixed::fromInt(3);
                else
                    picture = endFrame;
            } else {
                picture = baseFrame;
            }
        }
        frameSpeed += frameAccel;
        worldX += velocityX.rounded();
        worldY += velocityY.rounded();
        if (carrier && kind != TargetHit) {
            carried.setWorldPosition(Fixed::fromInt(worldX - 2), Fixed::fromInt(worldY + 24));
            carried.visible = visible && !carried.visible;
            if (worldY <= altitude && velocityY < Fixed()) setKind(TargetLeaving);
        }
        velocityX += accelX;
        velocityY += accelY;

        const int w = width();
        if (worldX >= WorldWidth + 2 * w) {
            bool gone = true;
            for (const WorldObject& f : fragments) gone = gone && !f.visible;
            for (const WorldObject& t : trail)
                gone = gone && (!t.visible || t.worldX >= Fixed::fromInt(WorldWidth));
            if (gone) setKind(TargetWaiting);
        } else if (worldX <= -2 * w) {
            bool gone = true;
            for (const WorldObject& f : fragments) gone = gone && !f.visible;
            for (const WorldObject& t : trail) gone = gone && (!t.visible || t.worldX < Fixed());
            if (gone) setKind(TargetWaiting);
        }
    }

    // Visibility against the screen.
    const int sx = worldX + m_context->cameraX;
    const int sy = worldY + m_context->cameraY;
    x = Fixed::fromInt(sx);
    y = Fixed::fromInt(sy);
    {
        const int w = width(), h = height();
        visible = kind != TargetWaiting && sx + w / 2 >= 0 && sx - w / 2 <= ScreenWidth && sy + h / 2 >= 0 &&
                  sy - h / 2 <= ScreenHeight;
        if (visible && !m_wasVisible)
            playSound(fast ? sound::FastFlyerAppears + range(0, 4) : sound::TargetAppears);
        if (!visible) carried.visible = false;
        m_wasVisible = visible;
    }

    if (fast && kind != TargetHit) fastTrail();

    animateHead();

    if (wanderer && (kind == TargetFlyLeft || kind == TargetFlyRight)) {
        if (velocityY == Fixed()) {
            velocityY = Fixed::fromInt(range(4, 6));
            if (range(0, 100) < 50) velocityY = -velocityY;
        }
        if (worldY < altitude - roamRange || worldY > altitude + roamRange) velocityY = -velocityY;
    }
}

void Target::animateHead() {
    if (carrier) {
        head.visible = false;
        return;
    }
    head.visible = visible && (kind == TargetClimbing || kind == TargetLeaving || kind == TargetFlyLeft ||
                               kind == TargetFlyRight);
    const bool right = velocityX >= Fixed();
    const int base = right ? sprite::HeadRight : sprite::HeadLeft;
    head.setWorldPosition(Fixed::fromInt(worldX + (right ? 26 : -26)), Fixed::fromInt(worldY + 1));
    head.baseFrame = Fixed::fromInt(base);
    if (!warned) {
        head.setPicture(base);
        return;
    }
    head.picture += head.frameSpeed;
    if (head.frameSpeed > Fixed() && head.picture >= head.baseFrame + Fixed::fromInt(4)) {
        head.frameSpeed = -head.frameSpeed;
        playSound(fast ? sound::FastFlyerAlarms + range(0, 2) : sound::Alarms + range(0, 7));
    } else if (head.frameSpeed < Fixed() && head.picture <= head.baseFrame) {
        head.frameSpeed = Fixed();
        warned = false;
        head.picture = head.baseFrame;
    }
}

void Target::throwDrops() {
    if (trailCountdown > 0) --trailCountdown;
    // A drop still in flight in the slot only delays the next throw; the drops in flight go on
    // moving and fading, so the trail always clears.
    if (trailCountdown < 1 && !trail[size_t(trailSlot)].visible) {
        WorldObject& d = trail[size_t(trailSlot)];
        static constexpr int even[4] = {sprite::DropsLeft, sprite::DropsLeft + 5, sprite::DropsLeft + 10,
                                        sprite::DropsLeft + 15};
        static constexpr int odd[4] = {sprite::DropsRight, sprite::DropsRight + 5, sprite::DropsRight + 10,
                                       sprite::DropsRight + 15};
        const bool isEven = trailSlot % 2 == 0;
        d.opacity = 255;
        d.visible = true;
        d.anchor = AnchorCentre;
        const int base = (isEven ? even : odd)[range(0, 3)];
        d.setPicture(base);
        d.baseFrame = Fixed::fromInt(base);
        const int speed = range(3, 5);
        d.velocityX = Fixed::fromInt(isEven ? -speed : speed);
        d.velocityY = Fixed();
        d.accelY = fraction(3, 2);
        d.setWorldPosition(Fixed::fromInt(worldX), Fixed::fromInt(worldY + 10));
        trailSlot = int16_t((trailSlot + 1) % TrailCount);
        trailCountdown = 4;
        playSound(sound::DropThrown);
    }
    for (WorldObject& t : trail) {
        if (!t.visible) continue;
        t.frameSpeed = one;
        t.velocityX += t.accelX;
        t.velocityY += t.accelY;
        t.worldX += t.velocityX;
        t.worldY += t.velocityY;
        t.picture += t.frameSpeed;
        if (t.picture >= t.baseFrame + Fixed::fromInt(4)) t.picture = t.baseFrame;
        t.opacity = uint8_t(t.opacity > 6 ? t.opacity - 6 : 0);
        if (t.opacity <= 10 || t.worldY >= Fixed::fromInt(rect.bottom)) t.visible = false;
    }
}

// Clamps at zero because the opacity is a byte and would wrap around to nearly opaque. Pieces at
// 10 or less are hidden, which frees their slots.
static void fadeTrail(std::array<WorldObject, Target::TrailCount>& trail, int step) {
    for (WorldObject& t : trail) {
        if (!t.visible) continue;
        t.opacity = uint8_t(t.opacity > step ? t.opacity - step : 0);
        if (t.opacity <= 10) t.visible = false;
    }
}

void Target::fallTrail() {
    fadeTrail(trail, 8);
    --trailCountdown;
    if (trailCountdown <= 0 || fast) {
        WorldObject& t = trail[size_t(trailSlot)];
        t.visible = true;
        t.anchor = AnchorCentre;
        t.opacity = 220;
        t.setPicture(sprite::Smoke);
        t.frameSpeed = Fixed();
        t.setWorldPosition(Fixed::fromInt(worldX), Fixed::fromInt(worldY));
        trailSlot = int16_t((trailSlot + 1) % TrailCount);
        trailCountdown = 2;
    }
}

void Target::fastTrail() {
    fadeTrail(trail, 10);
    WorldObject& t = trail[size_t(trailSlot)];
    t.visible = true;
    t.anchor = AnchorCentre;
    t.opacity = 220;
    t.setPicture(sprite::Ember);
    // Each streak reaches back from under the moth's body, and is longer than the fastest flyer
    // moves in a tick: one laid every tick, they join into one streak that fades behind it.
    const int reach = FastTrailStart + pictureWidth(*m_context->bank, sprite::Ember) / 2;
    const int behind = velocityX < Fixed() ? reach : -reach;
    t.setWorldPosition(Fixed::fromInt(worldX + behind), Fixed::fromInt(worldY + 6));
    trailSlot = int16_t((trailSlot + 1) % TrailCount);
}

void Target::moveFragments() {
    for (WorldObject& f : fragments) {
        if (!f.visible) continue;
        f.worldX += f.velocityX;
        f.worldY += f.velocityY;
        f.picture += f.frameSpeed;
        if (f.frameSpeed > Fixed() && f.picture >= Fixed::fromInt(sprite::Scale + 4)) {
            f.frameSpeed = -quarter;
        } else if (f.frameSpeed < Fixed() && f.picture <= Fixed::fromInt(sprite::Scale)) {
            f.picture = Fixed::fromInt(sprite::Scale);
            f.frameSpeed = quarter;
        }
        f.opacity = uint8_t(f.opacity > 6 ? f.opacity - 6 : 0);
        if (f.opacity < 11) f.visible = false;
    }
}

bool Target::hitTest(int px, int py) const {
    if (kind == TargetWaiting || !visible) return false;
    const int sx = screenX(), sy = screenY();
    if (kind == TargetHit) {
        const int w = width(), h = height();
        const int left = sx - w / 2, top = sy - h / 2;
        return left <= px && px <= left + w - 1 && top <= py && py <= top + h - 1;
    }
    const LevelTable& level = levelTable(m_context->level);
    // In 64 bits: far from the target the 32-bit squares wrap and could report a hit.
    const int64_t a = level.halfWidth, b = level.halfHeight;
    const int cx = velocityX < Fixed() ? sx - HitCentreX : sx + HitCentreX;
    const int cy = sy + HitCentreY;
    const int64_t dx = px - cx, dy = py - cy;
    return (dx * b) * (dx * b) + (dy * a) * (dy * a) < (a * b) * (a * b);
}

int Target::hitScore() const {
    const Fixed s = velocityX < Fixed() ? -velocityX : velocityX;
    if (kind == TargetHit)
        return fallStyle == FallStyle::Tumbling ? 20 : fallStyle == FallStyle::Fluttering ? 10 : 5;
    const LevelTable& level = levelTable(m_context->level);
    int points = s < Fixed::fromInt(level.score10) ? 5 : s < Fixed::fromInt(level.score15) ? 10 : 15;
    if (wanderer) points = points == 5 ? 50 : points == 10 ? 75 : 100;
    if (carrier) {
        const int t = s.toInt();
        const int lo = level.carrierLo, hi = level.carrierHi;
        points = t < lo + (hi - lo) / 3 ? 250 : t < lo + 2 * (hi - lo) / 3 ? 300 : 350;
    }
    if (fast) {
        const int q = velocityX.toInt() / level.fastBase;
        points = q == 1 ? 150 : q == 2 ? 200 : 100;
    }
    return points;
}

// Recomputes the screen positions from world positions, so repeated calls do not add up.
void Target::followCamera(int cameraX, int cameraY) {
    x = Fixed::fromInt(worldX + cameraX);
    y = Fixed::fromInt(worldY + cameraY);
    head.followCamera(cameraX, cameraY);
    carried.followCamera(cameraX, cameraY);
    for (WorldObject& t : trail) t.followCamera(cameraX, cameraY);
    for (WorldObject& f : fragments) f.followCamera(cameraX, cameraY);
}

// Hands out the addresses of this object's own members, so the target must stay in place for as
// long as the list is used.
void Target::registerWith(PtrList<DisplayObject>& list) {
    for (WorldObject& t : trail) list.add(&t);
    for (WorldObject& f : fragments) list.add(&f);
    list.add(this);
    list.add(&head);
    list.add(&carried);
}
