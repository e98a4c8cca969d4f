// Platform services under battle load: a physics step of the battle's 150 pooled bodies, one frame of
// 1,000 running tweens, and a sound effect played by a long id. Each reports heap allocations per
// iteration once warm (expected 0).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "AllocCounter.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/sound/SoundManager.h"
#include "platform/tween/Tweener.h"

using platform::BodyType;
using platform::PhysicsBody;
using platform::PhysicsCallbackType;
using platform::PhysicsWorld;
using platform::SensorBeginListener;
using platform::ShapeFilter;

namespace {

// One frame at 60 frames a second, in seconds; the physics step and the tween advance both take
// it, so the two benchmarks run on the same time slice.
constexpr double FRAME = 1.0 / 60.0;

// The listener's lambda keeps this, so a Battle has to stay at the address where it was built.
// Members are destroyed in reverse order, so the listener and the bodies go before the world and
// the callback types they were given.
struct Battle {
    PhysicsCallbackType players;
    PhysicsCallbackType enemies;
    PhysicsCallbackType projectiles;
    PhysicsWorld world;
    PhysicsBody player{8};
    std::vector<std::unique_ptr<PhysicsBody>> enemyBodies;
    std::vector<std::unique_ptr<PhysicsBody>> shots;
    std::vector<std::unique_ptr<PhysicsBody>> gibs;
    SensorBeginListener hits{projectiles, enemies, [this](PhysicsBody&, PhysicsBody&) { ++hitCount; }};
    long hitCount = 0;

    // Puts 151 bodies in the world: the player, 100 enemies, 40 shots and 10 gibs, which the
    // reserve of 160 covers. Each pooled body sits behind a unique_ptr, so the address given to
    // addBody stays the same while the vectors grow.
    Battle() {
        world.setLinearDrag(2);
        world.setAngularDrag(1.6);
        world.reserve(160);
        world.addSensorBeginListener(hits);
        player.setFilter(ShapeFilter{});
        player.addCallbackType(players);
        player.setMass(player.mass() * 2);
        player.setPosition(480, 320);
        world.addBody(player);
        for (int i = 0; i < 100; ++i) {
            auto body = std::make_unique<PhysicsBody>(i % 3 == 0 ? 12 : 8);
            body->setFilter(ShapeFilter{2, -1, 2, -1});
            body->addCallbackType(enemies);
            // The angle turns by 0.37 radians per enemy while the distance cycles through 60, 85
            // and so on up to 285. Enemy 13, for example, stands 60 + 3 * 25 = 135 from the
            // player, and even the farthest start inside the 960 by 640 field.
            const double angle = i * 0.37;
            const double distance = 60 + (i % 10) * 25;
            body->setPosition(480 + std::cos(angle) * distance, 320 + std::sin(angle) * distance);
            world.addBody(*body);
            enemyBodies.push_back(std::move(body));
        }
        for (int i = 0; i < 40; ++i) {
            auto body = std::make_unique<PhysicsBody>(4, BodyType::Kinematic);
            // As bits, -14 is everything except 1, 4 and 8, so it contains the 2 that the enemies'
            // filter carries and leaves out the shots' own 4.
            body->setFilter(ShapeFilter{4, -14, 4, -14});
            body->setSensor(true);
            body->addCallbackType(projectiles);
            launch(*body, i);
            world.addBody(*body);
            shots.push_back(std::move(body));
        }
        for (int i = 0; i < 10; ++i) {
            auto body = std::make_unique<PhysicsBody>(4);
            body->setFilter(ShapeFilter{-1, -1, -1, -1});
            body->setPosition(400 + i * 15, 250);
            // Sideways speeds run from -400 to 320. frame() never steers these bodies, so after
            // this only the step moves them.
            body->setVelocity((i - 5) * 80, 300);
            body->setAngularVelocity(10);
            world.addBody(*body);
            gibs.push_back(std::move(body));
        }
    }

    // Sends shot i out from the player's starting point. Forty steps of 0.157 radians make about
    // one full turn, so the shots leave as an even ring; shot 10 heads along 1.57 radians, a
    // velocity of roughly (0, 500). The rotation must be set too, because frame() reads the
    // direction back from it.
    static void launch(PhysicsBody& shot, int i) {
        const double angle = i * 0.157;
        shot.setPosition(480, 320);
        shot.setRotation(angle);
        shot.setVelocity(std::cos(angle) * 500, std::sin(angle) * 500);
    }

