#pragma once

#include <cstddef>
#include <cstdint>

// A fuzz target: runs one input and aborts when an invariant breaks. Always
// answers 0. Each target's file says what it checks.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
