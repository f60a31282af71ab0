// The real terminal backend: the renderer, the key decoder and the tty pieces
// put together. The keyboard wait blocks in poll() on the terminal and the
// signal pipe, so an idle orb takes no CPU.
#include "platform/terminal/terminal_host.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <thread>

#include "platform/error.h"
#include "platform/terminal/key_decoder.h"
#include "platform/terminal/render.h"
#include "platform/terminal/terminal_modes.h"
#include "platform/terminal/tty.h"

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;
// A lone ESC is the Esc key when nothing follows it this soon.
constexpr auto kEscapeWait = std::chrono::milliseconds(25);
// The rest of a started sequence or UTF-8 character comes this soon, or never.
constexpr auto kSequenceWait = std::chrono::milliseconds(100);
// A paste whose end has not come after this long of silence is over.
constexpr auto kPasteWait = std::chrono::milliseconds(1000);

TerminalProfile profile_from_environment() {
  return terminal_profile(
      {std::getenv("TERM"), std::getenv("NO_COLOR"), std::getenv("ORB_CHARSET"),
       character_locale(std::getenv("LC_ALL"), std::getenv("LC_CTYPE"), std::getenv("LANG"))});
}

// How long a terminal asked to grow gets before the size message shows.
constexpr auto kGrowWait = std::chrono::milliseconds(500);
constexpr char kCtrlC = 3;

bool too_small(tty::Size size) {
  // A terminal that does not tell its size is taken to be large enough.
  return size.cols > 0 && size.rows > 0 && (size.cols < Screen::kCols || size.rows < Screen::kRows);
}

}  // namespace

struct TerminalHost::Impl {
  explicit Impl(const TerminalProfile& terminal)
      : profile(terminal),
        color(terminal.color),
        renderer(terminal.color, terminal.charset, terminal.c1_controls),
        decoder(terminal.keys) {}

  tty::RawMode mode;  // declared first: put back last
  tty::SignalPipe signals;
  TerminalProfile profile;
  bool color;
  Renderer renderer;
  KeyDecoder decoder;
  Clock::time_point held_since{};  // when the decoder began to hold bytes back
  bool too_small = false;          // the message shows instead of the screen
  std::string held;                // typed while the message showed, not decoded yet
  bool gone = false;               // the terminal has hung up: nothing more is written
  bool linux_console = false;      // TERM=linux: its own cursor shape sequence

  void write(std::string_view bytes) {
    if (!gone && !tty::write_all(bytes)) gone = true;
  }
  Clock::duration hold_limit() const {
    switch (decoder.pending()) {
      case KeyDecoder::Pending::escape:
        return kEscapeWait;
      case KeyDecoder::Pending::paste:
        return kPasteWait;
      default:
        return kSequenceWait;
    }
  }
};

bool TerminalHost::available() { return tty::is_terminal(); }

TerminalHost::TerminalHost() : Host(""), impl_(std::make_unique<Impl>(profile_from_environment())) {
  impl_->linux_console = impl_->profile.linux_console;
  impl_->renderer.set_linux_console(impl_->linux_console);
  impl_->mode.enter();
  // Whatever mode the terminal was left in, orb draws on a known one.
  impl_->write(terminal_setup(impl_->profile));
  // Cleared now, painted in full when the program first waits for a key.
  impl_->write("\x1b[0m\x1b[H\x1b[2J");  // plain colours, cursor home, erase the display
  if (too_small(tty::window_size())) ask_to_grow();
  fit_size(false);
}

TerminalHost::~TerminalHost() {
  try {
    if (impl_->too_small) {
      impl_->write(Renderer::farewell_below(Renderer::kTooSmallRows, impl_->linux_console));
    } else {
      present();
      impl_->write(impl_->renderer.farewell(screen()));
    }
    impl_->write(terminal_release(impl_->profile));
  } catch (...) {
    // Nothing may stop the terminal's mode from being put back.
  }
  impl_->mode.restore();
}

bool TerminalHost::is_color() { return impl_->color; }

void TerminalHost::present() {
  if (!impl_->too_small) impl_->write(impl_->renderer.frame(screen()));
}

