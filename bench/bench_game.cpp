// Loading and saving whole game folders with the data set, each beside reading or writing the
// same files with plain file I/O: the bundled "Default" game and a large generated one (200 maps
// of 128 x 128 with 3 floors, 2,000 events, 500 characters). Loads include reading every map.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "BenchScratch.h"
#include "model/ZMLFactory.h"
#include "model/ZMLZelvoAPIImpl.h"
#include "model/ZelvoActionModel.h"
#include "model/ZelvoCharaModel.h"
#include "model/ZelvoCharaModelList.h"
#include "model/ZelvoEventModel.h"
#include "model/ZelvoEventPackageModel.h"
#include "model/ZelvoEventPositionList.h"
#include "model/ZelvoEventPositionModel.h"
#include "model/ZelvoMapCell.h"
#include "model/ZelvoMapFloorModel.h"
#include "model/ZelvoMapModel.h"
#include "model/ZelvoMapTreeControl.h"
#include "model/ZelvoMapTreeNodeControl.h"
#include "model/ZelvoOrderModel.h"
#include "model/ZelvoPartyModel.h"
#include "platform/core/FileStream.h"
#include "tools/DefaultGame.h"
#include "tools/Resave.h"

namespace fs = std::filesystem;
using namespace zelvo;

namespace {

// Every call returns the same folder, made once under the system's temporary folder; main removes
// it when the benchmarks and the printed figures are done.
const fs::path& scratch() { return zelvo::bench::scratchFolder("game"); }

// Fills an empty data set in memory: 500 characters, the first 4 also in the party, and 200
// top-level maps, each with 10 events on its local package and one position per event.
void buildLargeGame(IZMLZelvoAPI& api) {
  IZMLFactory& f = *api.GetFactory();
  for (int i = 0; i < 500; ++i) {
    std::shared_ptr<IZelvoCharaModel> c = f.CreateCharaModel();
    api.GetCharaList()->Add(c);
    // Only i = 0..3 pass, so the party holds 4 of the 500 characters.
    if (i < 4) api.GetParty()->Add(c);
  }
  std::shared_ptr<IZelvoMapTreeControl> tree = api.GetMapTree();
  for (int m = 0; m < 200; ++m) {
    std::shared_ptr<IZelvoMapTreeNodeControl> node = f.CreateMapTreeNode();
    // The node is tied to the tree before it is added and before NewMap.
    node->SetTree(tree.get());
    tree->GetRootNode()->AddTopLevelNode(node);
    node->NewMap();
    std::shared_ptr<IZelvoMapModel> map = node->GetMap();
    // The map starts with one floor; k runs from 1, so two floors are added and GetFloorCount
    // reaches 3.
    map->SetSize(128, 128);
    for (int k = 1; k < 3; ++k) {
      std::shared_ptr<IZelvoMapFloorModel> floor = f.CreateMapFloor();
      map->AddFloor(floor);
    }
    // Sized again once the three floors exist, so the size is set with every floor in place before
    // the cells are written.
    map->SetSize(128, 128);
    for (int32_t k = 0; k < map->GetFloorCount(); ++k) {
      std::shared_ptr<IZelvoMapFloorModel> floor = map->GetFloor(k);
      for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
          TZelvoMapCell cell;
          cell.ChipSetID = 1;
          // Column and Row stay in 0..7; for example x = 10 on floor k = 2 gives Column 4, and y =
          // 5 on map m = 7 gives Row 4.
          cell.Column = static_cast<uint16_t>((x + k) % 8);
          cell.Row = static_cast<uint16_t>((y + m) % 8);
          floor->SetCell(x, y, cell);
        }
    }
    for (int e = 0; e < 10; ++e) {
      std::shared_ptr<IZelvoEventModel> event = f.CreateEventModel();
      std::shared_ptr<IZelvoActionModel> page = f.CreateActionModel();
      // The root order has no parent; the text order is made as its child and is reached through
      // the page's root.
      std::shared_ptr<IZelvoOrderModel> root = f.CreateOrderModel(nullptr);
      std::shared_ptr<IZelvoOrderModel> text = f.CreateOrderModel(root);
      text->SetType(OrderType::ShowText);
      text->SetText("\x82\xb1\x82\xf1\x82\xc9\x82\xbf\x82\xcd");
      page->SetOrder(root);
      event->Add(page);
      map->GetLocalEventPackage()->Add(event);
      std::shared_ptr<IZelvoEventPositionModel> pos = f.CreateEventPositionModel();
      pos->SetPosition(e * 64, e * 32, 0);
      // The position finds its event by the ID the event model holds, so the event is created
      // first.
      pos->SetEventID(event->GetID());
      map->GetEventPositionList()->Add(pos);
    }
    // Marked so that the Save in largeGame writes this map's file.
    node->SetModified(true);
  }
}

