/*
 * Checks TZEOrderFields, the editable form of an order's settings. Load writes numbers as decimal
 * text and splits the fade colour into red, green and blue parts; Store parses them back into the
 * order. On success Store returns nullopt. If a colour part is outside 0..255 or no integer, it
 * returns that part's letter and writes nothing at all. Other numbers that do not parse fall back
 * to -1 for the map ID and 0 elsewhere, and OrderTabOf picks the editor tab for an order type.
 */
#include "editor/core/ZEOrderFields.h"

#include <gtest/gtest.h>

#include "model/ZelvoOrderModel.h"
#include "platform/core/Cp932.h"
#include "support/Bytes.h"
#include "support/ModelTesting.h"

namespace zelvo {
namespace {

// Only the listed types have a tab; 0, 1, 150000 and negative types get None.
TEST(OrderFieldsTest, EachTypeHasItsTab) {
  const std::pair<int32_t, ZEOrderTab> cases[] = {
      {2, ZEOrderTab::Text},       {1010, ZEOrderTab::Number}, {1011, ZEOrderTab::Number},
      {1012, ZEOrderTab::Number},  {4000, ZEOrderTab::MapMove}, {5100, ZEOrderTab::Effect},
      {5101, ZEOrderTab::Effect},  {0, ZEOrderTab::None},       {1, ZEOrderTab::None},
      {150000, ZEOrderTab::None},  {-2, ZEOrderTab::None},
  };
  for (const auto& [type, tab] : cases) EXPECT_EQ(OrderTabOf(type), tab) << type;
}

// The fields read integers as the rest of the editor does, "$" hexadecimal included; what is not
// one falls back to -1 for the map ID and to 0 for the others.
TEST(OrderFieldsTest, FieldsTakeTheEditorsIntegers) {
  // Both fields get the same text, which may be "$" or "0x" hexadecimal, signed or padded with
  // blanks. 2147483648 overflows and falls back, as do trailing junk, decimals and a lone sign or
  // "$".
  const struct {
    const char* text;
    int32_t mapID, number;
  } cases[] = {
      {"12", 12, 12},       {" -7 ", -7, -7},     {"+3", 3, 3},          {"2147483647", INT32_MAX, INT32_MAX},
      {"-2147483648", INT32_MIN, INT32_MIN},      {"$10", 16, 16},       {"$ff", 255, 255},
      {"0x10", 16, 16},     {"-$10", -16, -16},   {"2147483648", -1, 0}, {"", -1, 0},
      {" ", -1, 0},         {"1x", -1, 0},        {"1.5", -1, 0},        {"-", -1, 0},
      {"$", -1, 0},         {"$1G", -1, 0},       {"abc", -1, 0},
  };
  for (const auto& c : cases) {
    TZelvoOrderModel order(5);
    TZEOrderFields f = TZEOrderFields::Load(order);
    f.mapID = c.text;
    f.number = c.text;
    ASSERT_EQ(f.Store(order), std::nullopt) << c.text;
    EXPECT_EQ(order.GetMapID(), c.mapID) << c.text;
    EXPECT_EQ(order.GetNumber(), c.number) << c.text;
  }
}

TEST(OrderFieldsTest, ColourPartsTakeTheEditorsIntegers) {
  TZelvoOrderModel order(5);
  TZEOrderFields f = TZEOrderFields::Load(order);
  f.red = "$FF";
  f.green = "$10";
  f.blue = " 2 ";
  ASSERT_EQ(f.Store(order), std::nullopt);
  // Red takes bits 16..23, green 8..15 and blue 0..7, so $FF, $10 and 2 pack to 0x00FF1002.
  EXPECT_EQ(static_cast<uint32_t>(order.GetFadeColor()), 0x00FF1002u);
  f.green = "$100";
  // "$100" is 256, one past a colour part's range, so Store names the green part.
  EXPECT_EQ(f.Store(order), std::optional<std::string>("G"));
}

TEST(OrderFieldsTest, LoadSplitsTheColourAndWritesNumbersInDecimal) {
  TZelvoOrderModel order(5);
  order.SetText(Cp932::fromUtf8("やあ").c_str());
  // The top byte 0xFF belongs to no field; only the hex bytes 10, 20 and 30 come back, as 16, 32
  // and 48.
  order.SetFadeColor(static_cast<int32_t>(0xFF102030u));
  order.SetFadeSteps(7);
  order.SetMapID(-1);
  order.SetX(64);
  order.SetY(-32);
  order.SetFloorID(3);
  order.SetNumber(12);
  order.SetValue(-5);
  const auto f = TZEOrderFields::Load(order);
  EXPECT_EQ(Cp932::toUtf8(f.text), "やあ");
  EXPECT_EQ(f.fadeSteps, 7);
  EXPECT_EQ(f.red, "16");
  EXPECT_EQ(f.green, "32");
  EXPECT_EQ(f.blue, "48");
  EXPECT_EQ(f.mapID, "-1");
  EXPECT_EQ(f.x, "64");
  EXPECT_EQ(f.y, "-32");
  EXPECT_EQ(f.floorID, "3");
  EXPECT_EQ(f.number, "12");
  EXPECT_EQ(f.value, "-5");
}

TEST(OrderFieldsTest, StoreWritesEveryFieldAndFallsBackOnBadNumbers) {
  TZelvoOrderModel order(5);
  TZEOrderFields f = TZEOrderFields::Load(order);
  f.text = "hi";
  f.fadeSteps = 40;
  f.red = "255";
  f.green = " 1";
  f.blue = "0";
  f.mapID = "abc";
  f.x = "96";
  f.y = "";
  // Ten digits overflow int32, so the floor ID falls back to 0.
  f.floorID = "9999999999";
  f.number = "4";
  f.value = "-3";
  ASSERT_EQ(f.Store(order), std::nullopt);
  EXPECT_STREQ(order.GetText(), "hi");
  // 40 fade steps are capped at kMaxFadeSteps.
  EXPECT_EQ(order.GetFadeSteps(), kMaxFadeSteps);
  EXPECT_EQ(static_cast<uint32_t>(order.GetFadeColor()), 0x00FF0100u);
  EXPECT_EQ(order.GetMapID(), -1);
  EXPECT_EQ(order.GetX(), 96);
  EXPECT_EQ(order.GetY(), 0);
  EXPECT_EQ(order.GetFloorID(), 0);
  EXPECT_EQ(order.GetNumber(), 4);
  EXPECT_EQ(order.GetValue(), -3);
}

// A bad part rejects the whole store: the order's saved bytes stay as they were, so the X of 1000
// is not written either. The returned letter names the part, and an empty red counts as bad.
TEST(OrderFieldsTest, ABadColourPartStoresNothing) {
  TZelvoOrderModel order(5);
  order.SetType(OrderType::MoveToPlace);
  order.SetX(8);
  const auto before = test::saved(order);
  const struct {
    const char *r, *g, *b, *bad;
  } cases[] = {{"x", "0", "0", "R"}, {"0", "256", "0", "G"}, {"0", "0", "-1", "B"}, {"", "0", "0", "R"}};
  for (const auto& c : cases) {
    TZEOrderFields f = TZEOrderFields::Load(order);
    f.x = "1000";
    f.red = c.r;
    f.green = c.g;
    f.blue = c.b;
    EXPECT_EQ(f.Store(order), std::optional<std::string>(c.bad));
    EXPECT_BYTES_EQ(test::saved(order), before);
    EXPECT_EQ(order.GetX(), 8);
  }
}

// SetColor splits 0x80FF00 the same way Load splits a stored colour.
TEST(OrderFieldsTest, GridColourFillsTheParts) {
  TZEOrderFields f;
  f.SetColor(0x80FF00u);
  EXPECT_EQ(f.red, "128");
  EXPECT_EQ(f.green, "255");
  EXPECT_EQ(f.blue, "0");
}

}  // namespace
}  // namespace zelvo
