#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

// A reference-counted block of pixel bytes shared between sprites. Holders call addRef when they
// take it and release when they let go; release says when the last holder has gone, and that
// holder deletes the buffer.
class PixelBuffer {
public:
    // With external memory the buffer only points at it; otherwise it allocates size bytes, zeroed.
    static std::unique_ptr<PixelBuffer> create(size_t size, uint8_t* external = nullptr);

    ~PixelBuffer();
    PixelBuffer(const PixelBuffer&) = delete;
    PixelBuffer& operator=(const PixelBuffer&) = delete;

    [[nodiscard]] uint8_t* data() { return m_data; }
    [[nodiscard]] const uint8_t* data() const { return m_data; }
    [[nodiscard]] size_t size() const { return m_size; }
    [[nodiscard]] int refs() const { return m_refs; }
    [[nodiscard]] bool ownsData() const { return m_ownsData; }

    void addRef() { ++m_refs; }
    // True when no holder is left; the caller then deletes the buffer.
    [[nodiscard]] bool release() { return --m_refs <= 0; }

private:
    PixelBuffer() = default;

    uint8_t* m_data = nullptr;
    int16_t m_refs = 0;
    bool m_ownsData = false;
    size_t m_size = 0;
};
