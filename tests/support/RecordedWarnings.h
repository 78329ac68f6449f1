#pragma once
// The warnings the data layer sends (a map file missing, a picture folder left out), kept for a
// test to read.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/WarningSink.h"

namespace zelvo::test {

struct RecordingWarningSink : IZelvoWarningSink {
  std::vector<std::string> texts;  // CP932
  void Warn(const std::string& text) override { texts.push_back(text); }
};

// A recorder installed as the default warning sink while it lives.
class RecordedWarnings {
 public:
  RecordedWarnings() { SetDefaultWarningSink(sink_); }
  ~RecordedWarnings() { SetDefaultWarningSink(nullptr); }
  RecordedWarnings(const RecordedWarnings&) = delete;
  RecordedWarnings& operator=(const RecordedWarnings&) = delete;
  std::vector<std::string>& texts() { return sink_->texts; }

 private:
  std::shared_ptr<RecordingWarningSink> sink_ = std::make_shared<RecordingWarningSink>();
};

}  // namespace zelvo::test
