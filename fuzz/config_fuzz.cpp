// ORB.CFG as the reader finds it: whatever the file holds, the reader either
// fills the settings or ends the run through its configuration error, and the
// colours it sets are PC colours 0-7 with their ANSI sequences.
#include "control/config.h"
#include "control/startup.h"
#include "fuzz_support.h"
#include "platform/error.h"
#include "platform/virtual_host.h"
#include "session/defaults.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fuzz_support::TempDir dir;
  dir.write("ORB.CFG", std::string_view(reinterpret_cast<const char*>(data), size));
  platform::VirtualHost host(dir.path());
  session::State state(host);
  session::set_global_values(state);
  try {
    control::read_config(state);
  } catch (const platform::EndProgram&) {
    return 0;  // "Configuration File Error!"
  } catch (const platform::OrbError& e) {
    FUZZ_CHECK(e.code == 62);  // the file ended before its sixth line
    return 0;
  }
  const session::Settings& s = state.settings;
  FUZZ_CHECK(s.EditPlain == 0 || s.EditPlain == 1);
  FUZZ_CHECK(s.EditGraphics == 0 || s.EditGraphics == 1);
  for (const auto& pair : state.HeaderColors)
    FUZZ_CHECK(pair.fg >= 0 && pair.fg <= 7 && pair.bg >= 0 && pair.bg <= 7);
  for (const auto& sequence : state.HeaderSequences) FUZZ_CHECK(sequence.size() == 10);
  // A backup is never a news file nor the other file's backup.
  if (s.EditPlain && s.EditGraphics) FUZZ_CHECK(s.PlainBackup != s.GraphicsBackup);
  return 0;
}
