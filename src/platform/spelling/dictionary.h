// The spelling dictionary behind a small seam of our own: which dictionary the
// environment names, where it is looked for, and the words it knows. Words
// cross this seam in the dictionary's own encoding; Hunspell does the work.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::spelling {

class Dictionary {
 public:
  virtual ~Dictionary() = default;
  // The encoding of the dictionary's words ("UTF-8", "ISO8859-1", ...).
  virtual const std::string& encoding() const = 0;
  virtual bool knows(const std::string& word) = 0;
  // The dictionary's suggestions for a word, best first.
  virtual std::vector<std::string> suggest(const std::string& word) = 0;
  // Knows the word (and its capitalised forms) until the dictionary is closed.
  virtual void add(const std::string& word) = 0;
};

// A lookup of an environment variable.
using EnvLookup = std::function<std::optional<std::string>(const std::string&)>;

// The folders Debian installs dictionaries in.
std::vector<std::string> system_dictionary_folders();

// The dictionary names to try, in order: ORB_DICT alone when it is set; else
// the language of the locale (LC_ALL, LC_MESSAGES, LANG: "de_DE.UTF-8" gives
// de_DE), then en_US.
std::vector<std::string> wanted_dictionaries(const EnvLookup& env);

// The first wanted dictionary whose .aff and .dic files are in one of the
// folders; none when there is none. A name with a "/" is a path without the
// extension and is not looked for in the folders.
std::unique_ptr<Dictionary> open_dictionary(const EnvLookup& env,
                                            const std::vector<std::string>& folders);

}  // namespace platform::spelling
