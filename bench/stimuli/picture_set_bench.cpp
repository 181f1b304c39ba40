// Making the fourteen pictures against copying as many bytes: the copy is the floor any way of
// filling that memory has to pay, so the ratio says how close the filter comes to it.

#include "stimuli/bmp.h"
#include "stimuli/embedded_photograph.h"
#include "stimuli/picture_set.h"
#include "stimuli/platform.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

namespace {

using namespace stimuli;

constexpr std::size_t kSetBytes = kHolderCount * kRgb32PictureBytes;

// The embedded photograph; a build without one measures on a record of a plain grey picture.
std::vector<std::uint8_t> photographRecord() {
    const std::span<const std::uint8_t> embedded = embeddedPhotographRecord();
    if (!embedded.empty()) {
        return {embedded.begin(), embedded.end()};
    }
    Picture grey;
    std::memset(grey.rgb.data(), 128, grey.rgb.size());
    return writePictureRecord(grey, kUnfilteredPixelsPerMetre);
}

Picture photograph() { return readPictureRecord(photographRecord()).value(); }

platform::PrefaultedMemory memory() { return std::move(platform::PrefaultedMemory::allocate(kSetBytes)).value(); }

// Into memory that is already mapped: the filter and its tables alone.
void MakePictures(benchmark::State& state) {
    const Picture unfiltered = photograph();
    platform::PrefaultedMemory out = memory();
    for (auto _ : state) {
        makePictures(unfiltered, reinterpret_cast<std::uint32_t*>(out.data()));
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(kSetBytes));
}

void CopySameBytes(benchmark::State& state) {
    platform::PrefaultedMemory from = memory();
    platform::PrefaultedMemory to = memory();
    std::memset(from.data(), 0x5A, kSetBytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), kSetBytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(kSetBytes));
}

// What start-up pays: fresh memory, pre-faulted, and the pictures made in it.
void BuildPictureSet(benchmark::State& state) {
    const Picture unfiltered = photograph();
    for (auto _ : state) {
        Result<PictureSet> set = PictureSet::build(unfiltered);
        benchmark::DoNotOptimize(set.value().unfiltered());
    }
}

void CopyIntoFreshMemory(benchmark::State& state) {
    platform::PrefaultedMemory from = memory();
    std::memset(from.data(), 0x5A, kSetBytes);
    for (auto _ : state) {
        platform::PrefaultedMemory to = memory();
        std::memcpy(to.data(), from.data(), kSetBytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}

void ReadPhotographRecord(benchmark::State& state) {
    const std::vector<std::uint8_t> record = photographRecord();
    for (auto _ : state) {
        Result<Picture> picture = readPictureRecord(record);
        benchmark::DoNotOptimize(picture.value().rgb.data());
    }
}

BENCHMARK(MakePictures)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(CopySameBytes)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BuildPictureSet)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(CopyIntoFreshMemory)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(ReadPhotographRecord)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);

// Prints every run as usual and keeps its time per iteration for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const std::string name = run.benchmark_name();
            times[name.substr(0, name.find('/'))] = run.GetAdjustedRealTime();
        }
    }
    std::map<std::string, double> times;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto ratio = [&](const char* work, const char* baseline) {
        if (reporter.times.count(work) && reporter.times.count(baseline) && reporter.times[baseline] > 0) {
            std::printf("%s / %s = %.2f\n", work, baseline, reporter.times[work] / reporter.times[baseline]);
        }
    };
    ratio("MakePictures", "CopySameBytes");
    ratio("BuildPictureSet", "CopyIntoFreshMemory");
    benchmark::Shutdown();
    return 0;
}
