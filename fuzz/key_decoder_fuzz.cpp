// The key decoder on any terminal input, whole and split into reads of 1 to 8
// bytes: it never fails, gives the same keystrokes either way, at most one per
// byte, and holds nothing back once the input stops.
#include "fuzz_support.h"
#include "platform/terminal/key_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_support::Bytes in(data, size);
  const std::uint8_t split_seed = in.take();
  const std::string_view bytes = in.rest();

  std::vector<platform::DecodedKey> whole, pieces;
  platform::KeyDecoder at_once;
  at_once.feed(bytes, whole);
  at_once.expire(whole);
  FUZZ_CHECK(at_once.pending() == platform::KeyDecoder::Pending::nothing);

  // The same bytes in reads of 1 to 8 bytes.
  platform::KeyDecoder in_reads;
  std::size_t pos = 0;
  unsigned seed = split_seed;
  while (pos < bytes.size()) {
    seed = seed * 1103515245u + 12345u;
    std::size_t n = std::min<std::size_t>(1 + (seed >> 16) % 8, bytes.size() - pos);
    in_reads.feed(bytes.substr(pos, n), pieces);
    pos += n;
  }
  in_reads.expire(pieces);
  FUZZ_CHECK(in_reads.pending() == platform::KeyDecoder::Pending::nothing);
  FUZZ_CHECK(whole.size() <= bytes.size());
  FUZZ_CHECK(whole == pieces);
  return 0;
}
