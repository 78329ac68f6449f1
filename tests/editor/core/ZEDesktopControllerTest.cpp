/*
 * Checks that the desktop controller keeps each window's place in an INI file. Each window has one
 * section named by ComponentName, with keys Left, Top, Width, Height and State, where State 0 is
 * maximised, 1 minimised and 2 normal. FakeWindow records every setter call in order, so loading
 * is checked for both the result and the order of SetState, UseDesignedPosition and SetBounds.
 * Saving is checked for the exact bytes written, for leaving other sections and failed writes
 * alone, and for how a missing folder is made. FileFaults injects write failures and records file
 * steps as shared state, so the tests that use it reset it.
 */
#include "editor/core/ZEDesktopController.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/core/AtomicFile.h"
#include "platform/core/DurableFolders.h"
#include "platform/core/Errors.h"
#include "support/Bytes.h"
#include "support/FileFaults.h"
#include "support/TempDir.h"

namespace zelvo {
namespace {

namespace fs = std::filesystem;
using State = ZEDesktopWindow::State;
using Bounds = ZEDesktopWindow::Bounds;

// A window that keeps what it is told, in order.
class FakeWindow : public ZEDesktopWindow {
 public:
  // The section name the controller reads and writes.
  std::string name = "ZEView";
  State state = State::Normal;
  Bounds bounds{10, 20, 300, 200};
  bool designed = false;
  // What HasPlace reports; false stands for a window with no place of its own to save.
  bool placed = true;
  // Each setter appends a line; SetState writes the state's numeric value, so "state 2" is Normal.
  std::vector<std::string> calls;

