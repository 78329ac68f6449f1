/*
 * Reads and edits INI text kept as raw CP932 lines. IniDocument::Parse splits the bytes into lines
 * and notes a leading UTF-8 BOM; look-ups classify each line as it is visited (section header, key
 * or other), and Set edits or inserts single lines, so comments and unknown lines survive a
 * rewrite. Names compare without regard to ASCII case, while two-byte CP932 characters compare
 * exactly. IniFile loads the file anew on every read, and Update loads it, applies a change and
 * writes it atomically only when the bytes differ.
 */
#include "platform/core/IniFile.h"

#include <limits>
#include <stdexcept>

#include "platform/core/AtomicFile.h"
#include "platform/core/Cp932.h"
#include "platform/core/Errors.h"
#include "platform/core/RegularFile.h"

namespace zelvo {
namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

char foldAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trim(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

// What one line means. A NUL ends the meaningful part of a line, as it ends a C string.
struct LineMeaning {
  enum Kind { Other, Section, Key } kind = Other;
  std::string_view name;
  std::string_view value;
};

LineMeaning classify(std::string_view line) {
  if (size_t nul = line.find('\0'); nul != std::string_view::npos) line = line.substr(0, nul);
  line = trim(line);
  // Blank lines and lines starting with ';' are Other.
  if (line.empty() || line.front() == ';') return {};
  if (line.front() == '[') {
    std::string_view inner = line.substr(1);
    // A header with no ']' takes the rest of the line as its name: "[Game" names Game.
    if (size_t close = inner.find(']'); close != std::string_view::npos) inner = inner.substr(0, close);
    return {LineMeaning::Section, trim(inner), {}};
  }
  size_t eq = line.find('=');
  // A line with no '=' is Other; the first '=' splits the line, so "a=b=c" is key a with value
  // "b=c".
  if (eq == std::string_view::npos) return {};
  std::string_view key = trim(line.substr(0, eq));
  if (key.empty()) return {};
  return {LineMeaning::Key, key, trim(line.substr(eq + 1))};
}

std::string_view unquote(std::string_view v) {
  // Only a matching pair of quotes at both ends is stripped: 'x' gives x, while 'x" stays as it
  // is.
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    return v.substr(1, v.size() - 2);
  return v;
}

// The length 3 is given so the NUL is part of the set; a plain literal would stop before it.
bool hasLineBreakOrNul(std::string_view s) { return s.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos; }

void checkStorable(std::string_view section, std::string_view key, std::string_view value) {
  std::string_view s = trim(section), k = trim(key);
  // These rules make the written line classify back to the same section and key: a ']' would end
  // the name early, an '=' would split the key, and a leading ';' or '[' would turn the line into
  // a comment or a header.
  if (s.empty() || hasLineBreakOrNul(s) || s.find(']') != std::string_view::npos)
    throw std::invalid_argument("INI section name cannot be stored: " + Cp932::toUtf8(section));
  if (k.empty() || hasLineBreakOrNul(k) || k.find('=') != std::string_view::npos || k.front() == ';' || k.front() == '[')
    throw std::invalid_argument("INI key name cannot be stored: " + Cp932::toUtf8(key));
  if (hasLineBreakOrNul(value)) throw std::invalid_argument("INI value cannot be stored in one line");
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = foldAscii(c);
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

bool SameIniName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // A lead byte and its trail byte compare exactly, so a trail byte equal to an ASCII letter is
    // not folded.
    if (Cp932::isLeadByte(static_cast<uint8_t>(a[i])) && i + 1 < a.size()) {
      if (a[i] != b[i] || a[i + 1] != b[i + 1]) return false;
      ++i;
      continue;
    }
    if (foldAscii(a[i]) != foldAscii(b[i])) return false;
  }
  return true;
}

std::optional<int32_t> ParseIniInteger(std::string_view text) {
  text = trim(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  bool hex = false;
  if (!text.empty() && text.front() == '$') {
    hex = true;
    text.remove_prefix(1);
  } else if (text.size() > 2 && text[0] == '0' && foldAscii(text[1]) == 'x') {
    hex = true;
    text.remove_prefix(2);
  }
  if (text.empty()) return std::nullopt;
  uint64_t magnitude = 0;
  // Hex allows any 32-bit pattern; decimal allows 2147483647, or 2147483648 when negative, so
  // INT32_MIN parses.
  const uint64_t limit = hex ? 0xFFFFFFFFull : (negative ? 0x80000000ull : 0x7FFFFFFFull);
  for (char c : text) {
    int digit = hex ? hexDigit(c) : (c >= '0' && c <= '9' ? c - '0' : -1);
    if (digit < 0) return std::nullopt;
    magnitude = magnitude * (hex ? 16 : 10) + static_cast<uint64_t>(digit);
    // Checked after each digit, so the magnitude stays below 16 * 2^32 and cannot overflow
    // uint64_t.
    if (magnitude > limit) return std::nullopt;
  }
  // Hexadecimal is a 32-bit pattern, so "$FFFFFFFF" is -1.
  uint32_t bits = static_cast<uint32_t>(magnitude);
  // Unsigned negation: "-1" gives 0xFFFFFFFF and "-2147483648" gives 0x80000000, both exact as
  // int32_t.
  if (negative) bits = 0u - bits;
  return static_cast<int32_t>(bits);
}

IniDocument IniDocument::Parse(std::span<const uint8_t> bytes) {
  IniDocument doc;
  std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (text.substr(0, kBom.size()) == kBom) {
    doc.bom_ = true;
    text.remove_prefix(kBom.size());
  }
  // CRLF, LF and a lone CR all end a line.
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    doc.lines_.emplace_back(text.substr(start, i - start));
    // CR followed by LF is one break: "a\r\nb" gives two lines, "a\r\rb" gives three (a, empty,
    // b).
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  // Lines keep no terminator; a last line without a break is still added, and text ending in a
  // break adds no empty line.
  if (start < text.size()) doc.lines_.emplace_back(text.substr(start));
  return doc;
}

std::vector<uint8_t> IniDocument::Serialize() const {
  std::string out;
  // The BOM is kept and every line ends in CRLF, the last one too, so a file with LF breaks or no
  // final break changes when rewritten.
  if (bom_) out += kBom;
  for (const std::string& line : lines_) {
    out += line;
    out += "\r\n";
  }
  return {out.begin(), out.end()};
}

std::optional<size_t> IniDocument::FindSection(std::string_view section) const {
  section = trim(section);
  for (size_t i = 0; i < lines_.size(); ++i) {
    LineMeaning m = classify(lines_[i]);
    // The first matching header wins; later repeats of the same section are never searched.
    if (m.kind == LineMeaning::Section && SameIniName(m.name, section)) return i;
  }
  return std::nullopt;
}

size_t IniDocument::SectionEnd(size_t sectionLine) const {
  size_t i = sectionLine + 1;
  while (i < lines_.size() && classify(lines_[i]).kind != LineMeaning::Section) ++i;
  return i;
}

std::optional<size_t> IniDocument::FindKey(size_t sectionLine, std::string_view key) const {
  key = trim(key);
  const size_t end = SectionEnd(sectionLine);
  for (size_t i = sectionLine + 1; i < end; ++i) {
    LineMeaning m = classify(lines_[i]);
    if (m.kind == LineMeaning::Key && SameIniName(m.name, key)) return i;
  }
  return std::nullopt;
}

std::optional<std::string> IniDocument::Find(std::string_view section, std::string_view key) const {
  // Empty names can never be written, so they name nothing.
  if (trim(section).empty() || trim(key).empty()) return std::nullopt;
  std::optional<size_t> s = FindSection(section);
  if (!s) return std::nullopt;
  std::optional<size_t> k = FindKey(*s, key);
  if (!k) return std::nullopt;
  // The value is the trimmed text after '=', with one pair of quotes removed.
  return std::string(unquote(classify(lines_[*k]).value));
}

void IniDocument::Set(std::string_view section, std::string_view key, std::string_view value) {
  checkStorable(section, key, value);
  std::string line = std::string(trim(key)) + "=" + std::string(value);
  std::optional<size_t> s = FindSection(section);
  if (!s) {
    // A new section is set off by one blank line, unless the document is empty or already ends in
    // a blank line.
    if (!lines_.empty() && !trim(lines_.back()).empty()) lines_.emplace_back();
    lines_.push_back("[" + std::string(trim(section)) + "]");
    lines_.push_back(std::move(line));
    return;
  }
  if (std::optional<size_t> k = FindKey(*s, key)) {
    // The key keeps the spelling the file gave it.
    lines_[*k] = std::string(classify(lines_[*k]).name) + "=" + std::string(value);
    return;
  }
  // After the section's last key, so blank lines before the next section stay where they are.
  size_t at = *s + 1;
  const size_t end = SectionEnd(*s);
  for (size_t i = *s + 1; i < end; ++i)
    if (classify(lines_[i]).kind == LineMeaning::Key) at = i + 1;
  // With no keys in the section, at stays right after the header.
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), std::move(line));
}

