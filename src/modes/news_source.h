// The news file a mode reads: the one named with --file, or the one of
// ORB.CFG; and while an editing session has the news files open (and emptied),
// its backup, which holds the file as it stood.
#pragma once

#include <string>

#include "modes/mode.h"
#include "news/entries.h"

namespace modes {

// The news file list and show read when --file is not given: the plain news
// file of ORB.CFG, or the ANSI one when only that is edited.
std::string configured_news_file(Context& context);

// The file that holds a news file's entries now: the news file itself, or its
// backup while a session has the news files open, said in one line on standard
// error. Fails when the news file is missing or not a regular file.
std::string readable_news_file(Context& context, const std::string& news_name);

// "NEWS has 3 entries: there is no entry 7" unless 1 <= n <= the count.
void check_entry_number(const news::NewsScan& scan, const std::string& news_name, long n);

// The UTF-8 form of code page 437 text: ASCII as it is, 128-255 as their glyphs.
std::string utf8_text(std::string_view cp437);

}  // namespace modes
