/*
 * Tests the music layer's loader, segments, audio paths and performance, which work from files and
 * plain state without a sound device. A DirectX8 object creates loaders and performances, and a
 * CallRecorder given to a loader or segment writes each call down as text, which the tests count
 * or compare. Segments remember which audio paths they were downloaded to and their repeat count,
 * and playing a segment on a path returns a state naming both.
 */
#include "platform/music/DirectMusic.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "support/OddEntries.h"
#include "support/TempDir.h"

namespace zelvo::music {
namespace {

TEST(DirectMusic, LoaderFindsRelativeNamesInItsSearchFolder) {
  test::TempDir dir;
  std::ofstream(dir / "a.mid") << "x";
  DirectX8 dx;  // no recorder: calls are simply not written down
  auto loader = dx.DirectMusicLoaderCreate();
  // A relative name is looked up only in the search folder, and none is set yet.
  EXPECT_EQ(loader->LoadSegment("a.mid"), nullptr) << "not in the current folder";
  loader->SetSearchDirectory(dir.path());
  auto segment = loader->LoadSegment("a.mid");
  ASSERT_NE(segment, nullptr);
  EXPECT_EQ(segment->fileName(), "a.mid");
  // A full path loads whatever the search folder is.
  EXPECT_NE(loader->LoadSegment(dir / "a.mid"), nullptr);
  // An empty name and a folder both give no segment.
  EXPECT_EQ(loader->LoadSegment(""), nullptr);
  EXPECT_EQ(loader->LoadSegment(dir.path()), nullptr) << "a folder is not a segment";
}

// A pipe at a sound file's name, from the start or put there after the loader looked at the
// name, loads no segment and never waits for a writer.
TEST(DirectMusic, APipeIsNoSegmentAndIsNeverWaitedOn) {
  for (const bool fromTheStart : {true, false}) {
    SCOPED_TRACE(fromTheStart ? "a pipe from the start" : "a pipe put in place after the look");
    test::TempDir dir;
    const std::filesystem::path file = dir / "a.mid";
    std::ofstream(file) << "x";
    std::optional<test::FifoWatch> watch;
    std::optional<test::PipeSwappedIn> swap;
    if (fromTheStart) {
      test::makeOddEntry(file, test::OddEntry::Fifo);
      watch.emplace(file);
    } else {
      swap.emplace(file);
    }
    CallRecorder recorder;
    DirectMusicLoader loader(&recorder);
    EXPECT_EQ(loader.LoadSegment(file), nullptr);
    // The failed load is written down as exactly one call ending in "failed".
    EXPECT_EQ(recorder.calls(), (std::vector<std::string>{"Loader.LoadSegment " + file.string() + " failed"}));
    if (swap) {
      EXPECT_TRUE(swap->Swapped());
    }
    if (watch) {
      EXPECT_FALSE(watch->Opened()) << "the pipe was opened";
    }
  }
}

TEST(DirectMusic, SegmentsKeepTheirDownloadsAndRepeats) {
  CallRecorder recorder;
  DirectMusicSegment segment("s", &recorder);
  DirectMusicAudioPath a("a", 1, 64), b("b", 6, 64);
  segment.Download(a);
  // Downloading twice to the same path still leaves one download, which a single Unload removes.
  segment.Download(a);
  EXPECT_TRUE(segment.IsDownloadedTo(a));
  EXPECT_FALSE(segment.IsDownloadedTo(b));
  segment.Unload(a);
  EXPECT_FALSE(segment.IsDownloadedTo(a));
  segment.SetRepeats(5);
  EXPECT_EQ(segment.GetRepeats(), 5);
  EXPECT_EQ(recorder.calls().size(), 4u);
}

TEST(DirectMusic, ThePerformanceNeedsNoDeviceAndPlaysNothingForNoSegment) {
  DirectX8 dx;
  auto performance = dx.DirectMusicPerformanceCreate();
  // InitAudio accepts a null device and still initialises.
  performance->InitAudio(nullptr, 63, 1, 64);
  EXPECT_TRUE(performance->initialised());
  // The new path is active and named apart from the default path.
  auto path = performance->CreateStandardAudioPath(6, 64, true);
  EXPECT_TRUE(path->active());
  EXPECT_NE(path->name(), performance->GetDefaultAudioPath()->name());
  // A null segment plays nothing and returns no state.
  EXPECT_EQ(performance->PlaySegmentEx(nullptr, 0x80, 0, nullptr, path), nullptr);
  // A segment made directly, with no recorder, can still be played.
  auto segment = std::make_shared<DirectMusicSegment>("s", nullptr);
  auto state = performance->PlaySegmentEx(segment, 0x80, 0, nullptr, path);
  ASSERT_NE(state, nullptr);
  EXPECT_EQ(state->segmentName(), "s");
  EXPECT_EQ(state->pathName(), path->name());
  // CloseDown leaves the performance uninitialised.
  performance->CloseDown();
  EXPECT_FALSE(performance->initialised());
}

}  // namespace
}  // namespace zelvo::music
