// The standard streams of the POSIX build (console_streams of win32/ is their
// Windows side): the three descriptors under them, made sure of before the
// program opens a file.
#pragma once

namespace qorvex {

// Opens each of descriptors 0, 1 and 2 that the program was started without
// on /dev/null. A file opened later would otherwise take its number: a
// listing opened as 0 would be read as the user's answers, one opened as 1 or
// 2 would receive the program's output. Call before anything is opened.
// Answers false when /dev/null cannot be opened.
bool OpenMissingStandardDescriptors();

}  // namespace qorvex
