/*
 * Loads the regular and bold faces through FreeType and wraps them as cairo font faces.
 * Construction stops at the first failure and leaves its message in m_error. The destructor
 * releases cairo's wrappers first, then the FreeType faces, then the library they came from.
 */
#include "Fonts.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstring>

#ifndef MARSHFIRE_FONT_DIR
#define MARSHFIRE_FONT_DIR "/usr/share/fonts/truetype/dejavu"
#endif

Fonts::Fonts() {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib)) {
        m_error = "cannot start FreeType";
        return;
    }
    m_library = lib;
    m_regular = load("DejaVuSans.ttf");
    if (m_regular) m_bold = load("DejaVuSans-Bold.ttf");
}

cairo_font_face_t* Fonts::load(const char* file) {
    const std::string path = std::string(MARSHFIRE_FONT_DIR) + "/" + file;
    FT_Face face = nullptr;
    if (FT_New_Face(static_cast<FT_Library>(m_library), path.c_str(), 0, &face)) {
        m_error = "cannot load the font " + path;
        return nullptr;
    }
    if (!face->family_name || std::strcmp(face->family_name, "DejaVu Sans") != 0) {
        m_error = path + " is not DejaVu Sans";
        FT_Done_Face(face);
        return nullptr;
    }
    // The slot follows from m_regular, still null during the first load: regular lands in 0, bold
    // in 1, so regular has to be loaded first.
    m_faces[m_regular ? 1 : 0] = face;
    return cairo_ft_font_face_create_for_ft_face(face, 0);
}

Fonts::~Fonts() {
    // cairo may keep scaled fonts of these faces cached; the faces outlive every drawing call.
    if (m_regular) cairo_font_face_destroy(m_regular);
    if (m_bold) cairo_font_face_destroy(m_bold);
    for (void* f : m_faces)
        if (f) FT_Done_Face(static_cast<FT_Face>(f));
    if (m_library) FT_Done_FreeType(static_cast<FT_Library>(m_library));
}
