// --format=ctags: a tags file as universal-ctags writes it, for an editor's
// jump to a procedure (vim -t NAME): one tag a procedure, sorted by byte.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "formats/match_format.h"

namespace qorvex {

class OutputEncoding;

// The tags of a run, held until its end since they are written sorted; a
// tag is a name and a path, small whatever the lines are. Runs side by side
// (-j) add to one list.
class TagList {
 public:
  // `tag` as it is written, without its line end.
  void Add(std::string tag);
  // The header, then every tag in byte order.
  void WriteTo(ByteSink& out) const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> tags_;
};

// NAME<TAB>PATH<TAB>LINE;"<TAB>KIND, KIND s for a Sub, f a Function, p a
// Property; NAME and PATH in `encoding` (the terminal's, the file system's
// for an editor), a control character in them never a tab. A selected line
// that opens no procedure (one the extraction string picked) is no tag.
// Writes nothing to a module's `out`: the tags go to `tags`.
class CtagsFormat : public MatchFormat {
 public:
  CtagsFormat(const OutputEncoding& encoding, TagList& tags) : encoding_(encoding), tags_(tags) {}
  std::unique_ptr<SelectedLineSink> ForModule(const MatchedModule& module,
                                              ByteSink& out) const override;

 private:
  const OutputEncoding& encoding_;
  TagList& tags_;
};

}  // namespace qorvex
