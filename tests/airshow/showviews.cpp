/*
 * Tests the view that ChooseAirshowDemoView picks for an airshow by predicting it from the same
 * random numbers. For each seed, Check draws numbers, and Expect turns them and the current phases
 * of the slots into a Want and a branch name. Check then reseeds, runs the chooser and lets
 * Compare hold the player and camera against the Want. The small helpers at the top fill the Want,
 * and a later call overrides parts of an earlier one, so their order matters. Branch names gather
 * in seen across checks, so ExpectEveryBranchSeen belongs after the last check of a show.
 */
#include "tests/airshow/showviews.h"

#include <gtest/gtest.h>

#include <math.h>

#include "core/avrandom.h"
#include "simulation/camera/avsimcamera.h"

namespace aerotest {

namespace {

typedef ShowViews::Want Want;

const int kSeeds = 48;  // generator seeds tried at each check

// The target falls back from x to slot 4 and then to slot 1. Only when all three are null does the
// check loosen to any airplane that holds a slot.
void Tower(Want &w, AvAirplane *x, AvAirplane *four, AvAirplane *one, int mode)
{
    w.target = x != nullptr ? x : (four != nullptr ? four : one);
    w.targetAny = w.target == nullptr ? 1 : 0;
    w.mode = mode;
    w.towerCentre = 1;
}

// Leaves the mode open, because it depends on the slot of the player, which Compare looks up after
// the chooser has run. A null x accepts any team member as player.
void SlotView(Want &w, AvAirplane *x)
{
    w.player = x;
    w.playerAny = x == nullptr ? 1 : 0;
    w.modeBySlot = 1;
}

// Mode 14 is fixed here, but the camera angles wait for the player's slot, unless a later Camera
// call replaces them.
void Chase(Want &w, AvAirplane *x)
{
    w.player = x;
    w.playerAny = x == nullptr ? 1 : 0;
    w.mode = 14;
    w.cameraBySlot = 1;
    w.distanceTwo = 1;
}

// Unlike SlotView, a null x does not set playerAny, so no team member is demanded in its place.
void Player(Want &w, AvAirplane *x, int mode)
{
    w.player = x;
    w.mode = mode;
}

// Angles are in degrees. Clearing cameraBySlot is what lets this follow Chase: the fixed angles
// win, while Chase's player, mode and distance stay in force.
void Camera(Want &w, double h, double p, double b)
{
    w.camera = 1;
    w.cameraBySlot = 0;
    w.h = h;
    w.p = p;
    w.b = b;
}

// Clearing modeBySlot lets this follow SlotView, since Compare would otherwise ignore w.mode.
// After Tower it changes the mode and keeps the target and the tower position.
void View(Want &w, int mode)
{
    w.mode = mode;
    w.modeBySlot = 0;
}

void Pair(Want &w, AvAirplane *target, AvAirplane *second)
{
    w.mode = 7;
    w.target = target;
    w.second = second;
}

std::string Number(int n)
{
    return std::to_string(n);
}

}  // namespace

ShowViews::ShowViews(AvSimulation &s, AvDemoSetting &d) : sim(s), setting(d)
{
}

AvAirplane *ShowViews::Slot(int slot) const
{
    // Slots 1 to 10 map to indexes 0 to 9 and slots -1 to -10 to indexes 10 to 19; slot -2, for
    // example, gives 9 + 2 = 11. Slot 0 and anything beyond 10 either way give null.
    return slot >= 1 && slot <= 10 ? setting.airplanes[slot - 1]
                                   : (slot <= -1 && slot >= -10 ? setting.airplanes[9 - slot] : nullptr);
}

// Returns 0 for null and for an airplane outside the team. 0 is never a real slot, so Compare can
// use it as "not a member".
int ShowViews::SlotOf(const AvAirplane *a) const
{
    for (int slot = -10; slot <= 10; ++slot) {
        if (slot != 0 && a != nullptr && Slot(slot) == a) {
            return slot;
        }
    }
    return 0;
}

const AvAirshowState *ShowViews::State(int slot) const
{
    const AvAirshowControl *c = AvGetAirshowControl(Slot(slot));
    return c != nullptr ? &c->state : nullptr;
}

bool ShowViews::PhasesDiffer(const AvAirshowState &a, const AvAirshowState &b)
{
    return a.loopPhase != b.loopPhase || a.rollPhase != b.rollPhase || a.deltaRollPhase != b.deltaRollPhase ||
           a.phase != b.phase || a.turnPhase != b.turnPhase || a.burstPhase != b.burstPhase ||
           a.contRollPhase != b.contRollPhase || a.takeOffPhase != b.takeOffPhase || a.rockPhase != b.rockPhase ||
           a.openerPhase != b.openerPhase || a.corkscrewPhase != b.corkscrewPhase;
}

// Holds just the three counters that the Expect methods read. An expectation that depends on
// another counter needs it added here, or CheckWhenPhasesChange will not react when it moves.
std::string ShowViews::PhaseText() const
{
    std::string text;
    for (AvAirplane *a : setting.airplanes) {
        const AvAirshowControl *c = AvGetAirshowControl(a);
        if (c != nullptr) {
            text += Number(c->state.phase) + "/" + Number(c->state.rollPhase) + "/" + Number(c->state.burstPhase) + " ";
        }
    }
    return text;
}

// Cheap enough to call repeatedly as the show runs: the full round of seeds starts only when the
// text differs from the one the last Check stored.
void ShowViews::CheckWhenPhasesChange()
{
    const std::string now = PhaseText();
    if (now != phases) {
        Check();
    }
}

void ShowViews::Check()
{
    // Stored before the seeds run, because Compare prints it in its failure trace and
    // CheckWhenPhasesChange measures the next change from it.
    phases = PhaseText();
    const unsigned saved = AvRandState();
    AvAirplane *player = sim.GetPlayerAirplane();
    for (unsigned seed = 1; seed <= kSeeds; ++seed) {
        unsigned draws[6];
        AvSrand(seed);
        // Taken ahead of the chooser so that Expect can look at any draw by index. A row must read
        // them in the order in which the chooser consumes them: d[0] is its first draw.
        for (unsigned &d : draws) {
            d = (unsigned)AvRand();
        }
        Want w;
        const std::string branch = Expect(w, draws);
        // Seeding again rewinds the generator, so the chooser meets the same numbers that were
        // just put in draws.
        AvSrand(seed);
        EXPECT_EQ(1, sim.ChooseAirshowDemoView(setting));
        Compare(w, branch);
        seen.insert(branch);
    }
    // The chooser may have changed the player and has used up random numbers, so both go back to
    // let the simulation continue as if unchecked. The generator comes last, so nothing done
    // before it can shift the later sequence.
    sim.SetPlayerAirplane(player);
    AvSrand(saved);
}

void ShowViews::Compare(const Want &asked, const std::string &branch) const
{
    SCOPED_TRACE("draw " + branch + ", phases " + phases);
    AvSimCamera &camera = sim.GetCamera();
    const AvAirplane *player = sim.GetPlayerAirplane();
    const int slot = SlotOf(player);
    // A copy, because byPlayer may rewrite the expectation once the chosen player is known. It has
    // to run before any field is compared.
    Want w = asked;
    if (w.byPlayer) {
        w.byPlayer(w, player, slot);
    }
    if (w.player != nullptr) {
        EXPECT_EQ(w.player, player);
    } else if (w.playerAny == 1) {
        EXPECT_NE(0, slot) << "a member of the team";
        // A player from the negative side is accepted only when slot 1 is empty.
        EXPECT_TRUE(slot > 0 || Slot(1) == nullptr) << "the positive side first";
    }
    // Slot 5 shares its mode with slot 2, and slot 6 with slot 3. Slot 4, the negative slots and a
    // player outside the team all get mode 0.
    const int bySlot = slot == 1 ? 22 : (slot == 2 || slot == 5 ? 23 : (slot == 3 || slot == 6 ? 24 : 0));
    EXPECT_EQ(w.modeBySlot == 1 ? bySlot : w.mode, camera.GetRequestedViewMode());
    if (w.target != nullptr) {
        EXPECT_EQ(w.target, camera.GetViewTarget());
    } else if (w.targetAny == 1) {
        EXPECT_NE(0, SlotOf(camera.GetViewTarget()));
    }
    if (w.second != nullptr) {
        EXPECT_EQ(w.second, camera.GetSecondViewAirplane());
    }
    double h = w.h, p = w.p;
    if (w.cameraBySlot == 1) {
        // The same pairing as for the modes: slot 5 expects heading -45 and pitch -10, slot 1
        // heading 180 and pitch -18. Other slots look along heading 0.
        h = slot == 1 ? 180.0 : (slot == 2 || slot == 5 ? -45.0 : (slot == 3 || slot == 6 ? 45.0 : 0.0));
        p = slot == 1 ? -18.0 : -10.0;
    }
    if (w.camera == 1 || w.cameraBySlot == 1) {
        const KwAttitude &offset = camera.GetCameraOffset();
        // The Want is in degrees and the camera offset in radians. Nothing is wrapped, so 180 and
        // -180 count as different headings.
        EXPECT_NEAR(h * KW_PI / 180.0, offset.h(), 1e-9);
        EXPECT_NEAR(p * KW_PI / 180.0, offset.p(), 1e-9);
        EXPECT_NEAR(w.b * KW_PI / 180.0, offset.b(), 1e-9);
    }
    if (w.distanceTwo == 1) {
        EXPECT_DOUBLE_EQ(2.0, camera.GetCameraDistance());
    }
    if (w.towerCentre == 1) {
        EXPECT_NEAR(0.0, (camera.GetTowerPosition() - setting.showCentre).Length(), 1e-9);
    }
    if (w.towerAt == 1) {
        EXPECT_NEAR(0.0, (camera.GetTowerPosition() - w.tower).Length(), 1e-6);
    }
    if (w.ground == 1) {
        EXPECT_EQ(setting.viewGround, camera.GetViewGround());
    }
}

// Returns the branch name used in failure traces and collected in seen. The spelling must match
// Branches exactly, or that outcome counts as never met.
std::string ShowViews::Expect(Want &w, const unsigned d[6]) const
{
    if (setting.show <= 12) {
        return ExpectEarly(w, d);
    }
    if (setting.show <= 24) {
        return ExpectMiddle(w, d);
    }
    return ExpectLate(w, d);
}

// Draws: r = the first % n, unless the row draws a member first.
std::string ShowViews::ExpectEarly(Want &w, const unsigned d[6]) const
{
    AvAirplane *one = Slot(1), *four = Slot(4), *solo = Slot(-1), *two = Slot(-2);
    const int show = setting.show;
    if (show == 1) {
        const int r = (int)(d[0] % 5);
        const int towers[2] = {16, 30};
        if (r <= 1) {
            Tower(w, r == 0 ? nullptr : two, four, one, towers[r]);
        } else if (r == 2) {
            SlotView(w, two);
        } else if (r == 3) {
            Player(w, two, 14);
            Camera(w, -45, -10, 0);
        } else {
            Pair(w, two, solo);
        }
        return Number(r);
    }
    if (show == 7) {
        const int r = (int)(d[0] % 5);
        const AvAirshowState *s = State(-1);
        if (r < 4) {
            AvAirplane *none = nullptr;
            r <= 1 ? Tower(w, none, four, one, r == 0 ? 16 : 30) : (r == 2 ? SlotView(w, none) : Chase(w, none));
            return Number(r);
        }
        // Without a state for slot -1 the phase becomes 99, which falls through to the last case,
        // the shuffled pair.
        const int phase = s != nullptr ? s->phase : 99;
        const int q = (int)(d[1] % 90);
        // Phase 2 splits on the second draw: 0 to 29 gives the near chase, 30 to 59 mode 4 and 60
        // to 89 the camera at a random heading.
        if (phase <= 1 || (phase == 2 && q < 30)) {
            Player(w, solo, 14);
            Camera(w, 10, -10, 0);
            return phase <= 1 ? "4 phase 1" : "4 phase 2 near";
        }
        if (phase == 2 && q >= 60) {
            Player(w, solo, 13);
            // 200 steps of 1.8 degrees, so a draw of 50 gives 90 degrees and the largest, 199,
            // gives 358.2.
            Camera(w, (d[2] % 200) * 180.0 / 100.0, 0, 0);
            return "4 phase 2 around";
        }
        if (phase == 2 || phase == 3) {
            Player(w, solo, 4);
            return "4 phase " + Number(phase);
        }
        AvAirplane *shuffled[4] = {Slot(1), Slot(2), Slot(3), Slot(4)};
        // All four swaps are needed although only two entries are used, since a late swap can
        // still move them. With draws that leave 2, 0, 3, 1 the slots go from 1 2 3 4 through 3 2
        // 1 4, 2 3 1 4 and 2 3 4 1 to 2 1 4 3, so the pair is slots 2 and 1.
        for (int i = 0; i < 4; ++i) {
            std::swap(shuffled[i], shuffled[d[1 + i] % 4]);
        }
        Pair(w, shuffled[0], shuffled[1]);
        return "4 later";
    }
    AvAirplane *x = nullptr;
    int r = (int)(d[0] % 4);
    std::string branch;
    // The member comes from the first draw, slots 2 to 6, which pushes the view to the second.
    // Draws of 6 and 7 give slot 3 and view 3, named "x3 3".
    if (show == 8) {
        x = Slot(2 + (int)(d[0] % 5));
        r = (int)(d[1] % 4);
        branch = "x" + Number(2 + (int)(d[0] % 5)) + " ";
    }
    r <= 1 ? Tower(w, x, four, one, r == 0 ? 16 : 30) : (r == 2 ? SlotView(w, x) : Chase(w, x));
    branch += Number(r);
    // Runs after Tower so that 31 replaces mode 30 while the target stays.
    if ((show == 2 || show == 5 || show == 6) && r == 1) {
        View(w, 31);
    }
    if (show == 9 && r >= 2) {
        // Slot 1 early in its roll and not the player: the cockpit, or the
        // chase from straight behind.
        const AvAirshowState *s = State(1);
        const bool early = s != nullptr && s->rollPhase < 2;
        branch += early ? " early" : " late";
        // Which player the chooser takes is unknown here, so the decision is put off until Compare
        // calls this. It runs after ExpectEarly has returned, hence the captures by value.
        w.byPlayer = [early, r, one](Want &v, const AvAirplane *player, int slot) {
            if (!early || player == one) {
                return;
            }
            if (r == 2) {
                View(v, 0);
            } else {
                Camera(v, 0, slot == 1 ? -18 : -10, 0);
            }
        };
    }
    return branch;
}

std::string ShowViews::ExpectMiddle(Want &w, const unsigned d[6]) const
{
    AvAirplane *one = Slot(1), *four = Slot(4);
    const int show = setting.show;
    // The four common outcomes: 0 and 1 are tower views in modes 16 and 30, 2 is the view by slot
    // and 3 the chase. A null x leaves the choice of airplane open.
    auto standard = [&](int r, AvAirplane *x) {
        r <= 1 ? Tower(w, x, four, one, r == 0 ? 16 : 30) : (r == 2 ? SlotView(w, x) : Chase(w, x));
    };
    if (show == 15) {
        const int r = (int)(d[0] % 4);
        const AvAirshowState *s = State(4);
        if (r <= 1) {
            standard(r, four);
            return Number(r);
        }
        if (r == 2) {
            const bool first = s != nullptr && s->burstPhase == 0;
            Player(w, four, first ? 23 : 4);
            return first ? "2 before the burst" : "2 burst";
        }
        Player(w, four, 14);
        Camera(w, -45, -10, 0);
        return "3";
    }
    if (show == 18) {
        const int r = (int)(d[0] % 6);
        if (r < 4) {
            standard(r, nullptr);
        } else if (r == 4) {
            Pair(w, Slot(-1), Slot(-2));
        } else {
            Player(w, Slot(-2), 14);
            Camera(w, 180, -10, 0);
        }
        return Number(r);
    }
    if (show == 20) {
        const AvAirshowState *s = State(-1);
        const bool late = s != nullptr && s->phase > 2;
        // The number of outcomes depends on the phase, so one draw can mean different views: 10
        // gives row 2 before phase 3 and row 4 from then on.
        const int r = (int)(d[0] % (late ? 6 : 4));
        if (r < 4) {
            standard(r, nullptr);
            return Number(r) + (late ? " late" : "");
        }
        // Rows 4 and 5 can only be drawn when late is true, which takes a state for slot -1, so
        // lead is used without a null check.
        AvAirplane *lead = Slot(-1);
        KwVec3 off;
        // The 1500 units run along the airplane's own x axis, one way or the other, so they are
        // turned into world axes before its position is added.
        lead->GetAttitude().LocalToWorld(off, KwVec3(r == 4 ? 1500.0 : -1500.0, 0.0, 0.0));
        View(w, 32);
        w.towerAt = 1;
        w.tower = lead->GetPosition() + off;
        return Number(r);
    }
    if (show == 23) {
        const int k = 4 + (int)(d[0] % 3);
        AvAirplane *x = Slot(k);
        const int r = (int)(d[1] % 4);
        standard(r, x);
        const AvAirshowState *s = State(k);
        // Before the burst the view by slot stands; once burstPhase leaves 0, mode 0 replaces it
        // for the same player.
        if (r == 2 && s != nullptr && s->burstPhase != 0) {
            View(w, 0);
            return "2 burst";
        }
        return Number(r) + (r == 2 ? " before the burst" : "");
    }
    const int r = (int)(d[0] % 4);
    standard(r, nullptr);
    if (show == 13 || show == 14 || show == 24) {
        const AvAirshowState *s = State(1);
        const bool late = s != nullptr && s->phase > 1;
        // Only the mode or the angles change when late. The player can still be any team member,
        // as standard set it.
        if (late && r == 2) {
            View(w, 22);
        } else if (late && r == 3) {
            Camera(w, -170, -10, 0);
        }
        return Number(r) + (late && r >= 2 ? " late" : "");
    }
    return Number(r);
}

std::string ShowViews::ExpectLate(Want &w, const unsigned d[6]) const
{
    AvAirplane *one = Slot(1), *four = Slot(4);
    const int show = setting.show;
    auto standard = [&](int r, AvAirplane *x) {
        r <= 1 ? Tower(w, x, four, one, r == 0 ? 16 : 30) : (r == 2 ? SlotView(w, x) : Chase(w, x));
    };
    if (show == 25 || show == 26) {
        const int r = (int)(d[0] % 3);
        // Only three outcomes here, with no view by slot, so a draw of 2 is passed on as the
        // chase.
        standard(r == 2 ? 3 : r, nullptr);
        if (r == 1) {
            View(w, 31);
        }
        return Number(r);
    }
    if (show == 27) {
        const int r = (int)(d[0] % 9);
        // Row r pairs on[r] with op[r], where op is the number given to standard: row 4 is the
        // view by slot of slot 4, row 6 its chase. Rows 7 and 8 pair slots 1 and 4 in both orders.
        AvAirplane *on[7] = {one, four, one, four, four, one, four};
        const int op[7] = {0, 0, 1, 1, 2, 3, 3};
        r < 7 ? standard(op[r], on[r]) : Pair(w, r == 7 ? one : four, r == 7 ? four : one);
        return Number(r);
    }
    if (show == 28 || show == 29) {
        const AvAirshowState *s = State(1);
        // With no state the phase is -1, which fails every test below and leaves the early views.
        // It also means s is not null wherever phase is above 7.
        const int phase = s != nullptr ? s->phase : -1;
        const int r = (int)(d[0] % 5);
        if (r == 0) {
            standard(0, nullptr);
            phase > 7 ? View(w, 32) : (void)0;
            return phase > 7 ? "0 late" : "0";
        }
        if (r == 1 && show == 28 && phase > 7) {
            View(w, 32);
            // Tower was not called on this path, so the tower is checked against this point alone
            // and not against the show centre.
            w.towerAt = 1;
            w.tower = s->point[3] + KwVec3(100.0, 2500.0, 0.0);
            return "1 late";
        }
        if (r <= 3) {
            standard(r, nullptr);
        }
        if (r == 2 && phase > 2) {
            View(w, 0);
            return "2 late";
        }
        if (r == 3 && phase >= 3) {
            // Phases 3 and 4 look along heading 180 and later ones along 0. Up to phase 2 the
            // angles by slot from standard remain.
            Camera(w, phase > 4 ? 0 : 180, -10, 0);
            return phase > 4 ? "3 late" : "3 over the top";
        }
        if (r == 4 && setting.viewGround != nullptr) {
            View(w, 10);
            w.ground = 1;
            return "4 ship";
        }
        // With no ground object to view, this row expects the same tower view as row 0, under the
        // name "4".
        if (r == 4) {
            standard(0, nullptr);
        }
        return Number(r);
    }
    if (show == 30) {
        const int r = (int)(d[0] % 4);
        standard(r, nullptr);
        w.byPlayer = [r](Want &v, const AvAirplane *, int slot) {
            const int modes[6] = {0, 22, 25, 26, 0, 0};
            const double headings[6] = {0, 180, -90, 90, 0, 0};
            // The range test also guards the six-entry tables, as slot may be negative or above 5.
            // Such players keep the mode or angles by slot from standard.
            if (r == 2 && slot >= 1 && slot <= 5) {
                View(v, modes[slot]);
            } else if (r == 3 && slot >= 1 && slot <= 5) {
                Camera(v, headings[slot], slot == 1 ? -10.588235294117647 : -10, 0);
            }
        };
        return Number(r);
    }
    if (show == 32 || show == 33) {
        const int r = (int)(d[0] % 6);
        AvAirplane *side = Slot(show == 32 ? 2 : 1), *three = Slot(3);
        if (r < 2) {
            standard(r, nullptr);
        } else if (r < 4) {
            // The player must be the named slot, and View then puts 25 or 26 in place of the mode
            // by slot.
            SlotView(w, r == 2 ? side : three);
            View(w, r == 2 ? 25 : 26);
        } else {
            Chase(w, r == 4 ? side : three);
            Camera(w, r == 4 ? -90 : 90, -10, 0);
        }
        return Number(r);
    }
    if (show == 34) {
        const int r = (int)(d[0] % 8);
        // Slot 0 means no particular member. Rows 2 and 3 are views by slot of slots 1 and 4, rows
        // 4 to 7 chases of slots 1, 4, 2 and 3, the last two with fixed angles.
        const int slots[8] = {0, 0, 1, 4, 1, 4, 2, 3};
        AvAirplane *x = slots[r] != 0 ? Slot(slots[r]) : nullptr;
        standard(r < 2 ? r : (r < 4 ? 2 : 3), x);
        if (r >= 6) {
            Camera(w, r == 6 ? -90 : 90, -30, 0);
        }
        return Number(r);
    }
    const int r = (int)(d[0] % 4);
    standard(r, nullptr);
    return Number(r);
}

// Every outcome of the show's row, with the phase cases the sample team
// jet flies through.
std::set<std::string> ShowViews::Branches() const
{
    const int show = setting.show;
    // A name missing from this list is not demanded, and one that the Expect methods cannot return
    // makes the final check fail. "1 late" is listed for show 28 only, and "4 ship" is reached
    // only when the setting has a viewGround.
    switch (show) {
    case 1: return {"0", "1", "2", "3", "4"};
    case 2:
    case 5:
    case 6: return {"0", "1", "2", "3"};
    case 7: return {"0", "1", "2", "3", "4 phase 1", "4 phase 2 near", "4 phase 2", "4 phase 2 around", "4 phase 3", "4 later"};
    case 8: return {"x2", "x3", "x4", "x5", "x6", "0", "1", "2", "3"};
    case 9: return {"0", "1", "2 early", "2 late", "3 early", "3 late"};
    case 13:
    case 14:
    case 24: return {"0", "1", "2", "2 late", "3", "3 late"};
    case 15:
    case 23: return {"0", "1", "2 before the burst", "2 burst", "3"};
    case 18:
    case 32:
    case 33: return {"0", "1", "2", "3", "4", "5"};
    case 20: return {"0", "1", "2", "3", "0 late", "1 late", "2 late", "3 late", "4", "5"};
    case 25:
    case 26: return {"0", "1", "2"};
    case 27: return {"0", "1", "2", "3", "4", "5", "6", "7", "8"};
    case 28: return {"0", "0 late", "1", "1 late", "2", "2 late", "3", "3 over the top", "3 late", "4 ship"};
    case 29: return {"0", "0 late", "1", "2", "2 late", "3", "3 over the top", "3 late", "4 ship"};
    case 34: return {"0", "1", "2", "3", "4", "5", "6", "7"};
    default: return {"0", "1", "2", "3"};
    }
}

// Show 8's branches are the member drawn and the view, apart.
void ShowViews::ExpectEveryBranchSeen() const
{
    for (const std::string &b : Branches()) {
        bool met = seen.count(b) == 1;
        for (const std::string &s : seen) {
            // Names in show 8 look like "x3 2", so "x3" is matched with a space after it at the
            // front and "2" with a space before it at the end. The space keeps a part from
            // matching inside a longer one.
            met = met || (setting.show == 8 && (s.compare(0, b.size() + 1, b + " ") == 0 ||
                                                (s.size() > b.size() && s.compare(s.size() - b.size() - 1, b.size() + 1, " " + b) == 0)));
        }
        EXPECT_TRUE(met) << "draw " << b << " never met in show " << setting.show;
    }
}

}  // namespace aerotest
