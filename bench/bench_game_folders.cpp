// Game folders of many files, N growing by 4 at each step: the resave, the player's start and the
// editor's opening and saving of a game whose Maps folder holds N map files, or N files beside N
// maps that tree.map lists and whose files are missing, or whose Graphics folder holds N
// pictures; each with the kernel's notices of folder changes and without them (as past the
// watch limit, or where the system gives none). Every file name the programs use is looked up in
// its folder without regard to case; those look-ups must cost the same however many names came
// before, so the time grows with N, not with N squared: the goal is at most 5 times the time for
// 4 times N, and seconds at 20,000.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <QImage>

#include "BenchScratch.h"
#include "editor/core/ZEGameSession.h"
#include "model/ZStream.h"
#include "model/ZelvoMapModel.h"
#include "model/ZelvoMapTreeNodeControl.h"
#include "model/ZelvoPrivateTypes.h"
#include "platform/core/FolderListings.h"
#include "platform/core/GamePath.h"
#include "platform/core/LittleEndian.h"
#include "player/HeadlessPlayer.h"
#include "tools/Bmp.h"
#include "tools/DefaultGame.h"
#include "tools/Resave.h"

namespace fs = std::filesystem;
using namespace zelvo;

namespace {

constexpr int kSizes[] = {1250, 5000, 20000};
constexpr double kGoalRatio = 5.0;

const fs::path& scratch() { return zelvo::bench::scratchFolder("folders"); }

enum class Kind { Maps, MissingMaps, Pictures };

const char* nameOf(Kind kind) {
  switch (kind) {
    case Kind::Maps: return "N maps";
    case Kind::MissingMaps: return "N other files and N missing maps";
    case Kind::Pictures: return "N pictures";
  }
  return "?";
}

void put(const fs::path& file, const std::vector<uint8_t>& bytes) {
  std::FILE* f = std::fopen(file.c_str(), "wb");
  if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) std::abort();
  std::fclose(f);
}

std::vector<uint8_t> take(const fs::path& file) {
  std::vector<uint8_t> bytes(fs::file_size(file));
  std::FILE* f = std::fopen(file.c_str(), "rb");
  if (!f || std::fread(bytes.data(), 1, bytes.size(), f) != bytes.size()) std::abort();
  std::fclose(f);
  return bytes;
}

void appendInt32(std::vector<uint8_t>& bytes, int32_t value) {
  uint8_t b[4];
  LittleEndian::storeI32(b, value);
  bytes.insert(bytes.end(), b, b + 4);
}

// A map file of one small map: the files are many, not large, so that what grows is the work
// per name and not the bytes written.
std::vector<uint8_t> smallMapFile() {
  TZelvoMapTreeNodeControl node(0, nullptr);
  node.NewMap();
  node.GetMap()->SetSize(4, 4);
  TZStream bytes("", TZStream::Memory);
  node.SaveToStream(bytes);
  return TakeAllBytes(bytes);
}

std::vector<uint8_t> smallPicture() {
  QImage image(16, 16, QImage::Format_RGB32);
  image.fill(0xFF336699);
  return tools::encodeBmp24(image);
}

// Built in place: g++ 12 takes a literal + std::to_string for a copy that could overlap.
std::string numbered(const char* before, int i, const char* after) {
  std::string name = before;
  name += std::to_string(i);
  name += after;
  return name;
}

// The bundled game as "Game\" of a start folder of its own, with N more of one kind of file (a
// map keeps the ID tree.map lists it under, so one map's bytes serve them all).
fs::path makeGame(Kind kind, int n) {
  const fs::path start = scratch() / (std::string(kind == Kind::Maps ? "maps" : kind == Kind::Pictures ? "pictures" : "missing") +
                                      std::to_string(n));
  const fs::path game = start / "Game";
  if (fs::exists(game)) return start;
  tools::writeDefaultGame(game);
  const fs::path maps = game / "Maps";
  std::vector<uint8_t> tree = take(maps / "tree.map");
  int32_t listed = LittleEndian::loadI32(tree.data() + 32);
  tree.resize(36 + 4 * size_t(listed));
  const std::vector<uint8_t> someMap = smallMapFile(), somePicture = smallPicture();
  if (kind == Kind::Pictures) fs::create_directories(game / "Graphics" / "Many");
  for (int i = 0; i < n; ++i) {
    const int32_t id = 100000 + i;
    switch (kind) {
      case Kind::Maps:
        put(maps / (std::to_string(id) + ".map"), someMap);
        appendInt32(tree, id);
        ++listed;
        break;
      case Kind::MissingMaps:
        put(maps / numbered("other", i, ".bin"), {1});
        appendInt32(tree, id);
        ++listed;
        break;
      case Kind::Pictures:
        put(game / "Graphics" / "Many" / numbered("p", i, ".bmp"), somePicture);
        break;
    }
  }
  LittleEndian::storeI32(tree.data() + 32, listed);
  put(maps / "tree.map", tree);
  return start;
}

