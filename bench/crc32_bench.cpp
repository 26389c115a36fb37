// CRC-32 of 1 KiB and 1 MiB: ours beside zlib's crc32 in the same run.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdint>
#include <vector>

#include "framework/Helpers/Crc32.h"

namespace {

// A linear congruential generator with a fixed seed, so both benchmarks hash the same bytes at
// each size.
std::vector<std::uint8_t> Data(std::size_t n) {
    std::vector<std::uint8_t> data(n);
    std::uint32_t x = 12345;
    // Takes the top byte because the low bits of such a generator repeat quickly; the lowest one
    // merely alternates.
    for (auto& b : data) b = static_cast<std::uint8_t>((x = x * 1103515245u + 12345u) >> 24);
    return data;
}

void BM_Crc32Ours(benchmark::State& state) {
    const auto data = Data(static_cast<std::size_t>(state.range(0)));
    const Kelvane::Base::Helpers::Crc32 crc;
    for (auto _ : state) benchmark::DoNotOptimize(crc.ComputeChecksum(data));
    // Iterations times buffer size, from which the library reports bytes per second.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}

void BM_Crc32Zlib(benchmark::State& state) {
    const auto data = Data(static_cast<std::size_t>(state.range(0)));
    // The inner call with Z_NULL returns zlib's starting value, so each pass computes a whole
    // checksum afresh.
    for (auto _ : state)
        benchmark::DoNotOptimize(crc32(crc32(0L, Z_NULL, 0), data.data(), static_cast<uInt>(data.size())));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}

BENCHMARK(BM_Crc32Ours)->Arg(1024)->Arg(1 << 20);
BENCHMARK(BM_Crc32Zlib)->Arg(1024)->Arg(1 << 20);

}  // namespace

BENCHMARK_MAIN();