IniFile::IniFile(std::filesystem::path file) : file_(std::move(file)) {}

IniFile::Loaded IniFile::Load() const {
  Loaded out;
  try {
    // Any size is opened, so that one too large reads as a file this program never wrote.
    std::optional<RegularFile> file =
        RegularFile::OpenIfPresent(file_, std::numeric_limits<int64_t>::max(), "an INI file");
    // A missing file returns out untouched, with no bytes.
    if (!file) return out;
    if (file->size() > static_cast<int64_t>(kMaxFileSize)) {
      out.state = State::TooLarge;
      return out;
    }
    out.bytes = file->ReadAll();
  } catch (const EFileError&) {
    // The exception is kept so Update can rethrow it; reads fall back to their defaults through
    // the unparsed document.
    out.state = State::Unreadable;
    out.refusal = std::current_exception();
    out.bytes.clear();
    return out;
  }
  out.state = State::Loaded;
  out.document = IniDocument::Parse(out.bytes);
  return out;
}

std::string IniFile::ReadString(std::string_view section, std::string_view key, std::string_view def) const {
  // Each read loads and parses the file again, so it sees changes made since the last one.
  std::optional<std::string> v = Load().document.Find(section, key);
  return v ? *v : std::string(def);
}

int32_t IniFile::ReadInteger(std::string_view section, std::string_view key, int32_t def) const {
  std::optional<std::string> v = Load().document.Find(section, key);
  if (!v) return def;
  // A value that is present but is not a valid integer also gives def.
  return ParseIniInteger(*v).value_or(def);
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  Update([&](IniDocument& doc) { doc.Set(section, key, value); });
}

void IniFile::Update(const std::function<void(IniDocument&)>& change) {
  Loaded loaded = Load();
  // A file that could not be read in full is refused here, never replaced by a rewrite built from
  // an empty document.
  if (loaded.state == State::Unreadable) std::rethrow_exception(loaded.refusal);
  if (loaded.state == State::TooLarge)
    throw EFormatError(file_.string(), static_cast<int64_t>(kMaxFileSize), "INI file too large to rewrite");
  change(loaded.document);
  std::vector<uint8_t> bytes = loaded.document.Serialize();
  // An unchanged file is left alone rather than rewritten.
  if (loaded.state == State::Loaded && bytes == loaded.bytes) return;
  writeFileAtomically(file_, bytes);
}

void IniFile::WriteInteger(std::string_view section, std::string_view key, int32_t value) {
  // Written in decimal, which ParseIniInteger reads back to the same value, INT32_MIN included.
  WriteString(section, key, std::to_string(value));
}

}  // namespace zelvo
