// The music stream on its own, pulled the way the mixer pulls it (one audio buffer at a time), so that
// what it hands out can be checked sample by sample without waiting on the audio device's clock.
#include "platform/sound/Mp3Stream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/sound/AudioDevice.h"
#include "platform/sound/Sound.h"
#include "platform/sound/TestMp3.h"

using platform::Mp3Stream;
using platform::Sound;

namespace {

constexpr int RATE = 44100;
constexpr std::size_t AUDIO_BUFFER_FRAMES = 2048;  // what the mixer asks for at a time

// Wraps the bytes in the shared, read-only form that streams and sounds are made from, so one
// encoded tone can serve many of them.
Mp3Stream::Bytes share(std::vector<std::uint8_t> bytes) {
    return std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
}

// Pulls `frames` stereo frames in audio-buffer pieces; returns the left channel.
std::vector<int> pull(Mp3Stream& stream, std::size_t frames) {
    std::vector<int> left;
    std::vector<std::int16_t> buffer(AUDIO_BUFFER_FRAMES * 2);
    while (left.size() < frames) {
        // The last piece may be short: 12345 frames are six pulls of 2048 and one of 57.
        const std::size_t n = std::min(AUDIO_BUFFER_FRAMES, frames - left.size());
        // The returned count is ignored on purpose: the result has the asked length even when the
        // stream has ended and gives silence.
        stream.read(buffer.data(), n);
        for (std::size_t i = 0; i < n; ++i) {
            left.push_back(buffer[i * 2]);
        }
    }
    return left;
}

// Longest run of samples quieter than 200. The test tone peaks at 8000 and moves about 500 per
// sample where it crosses zero, so a sounding tone gives runs of only a sample or so.
std::size_t longestSilence(const std::vector<int>& samples) {
    std::size_t longest = 0;
    std::size_t run = 0;
    for (int s : samples) {
        run = std::abs(s) < 200 ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

// Largest jump between neighbouring samples in the range, cut off at the end of the data. A click
// shows up as a jump larger than the wave itself makes.
int largestStep(const std::vector<int>& samples, std::size_t from, std::size_t to) {
    int largest = 0;
    for (std::size_t i = from + 1; i < to && i < samples.size(); ++i) {
        largest = std::max(largest, std::abs(samples[i] - samples[i - 1]));
    }
    return largest;
}

// Encodes the one second tone once for the whole suite. It is kept behind a pointer so that the
// suite's own set-up and tear-down decide when it is made and freed.
class Mp3StreamTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { tone = new Mp3Stream::Bytes(share(testmp3::sine(1.0))); }
    static void TearDownTestSuite() { delete tone; }
    static Mp3Stream::Bytes* tone;
};
Mp3Stream::Bytes* Mp3StreamTest::tone = nullptr;

TEST_F(Mp3StreamTest, LengthLeavesOutTheEncodersDelayAndPadding) {
    Mp3Stream stream(*tone, RATE, 2, "Menus");
    // One second is 44100 frames, which is no whole number of 1152-frame MP3 frames, so counting
    // everything decoded would give more.
    EXPECT_EQ(stream.lengthFrames(), RATE);
    // The tone is mono; the stream hands out as many channels as it was asked for.
    EXPECT_EQ(stream.channels(), 2);
}

TEST_F(Mp3StreamTest, ALoopingTrackPlaysOnAcrossItsSeamWithoutSilenceOrClick) {
    Mp3Stream stream(*tone, RATE, 2, "Menus", -1);
    const std::size_t length = static_cast<std::size_t>(stream.lengthFrames());
    // Two and a half plays: both seams and half of the third play lie inside what is pulled.
    const std::vector<int> left = pull(stream, length * 5 / 2);

    EXPECT_LE(longestSilence(left), AUDIO_BUFFER_FRAMES);
    EXPECT_LT(longestSilence(left), 10u) << "a tone has no pause at all, not even at the seam";
    // Across the seam the wave steps no further than anywhere inside a play.
    const int body = largestStep(left, 2000, length - 2000);
    // 200 frames on either side of the seam are two full cycles of the 441 Hz tone, so its
    // steepest parts are included; half as much again is allowed for coding error.
    EXPECT_LE(largestStep(left, length - 200, length + 200), body * 3 / 2);
    EXPECT_LE(largestStep(left, 2 * length - 200, 2 * length + 200), body * 3 / 2);
    // Each play is the same as the first, sample for sample.
    for (std::size_t i = 0; i < length / 2; i += 97) {
        ASSERT_EQ(left[length + i], left[i]) << "frame " << i << " of the second play";
        ASSERT_EQ(left[2 * length + i], left[i]) << "frame " << i << " of the third play";
    }
    EXPECT_FALSE(stream.finished());
}

TEST_F(Mp3StreamTest, PullingInPiecesGivesWhatOnePullGives) {
    // A paused channel is simply not pulled: taken up again, the stream goes on where it stopped.
    Mp3Stream whole(*tone, RATE, 2, "Menus", -1);
    Mp3Stream paused(*tone, RATE, 2, "Menus", -1);
    const std::vector<int> expected = pull(whole, 30000);
    // Not a multiple of 2048, so the stream is left in the middle of an audio buffer and must keep
    // what it has decoded but not handed out.
    std::vector<int> got = pull(paused, 12345);
    EXPECT_EQ(paused.position(), 12345);
    const std::vector<int> rest = pull(paused, 30000 - 12345);
    got.insert(got.end(), rest.begin(), rest.end());
    EXPECT_EQ(got, expected);
}

TEST_F(Mp3StreamTest, CountedPlaysEndInSilence) {
    struct Case {
        int loops;
        int plays;
    };
    // The loops value counts repeats after the first play: 0 sounds once, 2 sounds three times.
    for (const Case c : {Case{0, 1}, Case{2, 3}}) {
        Mp3Stream stream(*tone, RATE, 1, "Gib", c.loops);
        std::vector<std::int16_t> buffer(AUDIO_BUFFER_FRAMES);
        std::size_t sounded = 0;
        // 100 reads ask for 204800 frames, more than the 132300 of three plays, so the last reads
        // lie wholly past the end.
        for (int i = 0; i < 100; ++i) {
            // The result counts only frames that sounded, so the sum gives the exact length of all
            // plays.
            sounded += stream.read(buffer.data(), buffer.size());
        }
        EXPECT_EQ(sounded, static_cast<std::size_t>(c.plays) * RATE) << "loops " << c.loops;
        EXPECT_TRUE(stream.finished());
        // Past the end the buffer must be overwritten with zeros; left alone, it would repeat old
        // samples.
        EXPECT_TRUE(std::all_of(buffer.begin(), buffer.end(), [](std::int16_t s) { return s == 0; }));
    }
}

TEST_F(Mp3StreamTest, BytesThatAreNoMp3AreRefusedByName) {
    try {
        // An MP3 frame header starts with the byte 0xFF, which never occurs here, so there is
        // nothing to play.
        Mp3Stream stream(share(std::vector<std::uint8_t>(4000, 0x55)), RATE, 2, "sounds\\tracks\\Menus.mp3");
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("sounds\\tracks\\Menus.mp3"), std::string::npos);
    }
    EXPECT_THROW(Mp3Stream(share({}), RATE, 2, "empty"), std::runtime_error);
}

TEST(SoundLoading, LongTracksAreStreamedAndShortEffectsDecoded) {
    platform::AudioDevice::acquire();
    // Half a second over the threshold is streamed, while a quarter of a second is decoded whole.
    const auto track = Sound::load(share(testmp3::sine(Sound::STREAM_FROM_SECONDS + 0.5)), "Backing");
    const auto effect = Sound::load(share(testmp3::sine(0.25)), "Gib");
    EXPECT_TRUE(track->isStreamed());
    EXPECT_NEAR(track->durationSeconds(), Sound::STREAM_FROM_SECONDS + 0.5, 0.001);
    EXPECT_FALSE(effect->isStreamed());
    EXPECT_THROW(Sound::load(share(std::vector<std::uint8_t>(4000, 0x55)), "junk"), std::runtime_error);
    platform::AudioDevice::release();
}

}  // namespace