// Built on the first call only, since the static is set once; later calls return the same path.
const fs::path& defaultGame() {
  static fs::path p = [] {
    fs::path game = scratch() / "Default";
    tools::writeDefaultGame(game);
    return game;
  }();
  return p;
}

// Made once per process: the data set is built in memory and saved into "Large" while the scope
// points the game folder there, so later benchmarks read what this save wrote.
const fs::path& largeGame() {
  static fs::path p = [] {
    fs::path game = scratch() / "Large";
    fs::create_directories(game);
    tools::GameFolderScope scope(game);
    TZMLZelvoAPI api;
    buildLargeGame(api);
    api.Save();
    return game;
  }();
  return p;
}

// The files of the data set's folders, as a save writes them.
std::map<fs::path, std::vector<uint8_t>> dataFiles(const fs::path& game) {
  // Only regular files directly inside Data and Maps, keyed by their path relative to the game,
  // such as "Maps/1.map"; subfolders are not walked.
  std::map<fs::path, std::vector<uint8_t>> files;
  for (const char* sub : {"Data", "Maps"})
    for (const auto& e : fs::directory_iterator(game / sub))
      if (e.is_regular_file()) files[fs::relative(e.path(), game)] = readWholeFile(e.path());
  return files;
}

// Sums the byte counts of the files, in int64_t, for SetBytesProcessed.
int64_t totalBytes(const std::map<fs::path, std::vector<uint8_t>>& files) {
  int64_t n = 0;
  for (const auto& [path, bytes] : files) n += static_cast<int64_t>(bytes.size());
  return n;
}

// Per-iteration seconds of each plain run, for the ratios of the data-set runs.
std::map<std::string, double>& plainSeconds() {
  // Filled by plainRead and plainWrite and read by modelLoad and modelSave under the same key, so
  // each plain run must run before the run that divides by it; the registration order below keeps
  // that.
  static std::map<std::string, double> m;
  return m;
}

double secondsSince(std::chrono::steady_clock::time_point t) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

// A load counts only when every top-level map has been read too, so each child's GetMap is called
// after Load; in the large game every map is top-level.
void loadAll(const fs::path& game) {
  tools::GameFolderScope scope(game);
  TZMLZelvoAPI api;
  api.Load();
  std::shared_ptr<IZelvoMapTreeNodeControl> root = api.GetMapTree()->GetRootNode();
  for (int32_t i = 0; i < root->GetChildCount(); ++i) benchmark::DoNotOptimize(root->GetChild(i)->GetMap());
}

void plainRead(benchmark::State& state, const fs::path& game, const char* key) {
  // The file list and sizes are taken once, untimed; each iteration times only the reads of the
  // same files.
  auto files = dataFiles(game);
  double total = 0;
  for (auto _ : state) {
    auto t = std::chrono::steady_clock::now();
    for (const auto& [path, bytes] : files) benchmark::DoNotOptimize(readWholeFile(game / path).data());
    total += secondsSince(t);
  }
  // The mean seconds per iteration, kept as the denominator for the matching model run.
  plainSeconds()[key] = total / static_cast<double>(state.iterations());
  state.SetBytesProcessed(state.iterations() * totalBytes(files));
}

void modelLoad(benchmark::State& state, const fs::path& game, const char* key) {
  double total = 0;
  for (auto _ : state) {
    auto t = std::chrono::steady_clock::now();
    loadAll(game);
    total += secondsSince(t);
  }
  // How many times slower the model load is than the plain reads: 30 ms against 10 ms gives 3.0.
  state.counters["x_plain"] = total / static_cast<double>(state.iterations()) / plainSeconds()[key];
  // The bytes counted are those of the data files on disk, the same count plainRead uses.
  state.SetBytesProcessed(state.iterations() * totalBytes(dataFiles(game)));
}

