#pragma once

#include <cstddef>
#include <cstdint>

// The fuzz target: decodes the bytes into a simulated desktop and a sequence
// of steps, plays them against the wired gesture engine and aborts when an
// invariant breaks. Always answers 0.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
