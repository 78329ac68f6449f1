/*
 * Restores and stores each window's state and bounds in that window's section of an INI file.
 * Loading applies a stored state first, and any stored value turns off automatic placement. Bounds
 * are then read only for a window left in the normal state. Saving makes sure the file's folder
 * exists, then writes all five keys in a single update.
 */
#include "editor/core/ZEDesktopController.h"

#include "model/ZelvoPrivateTypes.h"
#include "platform/core/DurableFolders.h"

namespace zelvo {
namespace {

constexpr int32_t kNoState = -1;

int32_t stateCode(ZEDesktopWindow::State s) { return static_cast<int32_t>(s); }

}  // namespace

ZEDesktopController::ZEDesktopController() : ZEDesktopController(RequireNativePath(GameBaseDir + "Editor\\Desktop.INI")) {}

ZEDesktopController::ZEDesktopController(std::filesystem::path iniFile) : ini_(std::move(iniFile)) {}

void ZEDesktopController::LoadPosition(ZEDesktopWindow& window) const {
  using State = ZEDesktopWindow::State;
  const std::string section = window.ComponentName();
  // kNoState stands for an absent key; any other code, even one outside 0..2, still turns off
  // automatic placement below.
  const int32_t state = ini_.ReadInteger(section, "State", kNoState);
  if (state == stateCode(State::Maximized)) window.SetState(State::Maximized);
  if (state == stateCode(State::Minimized)) window.SetState(State::Minimized);
  if (state == stateCode(State::Normal)) window.SetState(State::Normal);
  if (state != kNoState) window.UseDesignedPosition();
  // A maximised or minimised window keeps its own bounds; with no stored state, the window's
  // current state decides.
  if (window.GetState() != State::Normal) return;

  ZEDesktopWindow::Bounds b = window.GetBounds();
  // Each missing or unusable key falls back to the window's current value.
  b.left = ini_.ReadInteger(section, "Left", b.left);
  b.top = ini_.ReadInteger(section, "Top", b.top);
  b.width = ini_.ReadInteger(section, "Width", b.width);
  b.height = ini_.ReadInteger(section, "Height", b.height);
  window.SetBounds(b);
}

void ZEDesktopController::SavePosition(const ZEDesktopWindow& window) {
  // A window never placed writes nothing, so the next start uses its designed place.
  if (!window.HasPlace()) return;
  const std::string section = window.ComponentName();
  const ZEDesktopWindow::Bounds b = window.GetBounds();
  const int32_t state = stateCode(window.GetState());
  // The file's folder ("Editor\") may have gone while the editor ran; it is made again, to last,
  // inside the folder that held it.
  const std::filesystem::path folder = ini_.FileName().parent_path();
  MakeFolderDurably(folder.parent_path(), folder);
  // All five keys go in one update, so the file never holds a partial entry.
  ini_.Update([&](IniDocument& doc) {
    doc.Set(section, "Left", std::to_string(b.left));
    doc.Set(section, "Top", std::to_string(b.top));
    doc.Set(section, "Width", std::to_string(b.width));
    doc.Set(section, "Height", std::to_string(b.height));
    doc.Set(section, "State", std::to_string(state));
  });
}

}  // namespace zelvo
