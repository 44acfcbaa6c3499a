#include "core/kwinterfaceslot.h"

#include <gtest/gtest.h>

namespace {

class Greeting
{
public:
    virtual int Answer()
    {
        return 0;  // the base: no implementation installed
    }

protected:
    ~Greeting() = default;
};

class Loud final : public Greeting
{
public:
    explicit Loud(int value) : value(value)
    {
    }
    int Answer() override
    {
        return value;
    }

private:
    int value;
};

TEST(KwInterfaceSlot, TheBaseAnswersUntilOneIsInstalledAndAfterItIsTakenOut)
{
    KwInterfaceSlot<Greeting> slot;
    Loud one(1), two(2);
    EXPECT_EQ(0, slot.Get().Answer());
    EXPECT_EQ(nullptr, slot.Set(&one));
    EXPECT_EQ(1, slot.Get().Answer());
    EXPECT_EQ(&one, slot.Set(&two));  // the one before comes back, to be put back later
    EXPECT_EQ(2, slot.Get().Answer());
    EXPECT_EQ(&two, slot.Set(nullptr));
    EXPECT_EQ(0, slot.Get().Answer());
}

// An implementation installs itself from a static constructor, which may run
// before or after the slot's own: only a constant-initialised slot keeps it.
KwInterfaceSlot<Greeting> staticSlot;
Loud staticLoud(7);
const bool staticInstalled = (staticSlot.Set(&staticLoud), true);

TEST(KwInterfaceSlot, KeepsWhatAStaticConstructorInstalled)
{
    ASSERT_TRUE(staticInstalled);
    EXPECT_EQ(7, staticSlot.Get().Answer());
}

}  // namespace
