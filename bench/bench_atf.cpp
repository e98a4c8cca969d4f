// Decoding the atlas sheets at start-up, and encoding them in the asset baker.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "AllocCounter.h"
#include "platform/atf/AtfCodec.h"

namespace {

// Makes a repeatable RGBA test image whose channels wrap at 256: the pixel at x 300, y 100 gets
// red 44, green 100, blue 72 and alpha 200.
std::vector<std::uint8_t> sheet(int side) {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(side) * side * 4);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            std::uint8_t* p = &px[(static_cast<std::size_t>(y) * side + x) * 4];
            p[0] = static_cast<std::uint8_t>(x);
            p[1] = static_cast<std::uint8_t>(y);
            p[2] = static_cast<std::uint8_t>(x ^ y);
            p[3] = static_cast<std::uint8_t>((x + y) / 2);
        }
    }
    return px;
}

void BM_DecodeAtf(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    // The second benchmark argument picks the format: 1 means DXT1, any other value DXT5.
    const auto format = state.range(1) == 1 ? platform::AtfFormat::DXT1 : platform::AtfFormat::DXT5;
    // Encoded once, before the allocation scope and the timed loop, so that only decoding is
    // measured.
    const auto file = platform::encodeAtf(sheet(side).data(), side, side, format);
    bench::AllocationScope allocs(state);
    for (auto _ : state) {
        auto image = platform::decodeAtf(file.data(), file.size());
        benchmark::DoNotOptimize(image.rgba.data());
    }
    allocs.report();
    // Throughput counts decoded RGBA bytes, not the compressed input: side 2048 gives 16,777,216
    // bytes per iteration. Casting the first factor keeps the whole product in 64 bits.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * side * side * 4);
}
BENCHMARK(BM_DecodeAtf)->Args({2048, 1})->Args({2048, 5})->Args({512, 5})->Unit(benchmark::kMillisecond);

void BM_EncodeAtf(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    // The pixels are built ahead of the scope, so their allocation stays out of allocs_per_iter.
    const auto px = sheet(side);
    bench::AllocationScope allocs(state);
    for (auto _ : state) {
        auto file = platform::encodeAtf(px.data(), side, side, platform::AtfFormat::DXT5);
        benchmark::DoNotOptimize(file.data());
    }
    allocs.report();
}
BENCHMARK(BM_EncodeAtf)->Arg(512)->Arg(2048)->Unit(benchmark::kMillisecond);

}  // namespace
