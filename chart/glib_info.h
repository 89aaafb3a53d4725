// GLIB_INFO: one graphic of a graphics library, and an entity picture's entry in the chart's
// library.
#pragma once

#include <cstdint>

class VISITOR;

class GLIB_INFO {
public:
    GLIB_INFO() = default;
    GLIB_INFO(std::int32_t libraryId, std::int32_t libraryCount, std::int16_t pictureWidth, std::int16_t pictureHeight)
        : id(libraryId), count(libraryCount), width(pictureWidth), height(pictureHeight) {}
    virtual ~GLIB_INFO() = default;

    void SetSize(std::int16_t pictureWidth, std::int16_t pictureHeight) {
        width = pictureWidth;
        height = pictureHeight;
    }
    virtual int Accept(VISITOR& visitor);

    // Position the library gave the picture, and the library's count right after that.
    std::int32_t id = 0;
    std::int32_t count = 0;
    std::int16_t width = 0;
    std::int16_t height = 0;
};
