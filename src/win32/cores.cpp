/*
 * Counts the processors in this process's affinity mask, so a mask of 0b1011 gives 3, and never
 * answers less than 1.
 */
#include "win32/cores.h"

#include <windows.h>

#include <bitset>
#include <thread>

namespace qorvex {

int UsableCores() {
  DWORD_PTR process = 0;
  DWORD_PTR system = 0;
  if (GetProcessAffinityMask(GetCurrentProcess(), &process, &system) && process != 0) {
    return static_cast<int>(std::bitset<sizeof process * 8>(process).count());
  }
  const unsigned n = std::thread::hardware_concurrency();
  return n > 0 ? static_cast<int>(n) : 1;
}

}  // namespace qorvex
