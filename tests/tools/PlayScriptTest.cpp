// The program that plays a game from a script, as a person starts it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "support/OddEntries.h"
#include "support/TempDir.h"

namespace zelvo::tools {
namespace {

namespace fs = std::filesystem;

struct Finished {
  int exitCode = -1;
  std::string output;  // what it wrote to stdout and stderr
};

Finished runPlayScript(const fs::path& start, const fs::path& script, const fs::path& out) {
  const std::string command = "QT_QPA_PLATFORM=offscreen '" ZELVO_BUILD_DIR "/tools/play_script' '" + start.string() +
                              "' '" + script.string() + "' '" + out.string() + "' 2>&1";
  Finished run;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return run;
  std::array<char, 256> buffer{};
  while (std::fgets(buffer.data(), int(buffer.size()), pipe)) run.output += buffer.data();
  const int status = ::pclose(pipe);
  if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
  return run;
}

// A pipe named as the script is refused with what stands there, never waited on.
TEST(PlayScript, AScriptThatIsAPipeIsRefusedWithoutWaiting) {
  test::TempDir dir;
  const fs::path script = dir / "script.txt";
  test::makeOddEntry(script, test::OddEntry::Fifo);
  test::FifoWatch watch(script);
  const Finished run = runPlayScript(dir / "start", script, dir / "out");
  EXPECT_EQ(run.exitCode, 2);
  // Qt may say something of its own first.
  EXPECT_NE(run.output.find("play_script: cannot read '" + script.string() + "': is not a file\n"), std::string::npos)
      << run.output;
  EXPECT_FALSE(watch.Opened()) << "the pipe was opened";
}

}  // namespace
}  // namespace zelvo::tools
