// The sound player's choice of what plays, on a stand-in device whose
// sounds end when the test says so.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/avsoundplayer.h"
#include "tests/support/testfolder.h"

namespace {

// Each started sound gets its own record: the data's first byte names it.
class FakeDevice : public AvSoundDevice
{
public:
    // What the player asked for and what the test pretends has happened; a record stays after its
    // sound stops, so indexes remain valid.
    struct Sound
    {
        int id, loops;
        unsigned long position;
        bool stopped;
    };
    void *Start(const AvWaveData &wave, int loops) override
    {
        started.push_back(Sound{wave.samples[0], loops, 0, false});
        // The handle is the record's index plus one, so the first sound does not get a null
        // handle; Stop and Position take the one off again.
        return (void *)(uintptr_t)started.size();
    }
    void Stop(void *handle) override
    {
        started[(uintptr_t)handle - 1].stopped = true;
    }
    unsigned long Position(void *handle) override
    {
        return started[(uintptr_t)handle - 1].position;
    }
    void End(int id)  // the newest start of the sound has played through
    {
        for (size_t i = started.size(); i-- > 0;) {
            if (started[i].id == id) {
                // Far beyond the 64 bytes of data in a test sound, so the player sees it as played
                // through. It is not marked stopped, since that is left to the player.
                started[i].position = 1000000;
                return;
            }
        }
    }
    std::string Playing() const  // ids of the sounds not stopped, in start order
    {
        std::string s;
        for (const Sound &x : started) {
            s += x.stopped ? "" : std::to_string(x.id) + " ";
        }
        return s;
    }
    std::vector<Sound> started;
};

// Builds a small WAV file in memory: PCM, one channel, 8000 samples a second, 8 bits, and 64
// samples that all hold the id. That is how FakeDevice can tell which file was started.
std::string Wave(int id)
{
    auto u32 = [](uint32_t v) { return std::string{(char)v, (char)(v >> 8), (char)(v >> 16), (char)(v >> 24)}; };
    // The length is given because the text contains zero bytes, which would otherwise end it
    // early.
    std::string fmt = std::string("\1\0\1\0", 4) + u32(8000) + u32(8000) + std::string("\1\0\x08\0", 4);
    std::string data(64, (char)id);
    return "RIFF" + u32(0) + "WAVEfmt " + u32(16) + fmt + "data" + u32(64) + data;
}

// Writes a set of sound files and opens a player on them. The player is declared last and so is
// destroyed first, while the device it stops its sounds on still exists.
struct Player : ::testing::Test
{
    void SetUp() override
    {
        std::filesystem::create_directory(folder.Path() / "sound");
        for (int id = 0; id < AvSoundPlayer::SOUNDS; id++) {
            if (id != 4) {  // one file missing: that sound stays silent
                folder.Write(AvSoundPlayer::FileName(id), Wave(id));
            }
        }
        player.reset(new AvSoundPlayer(device, folder.Path().string().c_str()));
    }
    aerotest::ScratchFolder folder{"sound"};
    FakeDevice device;
    std::unique_ptr<AvSoundPlayer> player;
};

// Asking for the background already playing does not restart it, so a caller may repeat the
// request; a different id stops the old one first.
TEST_F(Player, BackgroundStartsOnceAndLoops)
{
    player->PlayBackground(7);
    player->PlayBackground(7);
    ASSERT_EQ(1u, device.started.size());
    EXPECT_EQ(7, device.started[0].id);
    EXPECT_EQ(AvSoundPlayer::BACKGROUND_LOOPS, device.started[0].loops);
    player->PlayBackground(8);
    EXPECT_EQ("8 ", device.Playing());
}

// The one-shot stops the background instead of mixing with it, and requests made meanwhile start
// nothing. Once it has ended, the next background request stops it and starts the sound anew, as a
// third record.
TEST_F(Player, OneShotSuspendsTheBackgroundWhichRestartsAfterIt)
{
    player->PlayBackground(7);
    player->PlayOneShot(10);
    EXPECT_EQ("10 ", device.Playing());
    EXPECT_EQ(1, device.started[1].loops);
    player->PlayBackground(7);  // during the one-shot: nothing
    player->PlayOneShot(10);    // still playing: nothing
    EXPECT_EQ(2u, device.started.size());
    device.End(10);
    player->PlayBackground(7);
    EXPECT_EQ("7 ", device.Playing());
    EXPECT_EQ(0u, device.started[2].position);  // from its beginning
}

TEST_F(Player, IdsOutsideTheSoundsAndSilentSoundsDoNothing)
{
    // Both sides of the valid range, and 4, which is within it but has no file.
    const int ids[] = {-1, 23, 24, 1000, 4};
    for (int id : ids) {
        player->PlayOneShot(id);
        player->PlayBackground(id);
    }
    EXPECT_TRUE(device.started.empty());
    player->PlayBackground(5);
    player->StopAll();
    EXPECT_EQ("", device.Playing());
    EXPECT_EQ(AvSoundPlayer::NONE, player->Background());
    // NONE is accepted as a request for silence; the count of 1 is the earlier start of sound 5.
    player->PlayBackground(AvSoundPlayer::NONE);
    EXPECT_EQ(1u, device.started.size());
}

TEST_F(Player, ResumeWaitsForTheOneShotToEnd)
{
    player->PlayOneShot(3);
    player->ResumeBackground();
    EXPECT_EQ(3, player->OneShot());
    device.End(3);
    // The player does not notice the end by itself: this call finds the one-shot played through,
    // stops it and clears it. No background was chosen, so nothing follows.
    player->ResumeBackground();
    EXPECT_EQ(AvSoundPlayer::NONE, player->OneShot());
    EXPECT_EQ("", device.Playing());  // played through: stopped when asked
}

TEST_F(Player, DestroyingThePlayerStopsWhatPlays)
{
    player->PlayBackground(6);
    // The device outlives the player and would go on sounding, so the destructor has to stop it.
    player.reset();
    EXPECT_EQ("", device.Playing());
}

}  // namespace
