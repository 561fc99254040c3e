// Whether this build runs under AddressSanitizer, which makes everything
// many times slower and needs far more address space than a cap leaves.
// GCC says so with __SANITIZE_ADDRESS__, Clang only through __has_feature.
#pragma once

namespace test_support {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kAddressSanitizer = true;
#else
inline constexpr bool kAddressSanitizer = false;
#endif
#else
inline constexpr bool kAddressSanitizer = false;
#endif

}  // namespace test_support
