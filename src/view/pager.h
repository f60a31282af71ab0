// The pager: rendered news files on rows 1-24, a row 25 that says which file
// is shown, where, and how to leave, and the keys that page them. V shows the
// news files as they will be after S with it; orb view shows any news file.
#pragma once

#include <string>
#include <vector>

#include "services/io.h"
#include "view/document.h"

namespace view {

inline constexpr int kPageRows = 24;

// One file the pager shows, with where it stands in it.
struct Shown {
  Shown(std::string file_name, std::string what, Document document)
      : name(std::move(file_name)), note(std::move(what)), doc(std::move(document)) {}
  std::string name;  // row 25: which file
  std::string note;  // row 25: what of it is shown ("after S", "its backup: ...")
  Document doc;
  std::size_t top = 0;  // the 0-based row shown on row 1
};

// Pages through the shown files on the whole screen until Esc (or Q, with
// q_leaves). PgUp, PgDn, Up, Down, Home and End move; Tab goes to the next
// file. The leaving key is taken.
void page(services::Io& io, std::vector<Shown>& shown, bool q_leaves);

// Row 25's text for a file with rows_on_page rows on the page; next_name is
// the file Tab goes to ("" for none).
std::string status_text(const Shown& shown, std::size_t rows_on_page, const std::string& next_name,
                        bool q_leaves);

}  // namespace view
