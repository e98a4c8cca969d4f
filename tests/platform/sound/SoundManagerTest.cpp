/*
 * Plays short and long test tones through SoundManager and its "tracks" group, and checks both
 * what the players report and what reaches the SDL_mixer channels. The manager is a player itself,
 * with its own sounds, playing state and master volume, and so is each group. Two helpers look up
 * a player's channels through AudioDevice, because a player's own answers would not show a volume
 * or pause that never got to the mixer. The whole suite runs once with decoded and once with
 * streamed tracks.
 */
#include "platform/sound/SoundManager.h"

#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/sound/AudioDevice.h"
#include "platform/sound/TestMp3.h"
#include "platform/tween/Tweener.h"

using platform::Sound;
using platform::SoundManager;
using platform::SoundPlayer;
using platform::SoundPtr;
using platform::Tweener;

namespace {

// Every case runs twice: with the tracks decoded whole and with them streamed from their MP3 bytes, as
// the game's long music is; the two must play alike.
class SoundManagerTest : public ::testing::TestWithParam<bool> {
protected:
    // Encoding is done once for the suite; each test then builds fresh Sound objects from these
    // bytes.
    static void SetUpTestSuite() {
        shortMp3 = new std::vector<std::uint8_t>(testmp3::sine(0.25));
        longMp3 = new std::vector<std::uint8_t>(testmp3::sine(2.0, 220));
    }
    static void TearDownTestSuite() {
        delete shortMp3;
        delete longMp3;
    }

    void SetUp() override {
        // The effect is decoded in both runs; only the track follows the test parameter.
        effect = Sound::decode(*shortMp3, "ImpactFlesh1");
        track = GetParam()
                    ? Sound::stream(std::make_shared<const std::vector<std::uint8_t>>(*longMp3), "Menus")
                    : Sound::decode(*longMp3, "Menus");
        ASSERT_EQ(track->isStreamed(), GetParam());
        sound.addSound("ImpactFlesh1", effect);
        sound.addSound("Menus", track);
        // One Sound stands under two ids and in two players. Ids belong to a player, so the group
        // must be given its own entries.
        sound.addSound("Backing", track);
        sound.group("tracks").addSound("Menus", track);
        sound.group("tracks").addSound("Backing", track);
    }

    static std::vector<std::uint8_t>* shortMp3;
    static std::vector<std::uint8_t>* longMp3;
    SoundManager sound;
    SoundPtr effect;
    SoundPtr track;
};

std::vector<std::uint8_t>* SoundManagerTest::shortMp3 = nullptr;
std::vector<std::uint8_t>* SoundManagerTest::longMp3 = nullptr;

// The mixer volume (0..128) of the channel that `player` plays on.
int channelVolumeOf(const SoundPlayer& player) {
    // Takes the first matching channel, so it is meant for a player with one sound playing. The
    // channelHolds check skips channels that name the player but hold no sound any more. Gives -1
    // when nothing is found, which no real volume equals.
    for (int i = 0; i < platform::AudioDevice::CHANNELS; ++i) {
        if (platform::AudioDevice::channel(i).player == &player && platform::AudioDevice::channelHolds(i)) {
            // A volume of -1 asks SDL_mixer for the current value without changing it.
            return Mix_Volume(i, -1);
        }
    }
    return -1;
}

int pausedChannelsOf(const SoundPlayer& player) {
    int paused = 0;
    for (int i = 0; i < platform::AudioDevice::CHANNELS; ++i) {
        if (platform::AudioDevice::channel(i).player == &player && platform::AudioDevice::channelHolds(i)) {
            // For a single channel Mix_Paused gives 1 or 0, so the sum is the number of paused
            // channels.
            paused += Mix_Paused(i);
        }
    }
    return paused;
}

TEST_P(SoundManagerTest, DecodesMp3WholeAndRunsOnTheSilentDriverInHeadlessRuns) {
    EXPECT_NEAR(effect->durationSeconds(), 0.25, 0.1);
    EXPECT_NEAR(track->durationSeconds(), 2.0, 0.1);
    EXPECT_TRUE(sound.isSilent()) << "driver " << platform::AudioDevice::driverName();
}

TEST_P(SoundManagerTest, BytesThatAreNoSoundAreAnErrorNamingTheSound) {
    const std::vector<std::uint8_t> garbage(4000, 0x55);
    try {
        Sound::decode(garbage, "sounds\\fx\\Gib.mp3");
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("sounds\\fx\\Gib.mp3"), std::string::npos) << error.what();
    }
    // No data at all must also end in an error and not in an empty sound.
    EXPECT_THROW(Sound::decode(nullptr, 0, "nothing"), std::runtime_error);
}