    // What the battle's systems do to the bodies each frame before the step.
    void frame() {
        for (auto& enemy : enemyBodies) {
            const double dx = player.x() - enemy->x();
            const double dy = player.y() - enemy->y();
            // The floor of 1 prevents a division by zero when an enemy stands exactly on the
            // player. With dx 30 and dy 40, d is 50 and the velocity becomes (60, 80), a speed of
            // 100.
            const double d = std::max(1.0, std::hypot(dx, dy));
            enemy->setVelocity(dx / d * 100, dy / d * 100);
        }
        for (std::size_t i = 0; i < shots.size(); ++i) {
            PhysicsBody& shot = *shots[i];
            // A shot that has left the field is sent out again under its own index, so the same 40
            // bodies stay in flight however long the benchmark runs.
            if (shot.x() < 0 || shot.x() > 960 || shot.y() < 0 || shot.y() > 640) {
                launch(shot, static_cast<int>(i));
            } else {
                // The velocity system sets a projectile's velocity every frame (the drag acts within a step).
                const double angle = shot.rotation();
                shot.setVelocity(std::cos(angle) * 500, std::sin(angle) * 500);
            }
        }
        // Comes last so that the velocities set above are the ones this step moves the bodies
        // with.
        world.step(FRAME, 2, 2);
    }
};

void BM_PhysicsStep150Bodies(benchmark::State& state) {
    Battle battle;
    // Four simulated seconds of warm-up, long enough for shots to cross the field and be
    // relaunched, so that growth of containers on first use falls before the counting starts.
    for (int i = 0; i < 240; ++i) {
        battle.frame();
    }
    bench::AllocationScope allocations(state);
    for (auto _ : state) {
        battle.frame();
    }
    allocations.report();
    // The count starts with the Battle, so hits made during the 240 warm-up frames are included.
    state.counters["sensor_hits"] = static_cast<double>(battle.hitCount);
}
BENCHMARK(BM_PhysicsStep150Bodies);

void BM_Advance1000Tweens(benchmark::State& state) {
    platform::Tweener tweener;
    std::vector<double> values(1000, 0.0);
    platform::TweenOptions options;
    // Repeating and reflecting keeps all 1,000 tweens running for good; without it they would end
    // after half a second, about 30 frames, and the loop would time an idle tweener.
    options.repeat = true;
    options.reflect = true;
    options.ease = platform::TweenEase::QuadInOut;
    for (double& value : values) {
        // The tweener is given the address of each element, so the vector must not be resized
        // while the tweens run.
        tweener.tween(&value, 0.5, {{platform::TweenValue::VALUE, 1}}, options);
    }
    // The first advance runs outside the counted part, so work done once when a tween starts is
    // not charged to the iterations.
    tweener.advance(FRAME);
    bench::AllocationScope allocations(state);
    for (auto _ : state) {
        tweener.advance(FRAME);
    }
    allocations.report();
    benchmark::DoNotOptimize(values.data());
}
BENCHMARK(BM_Advance1000Tweens);

}  // namespace

namespace {

// A tenth of a second of silence as a WAV file (16-bit mono, 22.05 kHz).
std::vector<std::uint8_t> silentWav() {
    const std::uint32_t samples = 2205;
    const std::uint32_t dataBytes = samples * 2;
    // Zero is silence in signed 16-bit samples, so only the 44 header bytes need writing. The
    // whole file is 44 + 4410 = 4454 bytes.
    std::vector<std::uint8_t> wav(44 + dataBytes, 0);
    // WAV numbers are little-endian, so the lowest byte goes first whatever the machine's own
    // order: 22050, or 0x5622, is stored as 22 56 00 00.
    auto put32 = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            wav[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
        }
    };
    auto put16 = [&](std::size_t at, std::uint16_t v) {
        wav[at] = static_cast<std::uint8_t>(v);
        wav[at + 1] = static_cast<std::uint8_t>(v >> 8);
    };
    std::memcpy(wav.data(), "RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 36 + 4410 = 4446, which is 4454 - 8.
    put32(4, 36 + dataBytes);
    std::memcpy(wav.data() + 8, "WAVEfmt ", 8);
    // The format chunk is 16 bytes: PCM, one channel, the sample rate, 44100 bytes a second, 2
    // bytes per sample frame and 16 bits per sample.
    put32(16, 16);
    put16(20, 1);
    put16(22, 1);
    put32(24, 22050);
    put32(28, 22050 * 2);
    put16(32, 2);
    put16(34, 16);
    std::memcpy(wav.data() + 36, "data", 4);
    put32(40, dataBytes);
    return wav;
}

// The battle plays its effects by ids such as "ImpactFleshSplatter": longer than a string keeps inside.
void BM_PlaySoundByLongId(benchmark::State& state) {
    // Must be set before the SoundManager is built, so that SDL opens its dummy driver and the
    // benchmark runs on a machine without a sound device.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    platform::SoundManager sound;
    // With 23 characters, the id is past the 15 that libstdc++ keeps inside a std::string, so
    // turning it into a string on each call would show up as an allocation.
    constexpr const char* ID = "ImpactFleshSplatterLong";
    sound.addSound(ID, platform::Sound::decode(silentWav(), "silence"));
    sound.playFx(ID);
    sound.stop(ID);
    bench::AllocationScope allocations(state);
    for (auto _ : state) {
        benchmark::DoNotOptimize(sound.playFx(ID, 0.5));
        benchmark::DoNotOptimize(sound.isPlaying(ID));
        // Stopping in every iteration keeps the plays from piling up, so each pass starts from the
        // same state.
        sound.stop(ID);
    }
    allocations.report();
}
BENCHMARK(BM_PlaySoundByLongId);

}  // namespace
