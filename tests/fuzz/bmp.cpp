// Fuzz target of the BMP reader: each input is loaded into a bitmap from a
// file, which runs the header checks and the pixel decoding.
#include "geometry/image/kwbitmap.h"
#include "tests/fuzz/fuzzfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzLoadBitmap("bmp", &KwRgbaBitmap::LoadBmp, data, size);
    return 0;
}
