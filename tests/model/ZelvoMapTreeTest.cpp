// Map tree nodes, "tree.map", the per-map files and saving the Maps folder.

#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

#include "model/ZelvoMapChipSetModel.h"
#include "model/ZelvoMapFloorModel.h"
#include "model/ZelvoMapModel.h"
#include "model/ZelvoMapTreeControl.h"
#include "model/ZelvoMapTreeNodeControl.h"
#include "platform/core/WarningSink.h"
#include "model/ZelvoPrivateTypes.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/Errors.h"
#include "support/Bytes.h"
#include "support/FileFaults.h"
#include "support/ModelTesting.h"
#include "support/TempDir.h"

namespace zelvo {
namespace {

namespace fs = std::filesystem;
using test::Bytes;
using NodePtr = std::shared_ptr<IZelvoMapTreeNodeControl>;

// Keeps each warning text in arrival order, so a test can compare the exact list and count of
// warnings.
struct RecordingSink : IZelvoWarningSink {
  std::vector<std::string> texts;
  void Warn(const std::string& text) override { texts.push_back(text); }
};

// SaveToFolder and LoadFromFolder take folders as strings ending in a backslash; for example
// "tmp/Maps" becomes "tmp/Maps\".
std::string folderOf(const fs::path& p) { return p.string() + "\\"; }

// Builds a detached node with the given ID and a new map of mapWidth x 2 cells. Later tests read
// the width back to tell maps apart after a save and reload.
NodePtr node(int32_t id, int32_t mapWidth) {
  auto n = std::make_shared<TZelvoMapTreeNodeControl>(id, nullptr);
  n->NewMap();
  n->GetMap()->SetSize(mapWidth, 2);
  return n;
}

// Top-level maps 1, 2 and 3, each with one sub-map (10, 20, 30); map 2's sub-map has one of its
// own (200).
void buildTree(IZelvoMapTreeControl& tree) {
  // Maps 1, 2 and 3 get widths 1, 2 and 3, and their sub-maps 10, 20 and 30 get width 1.
  for (int32_t id : {1, 2, 3}) {
    auto top = node(id, id);
    tree.GetRootNode()->AddTopLevelNode(top);
    top->AddChild(node(id * 10, 1));
  }
  // GetChild(1) is map 2 and its child 0 is sub-map 20, so 200 (width 4) is the only third-level
  // map, and it is also the start map.
  tree.GetRootNode()->GetChild(1)->GetChild(0)->AddChild(node(200, 4));
  tree.SetStartMapID(200);
  tree.SetStartPosition(48, 64);
  tree.SetStartFloorID(0);
}

// Each test gets its own temporary directory. maps and path are initialised from dir, so dir must
// stay declared first.
struct Folder {
  test::TempDir dir;
  fs::path maps = dir / "Maps";
  std::string path = folderOf(maps);
  std::vector<uint8_t> bytes(const std::string& name) const { return test::readFile(maps / name); }
};

TEST(MapTreeNode, TreeOnlyLoadThenLazyFullLoad) {
  Folder f;
  auto sink = std::make_shared<RecordingSink>();
  {
    TZelvoMapTreeControl tree(nullptr);
    buildTree(tree);
    tree.SaveToFolder(f.path);
    // Right after a save, the first top-level node reports its map as not loaded.
    EXPECT_FALSE(tree.GetRootNode()->GetChild(0)->IsMapLoaded()) << "a written subtree leaves memory";
  }
  TZelvoMapTreeControl tree(nullptr);
  tree.SetWarningSink(sink);
  // With all three map files present, the load gives no warnings.
  tree.LoadFromFolder(f.path);
  EXPECT_TRUE(sink->texts.empty());
  ASSERT_EQ(tree.GetRootNode()->GetChildCount(), 3);
  NodePtr two = tree.GetRootNode()->GetChild(1);
  NodePtr sub = two->GetChild(0);
  NodePtr grand = sub->GetChild(0);
  EXPECT_EQ(grand->GetID(), 200);
  EXPECT_FALSE(grand->IsMapLoaded());
  // The stored size covers the subtree: 2x2 + 1x2 + 4x2 cells, each map once.
  EXPECT_EQ(two->GetDataSize(), (4 + 2 + 8) * 28);
  // The total data size is 0 while no map of the subtree is read. At 98, after the read, it equals
  // the stored size.
  EXPECT_EQ(two->GetTotalDataSize(), 0);
  // The start node resolves to the grandchild even though its map is not loaded yet.
  EXPECT_EQ(tree.GetStartNode(), grand);
  EXPECT_EQ(tree.GetStartPosition(), ZelvoCommonTypes::MakePoint(48, 64));
  // Asking for the grandchild's map reads the file of its top-level map 2, which holds the whole
  // subtree.
  auto map = grand->GetMap();
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->GetWidth(), 4);
  EXPECT_EQ(two->GetChild(0), sub) << "node identities survive the full load";
  EXPECT_EQ(sub->GetChild(0), grand);
  // One file carries the subtree, so reading the grandchild also loads top-level map 2. Map 1, in
  // its own file, stays unread.
  EXPECT_TRUE(two->IsMapLoaded());
  EXPECT_FALSE(tree.GetRootNode()->GetChild(0)->IsMapLoaded()) << "only that file was read";
  EXPECT_EQ(grand->GetMap(), map) << "a second GetMap reads nothing";
  EXPECT_EQ(two->GetDataSize(), (4 + 2 + 8) * 28);
  EXPECT_EQ(two->GetTotalDataSize(), (4 + 2 + 8) * 28);
  // IsModified on the ancestor sees the flag set on a descendant. GetModified reads only the
  // node's own flag.
  grand->SetModified(true);
  EXPECT_TRUE(two->IsModified());
  EXPECT_FALSE(two->GetModified());
  // Unloading the top-level node drops the maps of its subtree, and the pending modification goes
  // with them.
  two->UnloadMap();
  EXPECT_FALSE(two->IsModified());
  EXPECT_FALSE(grand->IsMapLoaded());
}

// A 2 x 1 map with one floor of new cells and nothing else, as written.
Bytes mapRecord(int32_t id) {
  // picture and newCell are fixed byte fixtures reused verbatim. The whole record is built to
  // equal SaveToStream output, so the round trip at 129 can compare byte for byte.
  Bytes picture = Bytes().base(0, "ZMLObject0").i32(-1).i32(4).i32(0).i32(0).i32(0).i32(0).i32(0).i32(-1);
  Bytes newCell = Bytes({0xFF, 0xFF, 0xFF, 0x7F, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0x7F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                         0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F});
  return Bytes()
      .base(id, "M")
      .i32(-1).i32(2).i32(0)
      .i32(2).i32(1).i32(0).i32(0)
      .i32(1)
      .base(0, "ZMLObject0").i32(0)
      .base(0, "ZMLObject0").i32(-1).i32(0).i32(255).i32(255).i32(0).i32(0).raw(picture).raw(newCell).raw(newCell)
      .i32(0).i32(0).i32(0)
      .i32(0)
      .base(-1, "\x83\x8D\x81\x5B\x83\x4A\x83\x8B\x83\x43\x83\x78\x83\x93\x83\x67").i32(0);
}

TEST(MapTreeNode, RecordRoundTripsAndTruncationsFail) {
  // Each leaf is a child "C" with ID 2 whose own map is 2x1 cells x 28 bytes = 56, with 0
  // children. The top node "N" stores 168 = 3 maps x 56 for its subtree, then a child count of 2.
  Bytes leaf = Bytes().base(2, "C").raw(mapRecord(0)).i32(56).i32(0);
  Bytes record = Bytes().base(1, "N").raw(mapRecord(0)).i32(168).i32(2).raw(leaf).raw(leaf);
  TZelvoMapTreeNodeControl top(0, nullptr);
  // resave loads the record and saves it back, so equal hex means the load kept every field.
  auto out = test::resave(record, [&](IZStream& s) { top.LoadFromStream(s); }, [&](IZStream& s) { top.SaveToStream(s); });
  EXPECT_EQ(test::hex(out), test::hex(record));
  ASSERT_EQ(top.GetChildCount(), 2);
  auto child = top.GetChild(1);
  EXPECT_EQ(child->GetParent(), &top);
  // Every truncated prefix must throw. Afterwards the same child object is still at index 1, so a
  // failed load leaves the existing children in place.
  test::expectEveryTruncationFails(record, [&](IZStream& s) { top.LoadFromStream(s); },
                                   [&] { EXPECT_EQ(top.GetChild(1), child); });
  TZelvoMapTreeNodeControl treeOnly(0, nullptr);
  TZStream in(record.vec(), "fixture");
  // The tree-only load consumes the whole record (position reaches the end) but keeps only
  // structure, names and the stored size.
  treeOnly.LoadTreeFromStream(in);
  EXPECT_EQ(in.GetPosition(), in.GetSize());
  EXPECT_FALSE(treeOnly.IsMapLoaded());
  EXPECT_EQ(treeOnly.GetDataSize(), 168) << "the stored size, each map once";
  EXPECT_STREQ(treeOnly.GetChild(0)->GetName(), "C");
}

TEST(MapTreeNode, ChildListOperations) {
  auto parent = node(1, 1);
  auto a = node(5, 1), b = node(5, 1), c = node(6, 1);
  parent->AddChild(a);
  parent->AddChild(b);
  // The order is now c, a, b.
  parent->InsertChild(0, c);
  // Index 9 is past the end of three children, so this throws instead of appending.
  EXPECT_THROW(parent->InsertChild(9, node(7, 1)), EIndexError);
  // Siblings sharing an ID: position by identity, lookups by ID take the first.
  EXPECT_EQ(parent->IndexOfChild(b.get()), 2);
  EXPECT_EQ(parent->FindNode(5), a);
  EXPECT_EQ(parent->GetChild(3), nullptr);
  // Index 3 is out of range for three children, so the order stays c, a, b.
  parent->ExchangeChildren(0, 3);  // ignored
  EXPECT_EQ(parent->GetChild(0), c);
  // Removing by ID 5 takes only the first match, a. b moves to index 1 and a loses its parent.
  parent->RemoveChild(5);
  EXPECT_EQ(parent->GetChild(1), b);
  EXPECT_EQ(a->GetParent(), nullptr);
  EXPECT_EQ(b->GetRoot(), parent.get());
  // Removing an ID that no child has leaves the count unchanged.
  parent->RemoveChild(99);
  EXPECT_EQ(parent->GetChildCount(), 2);
  // A node never goes inside itself.
  EXPECT_THROW(b->AddChild(parent), EZelvoError);
  EXPECT_THROW(b->AddChild(b), EZelvoError);
  EXPECT_EQ(b->GetChildCount(), 0);
  TZelvoMapTreeControl tree(nullptr);
  // After SetMode(2), the mode still reads 1.
  tree.SetMode(2);
  EXPECT_EQ(tree.GetMode(), 1);
  // An empty tree has no start node.
  EXPECT_EQ(tree.GetStartNode(), nullptr);
}

// Lays out a tree.map header: the text tag, four bytes with the third as the flag, then start map
// ID, x, y, floor and a zero. The map count and the IDs follow it.
Bytes header(uint8_t flag, int32_t map, int32_t x, int32_t y, int32_t floor) {
  return Bytes().text("ZelvoMap").u8(0).u8(0).u8(flag).u8(0).i32(map).i32(x).i32(y).i32(floor).i32(0);
}

TEST(MapTreeControl, TreeFileForms) {
  Folder f;
  {
    TZelvoMapTreeControl tree(nullptr);
    tree.GetRootNode()->AddTopLevelNode(node(4, 1));
    // Writes Maps with 4.map only, so map 5, listed in one case below, has no file.
    tree.SaveToFolder(f.path);
  }
  // Warnings name the file with one kind of separator.
  std::string missing = (f.maps / "5.map").string();
  // maps is the expected top-level count. startMap and startX are the values expected after the
  // load.
  struct Case {
    const char* name;
    Bytes file;
    int32_t maps, startMap, startX;
    bool warns;
  } cases[] = {
      {"header and count 0", Bytes(header(0, 4, 16, 32, 0)).i32(0), 0, 4, 16, false},
      {"no header", Bytes().i32(2).i32(4).i32(5), 2, 77, 7, true},
      {"flag 1 skips the start point", Bytes(header(1, 4, 16, 32, 0)).i32(1).i32(4), 1, 77, 7, false},
      {"a short file is read from byte 0", Bytes().i32(1).i32(4), 1, 77, 7, false},
  };
  for (const Case& c : cases) {
    test::writeFile(f.maps / "tree.map", c.file);
    TZelvoMapTreeControl tree(nullptr);
    auto sink = std::make_shared<RecordingSink>();
    tree.SetWarningSink(sink);
    // Presets start map 77 at (7, 7), so cases whose file carries no start point show these values
    // kept.
    tree.SetStartMapID(77);
    tree.SetStartPosition(7, 7);
    tree.LoadFromFolder(f.path);
    EXPECT_EQ(tree.GetRootNode()->GetChildCount(), c.maps) << c.name;
    EXPECT_EQ(tree.GetStartMapID(), c.startMap) << c.name;
    EXPECT_EQ(tree.GetStartPosition().X, c.startX) << c.name;
    // Only the headerless case lists map 5, whose file is missing.
    if (c.warns) {
      ASSERT_EQ(sink->texts.size(), 1u) << c.name;
      EXPECT_EQ(sink->texts[0], missing + kMissingFileSuffix);
      // The rest of the tree loaded, and the next save keeps listing the map whose file is
      // missing, without making one for it.
      tree.SaveToFolder(f.path);
      EXPECT_BYTES_EQ(f.bytes("tree.map"), Bytes(header(0, 77, 7, 7, 0)).i32(2).i32(4).i32(5).vec());
      EXPECT_FALSE(fs::exists(f.maps / "5.map"));
    } else {
      EXPECT_TRUE(sink->texts.empty()) << c.name;
    }
  }
  // A count past the end, and bytes after the listed IDs that a save would drop.
  for (const Bytes& refused : {Bytes().i32(1000), Bytes().i32(1).i32(4).zeros(24)}) {
    test::writeFile(f.maps / "tree.map", refused.vec());
    TZelvoMapTreeControl tree(nullptr);
    // A count of 1000 needs 4000 bytes of IDs that are not there. The 24 zero bytes after ID 4
    // would be lost on save. Both loads throw instead.
    EXPECT_THROW(tree.LoadFromFolder(f.path), EFormatError) << refused.size();
  }
}

TEST(MapTreeControl, OnlyTheChangedTopLevelFileIsRewritten) {
  Folder f;
  TZelvoMapTreeControl tree(nullptr);
  buildTree(tree);
  tree.SaveToFolder(f.path);
  // MapChip.dat is written even when there are no chip sets.
  for (const char* name : {"1.map", "2.map", "3.map", "tree.map", "MapChip.dat"}) ASSERT_TRUE(fs::exists(f.maps / name));
  // Backdating the map files by 48 hours lets an unchanged write time prove that a file was not
  // rewritten.
  const auto old = fs::file_time_type::clock::now() - std::chrono::hours(48);
  for (const char* name : {"1.map", "2.map", "3.map"}) fs::last_write_time(f.maps / name, old);
  auto one = f.bytes("1.map"), two = f.bytes("2.map"), three = f.bytes("3.map");

  TZelvoMapTreeControl again(nullptr);
  again.LoadFromFolder(f.path);
  NodePtr sub = again.GetRootNode()->GetChild(1)->GetChild(0);
  // Sub-map 20 is stored in 2.map, so changing it should rewrite that file alone.
  sub->GetMap()->SetSize(3, 3);
  sub->SetModified(true);
  again.SetStartPosition(1, 2);
  again.SaveToFolder(f.path);

  EXPECT_BYTES_EQ(f.bytes("1.map"), one);
  EXPECT_BYTES_EQ(f.bytes("3.map"), three);
  EXPECT_EQ(fs::last_write_time(f.maps / "1.map"), old);
  EXPECT_EQ(fs::last_write_time(f.maps / "3.map"), old);
  EXPECT_NE(f.bytes("2.map"), two);
  EXPECT_NE(fs::last_write_time(f.maps / "2.map"), old);
  // tree.map is rewritten for the new start position (1, 2). The start map stays 200.
  EXPECT_BYTES_EQ(f.bytes("tree.map"), Bytes(header(0, 200, 1, 2, 0)).i32(3).i32(1).i32(2).i32(3).vec());
  // With no chip sets, the chip file is just a zero count.
  EXPECT_BYTES_EQ(f.bytes("MapChip.dat"), Bytes().i32(0).vec());
  // The written subtree left memory; asking again reads the file just written.
  EXPECT_FALSE(sub->IsMapLoaded());
  // GetMap rereads 2.map and gets the width 3 that was just saved.
  EXPECT_EQ(sub->GetMap()->GetWidth(), 3);
  EXPECT_FALSE(sub->IsModified());
}

TEST(MapTreeControl, AFailedSaveKeepsTheOldFiles) {
  Folder f;
  TZelvoMapTreeControl tree(nullptr);
  buildTree(tree);
  tree.SaveToFolder(f.path);
  auto two = f.bytes("2.map"), treeFile = f.bytes("tree.map");
  NodePtr top = tree.GetRootNode()->GetChild(1);
  top->GetMap()->SetSize(5, 5);
  top->SetModified(true);
  tree.SetStartMapID(3);
  for (int failing : {1, 2, 3}) {
    // Each pass makes a different write of the save fail, chosen by failing.
    FileFaults::failWriteNumber(failing);
    EXPECT_THROW(tree.SaveToFolder(f.path), EFileError) << failing;
    FileFaults::reset();
    EXPECT_BYTES_EQ(f.bytes("2.map"), two) << failing;
    EXPECT_BYTES_EQ(f.bytes("tree.map"), treeFile) << failing;
    // After a failed save the in-memory change stays flagged for the next attempt.
    EXPECT_TRUE(top->IsModified()) << "the change is still there to save";
  }
  // Only .map and .dat files remain, so the failed saves left no other files in the folder.
  for (const auto& entry : fs::directory_iterator(f.maps))
    EXPECT_EQ(entry.path().extension(), entry.path().extension() == ".dat" ? ".dat" : ".map") << entry.path();
  // A Maps folder that cannot be made.
  test::writeFile(f.dir / "Blocked", {1});
  EXPECT_THROW(tree.SaveToFolder(folderOf(f.dir / "Blocked" / "Maps")), EFileError);
  // After those failures, a save to the real folder still writes the pending change to 2.map.
  tree.SaveToFolder(f.path);
  EXPECT_NE(f.bytes("2.map"), two);
}

TEST(MapTreeControl, ACorruptMapFileFailsForThatMapAlone) {
  Folder f;
  {
    TZelvoMapTreeControl tree(nullptr);
    buildTree(tree);
    tree.SaveToFolder(f.path);
  }
  const auto two = f.bytes("2.map");
  // Tries every prefix of 2.map, from empty up to one byte short.
  for (size_t cut = 0; cut < two.size(); ++cut) {
    std::vector<uint8_t> part(two.begin(), two.begin() + std::ptrdiff_t(cut));
    test::writeFile(f.maps / "2.map", part);
    TZelvoMapTreeControl tree(nullptr);
    auto sink = std::make_shared<RecordingSink>();
    tree.SetWarningSink(sink);
    tree.LoadFromFolder(f.path);
    ASSERT_EQ(tree.GetRootNode()->GetChildCount(), 3) << cut;
    ASSERT_EQ(sink->texts.size(), 1u) << cut;
    // The warning starts with the file's path and ": " and holds no backslash.
    EXPECT_EQ(sink->texts[0].rfind((f.maps / "2.map").string() + ": ", 0), 0u) << cut;
    EXPECT_EQ(sink->texts[0].find('\\'), std::string::npos) << cut;
    // Map 1's sub-map still reads, so the damage is confined to 2.map.
    EXPECT_EQ(tree.GetRootNode()->GetChild(0)->GetChild(0)->GetMap()->GetWidth(), 1) << cut;
    // Map 2's GetMap throws a format error whenever it is asked.
    EXPECT_THROW(tree.GetRootNode()->GetChild(1)->GetMap(), EFormatError) << cut;
    // Saving only on cuts 0, 97, 194 and so on keeps the loop short. Each such save still checks
    // that a save with another map changed leaves the damaged file as it is.
    if (cut % 97 == 0) {
      tree.GetRootNode()->GetChild(0)->SetModified(true);
      tree.SaveToFolder(f.path);
      EXPECT_BYTES_EQ(f.bytes("2.map"), part) << "an unreadable file is not overwritten, cut " << cut;
    }
  }
}

TEST(MapTreeControl, StructuralChangesLoadTheSubtreeFirst) {
  Folder f;
  {
    TZelvoMapTreeControl tree(nullptr);
    buildTree(tree);
    tree.SaveToFolder(f.path);
  }
  TZelvoMapTreeControl tree(nullptr);
  tree.LoadFromFolder(f.path);
  NodePtr one = tree.GetRootNode()->GetChild(0);
  NodePtr three = tree.GetRootNode()->GetChild(2);
  // Adding a child to an unread top-level node loads its map first, so sub-map 10 is kept next to
  // the new one.
  one->AddChild(node(11, 6));
  EXPECT_TRUE(one->IsMapLoaded());
  // Map 3 becomes a sub-map of map 2: its maps come along from its own file.
  tree.GetRootNode()->RemoveChild(3);
  tree.GetRootNode()->GetChild(1)->AddChild(three);
  tree.SaveToFolder(f.path);

  TZelvoMapTreeControl reread(nullptr);
  reread.LoadFromFolder(f.path);
  // Only maps 1 and 2 remain at the top level.
  ASSERT_EQ(reread.GetRootNode()->GetChildCount(), 2);
  NodePtr first = reread.GetRootNode()->GetChild(0);
  ASSERT_EQ(first->GetChildCount(), 2);
  // Map 1 keeps sub-map 10 (width 1) first, then the added 11 (width 6).
  EXPECT_EQ(first->GetChild(0)->GetMap()->GetWidth(), 1);
  EXPECT_EQ(first->GetChild(1)->GetMap()->GetWidth(), 6);
  // Map 2's children are 20 at index 0 and the moved map 3 at index 1.
  NodePtr moved = reread.GetRootNode()->GetChild(1)->GetChild(1);
  EXPECT_EQ(moved->GetID(), 3);
  EXPECT_EQ(moved->GetMap()->GetWidth(), 3);
  EXPECT_EQ(moved->GetChild(0)->GetMap()->GetWidth(), 1);
}

TEST(MapTreeControl, TopLevelMapsSharingAnIDShareOneFile) {
  Folder f;
  TZelvoMapTreeControl tree(nullptr);
  tree.GetRootNode()->AddTopLevelNode(node(4, 1));
  tree.GetRootNode()->AddTopLevelNode(node(4, 2));
  tree.GetRootNode()->GetChild(0)->SetModified(true);
  // Both nodes are flagged, so both would write to 4.map.
  tree.GetRootNode()->GetChild(1)->SetModified(true);
  tree.SaveToFolder(f.path);
  // The file holds the first; read back, the map is there once.
  TZelvoMapTreeControl reread(nullptr);
  reread.SetWarningSink(std::make_shared<RecordingSink>());
  reread.LoadFromFolder(f.path);
  // On reload the shared ID gives one top-level node, with width 1 from the first map.
  ASSERT_EQ(reread.GetRootNode()->GetChildCount(), 1);
  EXPECT_EQ(reread.GetRootNode()->GetChild(0)->GetMap()->GetWidth(), 1);
}

// Every listing of one map names one file: the map is read once, in the place first listed,
// with one warning naming the tree file, and the next save lists it once.
TEST(MapTreeControl, AMapListedMoreThanOnceIsReadOnce) {
  Folder f;
  {
    TZelvoMapTreeControl tree(nullptr);
    for (int32_t id : {4, 5}) tree.GetRootNode()->AddTopLevelNode(node(id, id));
    tree.SaveToFolder(f.path);
  }
  // Duplicate warnings name tree.map, not a map file.
  const std::string treeFile = (f.maps / "tree.map").string();
  struct Case {
    const char* what;
    std::vector<int32_t> listed;
    std::vector<int32_t> read;
    std::string warning;  // after the tree file's name; empty: none
  };
  const Case cases[] = {
      {"each once", {5, 4}, {5, 4}, ""},
      {"one map twice", {4, 4}, {4}, ": map ID 4 listed more than once; each map is read once"},
      {"two maps in turn", {4, 5, 4, 5, 4}, {4, 5}, ": 2 map IDs (the first 4) listed more than once; each map is read once"},
      {"one map thousands of times", std::vector<int32_t>(5000, 5), {5}, ": map ID 5 listed more than once; each map is read once"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The header gives start map 4 at (0, 0) on floor 0, followed by the count and the listed IDs.
    Bytes file = Bytes(header(0, 4, 0, 0, 0)).i32(int32_t(c.listed.size()));
    for (int32_t id : c.listed) file.i32(id);
    test::writeFile(f.maps / "tree.map", file);
    TZelvoMapTreeControl tree(nullptr);
    auto sink = std::make_shared<RecordingSink>();
    tree.SetWarningSink(sink);
    tree.LoadFromFolder(f.path);
    std::vector<int32_t> read;
    for (int32_t i = 0; i < tree.GetRootNode()->GetChildCount(); ++i) read.push_back(tree.GetRootNode()->GetChild(i)->GetID());
    EXPECT_EQ(read, c.read);
    // At most one warning per load, however many repeats there are. 5000 listings of ID 5 still
    // give one line.
    EXPECT_EQ(sink->texts, c.warning.empty() ? std::vector<std::string>{} : std::vector<std::string>{treeFile + c.warning});
    tree.SaveToFolder(f.path);
    // The save lists each read map once, in first-listed order, so 4, 5, 4, 5, 4 becomes 4, 5.
    Bytes expected = Bytes(header(0, 4, 0, 0, 0)).i32(int32_t(c.read.size()));
    for (int32_t id : c.read) expected.i32(id);
    EXPECT_BYTES_EQ(f.bytes("tree.map"), expected.vec());
  }
}

TEST(MapTreeControl, AnUnreadableChipFileIsKept) {
  Folder f;
  {
    TZelvoMapTreeControl tree(nullptr);
    // Adds one chip set, so MapChip.dat holds more than its count and there is a record to cut.
    tree.GetChipSetList()->Add(std::make_shared<TZelvoMapChipSetModel>(3));
    tree.SaveToFolder(f.path);
  }
  auto chips = f.bytes("MapChip.dat");
  // Dropping the last byte makes the chip file unreadable.
  chips.pop_back();
  test::writeFile(f.maps / "MapChip.dat", chips);
  TZelvoMapTreeControl tree(nullptr);
  auto sink = std::make_shared<RecordingSink>();
  tree.SetWarningSink(sink);
  tree.LoadFromFolder(f.path);
  EXPECT_EQ(sink->texts.size(), 1u);
  // GetLoadWarnings returns the same list the sink received.
  EXPECT_EQ(tree.GetLoadWarnings(), sink->texts);
  tree.SaveToFolder(f.path);
  // The save leaves the truncated chip file exactly as it was instead of replacing it.
  EXPECT_BYTES_EQ(f.bytes("MapChip.dat"), chips);
}

TEST(MapTreeControl, TheDefaultSinkWritesUtf8) {
  testing::internal::CaptureStderr();
  DefaultWarningSink()->Warn(std::string("/start/Default\\Maps\\9.map") + kMissingFileSuffix);
  // The same warning given twice is printed once.
  DefaultWarningSink()->Warn(std::string("/start/Default\\Maps\\9.map") + kMissingFileSuffix);
  // Once, with one kind of separator; a CP932 trail byte 0x5C stays what it is.
  DefaultWarningSink()->Warn("Maps\\\x95\x5C.map");
  // The output uses forward slashes for path separators, and the repeated line appears only once.
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "/start/Default/Maps/9.mapが存在しません\nMaps/表.map\n");
  auto sink = std::make_shared<RecordingSink>();
  // Once installed as the default, a sink receives later default warnings.
  SetDefaultWarningSink(sink);
  DefaultWarningSink()->Warn("x");
  SetDefaultWarningSink(nullptr);
  EXPECT_EQ(sink->texts, std::vector<std::string>{"x"});
}

TEST(MapTreeControl, TheTreeKeepsItsFolder) {
  Folder f, g;
  {
    TZelvoMapTreeControl tree(nullptr);
    buildTree(tree);
    tree.SaveToFolder(f.path);
  }
  TZelvoMapTreeControl tree(nullptr);
  tree.LoadFromFolder(f.path);
  // Changing the global GameFolder shows that unread maps come from the tree's own folder.
  std::string savedFolder = GameFolder;
  GameFolder = "Elsewhere\\";
  // Map 3 is read from f's folder, even though GameFolder now points elsewhere.
  EXPECT_EQ(tree.GetRootNode()->GetChild(2)->GetMap()->GetWidth(), 3);
  // Saving to another folder carries every map across, read or not.
  tree.SaveToFolder(g.path);
  GameFolder = savedFolder;
  // Every file in g matches f byte for byte, including those of maps never changed.
  for (const char* name : {"1.map", "2.map", "3.map", "tree.map", "MapChip.dat"}) EXPECT_EQ(test::hex(g.bytes(name)), test::hex(f.bytes(name))) << name;
  // After the save, the tree uses g as its folder.
  EXPECT_EQ(tree.GetMapsFolder(), g.path);
}

}  // namespace
}  // namespace zelvo

