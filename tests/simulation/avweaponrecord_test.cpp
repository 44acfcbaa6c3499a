// The weapon and explosion records: merging, replay by time ranges, and the
// flight file's BULRECOR and EXPRECOR sections written and read back, old
// versions read, and malformed lines refused with the file and line named.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "core/kwconstants.h"
#include "tests/simulation/weaponscene.h"
#include "tests/support/testfolder.h"
#include "tests/support/testlogsink.h"

namespace {

using aerotest::CaptureLog;
using aerotest::ScratchFolder;
using aerotest::WeaponScene;

// A scene with two airplanes and a ground object, some launches of every
// kind stored, and a kill credit.
class WeaponRecordTest : public ::testing::Test
{
protected:
    // The object names used in the section texts follow the order of creation here: the first
    // airplane is A0, the second A1 and the ground object G0. Adding another object ahead of them
    // would shift the names that the expected texts and the hand-written input rely on.
    WeaponRecordTest() : folder("weaponrecord")
    {
        a0 = s.AddAirplane(KwVec3(0, 1000, 0), 0, KwVec3(0, 0, 200));
        a1 = s.AddAirplane(KwVec3(0, 1200, 4000), 1);
        g0 = s.AddGround(KwVec3(100, 0, 3000), 1);
    }

    // Stores seven launches half a second apart, from 1.0 to 4.0 s, each with a last argument of 1
    // so that it is recorded. They land in the new record first, and CollectRecord moves them to
    // the stored one, which is what replay and saving read. The weapons themselves stay in flight
    // afterwards, so a test that counts a replay has to call Clear first.
    void Launch()
    {
        AvWeaponHolder &w = s.Weapons();
        const KwAttitude att(0.125, -0.25, 0.5);
        w.FireGun(1.0, KwVec3(1.25, 1000.5, -2), att, 1700, 3000, 1, a0, 1);
        w.FireMissile(1.5, AVWEAPON_AIM9, KwVec3(2, 1001, 3), att, 200, 1020, 5000, KW_PI / 2, KW_PI / 6, 12, a0, a1, 1);
        w.FireMissile(2.0, AVWEAPON_AGM65, KwVec3(3, 1002, 4), att, 200, 340, 5000, KW_PI / 2, 0.35, 12, a0, g0, 1);
        w.FireMissile(2.5, AVWEAPON_ROCKET, KwVec3(4, 1003, 5), att, 200, 800, 10000, KW_PI / 2, 0, 10, a1, nullptr, 1);
        // The one launch with a ground object as its owner, so that both an airplane and a ground
        // object are carried through the file as owner and as target.
        w.FireMissile(3.0, AVWEAPON_AIM120, KwVec3(5, 1004, 6), att, 200, 1360, 30000, 1.31, KW_PI / 6, 12, g0, a0, 1);
        w.DropBomb(3.5, AVWEAPON_B250, KwVec3(6, 1005, 7), KwVec3(0, -10, 200), 340, 35, a0, 1);
        w.DispenseFlare(4.0, KwVec3(7, 1006, 8), KwVec3(0, 0, 200), 120, 1000, nullptr, 1);
        w.CollectRecord();
    }

    // Writes the weapon section before the explosion section. The read-back test depends on that
    // order, because it cuts the text at the EXPRECOR keyword.
    std::string Save()
    {
        std::string path = folder.File("saved.txt");
        FILE *fp = fopen(path.c_str(), "w");
        s.Weapons().SaveRecord(fp, s.sim.GetObjects(), 2, 3);
        s.Explosions().SaveRecord(fp, s.sim.GetObjects());
        fclose(fp);
        return folder.ReadText("saved.txt");
    }

    // Reads a section (after its keyword line, which is line 1).
    int LoadWeapons(AvWeaponHolder &w, const std::string &text)
    {
        folder.Write("in.txt", text);
        FILE *fp = fopen(folder.File("in.txt").c_str(), "r");
        int line = 1;
        int ok = w.LoadRecord(fp, s.sim.GetObjects(), "in.txt", line);
        fclose(fp);
        return ok;
    }
    int LoadExplosions(AvExplosionHolder &x, const std::string &text)
    {
        folder.Write("in.txt", text);
        FILE *fp = fopen(folder.File("in.txt").c_str(), "r");
        int line = 1;
        int ok = x.LoadRecord(fp, s.sim.GetObjects(), "in.txt", line);
        fclose(fp);
        return ok;
    }

