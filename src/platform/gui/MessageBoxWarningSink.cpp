/*
 * Turns batches of CP932 data-layer warnings into one UTF-8 warning box per batch. Texts this sink
 * has already taken are skipped, and at most kListed new ones are listed. Without anyone to
 * answer, the text goes to stderr instead. InstallMessageBoxWarningSink makes a sink and sets it
 * as the default warning sink.
 */
#include "platform/gui/MessageBoxWarningSink.h"

#include <cstdio>
#include <memory>
#include <utility>

#include "platform/core/Cp932.h"
#include "platform/gui/MessageBox.h"

namespace zelvo {

TZelvoMessageBoxWarningSink::TZelvoMessageBoxWarningSink(std::string caption) : caption_(std::move(caption)) {}

void TZelvoMessageBoxWarningSink::Warn(const std::string& cp932) { WarnAll({cp932}); }

void TZelvoMessageBoxWarningSink::WarnAll(const std::vector<std::string>& cp932) {
  std::string text;
  size_t fresh = 0;
  for (const std::string& warning : cp932) {
    // insert fails for a text already in shown_, so a repeat, whether within this batch or from an
    // earlier call, is neither counted nor shown.
    if (!shown_.insert(warning).second) continue;
    // fresh keeps counting past kListed so the closing line can give the rest; 13 new texts list
    // 10 and report 3 more.
    if (++fresh > kListed) continue;
    if (!text.empty()) text += "\n";
    text += DisplayText(Cp932::toUtf8(warning));
  }
  // A batch of only known texts shows no box and writes nothing.
  if (fresh == 0) return;
  if (fresh > kListed) text += "\n…ほか" + std::to_string(fresh - kListed) + "件";
  // Started without a screen, the program still tells of it.
  if (!SomebodyAnswers()) {
    std::fprintf(stderr, "%s: %s\n", caption_.c_str(), text.c_str());
    return;
  }
  ShowMessage(text, caption_, MessageKind::Warning, {MessageAnswer::Ok});
}

std::shared_ptr<TZelvoMessageBoxWarningSink> InstallMessageBoxWarningSink(const std::string& caption) {
  auto sink = std::make_shared<TZelvoMessageBoxWarningSink>(caption);
  SetDefaultWarningSink(sink);
  return sink;
}

}  // namespace zelvo
