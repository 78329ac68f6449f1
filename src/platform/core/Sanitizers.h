#pragma once
// Whether this build runs under AddressSanitizer, for code that poisons memory of its own:
// GCC announces it with __SANITIZE_ADDRESS__, clang only through __has_feature.
// ZELVO_ADDRESS_SANITIZER is 1 or 0 under both.

#if defined(__SANITIZE_ADDRESS__)
#define ZELVO_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZELVO_ADDRESS_SANITIZER 1
#endif
#endif

#ifndef ZELVO_ADDRESS_SANITIZER
#define ZELVO_ADDRESS_SANITIZER 0
#endif
