// The read-only modes read ORB.CFG only for the news files' names; they take
// no lock and write nothing but the page orb html is asked for.
#include "control/read_only_modes.h"

#include <vector>

#include "control/config.h"
#include "platform/error.h"
#include "session/state.h"
#include "view/read_only.h"

namespace control {
namespace {

// The news files to show: the one named, or ORB.CFG's, the ANSI file first.
std::vector<std::string> news_names(session::State& state, const std::string& file,
                                    bool ansi_only) {
  if (!file.empty()) return {file};
  read_config(state);
  const session::Settings& s = state.settings;
  std::vector<std::string> names;
  if (s.EditGraphics) names.push_back(s.GraphicsName);
  if (s.EditPlain && (!ansi_only || names.empty())) names.push_back(s.PlainName);
  return names;
}

}  // namespace

int run_view(platform::Host& host, const std::string& file) {
  session::State state(host);
  view::view_news(state.io, news_names(state, file, false));
  return platform::exit_status::kDone;
}

int run_html(platform::Host& host, const std::string& file, const std::string& output) {
  session::State state(host);
  std::vector<std::string> names = news_names(state, file, true);
  view::html_news(host.files(), names.front(), output);
  return platform::exit_status::kDone;
}

}  // namespace control
