#pragma once
// Counts heap allocations made through operator new, so that a benchmark can report
// how many allocations one iteration makes once warm.
#include <cstdint>

#include <benchmark/benchmark.h>

namespace bench {

std::uint64_t allocationCount();

// Measures allocations between construction and report(): call report() after the loop.
class AllocationScope {
public:
    explicit AllocationScope(benchmark::State& state) : _state(state), _start(allocationCount()) {}
    void report() {
        const double n = static_cast<double>(allocationCount() - _start);
        _state.counters["allocs_per_iter"] =
            benchmark::Counter(n / static_cast<double>(_state.iterations() ? _state.iterations() : 1));
    }

private:
    benchmark::State& _state;
    std::uint64_t _start;
};

}  // namespace bench
