/*
 * Keeps the state shared by the world's objects: a search key drawn from one growing counter, the
 * reset and copying of members, and the collision shell. The visuals, the shell and the motion
 * path are held as plain pointers that are never deleted here, while the shell's geometry is also
 * copied into the object. The collision shape is prepared from that copy and has to be prepared
 * again whenever the copy changes. The base queries only log a warning and return a neutral value.
 */
#include "world/objects/avexistence.h"

#include "core/kwlog.h"
#include "world/objects/avvisual.h"

namespace {

// The next free search key. It only grows; AVEXISTENCE_NO_KEY means every
// key has been handed out.
unsigned nextSearchKey = 0;

unsigned TakeSearchKey()
{
    // Once the keys run out the counter stays put, so it cannot wrap round and hand out keys
    // already in use.
    if (nextSearchKey == AVEXISTENCE_NO_KEY) {
        KwLog(KWLOG_ERROR, "No search key is left for a new object.\n");
        return AVEXISTENCE_NO_KEY;
    }
    return nextSearchKey++;
}

void WarnBaseCall(const char *operation)
{
    KwLog(KWLOG_WARNING, "Warning\n");
    KwLog(KWLOG_WARNING, "AvExistence::%s() is called.\n", operation);
}

}  // namespace

AvExistence::AvExistence() : searchKey(AVEXISTENCE_NO_KEY)
{
    Initialize();
}

AvExistence::AvExistence(const AvExistence &other) : searchKey(AVEXISTENCE_NO_KEY)
{
    CopyMembers(other);
}

AvExistence &AvExistence::operator=(const AvExistence &other)
{
    // Keeps the shell copy from being copied onto itself.
    if (this != &other) {
        CopyMembers(other);
    }
    return *this;
}

AvExistence::~AvExistence()
{
    CleanUpExistence();
}

void AvExistence::ResetMembers()
{
    iff = 0;
    placement.startFieldId = 0;
    placement.startPosition.Set("");
    placement.sceneryId = 0;
    placement.tag.Set("");
    visual = nullptr;
    lowDetailVisual = nullptr;
    collisionShell = nullptr;
    shellCopy.RemoveAll();
    shellShape.Clear();
    playback = 0;
    nextSmokeTime = 0.0;
    previousPosition = KwVec3(0, 0, 0);
    previousStep = 0.1;
    externallyControlled = 0;
    lastAirTargetKey = AVEXISTENCE_NO_KEY;
    lastGroundTargetKey = AVEXISTENCE_NO_KEY;
    alive = 1;
    netCounter[0] = netCounter[1] = 0;
    primaryTarget = 0;
    path.motionPath = nullptr;
    path.motionPathOption = 0;
    path.motionVector = KwVec3(0, 0, 0);
    path.nextPathPoint = 0;
}

// Every call draws a fresh key, so initializing an object again gives up the one it had from its
// constructor.
void AvExistence::Initialize()
{
    ResetMembers();
    searchKey = TakeSearchKey();
}

void AvExistence::CopyMembers(const AvExistence &o)
{
    // No new key is drawn: the copy shares its source's key until Initialize or SetSearchKey gives
    // it another.
    searchKey = o.searchKey;
    iff = o.iff;
    placement.startFieldId = o.placement.startFieldId;
    placement.startPosition = o.placement.startPosition;
    placement.sceneryId = o.placement.sceneryId;
    placement.tag = o.placement.tag;
    visual = o.visual;
    lowDetailVisual = o.lowDetailVisual;
    collisionShell = o.collisionShell;
    shellCopy.CopyFrom(o.shellCopy);
    // Prepared from this object's own shell copy instead of taken from the source's shape.
    shellShape.Prepare(shellCopy);
    playback = o.playback;
    nextSmokeTime = o.nextSmokeTime;
    previousPosition = o.previousPosition;
    previousStep = o.previousStep;
    externallyControlled = o.externallyControlled;
    lastAirTargetKey = o.lastAirTargetKey;
    lastGroundTargetKey = o.lastGroundTargetKey;
    alive = o.alive;
    netCounter[0] = o.netCounter[0];
    netCounter[1] = o.netCounter[1];
    primaryTarget = o.primaryTarget;
    path.motionPath = o.path.motionPath;
    path.motionPathOption = o.path.motionPathOption;
    path.motionVector = o.path.motionVector;
    path.nextPathPoint = o.path.nextPathPoint;
}

