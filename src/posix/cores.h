// How many cores the program may run on.
#pragma once

namespace qorvex {

// The cores of the process's affinity (taskset -c 0 leaves one), at least 1.
int UsableCores();

}  // namespace qorvex
