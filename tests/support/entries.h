// News file entries as orb must write them, built piece by piece from their
// layout so tests can compare whole files byte for byte.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace testing_support {

inline const std::string kMark = "\xFF";
inline const std::string kCrLf = "\r\n";
inline const std::string kLineSeq = "\x1b[1;34;40m";
inline const std::string kDateSeq = "\x1b[1;33;40m";
inline const std::string kTitleSeq = "\x1b[1;32;40m";
inline const std::string kTextSeq = "\x1b[1;36;40m";
inline const std::string kResetSeq = "\x1b[0m";

// "December 11": the month's name and the day without a leading zero.
std::string entry_date(int month, int day);
// Today's date text by the machine's clock, as the real program writes it.
std::string today();

// Old news files of about the given size: a preamble line and many entries,
// the ANSI one closed with its reset line.
std::string old_entries(std::size_t bytes, bool ansi);
// The old file from its first entry on, as a save copies it.
std::string from_first_entry(const std::string& old);

// The plain file's entry (box form) in the default colours.
std::string plain_entry(const std::string& date, const std::string& title,
                        const std::vector<std::string>& lines);
// The ANSI file's entry in the default colours (its body opens with the DATE sequence).
std::string ansi_entry(const std::string& date, const std::string& title,
                       const std::vector<std::string>& lines);

}  // namespace testing_support
