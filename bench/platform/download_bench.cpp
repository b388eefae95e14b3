// An online add-on's download as the install screen asks it (https, the size cap, the SHA-256
// check, up to 3 resumes, flushed to disk before it takes its name) of a 100 MB file from a
// local nginx (the tests' fixture: TLS from a test CA, loopback), against `curl -o` of the
// same URL in the same run. Each iteration runs both, one after the other, so the ratio is
// taken pair by pair; the reported time is the app's download. The budget it is read against
// is in the README's figures table; nothing here asserts it.
#include <benchmark/benchmark.h>
#include <sodium.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/net/curl_http_client.h"
#include "tests/support/nginx_server.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Seconds = std::chrono::duration<double>;

constexpr std::size_t FileSize = 100u * 1000u * 1000u;

// The server, the add-on it serves, its hash, and a folder to download into.
struct Fixture {
    Fixture() {
        std::vector<char> bytes(FileSize);
        std::mt19937_64 random(7);
        for (std::size_t i = 0; i + 8 <= bytes.size(); i += 8) {
            const std::uint64_t word = random();
            std::copy_n(reinterpret_cast<const char*>(&word), 8, bytes.data() + i);
        }
        std::ofstream(server.Site() / "big.mcaddon", std::ios::binary)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        crypto_hash_sha256(sha256.data(), reinterpret_cast<const unsigned char*>(bytes.data()),
                           bytes.size());
        fs::create_directories(folder);
    }
    ~Fixture() {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    Larkspur::Testing::NginxServer server;
    std::array<std::uint8_t, 32> sha256{};
    fs::path folder =
        fs::temp_directory_path() / ("larkspur-download-bench-" + std::to_string(::getpid()));
};

Seconds AppDownload(const Fixture& fixture, const std::string& url) {
    Larkspur::Platform::CurlHttpClient::Options options;
    options.curl.caFile = fixture.server.CaFile().string();
    Larkspur::Platform::CurlHttpClient client(std::move(options));
    Engine::HttpClient::RequestOptions request;
    request.secure = true;
    request.maxBytes = FileSize;
    request.sha256 = fixture.sha256;
    request.resumeTries = 3;
    const auto begin = std::chrono::steady_clock::now();
    auto download = client.DownloadToFile(url, fixture.folder / "app.mcaddon", request);
    download->WaitUntilDone();
    const Seconds took = std::chrono::steady_clock::now() - begin;
    if (!download->Succeeded()) {
        throw std::runtime_error(download->Error());
    }
    return took;
}

Seconds CurlDownload(const Fixture& fixture, const std::string& url) {
    const std::string ca = fixture.server.CaFile().string();
    const std::string out = (fixture.folder / "curl.mcaddon").string();
    std::vector<std::string> words = {"curl", "-sS", "--cacert", ca, "-o", out, url};
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    const auto begin = std::chrono::steady_clock::now();
    pid_t child = 0;
    if (::posix_spawnp(&child, "curl", nullptr, nullptr, argv.data(), environ) != 0) {
        throw std::runtime_error("cannot start curl");
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    const Seconds took = std::chrono::steady_clock::now() - begin;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error("curl failed");
    }
    return took;
}

void BM_HundredMegabyteAddon(benchmark::State& state) {
    Fixture fixture;
    const std::string url = fixture.server.Url("/big.mcaddon");
    std::vector<double> ratios;
    std::vector<double> curlSeconds;
    for (auto _ : state) {
        const Seconds app = AppDownload(fixture, url);
        const Seconds curl = CurlDownload(fixture, url);
        state.SetIterationTime(app.count());
        ratios.push_back(app / curl);
        curlSeconds.push_back(curl.count());
    }
    std::sort(ratios.begin(), ratios.end());
    std::sort(curlSeconds.begin(), curlSeconds.end());
    state.counters["vs_curl"] = ratios[ratios.size() / 2];
    state.counters["curl_ms"] = curlSeconds[curlSeconds.size() / 2] * 1000.0;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * FileSize));
}
BENCHMARK(BM_HundredMegabyteAddon)->UseManualTime()->Iterations(7)->Unit(benchmark::kMillisecond);

}  // namespace
