// The score of each kill credit: the exact line and the integer points.

#include <gtest/gtest.h>

#include <cstring>

#include "tests/simulation/weaponscene.h"
#include "world/weapons/avkillscore.h"

namespace {

using aerotest::WeaponScene;

// Runs both scoring functions on every credit of a table and compares points and text exactly, so
// a change of wording, spacing or rounding shows up here.
TEST(AvKillScore, TextsAndPointsOfATableOfKills)
{
    WeaponScene s;
    AvAirplane *player = s.AddAirplane(KwVec3(0, 1000, 0), 0, KwVec3(0, 0, 0), 1);
    AvAirplane *enemy = s.AddAirplane(KwVec3(0, 1000, 0), 1);
    AvAirplane *friendly = s.AddAirplane(KwVec3(0, 1000, 0), 0);
    AvAirplane *other = s.AddAirplane(KwVec3(0, 1000, 0), 1);
    strcpy(enemy->GetProperty().data.identifier, "BANDIT");
    // The last arguments sit at the steps of the ground score: 19.9 earns a base of 5 points, 20.0
    // already 10, and 100.0 earns 20, as the rows below expect.
    AvGround *small = s.AddGround(KwVec3(0, 0, 0), 1, 19.9);
    AvGround *middle = s.AddGround(KwVec3(0, 0, 0), 1, 20.0);
    AvGround *large = s.AddGround(KwVec3(0, 0, 0), 1, 100.0);
    AvGround *ours = s.AddGround(KwVec3(0, 0, 0), 0, 50.0);
    strcpy(small->GetProperty().data.identifier, "JEEP");
    strcpy(middle->GetProperty().data.identifier, "SAM");
    strcpy(large->GetProperty().data.identifier, "CARRIER");

    const unsigned P = player->GetSearchKey(), NONE = AVEXISTENCE_NO_KEY;
    struct Case
    {
        // The points are a base times the weapon's factor, cut to an integer: JEEP by a bomb is 5
        // x 1.5 = 7.5, which counts as 7. At most one of air and ground is nonzero in a row, and
        // the last three rows expect nothing from either.
        unsigned killer;
        AvExistence *victim;
        int weapon;
        // Becomes the y of the credit's position. The airplanes are all placed at 1000, which is
        // in the MID band, so the LOW and HIGH rows pass only if the band comes from the credit
        // and not from the victim.
        double height;
        int air, ground;
        const char *text;
    } cases[] = {
        {P, enemy, AVWEAPON_GUN, 500.0, 15, 0, "KILLED BANDIT LOW ALT(10)  By GUN (Times 1.5) = 15"},
        {P, enemy, AVWEAPON_AIM9, 909.1, 20, 0, "KILLED BANDIT MID ALT(20)  By AAM (Times 1.0) = 20"},
        {P, enemy, AVWEAPON_AIM120, 3300.0, 20, 0, "KILLED BANDIT MID ALT(20)  By AAM (Times 1.0) = 20"},
        {P, enemy, AVWEAPON_AGM65, 3300.5, 60, 0, "KILLED BANDIT HIGH ALT(30)  By AGM (Times 2.0) = 60"},
        {P, enemy, AVWEAPON_B250, 100.0, 12, 0, "KILLED BANDIT LOW ALT(10)  By Bomb (Times 1.2) = 12"},
        {P, enemy, AVWEAPON_ROCKET, 4000.0, 60, 0, "KILLED BANDIT HIGH ALT(30)  By Rocket (Times 2.0) = 60"},
        {P, enemy, AVWEAPON_FLARE, 4000.0, 30, 0, "KILLED BANDIT HIGH ALT(30)  By ? (Times 1.0) = 30"},
        {P, friendly, AVWEAPON_GUN, 500.0, -100, 0, "KILLED FRIENDLY AIRPLANE   -100"},
        {P, large, AVWEAPON_B500, 0.0, 0, 30, "DESTROYED CARRIER(20)  By Bomb (Times 1.5) =30"},
        {P, small, AVWEAPON_B500, 0.0, 0, 7, "DESTROYED JEEP(5)  By Bomb (Times 1.5) =7"},
        {P, middle, AVWEAPON_AGM65, 0.0, 0, 12, "DESTROYED SAM(10)  By AGM (Times 1.2) =12"},
        {P, middle, AVWEAPON_GUN, 0.0, 0, 10, "DESTROYED SAM(10)  By GUN (Times 1.0) =10"},
        {P, small, AVWEAPON_ROCKET, 0.0, 0, 7, "DESTROYED JEEP(5)  By Rocket (Times 1.5) =7"},
        {P, ours, AVWEAPON_GUN, 0.0, 0, -200, "DESTROYED FRIENDLY FACILITY    -200"},
        {other->GetSearchKey(), enemy, AVWEAPON_GUN, 500.0, 0, 0, ""},  // another's kill
        {NONE, enemy, AVWEAPON_GUN, 500.0, 0, 0, ""},                   // no killer
        {P, nullptr, AVWEAPON_GUN, 500.0, 0, 0, ""},                    // the victim is gone
    };
    for (const Case &c : cases) {
        AvKillCredit credit{c.killer, AvKeyOf(c.victim), c.weapon, KwVec3(0, c.height, 0), 1.0};
        // Left uninitialized, so both functions must write a terminated string even when they
        // return 0; otherwise the string comparisons would read garbage.
        char air[256], ground[256];
        EXPECT_EQ(c.air, AvScoreAirKill(credit, air, sizeof air, s.sim.GetObjects(), player)) << c.text;
        EXPECT_EQ(c.ground, AvScoreGroundKill(credit, ground, sizeof ground, s.sim.GetObjects(), player)) << c.text;
        // A row without air points compares its text with the ground buffer. For rows that score
        // nothing the text is empty, so both buffers must be empty.
        EXPECT_STREQ(c.text, c.air != 0 ? air : ground);
        EXPECT_STREQ("", c.air != 0 ? ground : air);
    }
    // Starts non-empty, so the last check proves that the call clears the buffer even without a
    // player.
    char text[256] = "x";
    AvKillCredit credit{P, AvKeyOf(enemy), AVWEAPON_GUN, KwVec3(0, 0, 0), 1.0};
    EXPECT_EQ(0, AvScoreAirKill(credit, text, sizeof text, s.sim.GetObjects(), nullptr));  // no player
    EXPECT_STREQ("", text);
}

TEST(AvKillScore, NoCreditForNonGameObjectsOrObjectsReplayed)
{
    WeaponScene s;
    AvAirplane *shooter = s.AddAirplane(KwVec3(0, 1000, 0), 0);
    AvGround *decor = s.AddGround(KwVec3(0, 0, 0), 1);
    decor->GetProperty().data.flags |= AVGROUNDFLAG_NONGAMEOBJECT;
    AvAirplane *replayed = s.AddAirplane(KwVec3(0, 1000, 0), 1);
    replayed->playback = 1;
    AvWeapon w;
    // With an owner set, the empty list below is due to the victims and not to a missing shooter.
    w.owner = shooter;
    // Nothing to add is no failure.
    EXPECT_EQ(1, s.Weapons().AddKillCredit(w, decor, 1.0));
    EXPECT_EQ(1, s.Weapons().AddKillCredit(w, replayed, 1.0));
    EXPECT_EQ(1, s.Weapons().AddKillCredit(w, nullptr, 1.0));
    // Checked once after the three calls, since a credit from any of them would remain in the
    // list.
    EXPECT_EQ(0, s.Weapons().GetKillCredits().GetN());
}

}  // namespace
