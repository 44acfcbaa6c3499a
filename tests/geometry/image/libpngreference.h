#ifndef LIBPNGREFERENCE_H
#define LIBPNGREFERENCE_H

// The system's PNG library as the reference for the decoder's tests and its
// benchmark (native builds only): it writes PNG files from packed rows and
// reads a file into the RGBA pixels the decoder must give, top line first
// (sub-byte samples scaled, 16-bit samples cut to their high byte, tRNS
// turned into alpha, grey into red = green = blue).

#include <png.h>
#include <stdio.h>

#include <vector>

namespace libpngref {

typedef std::vector<unsigned char> Bytes;

struct Header {
    int width;
    int height;
    int bitDepth;
    int colorType;
    int interlace;
};

inline void AppendToBytes(png_structp png, png_bytep data, png_size_t n)
{
    Bytes *out = (Bytes *)png_get_io_ptr(png);
    out->insert(out->end(), data, data + n);
}

inline void NoFlush(png_structp)
{
}

inline void Quiet(png_structp, png_const_charp)
{
}

inline void SetTransparency(png_structp png, png_infop info, const Header &h, const Bytes &trns)
{
    if (trns.empty()) {
        return;
    }
    if (h.colorType == PNG_COLOR_TYPE_PALETTE) {
        png_set_tRNS(png, info, trns.data(), (int)trns.size(), nullptr);
        return;
    }
    png_color_16 key = {};
    key.gray = (png_uint_16)((trns[0] << 8) | trns[1]);
    if (trns.size() >= 6) {
        key.red = key.gray;
        key.green = (png_uint_16)((trns[2] << 8) | trns[3]);
        key.blue = (png_uint_16)((trns[4] << 8) | trns[5]);
    }
    png_set_tRNS(png, info, nullptr, 0, &key);
}

// A PNG file of the rows (packed at the bit depth, top line first) with every
// filter allowed, the given compression level (0 = stored blocks) and IDAT
// chunks of up to idatSize bytes.
inline Bytes Write(const Header &h, const std::vector<Bytes> &rows, const Bytes &palette,
                   const Bytes &trns, int level, size_t idatSize = 8192)
{
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, Quiet);
    png_infop info = png_create_info_struct(png);
    std::vector<png_color> colors(palette.size() / 3);
    std::vector<png_bytep> pointers;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return Bytes();
    }
    png_set_write_fn(png, &out, AppendToBytes, NoFlush);
    png_set_IHDR(png, info, (png_uint_32)h.width, (png_uint_32)h.height, h.bitDepth, h.colorType,
                 h.interlace ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!palette.empty()) {
        for (size_t i = 0; i < colors.size(); ++i) {
            colors[i].red = palette[3 * i];
            colors[i].green = palette[3 * i + 1];
            colors[i].blue = palette[3 * i + 2];
        }
        png_set_PLTE(png, info, colors.data(), (int)colors.size());
    }
    SetTransparency(png, info, h, trns);
    png_set_filter(png, 0, PNG_ALL_FILTERS);
    png_set_compression_level(png, level);
    png_set_compression_buffer_size(png, idatSize);
    png_write_info(png, info);
    for (const Bytes &row : rows) {
        pointers.push_back((png_bytep)row.data());
    }
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

struct Rgba {
    bool ok = false;
    int width = 0;
    int height = 0;
    Bytes pixels;
};

inline void ReadInto(png_structp png, png_infop info, Rgba &image)
{
    png_read_info(png, info);
    png_set_palette_to_rgb(png);
    png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) {
        png_set_tRNS_to_alpha(png);
    }
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    image.width = (int)png_get_image_width(png, info);
    image.height = (int)png_get_image_height(png, info);
    size_t rowBytes = png_get_rowbytes(png, info);
    if (rowBytes != (size_t)image.width * 4) {
        return;
    }
    image.pixels.resize(rowBytes * (size_t)image.height);
    std::vector<png_bytep> rows;
    for (int y = 0; y < image.height; ++y) {
        rows.push_back(image.pixels.data() + (size_t)y * rowBytes);
    }
    png_read_image(png, rows.data());
    image.ok = true;
}

// Reads into image, whose pixel buffer is reused when it has the size.
inline void ReadRgba(const char *path, Rgba &image)
{
    image.ok = false;
    FILE *fp = fopen(path, "rb");
    if (fp == nullptr) {
        return;
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, Quiet);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        fclose(fp);
        image.ok = false;
        return;
    }
    png_init_io(png, fp);
    ReadInto(png, info, image);
    png_destroy_read_struct(&png, &info, nullptr);
    fclose(fp);
}

inline Rgba ReadRgba(const char *path)
{
    Rgba image;
    ReadRgba(path, image);
    return image;
}

}  // namespace libpngref

#endif