namespace zelvo {
namespace {

// Counts the loads whose warnings arrive together.
struct BatchingSink : IZelvoWarningSink {
  // Each Warn is a batch of one, and each WarnAll is one batch holding its whole list.
  std::vector<std::vector<std::string>> batches;
  void Warn(const std::string& text) override { batches.push_back({text}); }
  void WarnAll(const std::vector<std::string>& texts) override { batches.push_back(texts); }
};

TEST(MapTreeControl, TheWarningsOfOneLoadArriveTogether) {
  Folder f;
  // 20000 IDs with no header and no map files, so every listed map gives a missing-file warning.
  Bytes file = Bytes().i32(20000);
  for (int32_t id = 1; id <= 20000; ++id) file.i32(id);
  fs::create_directories(f.maps);
  test::writeFile(f.maps / "tree.map", file.vec());
  TZelvoMapTreeControl tree(nullptr);
  auto sink = std::make_shared<BatchingSink>();
  tree.SetWarningSink(sink);
  tree.LoadFromFolder(f.path);
  // All 20000 warnings arrive in a single WarnAll.
  ASSERT_EQ(sink->batches.size(), 1u) << "one delivery for the whole load";
  EXPECT_EQ(sink->batches[0].size(), 20000u);
  EXPECT_EQ(sink->batches[0], tree.GetLoadWarnings());
  EXPECT_EQ(tree.GetRootNode()->GetChildCount(), 20000) << "each keeps its place for its file to come back";
}

// Cells changed in any way the floor offers count as a change, however often the comparison was
// made before; cells put back as they were read do not.
TEST(MapTreeControl, AChangeOfCellsIsSeenWhicheverWayItWasMade) {
  Folder f;
  {
    TZelvoMapTreeControl tree(nullptr);
    tree.GetRootNode()->AddTopLevelNode(node(4, 4));
    tree.SaveToFolder(f.path);
  }
  // Cell (1, 1) of the 4 x 2 floor.
  struct Case {
    const char* what;
    // put writes a cell through one of the floor's access paths. In the SetSize case, a ChipSetID
    // of 7 widens the floor to 5 and any other value restores width 4.
    std::function<void(TZelvoMapFloorModel&, const TZelvoMapCell&)> put;
  };
  // On the 4-wide floor, cell (1, 1) is index 1 x 4 + 1 = 5 in the flat arrays behind Cells and
  // CellData.
  const std::vector<Case> cases{
      {"SetCell", [](TZelvoMapFloorModel& fl, const TZelvoMapCell& c) { fl.SetCell(1, 1, c); }},
      {"Cells", [](TZelvoMapFloorModel& fl, const TZelvoMapCell& c) { fl.Cells()[5] = c; }},
      {"CellData", [](TZelvoMapFloorModel& fl, const TZelvoMapCell& c) { fl.CellData()[5] = c; }},
      {"Row", [](TZelvoMapFloorModel& fl, const TZelvoMapCell& c) { fl.Row(1)[1] = c; }},
      {"SetSize", [](TZelvoMapFloorModel& fl, const TZelvoMapCell& c) { fl.SetSize(c.ChipSetID == 7 ? 5 : 4, 2); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TZelvoMapTreeControl tree(nullptr);
    tree.LoadFromFolder(f.path);
    NodePtr n = tree.GetRootNode()->GetChild(0);
    auto* floor = dynamic_cast<TZelvoMapFloorModel*>(n->GetMap()->GetFloor(0).get());
    ASSERT_NE(floor, nullptr);
    const TZelvoMapCell was = floor->GetCell(1, 1);
    TZelvoMapCell other = was;
    other.ChipSetID = 7;
    // A map just read from its file has no change.
    EXPECT_FALSE(n->ChangedSinceRead());
    c.put(*floor, other);
    EXPECT_TRUE(n->ChangedSinceRead());
    // Asking a second time gives the same answer, so the comparison does not reset anything.
    EXPECT_TRUE(n->ChangedSinceRead()) << "asked again";
    c.put(*floor, was);
    // Putting back the original cell, or the width 4, counts as no change.
    EXPECT_FALSE(n->ChangedSinceRead());
  }
}

// A map read from its file and changed without any flag is still written by the next save; one
// read and left alone is not.
TEST(MapTreeControl, ASaveWritesAMapWhoseContentChangedWithoutAFlag) {
  Folder f;
  {
    TZelvoMapTreeControl tree(nullptr);
    tree.GetRootNode()->AddTopLevelNode(node(4, 2));
    tree.GetRootNode()->AddTopLevelNode(node(5, 2));
    tree.SaveToFolder(f.path);
  }
  TZelvoMapTreeControl tree(nullptr);
  tree.LoadFromFolder(f.path);
  auto changed = tree.GetRootNode()->GetChild(0);
  auto left = tree.GetRootNode()->GetChild(1);
  // SetLoopMode changes the content without setting the modified flag.
  changed->GetMap()->SetLoopMode(3);
  // Map 5 is read and left unchanged.
  left->GetMap();
  EXPECT_FALSE(changed->IsModified()) << "nothing flagged it";
  EXPECT_TRUE(changed->ChangedSinceRead());
  EXPECT_FALSE(left->ChangedSinceRead());
  // Removing 5.map shows whether the save writes map 5.
  fs::remove(f.maps / "5.map");
  tree.SaveToFolder(f.path);
  EXPECT_FALSE(fs::exists(f.maps / "5.map")) << "a map read and left alone is not written";
  TZelvoMapTreeControl reread(nullptr);
  auto sink = std::make_shared<RecordingSink>();
  reread.SetWarningSink(sink);
  reread.LoadFromFolder(f.path);
  // The single warning comes from the 5.map removed above.
  EXPECT_EQ(sink->texts.size(), 1u) << "the file removed above";
  // Loop mode 3 was saved on the content change alone.
  EXPECT_EQ(reread.GetRootNode()->GetChild(0)->GetMap()->GetLoopMode(), 3);
}

}  // namespace
}  // namespace zelvo
