// What a user sees first: a picture for every editor in the editor tree and for every order
// group, icons in the trees of maps, animes and move types, a layer window that shows its names,
// and a failed save that says in Japanese which file it could not write.

#include <gtest/gtest.h>

#include <QAction>
#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <functional>
#include <set>

#include "EditorProgramFixture.h"
#include "editor/MapEditorForm.h"
#include "editor/MapEditorLayersForm.h"
#include "editor/MoveTypeView.h"
#include "editor/ZEAnimeEditorView.h"
#include "editor/ZEEditorIcons.h"
#include "editor/ZEOrderLView.h"
#include "editor/ZEOrdersMapEditor.h"
#include "editor/ZEOrdersView.h"
#include "editor/core/ZEMapEditor.h"
#include "input/UserInput.h"
#include "model/ZMLFactory.h"
#include "model/ZMLZelvoAPI.h"
#include "model/ZelvoMapFloorModel.h"
#include "model/ZelvoMapModel.h"
#include "model/ZelvoMapTreeControl.h"
#include "model/ZelvoMapTreeNodeControl.h"
#include "model/ZelvoOrderModel.h"

namespace zelvo::test {
namespace {

namespace input = zelvo::test::input;

QImage pictureOf(const QIcon& icon, QIcon::Mode mode = QIcon::Normal) {
  // Renders at the editor icon size and converts to ARGB32, so two pictures compare pixel for
  // pixel whatever format each pixmap had.
  return icon.pixmap(kEditorIconSize, mode).toImage().convertToFormat(QImage::Format_ARGB32);
}

// Where the picture is opaque: its outline.
QByteArray outlineOf(const QImage& image) {
  // One byte per pixel, row by row, with '#' where alpha exceeds 128; for a 2×2 picture with an
  // opaque top row this gives "##..", so pictures that differ only in colour share an outline.
  QByteArray mask;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) mask.append(qAlpha(image.pixel(x, y)) > 128 ? '#' : '.');
  return mask;
}

// Whether the item shows picture `index` of the image list in `mode`.
bool showsIcon(QTreeWidgetItem* item, QIcon::Mode mode, const std::vector<QImage>& icons, size_t index) {
  // False for a null item or an index past the image list.
  if (!item || index >= icons.size()) return false;
  // Draws the item's icon at the size of the expected picture, and converts both sides before
  // comparing.
  const QImage shown = item->icon(0).pixmap(icons[index].size(), mode).toImage();
  return shown.convertToFormat(QImage::Format_ARGB32) == icons[index].convertToFormat(QImage::Format_ARGB32);
}

using FirstSight = EditorProgramTest;

TEST_F(FirstSight, EveryEditorInTheTreeHasAPictureOfItsOwn) {
  Start();
  std::vector<QImage> pictures;
  std::set<QByteArray> outlines;
  for (QTreeWidgetItem* item : itemsOf(*view->EditorTree())) {
    const QImage picture = pictureOf(item->icon(0));
    ASSERT_FALSE(picture.isNull()) << item->text(0).toStdString();
    EXPECT_EQ(picture.size(), QSize(kEditorIconSize, kEditorIconSize));
    // Each picture is compared against every earlier one, so two identical pictures fail, naming
    // the second editor.
    for (const QImage& seen : pictures) EXPECT_NE(picture, seen) << item->text(0).toStdString() << " looks like another";
    pictures.push_back(picture);
    outlines.insert(outlineOf(picture));
  }
  // Guards against a nearly empty tree passing the checks above.
  ASSERT_GE(pictures.size(), 20u);
  // Pictures, not one tile with a label: almost every editor has its own outline.
  EXPECT_GE(outlines.size() + 3, pictures.size());
}

TEST_F(FirstSight, TheOrderGroupsHavePicturesOfTheirOwn) {
  Start();
  QTreeWidget& templates = *windows->orderLView->TemplateTree();
  // One top-level group for each order icon.
  ASSERT_EQ(templates.topLevelItemCount(), kOrderIconCount);
  std::vector<QImage> pictures;
  for (int i = 0; i < templates.topLevelItemCount(); ++i) {
    QTreeWidgetItem* group = templates.topLevelItem(i);
    const QImage picture = pictureOf(group->icon(0));
    ASSERT_FALSE(picture.isNull()) << group->text(0).toStdString();
    for (const QImage& seen : pictures) EXPECT_NE(picture, seen) << group->text(0).toStdString();
    pictures.push_back(picture);
    if (group->childCount() > 0) {
      // A group's first template shows the same picture as its group.
      EXPECT_EQ(pictureOf(group->child(0)->icon(0)), picture);
    }
  }
  // "マップ関連" is an order group, not the editor tree's "アイテム".
  QTreeWidgetItem* mapGroup = findNode(templates, QString::fromUtf8("マップ関連"));
  ASSERT_NE(mapGroup, nullptr);
  EXPECT_NE(pictureOf(mapGroup->icon(0)), pictureOf(EditorIcon(4)));
}

TEST_F(FirstSight, TheTreesOfMapsAnimesAndMoveTypesShowTheMapEditorsIcons) {
  Start();
  const std::vector<QImage>& icons = windows->mapEditor->TreeIcons();
  ASSERT_GE(icons.size(), 5u);
  // Each tree is checked for one picture unchosen and another when chosen, both taken from the map
  // editor's icon list.
  const auto shows = [&](QTreeWidgetItem* item, QIcon::Mode mode, size_t index) {
    return showsIcon(item, mode, icons, index);
  };
  auto api = view->Session().Api();

  TZEOrdersMapEditor& picker = *windows->ordersMapEditor;
  picker.setZMLZelvoAPI(api);
  ASSERT_GT(picker.MapTree()->topLevelItemCount(), 0);
  EXPECT_TRUE(shows(picker.MapTree()->topLevelItem(0), QIcon::Normal, 0)) << "map picker";
  EXPECT_TRUE(shows(picker.MapTree()->topLevelItem(0), QIcon::Selected, 4)) << "map picker, chosen";

  TZEAnimeEditorView& animes = *windows->animeEditorView;
  animes.setZMLZelvoAPI(api);
  animes.show();
  // Makes an anime when the game has none, so the tree has a node to check.
  if (animes.AnimeTree->topLevelItemCount() == 0) animes.NewAnimeAction->trigger();
  ASSERT_GT(animes.AnimeTree->topLevelItemCount(), 0);
  EXPECT_TRUE(shows(animes.AnimeTree->topLevelItem(0), QIcon::Normal, 0)) << "anime tree";
  EXPECT_TRUE(shows(animes.AnimeTree->topLevelItem(0), QIcon::Selected, 1)) << "anime tree, chosen";
  animes.close();

  TMoveTypeView& types = *windows->moveTypeView;
  // This view takes a raw pointer; the local shared pointer keeps the API alive while it is used.
  types.setZMLZelvoAPI(api.get());
  types.show();
  // Creates a move type so the tree has a node.
  types.CreateAction()->trigger();
  ASSERT_GT(types.Tree()->topLevelItemCount(), 0);
  EXPECT_TRUE(shows(types.Tree()->topLevelItem(0), QIcon::Normal, 0)) << "move-type tree";
  EXPECT_TRUE(shows(types.Tree()->topLevelItem(0), QIcon::Selected, 1)) << "move-type tree, chosen";
  types.close();
}

// "マップを表示する(&V)" of a move order opens the program's one map picker, with the map editor's
// icons on its maps, and each opening starts as a new picker would.
TEST_F(FirstSight, TheOrderViewOpensTheProgramsMapPickerWithItsIcons) {
  Start();
  const std::vector<QImage>& icons = windows->mapEditor->TreeIcons();
  ASSERT_GE(icons.size(), 5u);
  auto api = view->Session().Api();
  // An order without a parent, typed as a move to a place, so the orders window offers its map
  // button.
  auto move = api->GetFactory()->CreateOrderModel(nullptr);
  move->SetType(OrderType::MoveToPlace);
  TZEOrdersView& orders = *windows->ordersView;
  orders.setZMLZelvoAPI(api);
  orders.EditOrder(move);
  std::vector<QWidget*> opened;
  std::vector<QString> grids;
  size_t maps = 0, mapsWithIcons = 0;
  input::whenModalOpens([&](QWidget*) {
    // A handler is registered for each of the two openings, each before the click that opens the
    // picker.
    for (int i = 0; i < 2; ++i) {
      input::whenModalOpens([&](QWidget* modal) {
        opened.push_back(modal);
        auto* picker = dynamic_cast<TZEOrdersMapEditor*>(modal);
        // Closes any modal that is not the picker, so the test cannot hang, and records nothing
        // else for it.
        if (!picker) return modal->close(), void();
        grids.push_back(picker->GridField()->text());
        for (QTreeWidgetItem* map : itemsOf(*picker->MapTree())) {
          ++maps;
          // Counts the maps that show both the unchosen and the chosen picture.
          mapsWithIcons += showsIcon(map, QIcon::Normal, icons, 0) &&
                           showsIcon(map, QIcon::Selected, icons, TZEOrdersMapPicking::kMapIcon);
        }
        // Typing "8" and then cancelling must not carry over, so the second opening reads "16"
        // again.
        input::retype(picker->GridField(), "8");
        input::click(picker->CancelButton());
      });
      input::click(orders.ShowMapButton());
    }
    input::click(orders.CancelButton());
  });
  orders.exec();
  // Both openings showed the same object, the program's single map picker.
  EXPECT_EQ(opened, std::vector<QWidget*>(2, windows->ordersMapEditor.get()));
  EXPECT_GT(maps, 0u);
  EXPECT_EQ(mapsWithIcons, maps);
  EXPECT_EQ(grids, (std::vector<QString>{"16", "16"}));
}

TEST_F(FirstSight, TheLayerWindowOpensWideEnoughForItsNames) {
  Start();
  ShowActive();
  auto api = view->Session().Api();
  // The first map under the root; its file is loaded before GetMap is read.
  auto node = api->GetMapTree()->GetRootNode()->GetChild(0);
  ASSERT_NE(node, nullptr);
  node->LoadMapFile();
  auto layer = node->GetMap()->GetFloor(0);
  layer->SetNameBytes("\x94\x77\x8c\x69\x83\x8c\x83\x43\x83\x84\x81\x5b");  // 背景レイヤー
  TMapEditorForm& editor = *windows->mapEditor;
  bool checked = false;
  // Runs on the modal window opened by double-clicking the map editor node; it checks only a
  // visible layer window with rows, and closes the modal either way.
  input::whenModalOpens([&](QWidget* modal) {
    TMapEditorLayersForm* layers = editor.LayersForm();
    if (layers->isVisible() && layers->List()->count() > 0) {
      QListWidgetItem* row = layers->List()->item(layers->List()->count() - 1);
      // Width the last row needs: one row height plus the pixel width of its text in the list's
      // font.
      const int needed = TMapEditorLayersForm::kRowHeight + QFontMetrics(layers->List()->font()).horizontalAdvance(row->text());
      EXPECT_GE(layers->List()->viewport()->width(), needed) << row->text().toStdString();
      // Room for at least four rows.
      EXPECT_GE(layers->List()->viewport()->height(), 4 * TMapEditorLayersForm::kRowHeight);
      checked = true;
    }
    modal->close();
  });
  input::doubleClick(view->EditorTree(), findNode(*view->EditorTree(), QString::fromUtf8("マップ")));
  EXPECT_TRUE(checked) << "the layer window showed no rows";
}

TEST_F(FirstSight, AFailedSaveSaysInJapaneseWhichFileItCouldNotWrite) {
  Start();
  ShowActive();
  std::filesystem::remove(base / "Default" / "Data" / "Job.Dat");
  // Job.Dat becomes a non-empty folder, so writing the file fails; the file is removed first
  // because create_directories fails over an existing file.
  std::filesystem::create_directories(base / "Default" / "Data" / "Job.Dat" / "x");
  // Ctrl+S on the game list saves, and the failure shows exactly one message box.
  input::key(view->GameList(), Qt::Key_S, Qt::ControlModifier);
  ASSERT_EQ(boxes.shown.size(), 1u);
  const std::string& text = boxes.shown[0].text;
  const std::string sentence = text.substr(0, text.find('\n'));
  // rfind at position 0 returns 0 only when the first line starts with the text.
  EXPECT_EQ(sentence.rfind("ファイル「", 0), 0u) << text;
  EXPECT_NE(sentence.find("Job.Dat」を保存できませんでした。"), std::string::npos) << text;
  // Text after the first line break holds the system's own error words.
  EXPECT_GT(text.size(), sentence.size() + 1) << "the system's own words follow";
}

// A start folder of Japanese name, as many users have one.
class FirstSightInJapaneseFolder : public EditorProgramTest {
 protected:
  // The base fixture makes the start folder under a Japanese name.
  FirstSightInJapaneseFolder() : EditorProgramTest("ゲーム") {}
};

TEST_F(FirstSightInJapaneseFolder, AFailedSaveNamesItsFileWithTheFolderIntact) {
  Start();
  ShowActive();
  const std::filesystem::path job = base / "Default" / "Data" / "Job.Dat";
  std::filesystem::remove(job);
  std::filesystem::create_directories(job / "x");
  input::key(view->GameList(), Qt::Key_S, Qt::ControlModifier);
  ASSERT_EQ(boxes.shown.size(), 1u);
  const std::string& text = boxes.shown[0].text;
  // The full path appears unchanged inside the first sentence.
  EXPECT_EQ(text.substr(0, text.find('\n')), "ファイル「" + job.string() + "」を保存できませんでした。");
  // The search starts after the first line break, so the match must come from the system's words.
  EXPECT_NE(text.find(job.string(), text.find('\n')), std::string::npos) << "the system's own words name it too: " << text;
}

}  // namespace
}  // namespace zelvo::test
