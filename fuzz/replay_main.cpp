// Runs a fuzz target without libFuzzer, with any compiler (FUZZ_DRIVER is
// the program's name, e.g. gesture_fuzz_replay):
//
//   FUZZ_DRIVER FILE|DIR...            each file (a directory: each file in it)
//   FUZZ_DRIVER --random N --seed S    N pseudo-random inputs, the same for the same S
//   FUZZ_DRIVER --random N --seed S --only K [--write FILE]
//                                      only the K-th of them (from 0), or save it
//
// Both forms may be combined. An input that breaks an invariant aborts the
// process with the reason on stderr, and the driver names the input.
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_target.h"

namespace {

constexpr std::size_t maxRandomLength = 1500;

// The input being run, for the abort report: the arguments that run it alone.
char current[1024] = "";

// Names the input that aborted, with async-signal-safe calls only, then lets
// the abort go on.
void reportAbort(int signal) {
    static constexpr char prefix[] = FUZZ_DRIVER ": failing input: ";
    (void)!write(STDERR_FILENO, prefix, sizeof prefix - 1);
    (void)!write(STDERR_FILENO, current, std::strlen(current));
    (void)!write(STDERR_FILENO, "\n", 1);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void name(const std::string& text) {
    const std::size_t length = std::min(text.size(), sizeof current - 1);
    std::memcpy(current, text.data(), length);
    current[length] = '\0';
}

bool parseCount(std::string_view text, std::uint64_t& value) {
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && ptr == text.data() + text.size();
}

int usage() {
    std::fprintf(stderr, "usage: " FUZZ_DRIVER
                         " [--random N --seed S] [FILE|DIR ...]\n"
                         "  runs the fuzz target on each file, or on N pseudo-random inputs\n");
    return 2;
}

std::vector<std::uint8_t> readFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The slowest input so far, in seconds of this thread's CPU time (a busy
// machine's preemptions would swamp wall time), and its name.
double slowest = 0;
std::string slowestName;

double cpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void runOne(const std::vector<std::uint8_t>& bytes) {
    const double start = cpuSeconds();
    LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
    const double took = cpuSeconds() - start;
    if (took > slowest) {
        slowest = took;
        slowestName = current;
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::uint64_t randomCount = 0;
    std::uint64_t seed = 1;
    std::uint64_t only = 0;
    bool hasOnly = false;
    std::filesystem::path writeTo;
    std::vector<std::filesystem::path> paths;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--random" || arg == "--seed") {
            if (i + 1 >= argc) return usage();
            std::uint64_t& target = arg == "--random" ? randomCount : seed;
            if (!parseCount(argv[++i], target)) return usage();
        } else if (arg == "--only") {
            if (i + 1 >= argc || !parseCount(argv[++i], only)) return usage();
            hasOnly = true;
        } else if (arg == "--write") {
            if (i + 1 >= argc) return usage();
            writeTo = argv[++i];
        } else if (arg.starts_with("-")) {
            return usage();
        } else {
            paths.emplace_back(arg);
        }
    }
    if (paths.empty() && randomCount == 0) return usage();
    if (!writeTo.empty() && !hasOnly) return usage();
    std::signal(SIGABRT, reportAbort);

    std::size_t ran = 0;
    for (const auto& path : paths) {
        std::vector<std::filesystem::path> files;
        std::error_code error;
        if (std::filesystem::is_directory(path, error)) {
            for (const auto& entry : std::filesystem::directory_iterator(path)) {
                if (entry.is_regular_file()) files.push_back(entry.path());
            }
            std::sort(files.begin(), files.end());
        } else if (std::filesystem::is_regular_file(path, error)) {
            files.push_back(path);
        } else {
            std::fprintf(stderr, FUZZ_DRIVER ": no such file or directory: %s\n", path.c_str());
            return 1;
        }
        for (const auto& file : files) {
            name(file.string());
            runOne(readFile(file));
            ++ran;
        }
    }

    // The generator's output is fixed by the standard for a given seed, so
    // "--seed S" names the same inputs on every platform.
    std::mt19937_64 generator(seed);
    std::vector<std::uint8_t> bytes;
    for (std::uint64_t n = 0; n < randomCount; ++n) {
        bytes.resize(generator() % (maxRandomLength + 1));
        for (auto& b : bytes) b = static_cast<std::uint8_t>(generator() >> 56);
        if (hasOnly && n != only) continue;
        if (!writeTo.empty()) {
            std::ofstream(writeTo, std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()),
                       static_cast<std::streamsize>(bytes.size()));
            return 0;
        }
        name("--random " + std::to_string(randomCount) + " --seed " + std::to_string(seed) +
             " --only " + std::to_string(n));
        runOne(bytes);
        ++ran;
    }
    std::printf(FUZZ_DRIVER ": %zu inputs, no invariant broken\n", ran);
    if (ran > 0) {
        std::printf("slowest: %.3f ms of CPU time (%s)\n", slowest * 1000, slowestName.c_str());
    }
    return 0;
}