TEST_P(SoundManagerTest, LoopedTrackPlaysInItsGroupUntilTheGroupStops) {
    SoundPlayer& tracks = sound.group("tracks");
    // A group is made once and then found again by name; a new player each time would lose track
    // of what is playing.
    EXPECT_EQ(&tracks, &sound.group("tracks"));
    EXPECT_FALSE(tracks.isPlaying("Menus"));
    ASSERT_TRUE(tracks.playLoop("Menus"));
    EXPECT_TRUE(tracks.isPlaying("Menus"));
    EXPECT_FALSE(tracks.isPlaying("Backing"));
    EXPECT_FALSE(sound.isPlaying("Menus")) << "played through the group, not the manager";

    sound.stopAll();  // the manager's own sounds only
    EXPECT_TRUE(tracks.isPlaying("Menus"));
    tracks.stopAll();
    EXPECT_FALSE(tracks.isPlaying("Menus"));
    EXPECT_FALSE(tracks.isAnyPlaying());
}

TEST_P(SoundManagerTest, TracksAreKnownToTheManagerAndToTheGroup) {
    ASSERT_TRUE(sound.playLoop("Backing"));
    ASSERT_TRUE(sound.group("tracks").playLoop("Backing"));
    EXPECT_TRUE(sound.isPlaying("Backing"));
    // Both players loop the same Sound, so the stop has to go by player as well as by id.
    sound.stop("Backing");
    EXPECT_FALSE(sound.isPlaying("Backing"));
    EXPECT_TRUE(sound.group("tracks").isPlaying("Backing"));
}

TEST_P(SoundManagerTest, PausedSoundsStillCountAsPlayingAndResume) {
    SoundPlayer& tracks = sound.group("tracks");
    ASSERT_TRUE(tracks.playLoop("Backing"));
    ASSERT_TRUE(sound.playLoop("Menus"));
    sound.pauseAll();
    tracks.pauseAll();
    // A paused sound still counts as playing, so the pause itself can be seen only on the mixer
    // channels.
    EXPECT_TRUE(tracks.isPlaying("Backing"));
    EXPECT_TRUE(sound.isPlaying("Menus"));
    EXPECT_EQ(pausedChannelsOf(tracks), 1);
    EXPECT_EQ(pausedChannelsOf(sound), 1);
    sound.resumeAll();
    tracks.resumeAll();
    EXPECT_TRUE(tracks.isPlaying("Backing"));
    EXPECT_EQ(pausedChannelsOf(tracks), 0);
    EXPECT_EQ(pausedChannelsOf(sound), 0);
}

TEST_P(SoundManagerTest, EffectsPlayOnceAndManyAtATime) {
    // Each call gets a channel of its own instead of restarting the effect, and the single stop
    // below has to end all five.
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(sound.playFx("ImpactFlesh1"));
    }
    EXPECT_TRUE(sound.isPlaying("ImpactFlesh1"));
    sound.stop("ImpactFlesh1");
    EXPECT_FALSE(sound.isPlaying("ImpactFlesh1"));
}

TEST_P(SoundManagerTest, UnknownIdIsRefused) {
    EXPECT_THROW(sound.playFx("Nope"), std::logic_error);
    // The manager knows this id but the group does not: a group never falls back on the manager's
    // sounds.
    EXPECT_THROW(sound.group("tracks").playLoop("ImpactFlesh1"), std::logic_error);
    // Asking about an unknown id is allowed and answers no; only playing it throws.
    EXPECT_FALSE(sound.isPlaying("Nope"));
    EXPECT_THROW(sound.addSound("Null", nullptr), std::logic_error);
}

