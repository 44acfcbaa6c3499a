// Fuzz target of the PNG reader: each input is loaded into a bitmap from a
// file, which runs the chunk reader, the inflater and the pixel conversion.
#include "geometry/image/kwbitmap.h"
#include "tests/fuzz/fuzzfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzLoadBitmap("png", &KwRgbaBitmap::LoadPng, data, size);
    return 0;
}
