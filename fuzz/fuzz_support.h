#pragma once

// Helpers shared by the fuzz targets.

#include <exception>

namespace fuzzing {

// Runs one reader. Readers refuse a malformed input by throwing, and their callers catch that
// and turn it into a message; a crash or a sanitizer report is what a target looks for.
template <typename F> void tryRead(F&& read) {
    try {
        (void)read();
    } catch (const std::exception&) {
    }
}

} // namespace fuzzing
