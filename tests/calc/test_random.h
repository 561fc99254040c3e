// Seeds for the randomised oracle tests. Every run draws the same cases, so
// a failure in CI replays on any machine; CALC_TEST_SEED=N picks another
// seed, and CALC_TEST_SEED=random a fresh one each run. Every failure
// message carries the seed in use.
#pragma once

#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>
#include <system_error>

namespace calc_test {

// The seed of a plain run. Changing it changes which cases every run
// checks; keep it unless there is a reason to move the sample.
inline constexpr std::uint64_t kDefaultSeed = 20240611;

// The seed for this run: kDefaultSeed, the decimal number in CALC_TEST_SEED,
// or a fresh one from std::random_device when CALC_TEST_SEED is "random".
// Any other text in CALC_TEST_SEED fails the calling test and keeps the
// default seed.
inline std::uint64_t RandomSeed() {
  const char* given = std::getenv("CALC_TEST_SEED");
  if (given == nullptr || *given == '\0') return kDefaultSeed;
  const std::string_view text(given);
  if (text == "random") {
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
  }
  std::uint64_t seed = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
  if (error != std::errc() || end != text.data() + text.size()) {
    ADD_FAILURE() << "CALC_TEST_SEED=\"" << text
                  << "\" is neither a decimal number below 2^64 nor \"random\"; using the "
                     "default seed "
                  << kDefaultSeed;
    return kDefaultSeed;
  }
  return seed;
}

inline std::string SeedNote(std::uint64_t seed) {
  return "seed " + std::to_string(seed) + " (replay with CALC_TEST_SEED=" + std::to_string(seed) +
         ")";
}

}  // namespace calc_test
