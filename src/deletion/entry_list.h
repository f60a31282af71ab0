// The entries of a news file as the deletion tool finds them (by their marker
// lines), and the numbered list on which the operator picks one.
#pragma once

#include "news/entries.h"
#include "services/io.h"

namespace deletion {

// What the operator did at the list.
struct Choice {
  enum Kind { remove, relist, leave } kind = leave;
  int entry = 0;  // for remove: 1 to the count
};

// Shows the list on rows 4-23 (a short list up to 16 entries, else a paged one)
// and asks for an entry number until one is given or the operator leaves.
Choice choose_entry(services::Io& io, const news::EntryList& entries);

}  // namespace deletion