// The same bytes written as the save writes them: each whole to a temporary file, flushed to the
// disk, then renamed over its target.
void plainWrite(benchmark::State& state, const fs::path& game, const char* key) {
  // The bytes are read once from the game; the loop only writes them, under "plain-" + key with
  // the same Data and Maps layout.
  auto files = dataFiles(game);
  fs::path out = scratch() / (std::string("plain-") + key);
  fs::create_directories(out / "Data");
  fs::create_directories(out / "Maps");
  double total = 0;
  for (auto _ : state) {
    auto t = std::chrono::steady_clock::now();
    for (const auto& [path, bytes] : files) {
      // The temporary file sits beside its target, e.g. "Maps/1.map.tmp", so the rename stays in
      // the same folder.
      fs::path target = out / path, temp = target.string() + ".tmp";
      int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      // A failed open or a short write stops the whole program.
      if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) std::abort();
      ::fsync(fd);
      ::close(fd);
      // Each file is flushed before it is renamed, so the rename only ever puts a flushed file in
      // place.
      std::rename(temp.c_str(), target.c_str());
    }
    total += secondsSince(t);
  }
  plainSeconds()[key] = total / static_cast<double>(state.iterations());
  state.SetBytesProcessed(state.iterations() * totalBytes(files));
}

// The game is loaded once, outside the loop; each iteration times only the Save.
void modelSave(benchmark::State& state, const fs::path& game, const char* key) {
  fs::path out = scratch() / (std::string("saved-") + key);
  tools::GameFolderScope scope(game);
  TZMLZelvoAPI api;
  api.Load();
  std::shared_ptr<IZelvoMapTreeNodeControl> root = api.GetMapTree()->GetRootNode();
  double total = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // Every map in memory and changed, so each save writes every file.
    scope.retarget(game);
    for (int32_t i = 0; i < root->GetChildCount(); ++i) {
      root->GetChild(i)->GetMap();
      root->GetChild(i)->SetModified(true);
    }
    // The Save then writes into "saved-" + key, leaving the source game untouched.
    scope.retarget(out);
    state.ResumeTiming();
    // The seconds come from steady_clock around Save alone, apart from the library's own paused
    // timer.
    auto t = std::chrono::steady_clock::now();
    api.Save();
    total += secondsSince(t);
  }
  state.counters["x_plain"] = total / static_cast<double>(state.iterations()) / plainSeconds()[key];
  // Bytes are counted from the source game's files, since the save writes the same set.
  state.SetBytesProcessed(state.iterations() * totalBytes(dataFiles(game)));
}

// The load pair shares "default" and the write pair "default-w", so each model run is divided by
// its own plain run.
void BM_ReadDefaultPlain(benchmark::State& s) { plainRead(s, defaultGame(), "default"); }
void BM_LoadDefault(benchmark::State& s) { modelLoad(s, defaultGame(), "default"); }
void BM_WriteDefaultPlain(benchmark::State& s) { plainWrite(s, defaultGame(), "default-w"); }
void BM_SaveDefault(benchmark::State& s) { modelSave(s, defaultGame(), "default-w"); }
void BM_ReadLargePlain(benchmark::State& s) { plainRead(s, largeGame(), "large"); }
void BM_LoadLarge(benchmark::State& s) { modelLoad(s, largeGame(), "large"); }
void BM_WriteLargePlain(benchmark::State& s) { plainWrite(s, largeGame(), "large-w"); }
void BM_SaveLarge(benchmark::State& s) { modelSave(s, largeGame(), "large-w"); }

// Registered so that each plain run comes just before the model run that reads its key from
// plainSeconds.
BENCHMARK(BM_ReadDefaultPlain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadDefault)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteDefaultPlain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveDefault)->Unit(benchmark::kMillisecond);
// The large game gets fixed counts, 3 reads or loads and 2 writes or saves, rather than as many as
// the library would choose.
BENCHMARK(BM_ReadLargePlain)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LoadLarge)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WriteLargePlain)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_SaveLarge)->Unit(benchmark::kMillisecond)->Iterations(2);

// ms is the wall time of one child run, its start and exit included; peakMB is what the child
// printed.
struct ChildRun {
  double ms;
  double peakMB;
};

// The peak memory of this process's own image (after an exec, the figures of getrusage still
// carry the parent's), in MB.
double ownPeakMB() {
  // Reads the VmHWM line of /proc/self/status in kB; if the file won't open or no line matches,
  // the result is 0.
  std::FILE* f = std::fopen("/proc/self/status", "r");
  if (!f) return 0;
  char line[256];
  double kb = 0;
  while (std::fgets(line, sizeof line, f))
    if (std::sscanf(line, "VmHWM: %lf kB", &kb) == 1) break;
  std::fclose(f);
  return kb / 1024.0;
}

