// SHA-256 against the published test vectors, whole and piece by piece.
#include <gtest/gtest.h>

#include <string>

#include "framework/os/Sha256.h"

using namespace qev;

// Hashes four standard inputs, from the empty string to a million repeated characters, both in one
// call and through an incremental TSha256. It expects the same hex digest from both.
TEST(Sha256, PublishedVectors) {
  struct {
    std::string input;
    const char* digest;
  } const cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Sha256Hex(c.input.data(), c.input.size()), c.digest) << c.input.substr(0, 20);
    TSha256 pieces;  // fed in uneven pieces across block borders
    // The step runs 1, 2 up to 97 and then back to 1, since 97 % 97 + 1 is 1, so the piece ends
    // fall at shifting offsets inside 64-byte blocks. min trims the last piece, and the empty
    // input feeds nothing.
    for (size_t at = 0, step = 1; at < c.input.size(); at += step, step = step % 97 + 1)
      pieces.Feed(c.input.data() + at, std::min(step, c.input.size() - at));
    EXPECT_EQ(pieces.HexDigest(), c.digest) << c.input.substr(0, 20);
  }
}
