/*
 * Builds and recognizes the side names a save gives its files: the target's name, the mark
 * ".zelvo-", the process number, an optional "-attempt", then ".tmp" or ".old".
 * SaveSideNameProcess parses that shape from its end, and IsSaveSideName and IsSaveSideNameOf both
 * build on it.
 */
#include "platform/core/SaveSideNames.h"

#include <charconv>
#include <cstdint>

namespace zelvo {
namespace {

constexpr std::string_view kMark = ".zelvo-";

bool allDigits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace

std::string SaveSideName(std::string_view target, SideKind kind, pid_t pid, int attempt) {
  std::string name(target);
  name += kMark;
  name += std::to_string(pid);
  // Attempt 0 adds no dash: "Chara.Dat.zelvo-123.tmp"; attempt 2 gives
  // "Chara.Dat.zelvo-123-2.tmp".
  if (attempt > 0) name += "-" + std::to_string(attempt);
  name += kind == SideKind::Temporary ? ".tmp" : ".old";
  return name;
}

bool SaveSideNameProcess(std::string_view fileName, pid_t& pid) {
  std::string_view rest = fileName;
  if (rest.ends_with(".tmp") || rest.ends_with(".old"))
    rest.remove_suffix(4);
  else
    return false;
  // The last mark is taken, so a target whose own name holds ".zelvo-" still parses by the mark a
  // save appended.
  const size_t mark = rest.rfind(kMark);
  // A side name always follows the target's own name.
  if (mark == std::string_view::npos || mark == 0) return false;
  std::string_view number = rest.substr(mark + kMark.size());
  // For "Chara.Dat.zelvo-123-2.old", number is "123-2": the attempt "2" must be digits, and "123"
  // is kept as the process.
  const size_t dash = number.find('-');
  if (dash != std::string_view::npos) {
    if (!allDigits(number.substr(dash + 1))) return false;
    number = number.substr(0, dash);
  }
  if (!allDigits(number)) return false;
  long long value = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  // Too many digits fails in from_chars; 0 and values above INT32_MAX are refused as process
  // numbers.
  if (error != std::errc() || end != number.data() + number.size() || value <= 0 || value > INT32_MAX) return false;
  pid = static_cast<pid_t>(value);
  return true;
}

bool IsSaveSideName(std::string_view fileName) {
  pid_t pid = 0;
  return fileName == kSaveRecordName || SaveSideNameProcess(fileName, pid);
}

// The last mark must sit right after target, so "A.zelvo-1.tmp.zelvo-2.tmp" is not a side name of
// target "A".
bool IsSaveSideNameOf(std::string_view fileName, std::string_view target, SideKind kind) {
  pid_t pid = 0;
  if (!SaveSideNameProcess(fileName, pid) || !fileName.ends_with(kind == SideKind::Temporary ? ".tmp" : ".old"))
    return false;
  // What stands between the target's name and the mark is the process and attempt alone.
  return fileName.size() > target.size() && fileName.starts_with(target) &&
         fileName.substr(target.size()).starts_with(kMark) && fileName.rfind(kMark) == target.size();
}

}  // namespace zelvo
