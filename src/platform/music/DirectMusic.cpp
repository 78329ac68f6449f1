#include "platform/music/DirectMusic.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "platform/core/Errors.h"
#include "platform/core/RegularFile.h"

namespace zelvo::music {

namespace {

// More than an hour and a half of CD-quality wave sound: no music or effect of a game is larger.
constexpr int64_t kMaxSoundFileBytes = int64_t(1) << 30;

// "none" stands in the recorded line for a null segment or path.
std::string nameOf(const std::shared_ptr<DirectMusicSegment>& s) { return s ? s->fileName() : "none"; }
std::string nameOf(const std::shared_ptr<DirectMusicAudioPath>& p) { return p ? p->name() : "none"; }

// The bit pattern is printed as unsigned, so -1 reads 0xFFFFFFFF; that is at most 11 characters
// with the terminator, within buf.
std::string hex(int32_t v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "0x%X", static_cast<unsigned>(v));
  return buf;
}

}  // namespace

DirectMusicSegment::DirectMusicSegment(std::string fileName, CallRecorder* recorder)
    : fileName_(std::move(fileName)), recorder_(recorder) {}

void DirectMusicSegment::record(const std::string& line) {
  if (recorder_) recorder_->record(line);
}

void DirectMusicSegment::SetStandardMidiFile() { record("Segment.SetStandardMidiFile " + fileName_); }

// Two downloads to the same path record two lines but list it once, so a single Unload clears it.
void DirectMusicSegment::Download(DirectMusicAudioPath& path) {
  record("Segment.Download " + fileName_ + " to " + path.name());
  if (!IsDownloadedTo(path)) downloads_.push_back(&path);
}

void DirectMusicSegment::Unload(DirectMusicAudioPath& path) {
  record("Segment.Unload " + fileName_ + " from " + path.name());
  // Unloading a path the segment was never downloaded to only records the call.
  std::erase(downloads_, &path);
}

void DirectMusicSegment::SetRepeats(int32_t repeats) {
  record("Segment.SetRepeats " + fileName_ + " " + std::to_string(repeats));
  repeats_ = repeats;
}

// The loop points are recorded but not kept.
void DirectMusicSegment::SetLoopPoints(int32_t start, int32_t end) {
  record("Segment.SetLoopPoints " + fileName_ + " " + std::to_string(start) + " " + std::to_string(end));
}

bool DirectMusicSegment::IsDownloadedTo(const DirectMusicAudioPath& path) const {
  return std::find(downloads_.begin(), downloads_.end(), &path) != downloads_.end();
}

void DirectMusicPerformance::record(const std::string& line) {
  if (recorder_) recorder_->record(line);
}

void DirectMusicPerformance::InitAudio(void* window, int32_t featureFlags, int32_t defaultPathType, int32_t channels) {
  record("Performance.InitAudio window=" + std::string(window ? "set" : "none") + " flags=" +
         std::to_string(featureFlags) + " type=" + std::to_string(defaultPathType) + " channels=" +
         std::to_string(channels));
  // Silent: there is no device to open, so this cannot fail.
  initialised_ = true;
  // Each InitAudio makes a new default path; holders of an earlier one keep the old object.
  defaultPath_ = std::make_shared<DirectMusicAudioPath>("default", defaultPathType, channels);
}

std::shared_ptr<DirectMusicAudioPath> DirectMusicPerformance::GetDefaultAudioPath() {
  record("Performance.GetDefaultAudioPath");
  return defaultPath_;
}

std::shared_ptr<DirectMusicAudioPath> DirectMusicPerformance::CreateStandardAudioPath(int32_t type, int32_t channels,
                                                                                      bool activate) {
  record("Performance.CreateStandardAudioPath type=" + std::to_string(type) + " channels=" + std::to_string(channels) +
         " activate=" + (activate ? "1" : "0"));
  // Paths are named path1, path2 and so on per performance; the default path is not counted.
  auto path = std::make_shared<DirectMusicAudioPath>("path" + std::to_string(++pathCount_), type, channels);
  path->Activate(activate);
  return path;
}

std::shared_ptr<DirectMusicSegmentState> DirectMusicPerformance::PlaySegmentEx(
    const std::shared_ptr<DirectMusicSegment>& segment, int32_t flags, int32_t startTime,
    const std::shared_ptr<DirectMusicSegment>& from, const std::shared_ptr<DirectMusicAudioPath>& path) {
  // A null segment records nothing and gives no state.
  if (!segment) return nullptr;
  record("Performance.PlaySegmentEx " + segment->fileName() + " flags=" + hex(flags) + " start=" +
         std::to_string(startTime) + " from=" + nameOf(from) + " path=" + nameOf(path));
  // The state keeps only the two names, not the segment or path objects.
  return std::make_shared<DirectMusicSegmentState>(segment->fileName(), nameOf(path));
}

void DirectMusicPerformance::StopEx(const std::shared_ptr<DirectMusicAudioPath>& path, int32_t stopTime,
                                    int32_t flags) {
  record("Performance.StopEx " + nameOf(path) + " time=" + std::to_string(stopTime) + " flags=" + std::to_string(flags));
}

// The default path survives CloseDown, and GetDefaultAudioPath still returns it.
void DirectMusicPerformance::CloseDown() {
  record("Performance.CloseDown");
  initialised_ = false;
}

void DirectMusicLoader::record(const std::string& line) {
  if (recorder_) recorder_->record(line);
}

void DirectMusicLoader::SetSearchDirectory(const std::filesystem::path& folder) {
  record("Loader.SetSearchDirectory " + folder.string());
  searchDirectory_ = folder;
}

std::shared_ptr<DirectMusicSegment> DirectMusicLoader::LoadSegment(const std::filesystem::path& file) {
  // A relative name is looked up under the search directory; an absolute one is used as given.
  std::filesystem::path full = file.is_relative() ? searchDirectory_ / file : file;
  bool readable = false;
  // An empty name fails without any open; a missing file or any EFileError counts as unreadable,
  // and an opened file is dropped at once.
  try {
    readable = !file.empty() && RegularFile::OpenIfPresent(full, kMaxSoundFileBytes, "a sound file").has_value();
  } catch (const EFileError&) {
  }
  record("Loader.LoadSegment " + file.string() + (readable ? "" : " failed"));
  if (!readable) return nullptr;
  // The segment carries the name as passed, not the joined path, and the loader's recorder.
  return std::make_shared<DirectMusicSegment>(file.string(), recorder_);
}

std::shared_ptr<DirectMusicLoader> DirectX8::DirectMusicLoaderCreate() {
  if (recorder_) recorder_->record("DirectX8.DirectMusicLoaderCreate");
  return std::make_shared<DirectMusicLoader>(recorder_);
}

std::shared_ptr<DirectMusicPerformance> DirectX8::DirectMusicPerformanceCreate() {
  if (recorder_) recorder_->record("DirectX8.DirectMusicPerformanceCreate");
  return std::make_shared<DirectMusicPerformance>(recorder_);
}

}  // namespace zelvo::music
