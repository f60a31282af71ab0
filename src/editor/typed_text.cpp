// Posted text typed as an operator types it: every character goes through
// the same TypedLine as a key at the keyboard, so the entry is the one typing
// (or pasting) the same text would make.
#include "editor/typed_text.h"

#include <cstdio>

#include "platform/cp437.h"
#include "session/state.h"

namespace editor {
namespace {

using session::kLineWidth;
using session::kMaxLines;
constexpr int kTitleWidth = 50;  // the title field
constexpr int kTabWidth = 8;

// The next character at the front of bytes as code page 437: its code, or
// why it has none (complete is false while more bytes are needed).
struct Decoded {
  bool complete = true;
  std::size_t length = 1;
  std::optional<std::uint8_t> code;
  std::string why;
};

Decoded decode(std::string_view bytes, bool cp437) {
  if (cp437) return {true, 1, static_cast<std::uint8_t>(bytes[0]), ""};
  platform::Utf8Char c = platform::decode_utf8(bytes);
  if (!c.complete) return {false, c.length, std::nullopt, ""};
  if (!c.valid) return {true, c.length, std::nullopt, "not UTF-8 (--cp437 takes code page 437)"};
  auto code = platform::text_to_cp437(c.code_point);
  if (code) return {true, c.length, code, ""};
  char name[16];
  std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(c.code_point));
  return {true, c.length, std::nullopt, std::string(name) + " has no code page 437 form"};
}

bool is_control(std::uint8_t code) { return code < 32 || code == 127; }

std::string control_text(std::uint8_t code) {
  char text[32];
  std::snprintf(text, sizeof text, "control character 0x%02X", code);
  return text;
}

}  // namespace

TextTyper::TextTyper(bool cp437) : cp437_(cp437), typed_("", kLineWidth) {}

bool TextTyper::refuse(const std::string& why) {
  if (error_.empty())
    error_ = "line " + std::to_string(input_line_) + ", column " + std::to_string(column_ + 1) +
             ": " + why;
  return false;
}

void TextTyper::end_line(const std::string& line) {
  ++count_;
  if (!line.empty()) last_text_ = count_;
  // Lines past the 99th are only counted, for the refusal.
  if (count_ <= kMaxLines) lines_.push_back(line);
}

// One character of the input line, typed; Tab as blanks to its next stop.
bool TextTyper::character(std::uint8_t code) {
  if (code != '\t' && is_control(code)) return refuse(control_text(code));
  ++column_;
  int blanks = code == '\t' ? kTabWidth - tab_column_ % kTabWidth : 1;
  char c = code == '\t' ? ' ' : static_cast<char>(code);
  for (int i = 0; i < blanks; ++i) {
    ++tab_column_;
    switch (typed_.type(c)) {
      case TypedLine::Step::stored:
        break;
      case TypedLine::Step::ended:
        end_line(typed_.line());
        typed_ = TypedLine("", kLineWidth);
        break;
      case TypedLine::Step::wrapped:
        end_line(typed_.line());
        typed_ = TypedLine(typed_.carry(), kLineWidth);
        break;
    }
  }
  return true;
}

bool TextTyper::add(std::string_view bytes) {
  for (char b : bytes) {
    if (!error_.empty()) return false;
    if (after_cr_ && b != '\n') return refuse(control_text('\r'));
    after_cr_ = false;
    if (b == '\r' && pending_.empty()) {
      after_cr_ = true;
      continue;
    }
    if (b == '\n' && pending_.empty()) {
      // Enter: the line as typed so far; the next input line starts afresh.
      end_line(typed_.line());
      typed_ = TypedLine("", kLineWidth);
      ++input_line_;
      column_ = 0;
      tab_column_ = 0;
      continue;
    }
    pending_ += b;
    Decoded d = decode(pending_, cp437_);
    if (!d.complete) continue;
    pending_.clear();
    if (!d.code) return refuse(d.why);
    if (!character(*d.code)) return false;
  }
  return error_.empty();
}

bool TextTyper::finish() {
  if (!error_.empty()) return false;
  if (after_cr_) return refuse(control_text('\r'));
  if (!pending_.empty()) return refuse("not UTF-8 (--cp437 takes code page 437)");
  end_line(typed_.line());
  if (last_text_ > kMaxLines) {
    error_ = "the text makes " + std::to_string(last_text_) +
             " lines after wrapping; an entry holds at most " + std::to_string(kMaxLines);
    return false;
  }
  // Trailing empty lines are dropped, as at the end of typing.
  lines_.resize(static_cast<std::size_t>(last_text_));
  return true;
}

TypedText type_text(std::string_view text, bool cp437) {
  TextTyper typer(cp437);
  if (typer.add(text) && typer.finish()) return {typer.lines(), ""};
  return {{}, typer.error()};
}

std::optional<std::string> type_title(std::string_view text, bool cp437, std::string& error) {
  std::string title;
  for (std::size_t at = 0; at < text.size();) {
    Decoded d = decode(text.substr(at), cp437);
    std::string where = "title, column " + std::to_string(title.size() + 1) + ": ";
    if (!d.complete) d.why = "not UTF-8 (--cp437 takes code page 437)";
    if (!d.code || !d.complete) {
      error = where + d.why;
      return std::nullopt;
    }
    if (is_control(*d.code)) {
      error = where + control_text(*d.code);
      return std::nullopt;
    }
    title += static_cast<char>(*d.code);
    at += d.length;
  }
  // Trailing blanks are dropped as the title field drops them; leading ones stay.
  title.erase(title.find_last_not_of(' ') + 1);
  if (title.size() > kTitleWidth) {
    error = "the title holds " + std::to_string(title.size()) +
            " characters; the title field holds " + std::to_string(kTitleWidth);
    return std::nullopt;
  }
  return title;
}

}  // namespace editor
