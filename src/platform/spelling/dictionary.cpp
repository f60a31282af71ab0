// Choosing and opening the dictionary: the environment's names tried in order
// in Debian's dictionary folders, the first complete .aff and .dic pair loaded
// into Hunspell.
#include "platform/spelling/dictionary.h"

#include <sys/stat.h>

#include <hunspell.hxx>

namespace platform::spelling {
namespace {

class HunspellDictionary : public Dictionary {
 public:
  HunspellDictionary(const std::string& aff, const std::string& dic)
      : hunspell_(aff.c_str(), dic.c_str()), encoding_(hunspell_.get_dict_encoding()) {}

  const std::string& encoding() const override { return encoding_; }
  bool knows(const std::string& word) override { return hunspell_.spell(word); }
  std::vector<std::string> suggest(const std::string& word) override {
    return hunspell_.suggest(word);
  }
  void add(const std::string& word) override { hunspell_.add(word); }

 private:
  Hunspell hunspell_;
  std::string encoding_;
};

bool is_file(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The language and territory of a locale name: "de_DE.UTF-8@euro" gives de_DE;
// the C and POSIX locales name no language.
std::optional<std::string> locale_language(const std::string& locale) {
  std::string name = locale.substr(0, locale.find_first_of(".@"));
  if (name.empty() || name == "C" || name == "POSIX") return std::nullopt;
  return name;
}

// The path without extension of a dictionary's two files, when both are there.
std::optional<std::string> find_pair(const std::string& name,
                                     const std::vector<std::string>& folders) {
  auto complete = [](const std::string& base) {
    return is_file(base + ".aff") && is_file(base + ".dic");
  };
  if (name.find('/') != std::string::npos)
    return complete(name) ? std::optional<std::string>(name) : std::nullopt;
  for (const std::string& folder : folders) {
    std::string base = folder + "/" + name;
    if (complete(base)) return base;
  }
  return std::nullopt;
}

}  // namespace

std::vector<std::string> system_dictionary_folders() {
  return {"/usr/share/hunspell", "/usr/share/myspell", "/usr/share/myspell/dicts"};
}

std::vector<std::string> wanted_dictionaries(const EnvLookup& env) {
  if (auto named = env("ORB_DICT"); named && !named->empty()) return {*named};
  std::vector<std::string> names;
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    auto value = env(variable);
    if (!value || value->empty()) continue;
    if (auto language = locale_language(*value); language && *language != "en_US")
      names.push_back(*language);
    break;
  }
  names.push_back("en_US");
  return names;
}

std::unique_ptr<Dictionary> open_dictionary(const EnvLookup& env,
                                            const std::vector<std::string>& folders) {
  for (const std::string& name : wanted_dictionaries(env)) {
    if (auto base = find_pair(name, folders))
      return std::make_unique<HunspellDictionary>(*base + ".aff", *base + ".dic");
  }
  return nullptr;
}

}  // namespace platform::spelling
