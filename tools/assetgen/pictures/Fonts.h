#pragma once

#include <cairo.h>
#include <string>

// The typeface of every picture: DejaVu Sans, loaded by file so a missing font is an error
// instead of a silent fallback to another family.
class Fonts {
public:
    Fonts();
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    [[nodiscard]] bool ok() const { return m_regular && m_bold; }
    [[nodiscard]] const std::string& error() const { return m_error; }
    [[nodiscard]] cairo_font_face_t* regular() const { return m_regular; }
    [[nodiscard]] cairo_font_face_t* bold() const { return m_bold; }

private:
    cairo_font_face_t* load(const char* file);

    void* m_library = nullptr;
    void* m_faces[2] = {};
    cairo_font_face_t* m_regular = nullptr;
    cairo_font_face_t* m_bold = nullptr;
    std::string m_error;
};
