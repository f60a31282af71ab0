// Code page 437 words against a dictionary's own encoding: UTF-8, ISO8859-1
// and ISO8859-15 both ways; any other encoding shares only ASCII with us.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace spell {

// The word in the dictionary's encoding; none when a character has no form there.
std::optional<std::string> to_dictionary(std::string_view cp437, const std::string& encoding);
// A dictionary word in code page 437; none when a character has no form there.
std::optional<std::string> from_dictionary(std::string_view word, const std::string& encoding);

}  // namespace spell
