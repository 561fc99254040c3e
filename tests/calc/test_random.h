// Seeds for the randomised oracle tests: fresh each run, or the one given in
// CALC_TEST_SEED to replay a failure. Every failure message carries the seed.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>

namespace calc_test {

inline std::uint64_t RandomSeed() {
  if (const char* given = std::getenv("CALC_TEST_SEED"); given != nullptr && *given != '\0') {
    return std::strtoull(given, nullptr, 10);
  }
  std::random_device device;
  return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

inline std::string SeedNote(std::uint64_t seed) {
  return "seed " + std::to_string(seed) + " (replay with CALC_TEST_SEED=" + std::to_string(seed) +
         ")";
}

}  // namespace calc_test
