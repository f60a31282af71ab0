// Keyboard services: flushing, testing, polling and waiting for keystrokes,
// and console output with colour sequences.
#pragma once

#include <string>
#include <string_view>

#include "services/io.h"

namespace services {

// Discards every waiting keystroke.
void KEYFLUSH(Io& io);
// -1 when a keystroke waits, 0 when none; nothing is removed.
int KEYHIT(Io& io);
// One poll without waiting: count 0 (no key), 1 (code = character) or
// 2 (extended key, code = scan code).
void DOSKEY(Io& io, int& code, int& count);
// Waits for an ordinary key that is in valid (any key when valid is empty);
// letters come back upper-cased as the first character of key.
void KEYIN(Io& io, std::string_view valid, std::string& key);
// Writes text through the console; character 255 shows as a blank.
void DOSWRITE(Io& io, std::string_view text);

// Waits for a key and takes it, running noted hot keys between polls.
platform::Key next_key(Io& io);
// Runs the noted hot keys' handlers, if any.
void dispatch_hot_keys(Io& io);
// The "hit a key" wait: empties the keyboard buffer, then waits until a key is
// waiting without taking it, so it is the next key the program reads.
void wait_for_key(Io& io);

}  // namespace services
