// The frame as a PNG, for the eyes of whoever reads a headless run.
#include <csetjmp>
#include <cstdio>
#include <string>
#include <unistd.h>

#include <png.h>

#include "gr_frame.h"
#include "graphics.h"

namespace {

// libpng reports errors by longjmp; nothing with a destructor may live
// between the setjmp and the calls that can jump.
bool write_frame(FILE *f) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, PL_GR_WIDTH, PL_GR_HEIGHT, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color colours[16];
    for (int i = 0; i < 16; ++i) {
        colours[i].red = static_cast<png_byte>(pl_gr_palette[i] >> 16);
        colours[i].green = static_cast<png_byte>(pl_gr_palette[i] >> 8);
        colours[i].blue = static_cast<png_byte>(pl_gr_palette[i]);
    }
    png_set_PLTE(png, info, colours, 16);
    png_write_info(png, info);
    const uint8_t *frame = pl_gr_frame();
    for (int row = 0; row < PL_GR_HEIGHT; ++row)
        png_write_row(png, const_cast<png_bytep>(frame + static_cast<std::size_t>(row) * PL_GR_WIDTH));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

int pl_gr_write_png(const char *path) {
    if (!path || !*path) return 0;
    // A new file under the temporary name ("x": never one that stands
    // there, nor through a link).
    std::string tmp = std::string(path) + ".tmp" + std::to_string(static_cast<long>(getpid()));
    std::remove(tmp.c_str());
    FILE *f = std::fopen(tmp.c_str(), "wbx");
    if (!f) return 0;
    bool ok = write_frame(f);
    ok = std::fclose(f) == 0 && ok;
    if (ok && std::rename(tmp.c_str(), path) == 0) return 1;
    std::remove(tmp.c_str());
    return 0;
}
