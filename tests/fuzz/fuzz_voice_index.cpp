// The voice bank's index is read from a file: whatever it says, the bank either holds only
// clips inside its bytes or comes up empty with a reason. The captions' words are read from
// the same kind of text (a clips list or an index): they either load or come up empty with a
// reason, and joining any of their keys stays inside the words read.
// The input is the index; after a NUL byte, the bank's bytes (else a bank of 512 KB, which a
// real index fits).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/services/voice_bank.h"
#include "engine/services/voice_words.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  std::string_view index = input;
  std::string bytes;
  if (auto nul = input.find('\0'); nul != std::string_view::npos) {
    index = input.substr(0, nul);
    bytes = std::string(input.substr(nul + 1));
  } else {
    bytes.assign(512 * 1024, 'x');
  }
  engine::VoiceWords words;
  std::string wordsError;
  const bool wordsOk = words.Load(index, &wordsError);
  if (wordsOk != !words.Empty()) __builtin_trap();
  if (!wordsOk && wordsError.empty()) __builtin_trap();
  const std::size_t bankSize = bytes.size();
  engine::VoiceBank bank;
  std::string error;
  const bool ok = bank.Load(index, std::move(bytes), &error);
  if (ok != !bank.Empty()) __builtin_trap();
  if (!ok && error.empty()) __builtin_trap();
  // Every key of the index: a clip found lies wholly inside the bank (ASan reads its ends).
  std::size_t found = 0;
  while (!index.empty()) {
    auto newline = index.find('\n');
    std::string_view line = index.substr(0, newline);
    index = newline == std::string_view::npos ? std::string_view{} : index.substr(newline + 1);
    const std::string key(line.substr(0, line.find('\t')));
    if (wordsOk && words.Join({key, key}).size() > 2 * input.size() + 2) __builtin_trap();
    const auto* clip = bank.Find(key);
    if (!clip) continue;
    ++found;
    if (clip->size == 0 || clip->offset + std::size_t{clip->size} > bankSize) __builtin_trap();
    const std::uint8_t* at = bank.Data(*clip);
    volatile std::uint8_t ends = at[0] ^ at[clip->size - 1];
    (void)ends;
  }
  if (ok && found == 0) __builtin_trap();
  return 0;
}
