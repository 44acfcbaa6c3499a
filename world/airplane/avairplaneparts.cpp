/*
 * Sets the starting values of the airplane's part records and manages the memory of the
 * turret-state array. The array owns its entries, and copying goes through Alloc, which drops the
 * old contents first.
 */
#include "world/airplane/avairplaneparts.h"

#include <new>

#include "world/data/avunits.h"

AvTurretNode::AvTurretNode()
{
    for (int i = 0; i < 3; ++i) {
        nodeIndex[i] = -1;
        node[i] = nullptr;
    }
}

AvTurret::AvTurret()
    : position(0.0, 0.0, 0.0),
      attitude(0.0, 0.0, 0.0),
      muzzleOffset(1.0),
      headingMin(-2.0 * avPi),
      headingMax(2.0 * avPi),
      pitchMin(0.0),
      pitchMax(avPi / 6.0),
      pitchNeutral(0.0),
      headingNeutral(0.0),
      pitchRate(avPi),
      headingRate(avPi),
      maxAmmo(1000),
      power(1),
      kindMask(0),
      aiming(AVTURRET_NOAIM),
      range(3000.0),
      bulletSpeed(1700.0),
      interval(0.5)
{
}

AvTurretState::AvTurretState()
    : ammo(1000),
      heading(0.0),
      pitch(0.0),
      targetHeading(0.0),
      targetPitch(0.0),
      fireTimer(0.0),
      stateWord(0)
{
    reserved[0] = -1;
    reserved[1] = -1;
}

AvExtraCamera::AvExtraCamera() : position(0.0, 0.0, 0.0), attitude(0.0, 0.0, 0.0), inside(0)
{
}

AvTurretStateArray::AvTurretStateArray() : count(0), entries(nullptr)
{
}

// Starts out empty because the assignment frees whatever entries points to.
AvTurretStateArray::AvTurretStateArray(const AvTurretStateArray &other) : count(0), entries(nullptr)
{
    *this = other;
}

AvTurretStateArray &AvTurretStateArray::operator=(const AvTurretStateArray &other)
{
    // The self test is essential: Alloc would delete the entries about to be copied. If memory
    // runs out, this array ends up empty.
    if (this != &other && Alloc(other.count) == 1) {
        for (int i = 0; i < count; ++i) {
            entries[i] = other.entries[i];
        }
    }
    return *this;
}

AvTurretStateArray::~AvTurretStateArray()
{
    delete[] entries;
}

// A count of zero or less just empties the array and succeeds. New entries are not initialised, so
// the caller must fill them.
int AvTurretStateArray::Alloc(int n)
{
    delete[] entries;
    entries = nullptr;
    count = 0;
    if (n <= 0) {
        return 1;
    }
    entries = new (std::nothrow) Entry[n];
    if (entries == nullptr) {
        return 0;
    }
    // Set only after the allocation succeeded, so count never promises entries that do not exist.
    count = n;
    return 1;
}
