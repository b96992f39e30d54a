#pragma once

#include "game/DisplayObject.h"

// A display object that lives in world coordinates; its screen position is its world position
// plus the camera.
class WorldObject : public DisplayObject {
public:
    void followCamera(int cameraX, int cameraY) {
        x = worldX + Fixed::fromInt(cameraX);
        y = worldY + Fixed::fromInt(cameraY);
    }
    void setWorldPosition(Fixed wx, Fixed wy) {
        worldX = wx;
        worldY = wy;
    }

    Fixed worldX;
    Fixed worldY;
    Fixed velocityX;
    Fixed velocityY;
    Fixed accelX;
    Fixed accelY;
    Fixed frameSpeed;
    Fixed baseFrame;
};
