#include "platform/sound/SoundManager.h"

#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>
#include <lame/lame.h>

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/sound/AudioDevice.h"
#include "platform/tween/Tweener.h"

using platform::Sound;
using platform::SoundManager;
using platform::SoundPlayer;
using platform::SoundPtr;
using platform::Tweener;

namespace {

// A short mono sine tone encoded to MP3 with LAME.
std::vector<std::uint8_t> makeMp3(double seconds, double hertz = 440) {
    const int rate = 44100;
    const int samples = static_cast<int>(seconds * rate);
    std::vector<short> pcm(static_cast<std::size_t>(samples));
    for (int i = 0; i < samples; ++i) {
        pcm[static_cast<std::size_t>(i)] =
            static_cast<short>(8000 * std::sin(2 * std::numbers::pi * hertz * i / rate));
    }
    lame_global_flags* lame = lame_init();
    lame_set_in_samplerate(lame, rate);
    lame_set_out_samplerate(lame, rate);
    lame_set_num_channels(lame, 1);
    lame_set_mode(lame, MONO);
    lame_set_brate(lame, 64);
    lame_init_params(lame);
    std::vector<std::uint8_t> mp3(static_cast<std::size_t>(samples * 5 / 4 + 7200 + 7200));
    int size =
        lame_encode_buffer(lame, pcm.data(), pcm.data(), samples, mp3.data(), static_cast<int>(mp3.size()));
    size += lame_encode_flush(lame, mp3.data() + size, static_cast<int>(mp3.size()) - size);
    lame_close(lame);
    mp3.resize(static_cast<std::size_t>(size));
    return mp3;
}

class SoundManagerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        shortMp3 = new std::vector<std::uint8_t>(makeMp3(0.25));
        longMp3 = new std::vector<std::uint8_t>(makeMp3(2.0, 220));
    }
    static void TearDownTestSuite() {
        delete shortMp3;
        delete longMp3;
    }

    void SetUp() override {
        effect = Sound::decode(*shortMp3, "ImpactFlesh1");
        track = Sound::decode(*longMp3, "Menus");
        sound.addSound("ImpactFlesh1", effect);
        sound.addSound("Menus", track);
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

TEST_F(SoundManagerTest, DecodesMp3WholeAndRunsOnTheSilentDriverInHeadlessRuns) {
    EXPECT_NEAR(effect->durationSeconds(), 0.25, 0.1);
    EXPECT_NEAR(track->durationSeconds(), 2.0, 0.1);
    EXPECT_TRUE(sound.isSilent()) << "driver " << platform::AudioDevice::driverName();
}

TEST_F(SoundManagerTest, BytesThatAreNoSoundAreAnErrorNamingTheSound) {
    const std::vector<std::uint8_t> garbage(4000, 0x55);
    try {
        Sound::decode(garbage, "sounds\\fx\\Gib.mp3");
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("sounds\\fx\\Gib.mp3"), std::string::npos) << error.what();
    }
    EXPECT_THROW(Sound::decode(nullptr, 0, "nothing"), std::runtime_error);
}

TEST_F(SoundManagerTest, LoopedTrackPlaysInItsGroupUntilTheGroupStops) {
    SoundPlayer& tracks = sound.group("tracks");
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

TEST_F(SoundManagerTest, TracksAreKnownToTheManagerAndToTheGroup) {
    ASSERT_TRUE(sound.playLoop("Backing"));
    ASSERT_TRUE(sound.group("tracks").playLoop("Backing"));
    EXPECT_TRUE(sound.isPlaying("Backing"));
    sound.stop("Backing");
    EXPECT_FALSE(sound.isPlaying("Backing"));
    EXPECT_TRUE(sound.group("tracks").isPlaying("Backing"));
}

TEST_F(SoundManagerTest, PausedSoundsStillCountAsPlayingAndResume) {
    SoundPlayer& tracks = sound.group("tracks");
    ASSERT_TRUE(tracks.playLoop("Backing"));
    ASSERT_TRUE(sound.playLoop("Menus"));
    sound.pauseAll();
    tracks.pauseAll();
    EXPECT_TRUE(tracks.isPlaying("Backing"));
    EXPECT_TRUE(sound.isPlaying("Menus"));
    sound.resumeAll();
    tracks.resumeAll();
    EXPECT_TRUE(tracks.isPlaying("Backing"));
}

TEST_F(SoundManagerTest, EffectsPlayOnceAndManyAtATime) {
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(sound.playFx("ImpactFlesh1"));
    }
    EXPECT_TRUE(sound.isPlaying("ImpactFlesh1"));
    sound.stop("ImpactFlesh1");
    EXPECT_FALSE(sound.isPlaying("ImpactFlesh1"));
}

TEST_F(SoundManagerTest, UnknownIdIsRefused) {
    EXPECT_THROW(sound.playFx("Nope"), std::logic_error);
    EXPECT_THROW(sound.group("tracks").playLoop("ImpactFlesh1"), std::logic_error);
    EXPECT_FALSE(sound.isPlaying("Nope"));
    EXPECT_THROW(sound.addSound("Null", nullptr), std::logic_error);
}

TEST_F(SoundManagerTest, MasterVolumesAreSeparateClampedAndTweenable) {
    SoundPlayer& tracks = sound.group("tracks");
    ASSERT_TRUE(tracks.playLoop("Backing"));
    tracks.setMasterVolume(0);
    EXPECT_DOUBLE_EQ(tracks.masterVolume(), 0);
    EXPECT_DOUBLE_EQ(sound.masterVolume(), 1);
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
    EXPECT_DOUBLE_EQ(tracks.masterVolume(), 0.25);
    tweener.advance(1);
    EXPECT_DOUBLE_EQ(tracks.masterVolume(), 1);
    EXPECT_TRUE(tracks.isPlaying("Backing")) << "a fade never stops the music";
}

// The mixer volume (0..128) of the channel that `player` plays on.
int channelVolumeOf(const SoundPlayer& player) {
    for (int i = 0; i < platform::AudioDevice::CHANNELS; ++i) {
        if (platform::AudioDevice::channel(i).player == &player && platform::AudioDevice::channelHolds(i)) {
            return Mix_Volume(i, -1);
        }
    }
    return -1;
}

TEST_F(SoundManagerTest, VolumesReachTheMixingChannel) {
    // A channel left at full volume by an earlier sound.
    ASSERT_TRUE(sound.playFx("ImpactFlesh1"));
    ASSERT_EQ(channelVolumeOf(sound), MIX_MAX_VOLUME);
    sound.stopAll();

    // Music start with music not allowed: the track plays at group volume 0 from the start.
    SoundPlayer& tracks = sound.group("tracks");
    tracks.setMasterVolume(0);
    ASSERT_TRUE(tracks.playLoop("Backing"));
    EXPECT_EQ(channelVolumeOf(tracks), 0);
    tracks.setMasterVolume(0.5);
    EXPECT_EQ(channelVolumeOf(tracks), MIX_MAX_VOLUME / 2);
    tracks.stopAll();

    // A sound's own volume times its player's master volume.
    tracks.setMasterVolume(0.5);
    ASSERT_TRUE(tracks.playLoop("Menus", 0.5));
    EXPECT_EQ(channelVolumeOf(tracks), MIX_MAX_VOLUME / 4);
}

TEST_F(SoundManagerTest, FreeingASoundStopsItWherever) {
    ASSERT_TRUE(sound.group("tracks").playLoop("Menus"));
    sound.removeSound("Menus");
    sound.group("tracks").removeSound("Menus");
    track.reset();
    EXPECT_FALSE(sound.group("tracks").isAnyPlaying());
}

}  // namespace
