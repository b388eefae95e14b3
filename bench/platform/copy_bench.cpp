// The copy step of a packaged add-on: the HTTP client's file-URL download (kernel copy into
// a temporary file renamed over the target) against a plain 1 MiB read/write loop on the
// same 100 MB file, in one run; once as the client copies by default (no flush to disk) and
// once flushed on both sides. Each case reports its throughput and the peak of
// resident memory above what the process held before it ("extra_MiB").

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/net/curl_http_client.h"

namespace {

constexpr std::size_t FileSize = 100u * 1000u * 1000u;
constexpr std::size_t PlainBuffer = std::size_t{1} << 20;

// The source file and a target folder, made once for the whole run.
class Files {
public:
    Files() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "copy-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("mkdtemp failed");
        }
        root = pattern;
        std::ofstream out(Source(), std::ios::binary);
        std::vector<char> block(PlainBuffer);
        for (std::size_t i = 0; i < block.size(); ++i) {
            block[i] = static_cast<char>(i * 131 % 251);
        }
        for (std::size_t written = 0; written < FileSize; written += block.size()) {
            out.write(block.data(),
                      static_cast<std::streamsize>(std::min(block.size(), FileSize - written)));
        }
    }
    ~Files() {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    std::filesystem::path Source() const { return root / "source.mcaddon"; }
    std::filesystem::path Target() const { return root / "target.mcaddon"; }

private:
    std::filesystem::path root;
};

Files& TheFiles() {
    static Files files;
    return files;
}

long StatusKiB(const char* key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(key, 0) == 0) {
            return std::stol(line.substr(std::string(key).size()));
        }
    }
    return 0;
}

// Resets the peak of resident memory to the current value (Linux: clear_refs 5).
long ResetPeakKiB() {
    std::ofstream("/proc/self/clear_refs") << "5";
    return StatusKiB("VmRSS:");
}

void Report(benchmark::State& state, long baseKiB, long peakKiB) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * FileSize));
    state.counters["extra_MiB"] = static_cast<double>(peakKiB - baseKiB) / 1024.0;
}

void PlainLoop(benchmark::State& state, bool flush) {
    Files& files = TheFiles();
    const long base = ResetPeakKiB();
    for (auto _ : state) {
        const int in = ::open(files.Source().c_str(), O_RDONLY | O_CLOEXEC);
        const int out =
            ::open(files.Target().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        auto buffer = std::make_unique<char[]>(PlainBuffer);
        ssize_t n;
        while ((n = ::read(in, buffer.get(), PlainBuffer)) > 0) {
            if (::write(out, buffer.get(), static_cast<std::size_t>(n)) != n) {
                state.SkipWithError("write failed");
                break;
            }
        }
        if (flush) {
            ::fsync(out);
        }
        ::close(in);
        ::close(out);
    }
    Report(state, base, StatusKiB("VmHWM:"));
}

void BM_PlainReadWriteLoop(benchmark::State& state) {
    PlainLoop(state, false);
}
void BM_PlainReadWriteLoopFlushed(benchmark::State& state) {
    PlainLoop(state, true);
}

void Download(benchmark::State& state,
              Larkspur::Platform::AtomicFileWriter::Durability durability) {
    Files& files = TheFiles();
    Larkspur::Platform::CurlHttpClient::Options options;
    options.localCopies = durability;
    Larkspur::Platform::CurlHttpClient client(std::move(options));
    const std::string url = "file://" + files.Source().string();
    const long base = ResetPeakKiB();
    for (auto _ : state) {
        auto request = client.DownloadToFile(url, files.Target());
        request->WaitUntilDone();
        if (!request->Succeeded()) {
            state.SkipWithError(request->Error().c_str());
            break;
        }
    }
    Report(state, base, StatusKiB("VmHWM:"));
}

// The client's default for local copies: renamed when complete, not flushed.
void BM_FileUrlDownload(benchmark::State& state) {
    Download(state, Larkspur::Platform::AtomicFileWriter::Durability::NoFlush);
}
// Flushed to disk before the rename, against the flushed plain loop.
void BM_FileUrlDownloadFlushed(benchmark::State& state) {
    Download(state, Larkspur::Platform::AtomicFileWriter::Durability::Flush);
}

// For scale: what holding the whole file costs (the GET that buffers the body).
void BM_FileUrlGetIntoMemory(benchmark::State& state) {
    Files& files = TheFiles();
    Larkspur::Platform::CurlHttpClient client;
    const std::string url = "file://" + files.Source().string();
    const long base = ResetPeakKiB();
    for (auto _ : state) {
        auto request = client.Get(url);
        request->WaitUntilDone();
        benchmark::DoNotOptimize(request->TakeData().size());
    }
    Report(state, base, StatusKiB("VmHWM:"));
}

BENCHMARK(BM_PlainReadWriteLoop)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_FileUrlDownload)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_PlainReadWriteLoopFlushed)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_FileUrlDownloadFlushed)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_FileUrlGetIntoMemory)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

}  // namespace
