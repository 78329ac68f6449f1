/*
 * Holds each of the three glossary lists as the bytes of its file, and splits them into lines only
 * when the lines are first asked for. SetLines rebuilds the bytes with CR LF only when the new
 * lines differ from the old ones, so an unchanged file is saved byte for byte. slot maps each kind
 * to one of the three lists.
 */
#include "model/ZelvoGrossaryModel.h"

#include <filesystem>

#include "model/ZelvoPrivateTypes.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/RegularFile.h"

namespace zelvo {

namespace {

// In save and load order.
constexpr int32_t kKindsInFileOrder[] = {kGrossaryCapability, kGrossaryBattle, kGrossaryCommand};

std::string joinWithCrLf(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    text += line;
    text += "\r\n";
  }
  return text;
}

}  // namespace

// Any kind other than battle or command falls to slot 0, so kind 5 reads and writes "Capa.txt".
size_t TZelvoGrossaryModel::slot(int32_t kind) {
  switch (kind) {
    case kGrossaryBattle:
      return 1;
    case kGrossaryCommand:
      return 2;
    default:
      return 0;
  }
}

const char* TZelvoGrossaryModel::FileName(int32_t kind) {
  static const char* const names[] = {"Capa.txt", "Battle.txt", "Command.txt"};
  return names[slot(kind)];
}

// "a\r\nb\rc\n" gives "a", "b", "c"; "a\n\nb" gives "a", "", "b"; empty text gives no lines.
std::vector<std::string> TZelvoGrossaryModel::SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t i = 0;
  while (i < text.size()) {
    size_t end = text.find_first_of("\r\n", i);
    if (end == std::string::npos) {
      lines.push_back(text.substr(i));
      break;
    }
    lines.push_back(text.substr(i, end - i));
    i = end + 1;
    // A CR followed by LF is taken as one line end, not as two with an empty line between them.
    if (text[end] == '\r' && i < text.size() && text[i] == '\n') ++i;
  }
  return lines;
}

const std::vector<std::string>& TZelvoGrossaryModel::GetLines(int32_t kind) const {
  const List& list = lists_[slot(kind)];
  if (!list.lines) list.lines = SplitLines(list.bytes);
  return *list.lines;
}

const char* TZelvoGrossaryModel::GetText(int32_t kind) {
  // text_ is overwritten on each call, so an earlier pointer from GetText may not outlive the next
  // call.
  text_ = joinWithCrLf(GetLines(kind));
  return text_.c_str();
}

void TZelvoGrossaryModel::SetText(int32_t kind, const char* text) {
  SetLines(kind, SplitLines(text ? std::string(text) : std::string()));
}

void TZelvoGrossaryModel::SetLines(int32_t kind, std::vector<std::string> lines) {
  // Handing back the text GetText gave is no change: the file keeps its own bytes.
  if (lines == GetLines(kind)) return;
  List& list = lists_[slot(kind)];
  list.bytes = joinWithCrLf(lines);
  list.lines = std::move(lines);
}

void TZelvoGrossaryModel::SaveToFolder(const std::string& folder) {
  for (int32_t kind : kKindsInFileOrder) {
    const std::string& bytes = lists_[slot(kind)].bytes;
    // Each file is replaced whole on its own, so a failure part way leaves the files before it
    // already written.
    writeFileAtomically(RequireNativePath(folder + FileName(kind), "write"),
                        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
  }
}

void TZelvoGrossaryModel::LoadFromFolder(const std::string& folder) {
  for (int32_t kind : kKindsInFileOrder) {
    const std::optional<std::filesystem::path> file = NativePath(folder + FileName(kind));
    // A path that cannot be made native is skipped like a missing file.
    if (!file) continue;
    std::optional<RegularFile> opened = RegularFile::OpenIfPresent(*file, kMaxFileBytes, "a glossary file");
    if (!opened) continue;
    // The file's bytes are the one copy the list keeps; its lines are split off them when asked.
    List& list = lists_[slot(kind)];
    list.bytes = opened->ReadAllText();
    // Clearing the cached lines makes the next GetLines split the bytes just read.
    list.lines.reset();
  }
}

}  // namespace zelvo
