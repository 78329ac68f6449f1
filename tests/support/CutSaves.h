#pragma once
// Saves cut off for real: the work runs in a child process of the test, which the system kills
// (SIGKILL: no clean-up, no destructor, nothing flushed) at a chosen step of the file step hook,
// or which stops there while the test looks at the disk. The test then opens what the child left.

#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <vector>

#include "platform/core/FileSteps.h"

namespace zelvo::test {

// The number of a child process that has ended, as the side names of its saves' files carry it.
pid_t endedProcess();

// The steps work asks the file step hook about, in order, as a child that runs it to its end sees
// them; the test's own process is left as it was.
std::vector<FileStep> stepsOf(const std::function<void()>& work);

enum class ChildEnd { Killed, Finished, Failed };

// Runs work in a child that is killed as its hook is asked about the step at index (0-based, over
// every step), before that step is done.
ChildEnd runKilledAtStep(const std::function<void()>& work, size_t index);

// Runs work in a child that tells this process through a pipe of every step it comes to and goes
// on at once; the child is killed from here once it told of the step at index, so the kill lands
// wherever the child has got to by then. Answers how many steps the child had told of by then.
size_t runKilledSoonAfterStep(const std::function<void()>& work, size_t index, ChildEnd& end);

// A child that runs work and stops at the step at index, before doing it, until Resume.
class PausedChild {
 public:
  // Returns once the child has stopped there; Reached() is false when the work ended before.
  PausedChild(const std::function<void()>& work, size_t index);
  ~PausedChild();
  PausedChild(const PausedChild&) = delete;
  PausedChild& operator=(const PausedChild&) = delete;
  bool Reached() const { return reached_; }
  // Lets the child go on and waits for its end.
  ChildEnd Resume();

 private:
  pid_t pid_ = -1;
  int resume_ = -1;
  bool reached_ = false;
};

}  // namespace zelvo::test
