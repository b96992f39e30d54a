/*
 * Makes pixel blocks and frees only memory it allocated itself. A new block has no holders until
 * the first addRef.
 */
#include "render/PixelBuffer.h"

std::unique_ptr<PixelBuffer> PixelBuffer::create(size_t size, uint8_t* external) {
    std::unique_ptr<PixelBuffer> buffer(new PixelBuffer);
    buffer->m_size = size;
    if (external) {
        buffer->m_data = external;
        buffer->m_ownsData = false;
    } else {
        buffer->m_data = new uint8_t[size]();
        buffer->m_ownsData = true;
    }
    return buffer;
}

PixelBuffer::~PixelBuffer() {
    if (m_ownsData) delete[] m_data;
}
