// Each library includes only its own headers, those of the libraries it links and the parts of Qt
// its link line names, so the one include path every library exports hides no wrong dependency.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "IncludeRules.h"
#include "support/TempDir.h"

namespace zelvo::test {
namespace {

namespace fs = std::filesystem;

// One LibraryRule for each built library, listed in a file the build generates.
std::vector<LibraryRule> builtLibraries() {
  return {
#include "LayeringLibraries.inc"
  };
}

IncludeRules projectRules() {
  // Both the project root and the Qt header folder come from macros defined by the build.
  const fs::path project = ZELVO_LAYERING_PROJECT;
  // Includes are looked up under src first and then the project root, the same paths every library
  // exports.
  return IncludeRules(builtLibraries(), {project / "src", project}, ZELVO_LAYERING_QT_HEADERS);
}

// Returns null when no library has that name; the pointer points into rules and is valid only
// while rules lives.
const LibraryRule* find(const IncludeRules& rules, const std::string& name) {
  for (const LibraryRule& library : rules.Libraries()) {
    if (library.name == name) return &library;
  }
  return nullptr;
}

bool has(const std::vector<std::string>& modules, const std::string& module) {
  return std::find(modules.begin(), modules.end(), module) != modules.end();
}

// Each breach is reported at the offending file and line, so the failure leads straight to the
// include.
TEST(Layering, EveryLibraryIncludesOnlyWhatItLinks) {
  const IncludeRules rules = projectRules();
  // At least ten libraries, so an empty or cut-short generated list cannot pass without checking
  // anything.
  ASSERT_GE(rules.Libraries().size(), 10u);
  for (const LibraryRule& library : rules.Libraries()) {
    for (const IncludeBreach& breach : rules.CheckLibrary(library)) {
      ADD_FAILURE_AT(breach.file.string().c_str(), breach.line) << "#include " << breach.included << ": " << breach.why;
    }
  }
}

// The graph the rules come from keeps the data layer plain and the editor's rules free of widgets.
TEST(Layering, TheLinkLinesKeepTheLowerLibrariesFreeOfWhatIsAboveThem) {
  const IncludeRules rules = projectRules();
  const LibraryRule* core = find(rules, "zelvo_platform_core");
  const LibraryRule* model = find(rules, "zelvo_model");
  const LibraryRule* editorCore = find(rules, "zelvo_editor_core");
  const LibraryRule* player = find(rules, "zelvo_player");
  const LibraryRule* editor = find(rules, "zelvo_editor");
  ASSERT_TRUE(core && model && editorCore && player && editor);
  EXPECT_TRUE(core->uses.empty());
  EXPECT_TRUE(core->qtModules.empty());
  // The data layer links the platform core and nothing else.
  EXPECT_EQ(model->uses, std::vector<fs::path>{core->folder});
  EXPECT_TRUE(model->qtModules.empty());
  EXPECT_FALSE(has(editorCore->qtModules, "Widgets"));
  // Compares link targets by folder, since a library's uses are stored as folders.
  const auto uses = [](const LibraryRule* library, const LibraryRule* other) {
    return std::find(library->uses.begin(), library->uses.end(), other->folder) != library->uses.end();
  };
  EXPECT_FALSE(uses(player, editorCore) || uses(player, editor));
  EXPECT_FALSE(uses(editorCore, player) || uses(editor, player));
  EXPECT_FALSE(uses(editorCore, editor));
}

// The platform is the bottom of the stack: its libraries stand on one another and on nothing
// above them, so what the data layer and the programs share with the platform is named in it.
TEST(Layering, ThePlatformLibrariesLinkOnlyOtherPlatformLibraries) {
  const IncludeRules rules = projectRules();
  const fs::path platform = fs::path(ZELVO_LAYERING_PROJECT) / "src" / "platform";
  // A folder counts as platform when its path relative to src/platform does not climb out:
  // src/platform/core gives "core" and counts, while src/model gives "../model" and does not.
  const auto inPlatform = [&platform](const fs::path& folder) {
    const fs::path relative = folder.lexically_normal().lexically_relative(platform.lexically_normal());
    return !relative.empty() && *relative.begin() != "..";
  };
  int platformLibraries = 0;
  for (const LibraryRule& library : rules.Libraries()) {
    if (!inPlatform(library.folder)) continue;
    ++platformLibraries;
    for (const fs::path& used : library.uses) EXPECT_TRUE(inPlatform(used)) << library.name << " links " << used;
  }
  // At least four platform libraries, so the loop above really checks something.
  EXPECT_GE(platformLibraries, 4);
  const LibraryRule* gui = find(rules, "zelvo_platform_gui");
  const LibraryRule* model = find(rules, "zelvo_model");
  ASSERT_TRUE(gui && model);
  EXPECT_TRUE(std::find(gui->uses.begin(), gui->uses.end(), model->folder) == gui->uses.end())
      << "the message boxes stand on the data layer";
}

// A small project on disk: four libraries and three Qt modules, each case one file's include.
class IncludeRulesTest : public ::testing::Test {
 protected:
  TempDir dir;