void TerminalHost::beep() { impl_->write("\a"); }  // BEL: the terminal's bell

void TerminalHost::run_shell() {
  const char* shell = std::getenv("SHELL");
  std::string path = shell != nullptr && *shell != '\0' ? shell : "/bin/sh";
  present();
  impl_->write(impl_->renderer.shell_handover(screen()));
  impl_->write(terminal_release(impl_->profile));
  impl_->mode.restore();
  impl_->signals.ignore_interrupts(true);
  int err = tty::run_foreground(path);
  impl_->signals.ignore_interrupts(false);
  impl_->mode.enter();
  // The shell may have left any mode behind: orb's own are set again, and
  // the renderer, forgetting all it sent, paints every cell.
  impl_->write(terminal_setup(impl_->profile));
  impl_->decoder.clear();
  fit_size();
  if (err != 0) throw OrbError(error_code_from_errno(err));
}

void TerminalHost::pump(bool wait) {
  for (;;) {
    take_signals();
    if (impl_->too_small)
      hold_input();
    else if (take_input())
      return;
    if (!wait) return;
    present();
    int timeout_ms = -1;
    if (!impl_->too_small && impl_->decoder.pending() != KeyDecoder::Pending::nothing) {
      auto left = impl_->held_since + impl_->hold_limit() - Clock::now();
      timeout_ms = static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(left).count());
      if (timeout_ms < 0) timeout_ms = 0;
    }
    tty::wait_readable(impl_->signals.fd(), true, timeout_ms);
  }
}

void TerminalHost::drain() {
  impl_->decoder.clear();
  impl_->held.clear();
  tty::discard_input();
}

void TerminalHost::take_signals() {
  bool resized = false;
  for (int signo : impl_->signals.take()) {
    if (signo == SIGWINCH) {
      resized = true;
    } else if (signo == SIGCONT) {
      // Back from a stop: whoever had the terminal meanwhile may have changed it.
      impl_->mode.enter();
      resized = true;
    } else {
      throw Terminated{signo};
    }
  }
  if (resized) fit_size();
}

bool TerminalHost::take_input() {
  Impl& impl = *impl_;
  bool gone = false;
  std::string bytes = std::move(impl.held) + tty::read_input(gone);
  impl.held.clear();
  if (gone) {
    impl.gone = true;
    throw Terminated{SIGHUP};
  }
  std::vector<DecodedKey> keys;
  if (!bytes.empty()) {
    impl.decoder.feed(bytes, keys);
    impl.held_since = Clock::now();
  } else if (impl.decoder.pending() != KeyDecoder::Pending::nothing &&
             Clock::now() - impl.held_since >= impl.hold_limit()) {
    impl.decoder.expire(keys);
  }
  for (const DecodedKey& decoded : keys) {
    if (decoded.refused)
      beep();  // a character code page 437 does not have
    else
      arrive(decoded.key);
  }
  return !keys.empty();
}

void TerminalHost::fit_size(bool repaint_now) {
  Impl& impl = *impl_;
  tty::Size size = tty::window_size();
  impl.too_small = too_small(size);
  if (impl.too_small) {
    // Half-read keys cannot be finished while the keys are held: drop them,
    // or their timeout would wake the wait over and over.
    impl.decoder.clear();
    impl.write(Renderer::too_small(size.cols, size.rows));
    return;
  }
  impl.renderer.invalidate();
  if (repaint_now) present();
}

void TerminalHost::ask_to_grow() {
  impl_->write("\x1b[8;25;80t");  // XTWINOPS 8: resize the text area to 25 rows, 80 columns
  for (auto deadline = Clock::now() + kGrowWait; Clock::now() < deadline;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (!too_small(tty::window_size())) return;
  }
}

void TerminalHost::hold_input() {
  bool gone = false;
  std::string bytes = tty::read_input(gone);
  if (gone) {
    impl_->gone = true;
    throw Terminated{SIGHUP};
  }
  if (bytes.find(kCtrlC) != std::string::npos) throw Terminated{SIGINT};
  impl_->held += bytes;
}

}  // namespace platform