TEST_P(SoundManagerTest, MasterVolumesAreSeparateClampedAndTweenable) {
    SoundPlayer& tracks = sound.group("tracks");
    ASSERT_TRUE(tracks.playLoop("Backing"));
    tracks.setMasterVolume(0);
    EXPECT_DOUBLE_EQ(tracks.masterVolume(), 0);
    EXPECT_DOUBLE_EQ(sound.masterVolume(), 1);
    // Values outside 0 to 1 are clamped: 3 becomes 1 and -1 becomes 0.
    sound.setMasterVolume(3);
    EXPECT_DOUBLE_EQ(sound.masterVolume(), 1);
    sound.setMasterVolume(-1);
    EXPECT_DOUBLE_EQ(sound.masterVolume(), 0);

    // Music start: the group's volume tweened from 0 to 1 over 2 s with quadratic ease-in.
    Tweener tweener;
    platform::TweenOptions easeIn;
    easeIn.ease = platform::TweenEase::QuadIn;
    tweener.tween(&tracks, 2, {{SoundPlayer::MASTER_VOLUME, 1}}, easeIn);
    tweener.advance(1);
    // Half of the 2 s has passed, and quadratic ease-in gives 0.5 * 0.5 = 0.25, which is 32 of the
    // mixer's 128.
    EXPECT_DOUBLE_EQ(tracks.masterVolume(), 0.25);
    EXPECT_EQ(channelVolumeOf(tracks), MIX_MAX_VOLUME / 4);
    tweener.advance(1);
    EXPECT_DOUBLE_EQ(tracks.masterVolume(), 1);
    EXPECT_EQ(channelVolumeOf(tracks), MIX_MAX_VOLUME);
    EXPECT_TRUE(tracks.isPlaying("Backing")) << "a fade never stops the music";

    // Music switched off: the group fades out over 0.5 s and the track plays on, silent, until switched
    // back on.
    tweener.tween(&tracks, 0.5, {{SoundPlayer::MASTER_VOLUME, 0}});
    tweener.advance(0.25);
    // Halfway from 1 to 0 is 0.5, so the channel stands at 64. The tween has to reach a sound that
    // is already playing, not just later ones.
    EXPECT_EQ(channelVolumeOf(tracks), MIX_MAX_VOLUME / 2);
    tweener.advance(0.25);
    EXPECT_EQ(channelVolumeOf(tracks), 0);
    EXPECT_TRUE(tracks.isPlaying("Backing"));
}

TEST_P(SoundManagerTest, VolumesReachTheMixingChannel) {
    // A channel left at full volume by an earlier sound.
    ASSERT_TRUE(sound.playFx("ImpactFlesh1"));
    // Makes sure a channel really was at full volume, or the silent start below would prove
    // little.
    ASSERT_EQ(channelVolumeOf(sound), MIX_MAX_VOLUME);
    sound.stopAll();

    // Music start with music not allowed: the track plays at group volume 0 from the start.
    SoundPlayer& tracks = sound.group("tracks");
    tracks.setMasterVolume(0);
    ASSERT_TRUE(tracks.playLoop("Backing"));
    // The volume must be set when the sound starts; a channel keeps the level of its last sound,
    // and the track would be heard.
    EXPECT_EQ(channelVolumeOf(tracks), 0);
    tracks.setMasterVolume(0.5);
    EXPECT_EQ(channelVolumeOf(tracks), MIX_MAX_VOLUME / 2);
    tracks.stopAll();

    // A sound's own volume times its player's master volume.
    tracks.setMasterVolume(0.5);
    ASSERT_TRUE(tracks.playLoop("Menus", 0.5));
    // 0.5 for the sound times 0.5 for the player is 0.25, so 32 of 128.
    EXPECT_EQ(channelVolumeOf(tracks), MIX_MAX_VOLUME / 4);
}

TEST_P(SoundManagerTest, FreeingASoundStopsItWherever) {
    ASSERT_TRUE(sound.group("tracks").playLoop("Menus"));
    sound.removeSound("Menus");
    sound.group("tracks").removeSound("Menus");
    track.reset();
    EXPECT_FALSE(sound.group("tracks").isAnyPlaying());
}

}  // namespace

// The parameter is whether the track is streamed; the last argument turns it into a readable
// ending for the test names.
INSTANTIATE_TEST_SUITE_P(Tracks, SoundManagerTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Streamed" : "Decoded"; });
