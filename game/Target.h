#pragma once

#include "game/DisplayObject.h"
#include "game/FallStyle.h"
#include "game/WorldObject.h"
#include "render/PtrList.h"
#include "render/Rect.h"

#include <array>
#include <cstdint>

struct WorldContext;

enum TargetKind : uint8_t {
    TargetWaiting = 0,  // invisible; appears when its timer runs out
    TargetClimbing = 1, // entering: rising from below or flying in from a side
    TargetLeaving = 2,  // descending out of the world
    TargetFlyLeft = 3,  // level flight, entered facing left
    TargetFlyRight = 4, // level flight, entered facing right
    TargetHit = 5,      // shot and falling
};

// One of the twenty things that fly through the world and can be shot. Its kind byte is its
// TargetKind; it draws centred on its position.
class Target : public DisplayObject {
public:
    static constexpr int TrailCount = 20;
    static constexpr int FragmentCount = 10;
    // The centre of the hit area lies this far from the target's position: ahead of it (right
    // when it flies right, left when it flies left) and below.
    static constexpr int HitCentreX = 9;
    static constexpr int HitCentreY = 17;

    void create(WorldContext& context);
    void place(const Rect& worldRect, int wx, int wy, Fixed vx, Fixed vy);
    void setKind(int newKind) override;
    void tick() override;

    // Whether the screen point (px, py) hits the target.
    [[nodiscard]] bool hitTest(int px, int py) const;
    // Points a hit would score now.
    [[nodiscard]] int hitScore() const;
    // The alert after a shot nearby.
    void warn();
    void setCarrierAllowed(bool flag) { carrierAllowed = flag; }

    // Screen positions of the target's parts after the camera moved.
    void followCamera(int cameraX, int cameraY);
    // Adds the trail particles, fragments, the target, its head and its carried object to list.
    void registerWith(PtrList<DisplayObject>& list);

    [[nodiscard]] int screenX() const { return x.toInt(); }
    [[nodiscard]] int screenY() const { return y.toInt(); }
    [[nodiscard]] bool isFalling() const { return kind == TargetHit; }

    std::array<WorldObject, TrailCount> trail{};
    std::array<WorldObject, FragmentCount> fragments{};
    WorldObject carried;
    WorldObject head;
    Rect rect;
    Fixed velocityX;
    Fixed velocityY;
    Fixed accelX;
    Fixed accelY;
    int32_t worldX = 0;
    int32_t worldY = 0;
    bool fast = false;
    int32_t altitude = 0;
    int32_t homeX = 0;
    int16_t timer = 0;
    Fixed baseFrame;
    Fixed endFrame;
    Fixed frameSpeed;
    Fixed frameAccel;
    FallStyle fallStyle = FallStyle::Tumbling;
    int16_t roamRange = 0;
    int16_t trailSlot = 0;
    int16_t fragmentCount = 0;
    int16_t trailCountdown = 0;
    bool carrier = false;
    bool warned = false;
    bool carrierAllowed = true;
    bool wanderer = false;

private:
    int range(int lo, int hi);
    void playSound(int number);
    void setAnimation(int base, int end);
    [[nodiscard]] int width() const;
    [[nodiscard]] int height() const;

    void enterWaiting(uint8_t previous);
    void hideTrail();
    void enterClimbing();
    void becomeCarrier();
    void enterFlight(bool left);
    void enterHit();
    void hitAgain();
    void scatterFragments();

    void throwDrops();
    void fallTrail();
    void fastTrail();
    void moveFragments();
    void animateHead();
    [[nodiscard]] bool fragmentsGone() const;
    [[nodiscard]] bool effectsGone() const;

    WorldContext* m_context = nullptr;
    bool m_wasVisible = false;
};
