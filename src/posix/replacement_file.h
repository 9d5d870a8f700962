// Replacing a file in one step: the new bytes go to a file of their own beside
// it, which a rename puts in its place. Used for the listings and the
// settings file alike.
#pragma once

#include <memory>
#include <string>

#include "messages/catalogue.h"
#include "platform/file_system.h"

namespace qorvex {

class DeferredCloser;

// Whether a new file's bytes are forced to the disk before its rename. The
// rename alone keeps the old file whole when a run is killed or two run at
// once; the sync adds a power failure, which is worth its time for the
// settings the user chose, not for a listing that the next run writes again
// (a tenth of a large run's time).
enum class SyncFirst { kNo, kYes };

// A new file beside the native path `target`, named as NewFileName says
// (text/new_file_name.h), that takes the place of the entry `target` when it
// is closed. The new file gets the permission bits of a regular file it
// replaces, else those that the umask gives; a directory is not replaced.
// New files of that form in the directory whose process is gone and that
// were last written before this program started were left by a run that was
// killed, and are removed first. Until it is put in place or dropped, the
// new file is listed in NewFiles, for a stop by signal to remove. `name` is
// the core's name for the file, for the messages. With a `closer`, the file
// that the new one replaces is freed through it, not inside Close().
FileStatus CreateReplacementFile(const std::string& name, const std::string& target, SyncFirst sync,
                                 std::unique_ptr<OutputFile>* file,
                                 DeferredCloser* closer = nullptr);

// The new file of an output the user named by its native path `path` (-o
// FILE), spelled as it is, with no letter-case look-up: through a link, the
// file it leads to is replaced. What is no regular file (a directory, a
// device, a FIFO, a link that leads nowhere) is refused, as is a file the
// user may not write; else as CreateReplacementFile.
FileStatus CreateOutputFile(const std::string& name, const std::string& path,
                            const Catalogue& catalogue, std::unique_ptr<OutputFile>* file);

// A failure, unless the user may write the existing regular file `native`
// (or there is none): the rename alone would replace one the user may not.
FileStatus RefuseUnwritable(const std::string& name, const std::string& native);

}  // namespace qorvex