// This program again in a fresh process, so its peak memory is that run's alone.
ChildRun runChild(const std::string& what, const fs::path& source, const fs::path& dest) {
  std::string self = fs::read_symlink("/proc/self/exe").string();
  // Runs this same executable with the mode and both paths in single quotes, e.g. '/path/bench'
  // --child-load '/tmp/.../Large' '-'.
  std::string command = "'" + self + "' " + what + " '" + source.string() + "' '" + dest.string() + "'";
  auto t = std::chrono::steady_clock::now();
  std::FILE* child = popen(command.c_str(), "r");
  if (!child) std::abort();
  double peak = 0;
  // The child prints one number, its peak memory; the program stops if none can be read or the
  // child exits non-zero.
  if (std::fscanf(child, "%lf", &peak) != 1) std::abort();
  if (pclose(child) != 0) std::abort();
  return {secondsSince(t) * 1e3, peak};
}

// Any mode other than "--child-load" resaves source into dest; the load mode leaves dest unused,
// which is why "-" is passed.
int childMain(const std::string& what, const fs::path& source, const fs::path& dest) {
  if (what == "--child-load") {
    tools::GameFolderScope scope(source);
    TZMLZelvoAPI api;
    api.Load();
    std::printf("%f\n", ownPeakMB());
  } else {
    tools::resaveGame(source, dest);
    std::printf("%f\n", ownPeakMB());
  }
  return 0;
}

// Keeps the smallest of the runs' results; the start of 1e300 is above any real time.
double bestOf(int runs, const std::function<double()>& run) {
  double best = 1e300;
  for (int i = 0; i < runs; ++i) best = std::min(best, run());
  return best;
}

void printLargeFigures() {
  // Calls largeGame, which builds the game here if no large benchmark ran.
  const fs::path game = largeGame();
  auto files = dataFiles(game);
  // Each time is the best of 3, in ms, taken outside the library so the ratio can be printed
  // against its goal.
  double read = bestOf(3, [&] {
    auto t = std::chrono::steady_clock::now();
    for (const auto& [path, bytes] : files) benchmark::DoNotOptimize(readWholeFile(game / path).data());
    return secondsSince(t) * 1e3;
  });
  double load = bestOf(3, [&] {
    auto t = std::chrono::steady_clock::now();
    loadAll(game);
    return secondsSince(t) * 1e3;
  });
  std::printf("large game: load with every map %.1f ms, plain reads %.1f ms, ratio %.1f (goal under 3)\n", load, read,
              load / read);

  // Unlike dataFiles, this walks the whole game folder recursively, so total and largest cover
  // every file, not only those in Data and Maps.
  int64_t total = 0, largest = 0;
  for (const auto& e : fs::recursive_directory_iterator(game))
    if (e.is_regular_file()) {
      total += static_cast<int64_t>(e.file_size());
      largest = std::max(largest, static_cast<int64_t>(e.file_size()));
    }
  const fs::path copy = scratch() / "cp-copy", out = scratch() / "resaved";
  // The copy is removed before each run, so cp always makes a fresh copy, and the sync puts its
  // flush in the time as the save's fsyncs are.
  double cp = bestOf(2, [&] {
    fs::remove_all(copy);
    auto t = std::chrono::steady_clock::now();
    std::string command = "cp -r '" + game.string() + "' '" + copy.string() + "' && sync";
    if (std::system(command.c_str()) != 0) std::abort();
    return secondsSince(t) * 1e3;
  });
  ChildRun loaded = runChild("--child-load", game, "-");
  // The resave with the shortest time is kept, and with it that run's peak memory.
  ChildRun resave{1e300, 0};
  for (int i = 0; i < 2; ++i) {
    fs::remove_all(out);
    ChildRun r = runChild("--child-resave", game, out);
    if (r.ms < resave.ms) resave = r;
  }
  std::printf("resave of the large game (%.0f MB): %.0f ms, cp -r + sync %.0f ms, ratio %.1f (goal under 3)\n",
              static_cast<double>(total) / 1e6, resave.ms, cp, resave.ms / cp);
  // The memory goal is the peak of a load alone plus the largest file, in MiB (1 << 20), while the
  // size printed above is in MB (1e6).
  std::printf("resave peak memory %.1f MB; a load alone %.1f MB + the largest file %.1f MB = %.1f MB (goal under it)\n",
              resave.peakMB, loaded.peakMB, static_cast<double>(largest) / (1 << 20),
              loaded.peakMB + static_cast<double>(largest) / (1 << 20));
}

}  // namespace

int main(int argc, char** argv) {
  // A child run is caught before benchmark::Initialize, so the library never parses the mode or
  // paths; rfind with position 0 tests only the prefix "--child-".
  if (argc == 4 && std::string(argv[1]).rfind("--child-", 0) == 0) return childMain(argv[1], argv[2], argv[3]);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  printLargeFigures();
  std::error_code ec;
  // The error_code form keeps a failed removal from throwing at exit.
  fs::remove_all(scratch(), ec);
  return 0;
}
