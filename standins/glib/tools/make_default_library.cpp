// Writes the default graphics library: twenty small pictures (ellipses, rectangles, diamonds and
// triangles in a few colours), each a whole enhanced metafile. Run once; the result is kept as
// default/tallyv.glb.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "standins/glib/glb_file.h"

namespace {

struct Bytes {
    std::vector<std::uint8_t> data;
    void U32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i) data.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF));
    }
    void Patch(std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) data[at + i] = static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF);
    }
};

// A 32 x 32 picture: a brush of the colour, then the shape.
glib::Graphic Picture(int shape, std::uint32_t colour) {
    Bytes b;
    b.U32(1);   // EMR_HEADER
    b.U32(88);
    for (std::uint32_t v : {0u, 0u, 31u, 31u, 0u, 0u, 846u, 846u}) b.U32(v);  // bounds, frame (0.01 mm)
    b.U32(0x464D4520);
    b.U32(0x10000);
    b.U32(0);  // bytes
    b.U32(0);  // records
    b.U32(2);  // handles, reserved
    for (int i = 0; i < 3; ++i) b.U32(0);
    for (std::uint32_t v : {1024u, 768u, 270u, 203u}) b.U32(v);
    std::uint32_t records = 1;
    auto record = [&](std::uint32_t type, std::vector<std::uint32_t> fields) {
        b.U32(type);
        b.U32(static_cast<std::uint32_t>(8 + 4 * fields.size()));
        for (std::uint32_t f : fields) b.U32(f);
        ++records;
    };
    record(39, {1, 0, colour, 0});  // EMR_CREATEBRUSHINDIRECT, solid
    record(37, {1});                // EMR_SELECTOBJECT
    switch (shape) {
    case 0: record(42, {2, 2, 30, 30}); break;  // EMR_ELLIPSE
    case 1: record(43, {2, 2, 30, 30}); break;  // EMR_RECTANGLE
    case 2: record(3, {2, 2, 30, 30, 4, 16, 2, 30, 16, 16, 30, 2, 16}); break;   // EMR_POLYGON, diamond
    default: record(3, {2, 2, 30, 30, 3, 16, 2, 30, 30, 2, 30}); break;          // triangle
    }
    record(14, {0, 16, 20});  // EMR_EOF
    b.Patch(48, static_cast<std::uint32_t>(b.data.size()));
    b.Patch(52, records);
    return b.data;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_default_library <output.glb>\n");
        return 2;
    }
    const std::uint32_t colours[5] = {0x0000C0, 0x00A000, 0xC00000, 0x00C0C0, 0x808080};
    glib::Library library;
    for (int i = 0; i < 20; ++i) library.graphics.push_back(Picture(i % 4, colours[i / 4]));
    if (!glib::Save(argv[1], library)) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