// The seconds of each run, by operation and kind, then N.
std::map<std::string, std::map<int, double>>& seconds() {
  static std::map<std::string, std::map<int, double>> s;
  return s;
}

// The best of a few runs of op on the game; prepare runs untimed before each.
void measure(benchmark::State& state, const std::string& what, Kind kind,
             const std::function<void(const fs::path& start)>& op,
             const std::function<void(const fs::path& start)>& prepare = {}) {
  const int n = int(state.range(0));
  const bool notices = state.range(2) != 0;
  const fs::path start = makeGame(kind, n);
  GamePath::listings().LimitWatches(notices ? FolderListings::kMostWatches : 0);
  double best = 1e300;
  for (auto _ : state) {
    if (prepare) prepare(start);
    GamePath::clearCache();
    const auto t = std::chrono::steady_clock::now();
    op(start);
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
    state.SetIterationTime(s);
    best = std::min(best, s);
  }
  GamePath::listings().LimitWatches(FolderListings::kMostWatches);
  seconds()[what + ", " + nameOf(kind) + (notices ? "" : ", no notices")][n] = best;
}

void resave(const fs::path& start) { tools::resaveGame(start / "Game", start / "Resaved"); }
void removeResaved(const fs::path& start) { fs::remove_all(start / "Resaved"); }

void playerStart(const fs::path& start) {
  THeadlessPlayer player;
  if (!player.Start(start)) std::abort();
  player.Run({}, 1);
}

// What the editor does with the game from a double click in its list to "保存": the data set
// read, the pictures synchronised with the materials, "Editor\GamePath.dat" written; then the save.
void editorOpenAndSave(const fs::path& start) {
  SetGameBaseDirNative(start);
  TZEGameSession session;
  if (!session.Open("Game\\").opened || session.Save()) std::abort();
}

// The materials the last run added are not on disk: each run finds the pictures anew.
void restoreMaterials(const fs::path& start) {
  static std::map<fs::path, std::vector<uint8_t>> kept;
  const fs::path file = start / "Game" / "Data" / "Material.Dat";
  auto [it, fresh] = kept.try_emplace(file);
  if (fresh)
    it->second = take(file);
  else
    put(file, it->second);
}

void BM_Resave(benchmark::State& s) { measure(s, "resave", Kind(s.range(1)), resave, removeResaved); }
void BM_PlayerStart(benchmark::State& s) { measure(s, "player start", Kind(s.range(1)), playerStart); }
void BM_EditorOpenAndSave(benchmark::State& s) {
  measure(s, "editor open + save", Kind(s.range(1)), editorOpenAndSave, restoreMaterials);
}

void sizesAndKinds(benchmark::internal::Benchmark* b) {
  for (int notices : {1, 0})
    for (Kind kind : {Kind::Maps, Kind::MissingMaps, Kind::Pictures})
      for (int n : kSizes) b->Args({n, int(kind), notices});
  b->ArgNames({"N", "kind", "notices"})->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_Resave)->Apply(sizesAndKinds);
BENCHMARK(BM_PlayerStart)->Apply(sizesAndKinds);
BENCHMARK(BM_EditorOpenAndSave)->Apply(sizesAndKinds);

void printRatios() {
  std::printf("\nbest seconds for N = %d / %d / %d, and the ratio of each step of 4x in N (goal at most %.0f):\n",
              kSizes[0], kSizes[1], kSizes[2], kGoalRatio);
  for (const auto& [what, byN] : seconds()) {
    std::string line = "  " + what + ":";
    for (int n : kSizes) {
      char cell[32];
      std::snprintf(cell, sizeof cell, " %.2f", byN.count(n) ? byN.at(n) : 0.0);
      line += cell;
    }
    bool within = true;
    for (size_t i = 1; i < std::size(kSizes); ++i) {
      const double before = byN.count(kSizes[i - 1]) ? byN.at(kSizes[i - 1]) : 0;
      const double after = byN.count(kSizes[i]) ? byN.at(kSizes[i]) : 0;
      const double ratio = before > 0 ? after / before : 0;
      within = within && ratio <= kGoalRatio;
      char cell[32];
      std::snprintf(cell, sizeof cell, "%s x%.1f", i == 1 ? "  ratios" : "", ratio);
      line += cell;
    }
    std::printf("%s%s\n", line.c_str(), within ? "" : "  OVER the goal");
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  printRatios();
  std::error_code ec;
  fs::remove_all(scratch(), ec);
  return 0;
}