  std::string ComponentName() const override { return name; }
  State GetState() const override { return state; }
  void SetState(State s) override {
    state = s;
    calls.push_back("state " + std::to_string(static_cast<int>(s)));
  }
  void UseDesignedPosition() override {
    designed = true;
    calls.push_back("designed");
  }
  Bounds GetBounds() const override { return bounds; }
  void SetBounds(const Bounds& b) override {
    bounds = b;
    calls.push_back("bounds");
  }
  bool HasPlace() const override { return placed; }
};

// Reads the file back as raw bytes, so the \r\n line ends are compared exactly.
std::string text(const fs::path& p) {
  std::vector<uint8_t> b = test::readFile(p);
  return {b.begin(), b.end()};
}

void put(const fs::path& p, std::string_view s) { test::writeFile(p, {s.begin(), s.end()}); }

TEST(ZEDesktopController, LoadsStateAndBoundsAsStored) {
  struct Case {
    const char* name;
    std::optional<std::string> file;  // no file when empty
    State state;
    bool designed;
    Bounds bounds;
    std::vector<std::string> calls;
  };
  // FakeWindow's starting bounds, expected back wherever a case leaves a value unset.
  const Bounds own{10, 20, 300, 200};
  // Any numeric State, even 7, selects the designed position, but only 0 to 2 is passed to
  // SetState, and both come before the bounds. Bounds are set only for a normal window, and a key
  // that is missing or not a valid int keeps the window's value (99999999999 is beyond int32).
  // Without a usable State the designed position is skipped, yet SetBounds still runs.
  const Case cases[] = {
      {"no file: the window keeps its place and placement", std::nullopt, State::Normal, false, own, {"bounds"}},
      {"normal with bounds", "[ZEView]\r\nLeft=5\r\nTop=6\r\nWidth=700\r\nHeight=500\r\nState=2\r\n", State::Normal,
       true, {5, 6, 700, 500}, {"state 2", "designed", "bounds"}},
      {"maximised: bounds not applied", "[ZEView]\r\nLeft=5\r\nTop=6\r\nWidth=700\r\nHeight=500\r\nState=0\r\n",
       State::Maximized, true, own, {"state 0", "designed"}},
      {"minimised: bounds not applied", "[ZEView]\r\nLeft=5\r\nState=1\r\n", State::Minimized, true, own,
       {"state 1", "designed"}},
      {"bounds without State keep the placement", "[ZEView]\r\nLeft=5\r\nTop=6\r\nWidth=700\r\nHeight=500\r\n",
       State::Normal, false, {5, 6, 700, 500}, {"bounds"}},
      {"unknown State still chooses the designed position", "[ZEView]\r\nState=7\r\nLeft=5\r\n", State::Normal, true,
       {5, 20, 300, 200}, {"designed", "bounds"}},
      {"State that is no number counts as missing", "[ZEView]\r\nState=max\r\nTop=9\r\n", State::Normal, false,
       {10, 9, 300, 200}, {"bounds"}},
      {"bad numbers keep the window's own", "[ZEView]\r\nLeft=x\r\nTop=\r\nWidth=99999999999\r\nHeight=480\r\nState=2\r\n",
       State::Normal, true, {10, 20, 300, 480}, {"state 2", "designed", "bounds"}},
      {"section of another window", "[MapEditorForm]\r\nLeft=5\r\nState=0\r\n", State::Normal, false, own, {"bounds"}},
      {"section and keys in any case", "[zeview]\r\nleft=5\r\nSTATE=2\r\n", State::Normal, true, {5, 20, 300, 200},
       {"state 2", "designed", "bounds"}},
  };
  for (const Case& c : cases) {
    test::TempDir dir;
    const fs::path ini = dir / "Desktop.INI";
    if (c.file) put(ini, *c.file);
    FakeWindow w;
    ZEDesktopController(ini).LoadPosition(w);
    EXPECT_EQ(w.state, c.state) << c.name;
    EXPECT_EQ(w.designed, c.designed) << c.name;
    EXPECT_EQ(w.bounds, c.bounds) << c.name;
    EXPECT_EQ(w.calls, c.calls) << c.name;
  }
}

TEST(ZEDesktopController, SavesBoundsThenStateInItsSection) {
  struct Case {
    State state;
    const char* code;
  };
  // Each state is written as its code after the four bounds keys, with \r\n after every line and a
  // negative Left kept as it is.
  for (Case c : {Case{State::Maximized, "0"}, Case{State::Minimized, "1"}, Case{State::Normal, "2"}}) {
    test::TempDir dir;
    const fs::path ini = dir / "Desktop.INI";
    FakeWindow w;
    w.name = "MapEditorForm";
    w.state = c.state;
    w.bounds = {-8, 40, 1024, 768};
    ZEDesktopController(ini).SavePosition(w);
    EXPECT_EQ(text(ini), std::string("[MapEditorForm]\r\nLeft=-8\r\nTop=40\r\nWidth=1024\r\nHeight=768\r\nState=") +
                             c.code + "\r\n");
  }
}

TEST(ZEDesktopController, SavedPlaceComesBackAndOtherWindowsStay) {
  test::TempDir dir;
  const fs::path ini = dir / "Desktop.INI";
  // The main window's section is on disk before another window saves.
  put(ini, "[ZEView]\r\nLeft=1\r\nTop=2\r\nWidth=3\r\nHeight=4\r\nState=2\r\n");
  FakeWindow layers;
  layers.name = std::string(DesktopSection::LayerWindow);
  layers.bounds = {50, 60, 200, 400};
  // Saving the layer window adds its own section and keeps [ZEView], as loading main below shows.
  ZEDesktopController(ini).SavePosition(layers);

  FakeWindow back;
  back.name = std::string(DesktopSection::LayerWindow);
  ZEDesktopController(ini).LoadPosition(back);
  EXPECT_EQ(back.bounds, (Bounds{50, 60, 200, 400}));
  FakeWindow main;
  ZEDesktopController(ini).LoadPosition(main);
  EXPECT_EQ(main.bounds, (Bounds{1, 2, 3, 4}));
}

// A window never opened nor put anywhere writes nothing, so it opens at its designed place at the
// next start too, rather than wherever a window with no place happens to be.
TEST(ZEDesktopController, AWindowWithNoPlaceOfItsOwnLeavesItsSectionAsItWas) {
  test::TempDir dir;
  const fs::path ini = dir / "Desktop.INI";
  FakeWindow never;
  never.name = std::string(DesktopSection::MapEditor);
  never.placed = false;
  never.bounds = {0, 0, 800, 600};
  // With no file yet, none is created.
  ZEDesktopController(ini).SavePosition(never);
  EXPECT_FALSE(fs::exists(ini));
  put(ini, "[ZEView]\r\nState=0\r\n");
  // An existing file is left byte for byte, without even a new section for the map editor.
  ZEDesktopController(ini).SavePosition(never);
  EXPECT_EQ(text(ini), "[ZEView]\r\nState=0\r\n");
}

TEST(ZEDesktopController, FailedSaveLeavesTheFileAsItWas) {
  test::TempDir dir;
  const fs::path ini = dir / "Desktop.INI";
  put(ini, "[ZEView]\r\nState=0\r\n");
  FakeWindow w;
  // The controller's first write fails, and SavePosition reports it as EFileError.
  FileFaults::failWriteNumber(1);
  EXPECT_THROW(ZEDesktopController(ini).SavePosition(w), EFileError);
  // Reset before reading back, so the injected failure does not outlast the save.
  FileFaults::reset();
  EXPECT_EQ(text(ini), "[ZEView]\r\nState=0\r\n");
}

// "Editor\" gone while the editor runs: the place is still kept, in a folder made to last (the
// start folder synced before the file is put there); a start folder that is gone is not made anew.
TEST(ZEDesktopController, AMissingEditorFolderIsMadeToLastBeforeThePlaceIsWritten) {
  test::TempDir dir;
  const fs::path ini = dir / "Editor" / "Desktop.INI";
  FakeWindow w;
  // Reset first, so the recorded steps begin with this save.
  FileFaults::reset();
  ZEDesktopController(ini).SavePosition(w);
  EXPECT_EQ(text(ini), "[ZEView]\r\nLeft=10\r\nTop=20\r\nWidth=300\r\nHeight=200\r\nState=2\r\n");
  const auto& steps = FileFaults::stepsSoFar();
  ASSERT_FALSE(steps.empty());
  // The first recorded step syncs the temporary folder, the parent in which Editor is made.
  EXPECT_EQ(steps.front(), std::make_pair(FileStep::SyncFolder, dir.path()));

  const fs::path gone = dir / "Gone" / "Editor" / "Desktop.INI";
  // Only the last folder is made: with Gone missing as well, saving fails with EFolderMissing and
  // creates nothing.
  EXPECT_THROW(ZEDesktopController(gone).SavePosition(w), EFolderMissing);
  EXPECT_FALSE(fs::exists(dir / "Gone"));
  // Reset again, so the recorded steps do not carry into other tests.
  FileFaults::reset();
}

}  // namespace
}  // namespace zelvo