  // Each header is an empty one-line file; only its path matters for resolving includes.
  void SetUp() override {
    for (const char* header : {"qt/QtCore/QString", "qt/QtGui/QImage", "qt/QtWidgets/QWidget",
                               "src/platform/core/Files.h", "src/model/Model.h", "src/editor/core/Rules.h",
                               "src/editor/Window.h", "src/player/Player.h", "tests/support/Helper.h"}) {
      write(header, "#pragma once\n");
    }
  }
  void write(const std::string& name, const std::string& text) {
    fs::create_directories((dir / name).parent_path());
    std::ofstream(dir / name) << text;
  }
  IncludeRules rules() {
    const fs::path src = dir / "src";
    // Each rule gives the name, the folder, the folders it links and its Qt modules; editor_core
    // gets Core and Gui but not Widgets, and the player links neither editor library.
    return IncludeRules({{"core", src / "platform/core", {}, {}},
                         {"model", src / "model", {src / "platform/core"}, {}},
                         {"editor_core", src / "editor/core", {src / "platform/core", src / "model"}, {"Core", "Gui"}},
                         {"editor",
                          src / "editor",
                          {src / "platform/core", src / "model", src / "editor/core"},
                          {"Core", "Gui", "Widgets"}},
                         {"player", src / "player", {src / "platform/core", src / "model"}, {"Core", "Gui"}}},
                        {src, dir.path()}, dir / "qt");
  }
};

TEST_F(IncludeRulesTest, AnIncludeOutsideTheLinkedLibrariesIsABreachAtItsLine) {
  struct Case {
    const char* library;
    const char* file;
    const char* include;
    bool breach;
  };
  const std::vector<Case> cases = {
      {"model", "src/model/A.cpp", "\"platform/core/Files.h\"", false},
      {"model", "src/model/A.cpp", "\"Model.h\"", false},
      {"model", "src/model/A.cpp", "<vector>", false},
      {"model", "src/model/A.cpp", "<QString>", true},
      {"model", "src/model/A.cpp", "<QtCore/QString>", true},
      {"model", "src/model/A.cpp", "\"editor/core/Rules.h\"", true},
      {"core", "src/platform/core/A.cpp", "\"model/Model.h\"", true},
      {"player", "src/player/A.cpp", "\"editor/Window.h\"", true},
      {"player", "src/player/A.cpp", "<QImage>", false},
      {"editor_core", "src/editor/core/A.cpp", "<QImage>", false},
      {"editor_core", "src/editor/core/A.cpp", "<QWidget>", true},
      {"editor_core", "src/editor/core/A.cpp", "\"editor/Window.h\"", true},
      {"editor_core", "src/editor/core/A.cpp", "\"../../../tests/support/Helper.h\"", true},
      {"editor", "src/editor/A.cpp", "\"editor/core/Rules.h\"", false},
      {"editor", "src/editor/A.cpp", "  #  include <QWidget>", false},
      {"editor_core", "src/editor/core/A.cpp", " #include<QWidget>", true},
      {"editor_core", "src/editor/core/A.cpp", " // #include <QWidget>", false},
      {"editor", "src/editor/A.cpp", "\"player/Player.h\"", true},
  };
  const IncludeRules all = rules();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.library) + ": " + c.include);
    // A case that starts with a space is the whole line as written, used to test spacing and a
    // directive behind a line comment.
    const std::string directive = c.include[0] == ' ' ? c.include : std::string("#include ") + c.include;
    write(c.file, "// first line\n" + directive + "\nint x;\n");
    const LibraryRule* library = find(all, c.library);
    ASSERT_NE(library, nullptr);
    const std::vector<IncludeBreach> breaches = all.CheckFile(*library, dir / c.file);
    ASSERT_EQ(breaches.size(), c.breach ? 1u : 0u);
    if (c.breach) {
      EXPECT_EQ(breaches[0].line, 2);
      // The reason must name the library that broke the rule.
      EXPECT_NE(breaches[0].why.find(c.library), std::string::npos) << breaches[0].why;
    }
  }
}

TEST_F(IncludeRulesTest, ALibraryIsScannedWholeAndEveryBreachNamed) {
  write("src/model/A.h", "#include \"platform/core/Files.h\"\n#include <QImage>\n");
  write("src/model/B.cpp", "#include \"A.h\"\n\n#include \"editor/Window.h\"\n");
  // A .txt file is not scanned, so its Qt include gives no breach.
  write("src/model/notes.txt", "#include <QWidget>\n");
  const IncludeRules all = rules();
  const std::vector<IncludeBreach> breaches = all.CheckLibrary(*find(all, "model"));
  ASSERT_EQ(breaches.size(), 2u);
  EXPECT_EQ(breaches[0].file.filename(), "A.h");
  EXPECT_EQ(breaches[0].line, 2);
  // QImage is reported under the Qt6::Gui target that model does not link.
  EXPECT_NE(breaches[0].why.find("Qt6::Gui"), std::string::npos) << breaches[0].why;
  EXPECT_EQ(breaches[1].file.filename(), "B.cpp");
  EXPECT_EQ(breaches[1].line, 3);
  EXPECT_NE(breaches[1].why.find("editor"), std::string::npos) << breaches[1].why;
}

}  // namespace
}  // namespace zelvo::test
