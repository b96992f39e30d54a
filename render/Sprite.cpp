/*
 * Sets up a picture's planes, shared or newly made, and gives them back through the reference
 * count when the sprite is destroyed.
 */
#include "render/Sprite.h"

std::unique_ptr<Sprite> Sprite::create(int width, int height, uint32_t key, int type, PixelBuffer* pixels,
                                       PixelBuffer* alpha) {
    std::unique_ptr<Sprite> sprite(new Sprite);
    sprite->m_width = int16_t(width);
    sprite->m_height = int16_t(height);
    sprite->m_key = key;
    sprite->m_type = uint8_t(type);

    // Negative sizes become 0 before the conversion, which would otherwise turn them into huge
    // counts.
    const size_t w = size_t(width > 0 ? width : 0);
    const size_t h = size_t(height > 0 ? height : 0);
    if (pixels)
        sprite->m_pixels = pixels;
    else if (type != SpriteShadow)
        sprite->m_pixels = PixelBuffer::create(w * (h + 1) * 3 + 3).release();
    // A new plane starts with no references, so this makes the sprite its first holder; a given
    // plane gains one more.
    if (sprite->m_pixels) sprite->m_pixels->addRef();

    const bool needsAlpha = type == 2 || type == 3 || type == 4 || type == 5 || type == SpriteShadow;
    if (alpha)
        sprite->m_alpha = alpha;
    else if (needsAlpha)
        sprite->m_alpha = PixelBuffer::create(w * (h + 1) + 1).release();
    if (sprite->m_alpha) sprite->m_alpha->addRef();
    return sprite;
}

Sprite::~Sprite() {
    destroy();
}

void Sprite::destroy() {
    if (m_pixels && m_pixels->release()) delete m_pixels;
    if (m_alpha && m_alpha->release()) delete m_alpha;
    // Cleared pointers make a second call harmless, such as the destructor's after an explicit
    // destroy.
    m_pixels = nullptr;
    m_alpha = nullptr;
}
