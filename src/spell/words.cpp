// Word splitting. A line falls into chunks between blanks; a chunk that is a
// URL, a mail address or a file name is left out whole; the rest of a chunk
// splits into runs of letters and digits, an apostrophe between two letters
// kept inside a word ("don't").
#include "spell/words.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace spell {
namespace {

constexpr std::size_t kLongestSkippedCapitals = 4;  // BBS, ANSI, CPU
constexpr std::size_t kLongestExtension = 4;        // .TXT, .html

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_word_char(char c) { return is_letter(c) || is_digit(c); }
bool is_capital(char c) {
  auto code = static_cast<std::uint8_t>(c);
  // A-Z, and the capitals of code page 437: Ç Ä Å É Æ Ö Ü Ñ.
  return (c >= 'A' && c <= 'Z') || code == 128 || code == 142 || code == 143 || code == 144 ||
         code == 146 || code == 153 || code == 154 || code == 165;
}
bool is_blank(char c) { return static_cast<std::uint8_t>(c) <= 32 || c == '\xFF'; }

bool starts_with_nocase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

// The chunk without the punctuation around it: quotes and brackets before,
// sentence marks and quotes and brackets after.
std::string_view strip_punctuation(std::string_view chunk) {
  while (!chunk.empty() &&
         std::string_view("\"'([{<").find(chunk.front()) != std::string_view::npos)
    chunk.remove_prefix(1);
  while (!chunk.empty() &&
         std::string_view(".,;:!?\"')]}>").find(chunk.back()) != std::string_view::npos)
    chunk.remove_suffix(1);
  return chunk;
}

// A name, a dot and an extension of letters and digits: ORB.CFG, news.bak.
bool is_file_name(std::string_view chunk) {
  std::size_t dot = chunk.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return false;
  std::string_view extension = chunk.substr(dot + 1);
  return !extension.empty() && extension.size() <= kLongestExtension &&
         std::all_of(extension.begin(), extension.end(), is_word_char) &&
         is_word_char(chunk[dot - 1]);
}

// URLs, mail addresses and file names are not words.
bool is_not_prose(std::string_view chunk) {
  if (chunk.find("://") != std::string_view::npos || starts_with_nocase(chunk, "www.")) return true;
  std::size_t at = chunk.find('@');
  if (at != std::string_view::npos && at > 0 && at + 1 < chunk.size()) return true;
  return is_file_name(strip_punctuation(chunk));
}

// Numbers, words with digits and short words in capitals are left alone.
bool is_checked(std::string_view word) {
  if (std::any_of(word.begin(), word.end(), is_digit)) return false;
  bool capitals =
      std::all_of(word.begin(), word.end(), [](char c) { return !is_letter(c) || is_capital(c); });
  return !(capitals && word.size() <= kLongestSkippedCapitals);
}

// The end of the word that starts at i: letters and digits, and an
// apostrophe between two letters.
std::size_t word_end(std::string_view text, std::size_t i, std::size_t end) {
  while (i < end && (is_word_char(text[i]) || (text[i] == '\'' && i > 0 && i + 1 < end &&
                                               is_letter(text[i - 1]) && is_letter(text[i + 1]))))
    ++i;
  return i;
}

// The words of the chunk of the line from begin to end.
void split_chunk(std::string_view line, std::size_t begin, std::size_t end,
                 std::vector<Word>& words) {
  for (std::size_t i = begin; i < end;) {
    if (!is_word_char(line[i])) {
      ++i;
      continue;
    }
    std::size_t start = i;
    i = word_end(line, i, end);
    if (is_checked(line.substr(start, i - start))) words.push_back({start, i - start});
  }
}

}  // namespace

bool is_letter(char c) {
  auto code = static_cast<std::uint8_t>(c);
  // The accented letters of code page 437 are 128-154 and 160-165; 225 is ß.
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (code >= 128 && code <= 154) ||
         (code >= 160 && code <= 165) || code == 225;
}

std::vector<Word> words_to_check(std::string_view line) {
  std::vector<Word> words;
  std::size_t i = 0;
  while (i < line.size()) {
    if (is_blank(line[i])) {
      ++i;
      continue;
    }
    std::size_t begin = i;
    while (i < line.size() && !is_blank(line[i])) ++i;
    if (!is_not_prose(line.substr(begin, i - begin))) split_chunk(line, begin, i, words);
  }
  return words;
}

bool is_one_word(std::string_view text) {
  return std::any_of(text.begin(), text.end(), is_letter) && is_word_char(text.front()) &&
         word_end(text, 0, text.size()) == text.size();
}

}  // namespace spell
