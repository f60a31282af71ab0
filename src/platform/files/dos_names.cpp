// DOS names: a backslash is a path separator, a drive letter is dropped, and
// each component matches an existing entry exactly or else without regard to
// case; a new file takes the case of the file it is copied from.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/ascii.h"
#include "platform/files/file_io.h"
#include "platform/files/files.h"

namespace platform {

namespace {

std::string join(const std::string& dir, std::string_view name) {
  if (dir.empty()) return std::string(name);
  if (dir == "/") return "/" + std::string(name);
  return dir + "/" + std::string(name);
}

// The entry of dir whose name equals name ignoring the case of a-z, if any.
std::optional<std::string> find_nocase(const std::string& dir, std::string_view name) {
  DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return std::nullopt;
  std::optional<std::string> best;
  while (dirent* e = ::readdir(d)) {
    std::string_view entry = e->d_name;
    if (equal_nocase(entry, name) && (!best || entry < *best)) best = std::string(entry);
  }
  ::closedir(d);
  return best;
}

}  // namespace

std::string Files::resolve(std::string_view dos_name) const {
  std::string name(dos_name);
  std::replace(name.begin(), name.end(), '\\', '/');
  if (name.size() >= 2 && name[1] == ':' &&
      ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z')))
    name.erase(0, 2);
  std::string path;
  if (!name.empty() && name[0] == '/')
    path = "/";
  else
    path = root_;
  bool matching = true;  // false once a component matched nothing
  std::size_t pos = 0;
  while (pos <= name.size()) {
    std::size_t slash = name.find('/', pos);
    if (slash == std::string::npos) slash = name.size();
    std::string_view part(name.data() + pos, slash - pos);
    pos = slash + 1;
    if (part.empty() || part == ".") continue;
    std::string exact = join(path, part);
    if (!matching || part == ".." || exists(exact)) {
      path = exact;
      continue;
    }
    if (auto found = find_nocase(path, part)) {
      path = join(path, *found);
    } else {
      path = exact;
      matching = false;
    }
  }
  return path;
}

std::string Files::target_for_new(std::string_view source_host_path,
                                  std::string_view dos_name) const {
  std::string target = resolve(dos_name);
  if (exists(target)) return target;
  // A bare name stays bare: the new name is made in the current folder.
  std::string dir = target.find('/') == std::string::npos ? "" : folder_of(target);
  std::string name = base_name_of(target);
  std::string source_name = base_name_of(std::string(source_host_path));
  std::size_t k = 0;
  while (k < name.size() && k < source_name.size() &&
         ascii_lower(name[k]) == ascii_lower(source_name[k]))
    ++k;
  name.replace(0, k, source_name.substr(0, k));
  return join(dir, name);
}

std::string dos_folder_of(std::string_view dos_name) {
  std::size_t cut = dos_name.find_last_of("\\/");
  if (cut != std::string_view::npos) return std::string(dos_name.substr(0, cut + 1));
  if (dos_name.size() >= 2 && dos_name[1] == ':') return std::string(dos_name.substr(0, 2));
  return "";
}

}  // namespace platform
