// The README's pictures in docs/ are what the programs draw today: both are drawn again, as
// `./zelvo docs` draws them, and compared with the committed ones pixel by pixel.

#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "support/TempDir.h"

namespace zelvo::tools {
namespace {

namespace fs = std::filesystem;

// What differs between two pictures, in words; empty when they are the same pixels.
std::string difference(const QImage& committed, const QImage& drawn) {
  if (committed.isNull()) return "it cannot be read";
  if (committed.size() != drawn.size()) {
    std::ostringstream out;
    out << "it is " << committed.width() << " x " << committed.height() << ", the programs draw " << drawn.width()
        << " x " << drawn.height();
    return out.str();
  }
  const QImage a = committed.convertToFormat(QImage::Format_ARGB32), b = drawn.convertToFormat(QImage::Format_ARGB32);
  int differing = 0, firstX = -1, firstY = -1;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      if (a.pixel(x, y) == b.pixel(x, y)) continue;
      if (differing++ == 0) firstX = x, firstY = y;
    }
  if (differing == 0) return {};
  std::ostringstream out;
  out << differing << " pixels differ, the first at (" << firstX << ", " << firstY << ")";
  return out.str();
}

TEST(DocsPictures, TheReadmesPicturesAreWhatTheProgramsDrawToday) {
  test::TempDir out;
  const std::string command = std::string("'" ZELVO_SOURCE_DIR "/tools/docs/make_pictures.sh' '" ZELVO_BUILD_DIR "' '") +
                              out.path().string() + "'";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  for (const char* name : {"editor.png", "player.png"}) {
    SCOPED_TRACE(name);
    const QImage drawn(QString::fromStdString((out.path() / name).string()));
    ASSERT_FALSE(drawn.isNull());
    const QImage committed(QString::fromStdString((fs::path(ZELVO_SOURCE_DIR) / "docs" / name).string()));
    const std::string differs = difference(committed, drawn);
    EXPECT_TRUE(differs.empty()) << "docs/" << name << " is not what the programs draw today (" << differs
                                 << "): run ./zelvo docs and commit the pictures it makes";
  }
}

}  // namespace
}  // namespace zelvo::tools
