#pragma once

#include <QStringList>
#include <string>

namespace runner {

// One NUL-terminated UTF-16 text as UTF-8. A null pointer, an empty text or invalid UTF-16 (such
// as an unpaired surrogate) gives "".
std::string utf8FromUtf16(const char16_t* text);

// The program's arguments without the program name. On this platform argv is already UTF-8;
// an argument that is not valid UTF-8 is passed as "" and the others keep their places.
QStringList commandLineArguments(int argc, const char* const* argv);

} // namespace runner