void AvExistence::CleanUpExistence()
{
    shellShape.Clear();
    shellCopy.RemoveAll();
    collisionShell = nullptr;
    path.motionPath = nullptr;
}

int AvExistence::SetSearchKey(unsigned key)
{
    if (key == AVEXISTENCE_NO_KEY) {
        return 0;
    }
    searchKey = key;
    // Moves the counter past a key set from outside, so that a later object cannot draw it: with
    // the counter at 10, key 50 moves it to 51, while key 5 leaves it alone. Whether a lower key
    // is already in use is up to the caller.
    if (key >= nextSearchKey) {
        nextSearchKey = key + 1;
    }
    return 1;
}

unsigned AvExistence::PeekNextSearchKey()
{
    return nextSearchKey;
}

const KwVec3 &AvExistence::GetPosition() const
{
    // Static, so the returned reference stays valid after the call.
    static const KwVec3 origin(0, 0, 0);
    WarnBaseCall("GetPosition");
    return origin;
}

const KwAttitude &AvExistence::GetAttitude() const
{
    static const KwAttitude zero(0, 0, 0);
    WarnBaseCall("GetAttitude");
    return zero;
}

double AvExistence::GetApproximatedCollideRadius() const
{
    WarnBaseCall("GetApproximatedCollideRadius");
    return 0.0;
}

int AvExistence::GetDamage(int &, int, int)
{
    WarnBaseCall("GetDamage");
    return 0;
}

int AvExistence::IsAlive() const
{
    WarnBaseCall("IsAlive");
    return 0;
}

int AvExistence::IsAirplane() const
{
    WarnBaseCall("IsAirplane");
    return 0;
}

// The copy is a snapshot, so later changes to the caller's shell do not reach the collision shape.
// The radius and the shadow still use the shell through the pointer, so it must outlive this
// object or be replaced first. Null takes the shell away and leaves an empty copy.
void AvExistence::SetCollisionShell(KwShellVisual *shell)
{
    collisionShell = shell;
    shellCopy.RemoveAll();
    if (shell != nullptr) {
        shellCopy.CopyFrom(*shell);
        shellCopy.CacheItemIds();
    }
    shellShape.Prepare(shellCopy);
}

double AvExistence::GetCollisionShellRadius() const
{
    if (collisionShell == nullptr) {
        return 0.0;
    }
    KwVec3 min, max;
    if (collisionShell->BoundingBox(min, max) != KWOK) {
        return 0.0;
    }
    // Half the diagonal of the bounding box: a box of 2 by 3 by 6 has a diagonal of 7 and gives
    // 3.5. The result is a size only and does not tell where the box's middle lies.
    return (max - min).Length() / 2.0;
}

void AvExistence::DrawCollisionShadow(const KwMatrix4x4 &view, double shadowHeight, double nearLimit,
                                      double farLimit, double slope) const
{
    // Without a shell there is no shadow to draw, and the position is not asked for.
    if (collisionShell != nullptr) {
        collisionShell->DrawShadow(view, GetPosition(), GetAttitude(), shadowHeight, nearLimit, farLimit, slope);
    }
}

void AvExistence::DrawVisualShadow(AvVisual &v, const KwMatrix4x4 &view, double shadowHeight, double nearLimit,
                                   double farLimit, double slope) const
{
    v.DrawShadow(view, GetPosition(), GetAttitude(), shadowHeight, nearLimit, farLimit, slope);
}