    WeaponScene s;
    ScratchFolder folder;
    AvAirplane *a0, *a1;
    AvGround *g0;
};

TEST_F(WeaponRecordTest, MergeKeepsStoredEntriesFirstOnEqualTimes)
{
    AvWeaponHolder &w = s.Weapons();
    w.FireGun(5.0, KwVec3(0, 0, 0), KwAttitude(0, 0, 0), 1, 1, 1, nullptr, 1);  // stored
    w.FireGun(6.0, KwVec3(0, 0, 0), KwAttitude(0, 0, 0), 2, 1, 1, nullptr, 1);
    w.CollectRecord();
    w.FireGun(5.0, KwVec3(0, 0, 0), KwAttitude(0, 0, 0), 3, 1, 1, nullptr, 1);  // new
    w.FireGun(7.0, KwVec3(0, 0, 0), KwAttitude(0, 0, 0), 4, 1, 1, nullptr, 1);
    ASSERT_NE(nullptr, w.CollectRecord());
    EXPECT_EQ(0, w.GetNewRecord()->GetNumElement());
    const double times[] = {5.0, 5.0, 6.0, 7.0};
    // The speeds serve as tags for the order of firing: 1 and 2 were stored first, 3 and 4 came
    // with the second collection. At 5.0 s the stored 1 must come before the new 3, and the new 3
    // must still go in ahead of the stored 2 at 6.0 s.
    const float speeds[] = {1, 3, 2, 4};
    ASSERT_EQ(4, w.GetStoredRecord()->GetNumElement());
    for (int i = 0; i < 4; ++i) {
        double t;
        // GetElement also fills in t, so this call has to come before the time is compared.
        EXPECT_EQ(speeds[i], w.GetStoredRecord()->GetElement(t, i)->speed);
        EXPECT_EQ(times[i], t);
    }
}

TEST_F(WeaponRecordTest, ReplayByConsecutiveRangesLaunchesEveryEntryOnce)
{
    Launch();
    AvWeaponHolder &w = s.Weapons();
    // Clear takes the weapons launched live out of the count but leaves the stored record, which
    // the replay needs.
    w.Clear();
    // As the simulation steps: each range starts where the last one ended.
    double t = 0.0;
    // Fifty steps of 0.1 s reach about 5 s, past the last launch at 4.0 s. A launch on the edge
    // shared by two ranges must belong to just one of them: counting both ends would launch it
    // twice, counting neither would lose it, and the total would no longer be 7.
    for (int i = 0; i < 50; ++i, t += 0.1) {
        w.PlayRecord(t, 0.1, s.sim.GetObjects());
    }
    EXPECT_EQ(7, w.CountUsed());
    EXPECT_EQ(0, w.GetNewRecord()->GetNumElement());  // a replay is not recorded again
    // Up to 2.2 s only the gun, the AIM-9 and the AGM-65 were launched.
    w.Clear();
    t = 0.0;
    for (int i = 0; i < 22; ++i, t += 0.1) {
        w.PlayRecord(t, 0.1, s.sim.GetObjects());
    }
    EXPECT_EQ(3, w.CountUsed());
    int kind;
    KwVec3 at;
    // Only the AGM-65 was fired at g0, so finding it shows that the recorded target was turned
    // back into the object. Nothing moves the weapons between replay steps here, so it is still at
    // its launch point.
    ASSERT_EQ(1, w.FindWeaponAimedAt(kind, at, g0));
    EXPECT_EQ(AVWEAPON_AGM65, kind);
    EXPECT_NEAR(3.0, at.x(), 1e-6);
}

TEST_F(WeaponRecordTest, SectionsWrittenReadBackEqual)
{
    Launch();
    AvWeaponHolder &w = s.Weapons();
    AvWeapon credited;
    credited.kind = AVWEAPON_GUN;
    credited.owner = a0;
    credited.position = KwVec3(12.5, 800.5, -3.5);
    w.AddKillCredit(credited, a1, 9.5);
    // A credit without an owner is written as N and comes back as AVEXISTENCE_NO_KEY.
    credited.owner = nullptr;
    w.AddKillCredit(credited, g0, 10.5);
    s.Explosions().Explode(2.25, KwVec3(1, 15, 2), 10, 1, 20, 1, a0, 1);
    // The owner is a ground object, which an explosion entry does not name: the saved line has N
    // in its place, followed by 0 for no flash.
    s.Explosions().Explode(3.25, KwVec3(4, 5, 6), 5, 3, 3, 0, g0, 1);
    s.Explosions().CollectRecord();
    const std::string text = Save();
    EXPECT_NE(std::string::npos, text.find("BULRECOR\nVERSION 3\nNUMRECO 7\n"));
    EXPECT_NE(std::string::npos, text.find("KILLCREDIT 1 2\n0 A0 A1 12.5 800.5 -3.5 9.5\n0 N G0 12.5 800.5 -3.5 10.5\n"));
    EXPECT_NE(std::string::npos, text.find("EXPRECOR\nVERSION 2\nNUMRECO 2\n2.25 1.00 15.00 2.00 10.00 1.00 20.00 A0 1\n"));
    EXPECT_NE(std::string::npos, text.find("3.25 4.00 5.00 6.00 5.00 3.00 3.00 N 0\nENDRECO\n"));

    CaptureLog log;
    AvWeaponHolder back;
    AvExplosionHolder xback;
    // Each loader expects the text after its keyword line, so both keywords are cut off. Dropping
    // the first one by its length alone relies on the saved text beginning with BULRECOR.
    const size_t split = text.find("EXPRECOR\n");
    ASSERT_EQ(1, LoadWeapons(back, text.substr(strlen("BULRECOR\n"), split - strlen("BULRECOR\n"))));
    ASSERT_EQ(1, LoadExplosions(xback, text.substr(split + strlen("EXPRECOR\n"))));
    EXPECT_EQ("", log.AllText());
    EXPECT_EQ(nullptr, back.GetNewRecord());  // a flight from a file records nothing more

    AvRecord<AvWeaponRecord> &in = *back.GetStoredRecord(), &out = *w.GetStoredRecord();
    ASSERT_EQ(out.GetNumElement(), in.GetNumElement());
    for (int i = 0; i < in.GetNumElement(); ++i) {
        double t0, t1;
        const AvWeaponRecord &a = *out.GetElement(t0, i), &b = *in.GetElement(t1, i);
        // The times can be compared exactly because they are multiples of half a second, which a
        // short decimal and a double both hold without rounding. Positions, speeds and angles are
        // allowed half a unit in the last decimal kept: 0.005 is half of 0.01, and 0.0005 half of
        // 0.001.
        EXPECT_EQ(t0, t1);
        EXPECT_EQ(a.kind, b.kind);
        EXPECT_NEAR(a.x, b.x, 0.005);
        EXPECT_NEAR(a.y, b.y, 0.005);
        EXPECT_NEAR(a.heading, b.heading, 0.0005);
        EXPECT_NEAR(a.bank, b.bank, 0.0005);
        EXPECT_NEAR(a.speed, b.speed, 0.005);
        EXPECT_NEAR(a.range, b.range, 0.005);
        EXPECT_EQ(a.power, b.power);
        EXPECT_EQ(a.owner, b.owner) << i;
        EXPECT_EQ(a.target, b.target) << i;
        if (a.kind != AVWEAPON_B250) {
            EXPECT_NEAR(a.maxSpeed, b.maxSpeed, 0.005) << i;
        }
    }
    ASSERT_EQ(2, back.GetKillCredits().GetN());
    EXPECT_EQ(a0->GetSearchKey(), back.GetKillCredits()[0].killer);
    EXPECT_EQ(a1->GetSearchKey(), back.GetKillCredits()[0].victim);
    EXPECT_EQ((unsigned)AVEXISTENCE_NO_KEY, back.GetKillCredits()[1].killer);
    EXPECT_EQ(g0->GetSearchKey(), back.GetKillCredits()[1].victim);
    EXPECT_EQ(10.5, back.GetKillCredits()[1].time);

    ASSERT_EQ(2, xback.GetStoredRecord()->GetNumElement());
    double t;
    const AvExplosionRecord &e = *xback.GetStoredRecord()->GetElement(t, 0);
    EXPECT_EQ(2.25, t);
    EXPECT_EQ(15.0f, e.y);  // as passed, not set down on the ground
    EXPECT_EQ(20.0f, e.finalSize);
    EXPECT_EQ(1, e.flash);
    EXPECT_EQ(a0->GetSearchKey(), e.owner);
    EXPECT_EQ((unsigned)AVEXISTENCE_NO_KEY, xback.GetStoredRecord()->GetElement(t, 1)->owner);  // only airplanes
}

TEST_F(WeaponRecordTest, OlderVersionsRead)
{
    AvWeaponHolder w;
    // Version 1 has no power on the second line of an entry, so the loader supplies it: 1 for the
    // bullet and 12 for the missile of kind 1. That missile's target is the bare number 1 at the
    // end of its third line, which is read as airplane A1.
    const std::string v1 = "VERSION 1\nNUMRECO 3\n"
                           "1.5 0 1 2 3 0 0 0\n1700 3000 A0\n"
                           "2 1 1 2 3 0 0 0\n200 5000 A0\n1020 1.57 0.52 1\n"
                           "3 2 1 2 3 0 0 0\n200 5000 A0\n340 1.57 0.35 0\nENDRECO\n";
    ASSERT_EQ(1, LoadWeapons(w, v1));
    double t;
    AvRecord<AvWeaponRecord> &r = *w.GetStoredRecord();
    ASSERT_EQ(3, r.GetNumElement());
    EXPECT_EQ(1, r.GetElement(t, 0)->power);  // a version-1 bullet
    EXPECT_EQ(1700.0f, r.GetElement(t, 0)->maxSpeed);
    EXPECT_EQ(12, r.GetElement(t, 1)->power);
    EXPECT_EQ(a1->GetSearchKey(), r.GetElement(t, 1)->target);
    EXPECT_EQ((unsigned)AVEXISTENCE_NO_KEY, r.GetElement(t, 2)->target);  // version 1 kept no AGM target

    const std::string v2 = "VERSION 2\nNUMRECO 1\n4 4 1 2 3 0 0 0\n200 10000 10 G0\n800\nENDRECO\n";
    // The same holder is loaded again, and the single entry counted next shows that a load
    // replaces the three entries stored before.
    ASSERT_EQ(1, LoadWeapons(w, v2));
    ASSERT_EQ(1, w.GetStoredRecord()->GetNumElement());
    EXPECT_EQ(g0->GetSearchKey(), w.GetStoredRecord()->GetElement(t, 0)->owner);
    EXPECT_EQ(800.0f, w.GetStoredRecord()->GetElement(t, 0)->maxSpeed);

    AvExplosionHolder x;
    // The entry ends at the owner, with no flash value after it, so flash reads as 0.
    ASSERT_EQ(1, LoadExplosions(x, "NUMRECO 1\n1.5 1 2 3 4 5 6 A1\nENDRECO\n"));  // version 1 until told
    ASSERT_EQ(1, x.GetStoredRecord()->GetNumElement());
    EXPECT_EQ(0, x.GetStoredRecord()->GetElement(t, 0)->flash);
    EXPECT_EQ(a1->GetSearchKey(), x.GetStoredRecord()->GetElement(t, 0)->owner);
}

// Each malformed section is refused with one message naming the file and
// the line; what was read before stays.
TEST_F(WeaponRecordTest, MalformedWeaponSectionsRefused)
{
    const std::string entry = "1 0 1 2 3 0 0 0\n1700 3000 1 A0\n";
    struct Case
    {
        std::string text;
        int line;
        const char *message;
        int kept;
    } cases[] = {
        {"VERSION 3\nNUMRECO 1\n1 9 1 2 3 0 0 0\n1700 3000 1 A0\n", 4, "Unknown weapon kind", 0},
        {"VERSION 3\nNUMRECO 1\n1 128 1 2 3 0 0 0\n", 4, "Unknown weapon kind", 0},
        {"VERSION 3\nNUMRECO 1\n1 -1 1 2 3 0 0 0\n", 4, "Unknown weapon kind", 0},
        {"VERSION 1\nNUMRECO 1\n1 3 1 2 3 0 0 0\n", 4, "Unknown weapon kind", 0},
        {"VERSION 3\nNUMRECO 2\n" + entry + "1 0 1 2 x 0 0 0\n", 6, "Bad number", 1},
        {"VERSION 3\nNUMRECO 1\n1 0 1 2 3 0 0\n", 4, "Too few values", 0},
        {"VERSION 3\nNUMRECO 1\n1 0 1 2 3 0 0 nan\n", 4, "Bad number", 0},
        {"VERSION 3\nNUMRECO 2\n" + entry, 5, "Unexpected end", 1},  // after the last line
        {"VERSION 3\nNUMRECO 2\n" + std::string("5 0 1 2 3 0 0 0\n1700 3000 1 A0\n") + entry, 6, "earlier", 1},
        {"VERSION 3\nNUMRECO -2\n", 3, "Bad number of entries", 0},
        {"VERSION 4\n", 2, "Unrecognized Bullet Record", 0},
        {"VERSION 3\nNUMRECO 1\n" + entry + "KILLCREDIT 2 1\n", 6, "Unknown kill-credit version", 1},
        {"VERSION 3\nKILLCREDIT 1 1\n0 A0 A1 1 2\n", 4, "Bad kill credit", 0},
        {"NUMRECO 1\n" + entry, 3, "Unrecognized Bullet Record", 0},  // no version: the entry is no line of its own
    };
    for (const Case &c : cases) {
        CaptureLog log;
        // A new holder and a new log for each case keep entries and messages of the previous case
        // from satisfying the checks.
        AvWeaponHolder w;
        EXPECT_EQ(0, LoadWeapons(w, c.text)) << c.text;
        const CaptureLog::Entry *e = log.FindError(c.message);
        ASSERT_NE(nullptr, e) << c.text << log.AllText();
        EXPECT_EQ("in.txt", e->source);
        EXPECT_EQ(c.line, e->line) << c.text;
        // The stored record must exist even when the load fails at the VERSION line, since it is
        // used here without a null check.
        EXPECT_EQ(c.kept, w.GetStoredRecord()->GetNumElement()) << c.text;
    }
}

TEST_F(WeaponRecordTest, MalformedExplosionLinesSkippedOrRefused)
{
    struct Case
    {
        std::string text;
        int ok, line;
        const char *message;
        int kept;
    } cases[] = {
        {"VERSION 2\nHELLO\nNUMRECO 1\n1 1 2 3 4 5 6 A0 1\nENDRECO\n", 1, 3, "Unrecognized Explosion Record", 1},
        {"VERSION 2\nNUMRECO 2\n1 1 2 3 4 5 6 A0 1\n1 1 2 3 4 5 6 A0\n", 0, 5, "Bad explosion entry", 1},
        {"VERSION 2\nNUMRECO 1\n1 1 2 3 inf 5 6 A0 1\n", 0, 4, "Bad explosion entry", 0},
        {"VERSION 2\nNUMRECO 3\n1 1 2 3 4 5 6 A0 1\n", 0, 4, "Unexpected end", 1},
    };
    for (const Case &c : cases) {
        CaptureLog log;
        AvExplosionHolder x;
        EXPECT_EQ(c.ok, LoadExplosions(x, c.text)) << c.text;
        const CaptureLog::Entry *e = log.FindError(c.message);
        ASSERT_NE(nullptr, e) << c.text << log.AllText();
        EXPECT_EQ(c.line, e->line) << c.text;
        EXPECT_EQ(c.kept, x.GetStoredRecord()->GetNumElement()) << c.text;
    }
}

TEST_F(WeaponRecordTest, RecordedLaunchesComeOffTheOwnersLoadUpToTheLimit)
{
    AvAirplaneProperty &p = a0->GetProperty();
    p.AddHardpoint(AVHARDPOINT_AIM9, KwVec3(0, 0, 0));
    // The limit is set above the three missiles loaded next, so that it does not cut the load
    // short.
    p.data.maxNumAAM = 4;
    p.LoadWeapon(AVWEAPON_AIM9, 3);
    AvWeaponHolder &w = s.Weapons();
    for (int i = 0; i < 3; ++i) {
        w.FireMissile(1.0 + i, AVWEAPON_AIM9, KwVec3(0, 0, 0), KwAttitude(0, 0, 0), 1, 1, 1, 1, 1, 1, a0, nullptr, 1);
    }
    w.FireGun(1.5, KwVec3(0, 0, 0), KwAttitude(0, 0, 0), 1, 1, 1, a0, 1);
    w.CollectRecord();
    EXPECT_EQ(0, AvWeaponHolder().DeductRecordedWeapon(5.0, s.sim.GetObjects()));  // no stored record
    // The launches at 1.0 and 2.0 s count, as the limit itself is included, and the one at 3.0 s
    // does not. Of three missiles one is left, and the gun round at 1.5 s takes none away.
    EXPECT_EQ(1, w.DeductRecordedWeapon(2.0, s.sim.GetObjects()));
    EXPECT_EQ(1, p.GetNumWeapon(AVWEAPON_AIM9));
    // The count of missiles and what hangs on the hardpoints must go down together.
    EXPECT_EQ(1, p.CountOnHardpoints(AVWEAPON_AIM9));
}

}  // namespace
