/*
 * Checks what KwRgbaBitmap::CreateDibSection asks of the installed maker and which bytes it
 * writes, using plain memory in place of a real device. MakerScope installs a MemoryDibMaker, the
 * bitmap calls it back for a block and fills that block, and the test then reads the block and the
 * recorded arguments. Both belong to the maker, so it has to outlive the scope and the checks.
 */
#include "geometry/image/kwdibsection.h"

#include <string.h>

#include <vector>

#include <gtest/gtest.h>

namespace {

// Hands out a memory block of the DIB's size (or refuses) and remembers what
// it was asked for.
class MemoryDibMaker final : public KwDibSectionMaker
{
public:
    bool refuse = false;
    KWHDC askedContext = nullptr;
    int askedWidth = 0, askedHeight = 0;
    std::vector<unsigned char> memory;

    KWHBITMAP CreateDibSection(KWHDC deviceContext, int width, int height, void **bits) override
    {
        askedContext = deviceContext;
        askedWidth = width;
        askedHeight = height;
        if (refuse) {
            *bits = nullptr;
            return nullptr;
        }
        // Width 3 gives (9 + 3) / 4 * 4 = 12 bytes a line, so 3 by 2 pixels take 24. The 0xEE fill
        // exposes padding that the bitmap leaves unwritten.
        memory.assign((size_t)((width * 3 + 3) / 4 * 4 * height), 0xEE);
        *bits = memory.data();
        // The maker's own address serves as the handle, which lets a test recognise it.
        return this;
    }
};

class MakerScope
{
public:
    explicit MakerScope(KwDibSectionMaker *maker) : before(kwDibSectionMaker.Set(maker))
    {
    }
    ~MakerScope()
    {
        // Putting back the earlier maker, not null, lets scopes nest.
        kwDibSectionMaker.Set(before);
    }

private:
    KwDibSectionMaker *before;
};

// Row 0 is the bottom line; each line is blue, green, red per pixel, padded
// to four bytes.
TEST(KwRgbaBitmapDib, LinesHoldTheRowsBottomUpInBlueGreenRedWithPadding)
{
    MemoryDibMaker maker;
    MakerScope scope(&maker);
    KwRgbaBitmap b;
    ASSERT_EQ(KWOK, b.Create(3, 2));
    b.SetRGBA(0, 0, 1, 2, 3, 255);
    b.SetRGBA(2, 1, 4, 5, 6, 255);
    int context = 0;
    EXPECT_EQ((KWHBITMAP)&maker, b.CreateDibSection(&context));
    EXPECT_EQ((KWHDC)&context, maker.askedContext);
    EXPECT_EQ(3, maker.askedWidth);
    EXPECT_EQ(2, maker.askedHeight);
    ASSERT_EQ(24u, maker.memory.size());
    const unsigned char line0[12] = {3, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    const unsigned char line1[12] = {0, 0, 0, 0, 0, 0, 6, 5, 4, 0, 0, 0};
    EXPECT_EQ(0, memcmp(maker.memory.data(), line0, 12));
    EXPECT_EQ(0, memcmp(maker.memory.data() + 12, line1, 12));
}

TEST(KwRgbaBitmapDib, NoHandleWhenTheMakerRefusesOrNoneIsInstalled)
{
    KwRgbaBitmap b;
    ASSERT_EQ(KWOK, b.Create(2, 2));
    MemoryDibMaker maker;
    maker.refuse = true;
    {
        MakerScope scope(&maker);
        EXPECT_EQ(nullptr, b.CreateDibSection(nullptr));
        EXPECT_EQ(2, maker.askedWidth);
    }
    MakerScope none(nullptr);
    EXPECT_EQ(nullptr, b.CreateDibSection(nullptr));
}

}  // namespace
