#pragma once
// BRASSWRIGHT_ASAN is 1 in a program built with AddressSanitizer (scripts/sanitize
// builds the suite with it and UndefinedBehaviorSanitizer together), else 0.
#if defined(__SANITIZE_ADDRESS__)
#define BRASSWRIGHT_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BRASSWRIGHT_ASAN 1
#endif
#endif
#ifndef BRASSWRIGHT_ASAN
#define BRASSWRIGHT_ASAN 0
#endif
