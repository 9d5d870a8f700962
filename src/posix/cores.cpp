/*
 * Counts the cores in the affinity mask; if that call fails, takes the hardware's count, or 1 when
 * unknown.
 */
#include "posix/cores.h"

#include <sched.h>

#include <thread>

namespace qorvex {

int UsableCores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) return CPU_COUNT(&set) > 0 ? CPU_COUNT(&set) : 1;
  const unsigned n = std::thread::hardware_concurrency();
  return n > 0 ? static_cast<int>(n) : 1;
}

}  // namespace qorvex
