// ZARVIK_EXPECT: a precondition checked in every build but the optimised ones, where it costs nothing.
#pragma once

#include <cstdio>
#include <cstdlib>

// CMake's RelWithDebInfo defines NDEBUG, which silences plain assert in the builds the
// tests run on. The top-level CMakeLists.txt therefore defines ZARVIK_CHECK_EXPECTATIONS
// for every build type but Release and MinSizeRel: tests, sanitizer and fuzz builds stop
// at a broken precondition with its text, while benchmarks measure the unchecked code.
#ifdef ZARVIK_CHECK_EXPECTATIONS
#define ZARVIK_EXPECT(condition) \
    ((condition) ? static_cast<void>(0) : ::zarvik::detail::expectationFailed(#condition, __FILE__, __LINE__))
#else
#define ZARVIK_EXPECT(condition) static_cast<void>(sizeof(!(condition)))
#endif

namespace zarvik::detail {

[[noreturn]] inline void expectationFailed(const char* condition, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: precondition failed: %s\n", file, line, condition);
    std::abort();
}

}  // namespace zarvik::detail
