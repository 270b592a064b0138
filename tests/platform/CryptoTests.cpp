// SHA-256 against published vectors and independently computed digests: empty input,
// several blocks, an embedded NUL (the length is not taken from a terminator) and UTF-8
// text digested as its bytes.

#include "platform/Crypto.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

TEST(Crypto, Sha256HexMatchesKnownVectors) {
  using namespace std::string_view_literals;
  struct Vector {
    const char* name;
    std::string input;
    const char* hex;
  };
  const Vector vectors[] = {
      {"empty", "", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"two blocks", "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {"a million a", std::string(1'000'000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
      {"embedded NUL", std::string("a\0b"sv), "59b271ae1bbcb1d31d41929817f4b16fb439eb4f31520b5ad1d5ce98920a7138"},
      {"UTF-8", "设备-é", "43cb84eb53581a7c04ff9cfdc07be39477b89c34b522c11f383dcc79d719b086"},
  };
  for (const Vector& v : vectors) {
    SCOPED_TRACE(v.name);
    EXPECT_EQ(Crypto::Sha256Hex(v.input), v.hex);
  }
}

TEST(Crypto, HexIsTwoLowerCaseDigitsPerByte) {
  const uint8_t bytes[] = {0x00, 0x0f, 0xa0, 0xff};
  EXPECT_EQ(Crypto::ToHex(bytes), "000fa0ff");
  const auto digest = Crypto::Sha256({});
  EXPECT_EQ(Crypto::ToHex(digest), Crypto::Sha256Hex(""));
}

}  // namespace
