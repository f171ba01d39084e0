#pragma once
// check(promise) for the libFuzzer targets: a broken promise ends the run with the file, line and
// text that name it, so that the finding says which promise the input broke.

#include <cstdio>
#include <cstdlib>

namespace quirnel::fuzz {

[[noreturn]] inline void fail(const char* file, int line, const char* what)
{
    std::fprintf(stderr, "%s:%d: broken: %s\n", file, line, what);
    std::abort();
}

}  // namespace quirnel::fuzz

#define check(ok) ((ok) ? void() : ::quirnel::fuzz::fail(__FILE__, __LINE__, #ok))
