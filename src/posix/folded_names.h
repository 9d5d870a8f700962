// The look-up of a name without regard to ASCII letter case, which reads a
// directory whole. Each directory's entries are kept by their folded names,
// and read again only when the directory has changed since: its change time
// differs from the one they were read at. The program's own changes (the new
// file of a listing, its rename into place) are noted as they are made, so
// that a directory of 3,000 projects is not read again for each of them.
//
// A change by another program in the very clock tick of the directory's last
// change leaves its time as it was; such an entry is found by its exact
// spelling at once, by another letter case once the directory changes again
// by another's hand.
#pragma once

#include <functional>
#include <string>

namespace qorvex {

// The entry of the directory `directory` (a native path, "" for the current
// one) that equals `component` but for ASCII letter case; the first in byte
// order when several do, so that the choice is the same every time. "" when
// none does or the directory cannot be read.
std::string FindFolded(const std::string& directory, const std::string& component);

// Makes the change `change` (a creation, a rename within the directory or a
// removal, by this program) in `directory`, and keeps what is known of the
// directory's entries with `added` and `removed` (either may be "") instead
// of reading it again, when it was known right before. Answers what `change`
// answers, with its errno.
bool ChangeEntries(const std::string& directory, const std::string& added,
                   const std::string& removed, const std::function<bool()>& change);

}  // namespace qorvex
