// The program's version. Its one source is project(orb VERSION ...) in
// CMakeLists.txt, which hands it in as ORB_VERSION; `--version`, the banner
// lines, the help screen, the manual page and the package all follow it.
#pragma once

#include <string_view>

#ifndef ORB_VERSION
#error "ORB_VERSION comes from project(orb VERSION ...) in CMakeLists.txt"
#endif

namespace session {

inline constexpr std::string_view kVersion = ORB_VERSION;

}  // namespace session
