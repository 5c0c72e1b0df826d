// The configuration report laid out on a recording target: positions,
// texts, folding of equal keys and page breaks.

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <fstream>
#include <functional>
#include <sstream>

#include "format/ConfigReader.h"
#include "model/OptionCatalogues.h"
#include "report/ConfigReport.h"
#include "report/RecordingTarget.h"
#include "support/Devices.h"

namespace orv::report {
namespace {

using testing::DrawnShape;
using testing::DrawnText;
using testing::RecordingTarget;

// The recording target reports 250 dpi both ways with offsets of 25, so one unit is one pixel and
// every drawn coordinate is the unit position plus 25.
constexpr int kOffset = 25;  // the recording target's offsets
// These equal the target's charWidth 23 and textHeight 46. At 250 dpi they are units as well as
// pixels.
constexpr int C = 23;        // its character width and line height, in units
constexpr int L = 46;

T_Command_DEVICE FullConfiguration() {
  // The fixture is read in binary so its bytes reach LoadConfigurationText unchanged.
  std::ifstream in(std::string(ORV_FIXTURES_DIR) + "/full.ini", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  T_Command_DEVICE d;
  LoadConfigurationText(d, text.str());
  return d;
}

// The target is taken by value, filled by Draw and returned with its recordings. The fixed date
// makes the footer text known in advance.
RecordingTarget Render(const T_Command_DEVICE& device, RecordingTarget target = {}) {
  ConfigReport report(device, W("12.12.2026"));
  report.Draw(target);
  return target;
}

// The first column of the key tables, in drawing order.
std::vector<std::string> KeyColumn(const RecordingTarget& t) {
  // Collection starts at the key title. From then on it keeps only texts in the first column, at
  // offset + round(C / 4), that are either the "..." fold marker or a three-character number. This
  // skips the "№" header and texts of other tables.
  std::vector<std::string> column;
  bool inKeys = false;
  const int firstColumnX = kOffset + 6;  // C / 4 = 5.75 units
  for (const DrawnText& text : t.texts) {
    if (text.text == "Ключи:") inKeys = true;
    if (!inKeys || text.x != firstColumnX || text.text == "№") continue;
    if (text.text == "..." || (text.text.size() == 3 && std::isdigit(static_cast<unsigned char>(text.text[0]))))
      column.push_back(text.text);
  }
  return column;
}

std::vector<std::string> Numbers(int from, int to) {
  std::vector<std::string> out;
  // Numbers(1, 3) gives "001", "002", "003", the form the key column prints.
  for (int k = from; k <= to; ++k) out.push_back(PadNumber(k, 3, '0'));
  return out;
}

// ---- units, page check, table ----

TEST(ReportCanvas, ConvertsUnitsToDevicePixelsWithTheOrigin) {
  RecordingTarget t;
  // The fields are dpi across, dpi down, printable width, printable height, and the x and y
  // offsets. A unit is 600 / 250 pixels across and 300 / 250 down, rounded: 1.25 units gives 100 +
  // 3 = 103 across and 80 + 1.5, rounded to 82, down.
  t.metrics = {600, 300, 4800, 3300, 100, 80};
  ReportCanvas canvas(t);
  struct Case {
    double units;
    int x, y;
  };
  for (const Case& c :
       {Case{0, 100, 80}, Case{250, 700, 380}, Case{1, 102, 81}, Case{1.25, 103, 82}, Case{1000, 2500, 1280}}) {
    EXPECT_EQ(canvas.DeviceX(c.units), c.x) << c.units;
    EXPECT_EQ(canvas.DeviceY(c.units), c.y) << c.units;
  }
  // The usable size is the printable size minus both offsets, turned into units. Line height and
  // character width are the device's text sizes turned into units in the same way.
  EXPECT_DOUBLE_EQ(canvas.UsableWidth(), (4800 - 200) * 250.0 / 600);
  EXPECT_DOUBLE_EQ(canvas.UsableHeight(), (3300 - 160) * 250.0 / 300);
  EXPECT_DOUBLE_EQ(canvas.LineHeight(), 46 * 250.0 / 300);
  EXPECT_DOUBLE_EQ(canvas.CharWidth(), 23 * 250.0 / 600);
  EXPECT_DOUBLE_EQ(canvas.ColumnsWidth(10), 230 * 250.0 / 600);
}

TEST(ReportCanvas, PageCheckBreaksWhenABlockWouldReachTheLimit) {
  struct Case {
    double y, height;
    double result;
    int pages;
  };
  // usable height: 2800 - 2 * 25 = 2750 units
  for (const Case& c : {Case{0, 100, 0, 1}, Case{2650, 99.5, 2650, 1}, Case{2650, 100, 0, 2}, Case{2700, 100, 0, 2},
                        Case{100, 5000, 0, 2}}) {
    RecordingTarget t;
    ReportCanvas canvas(t);
    // Usable height is 2750 units. A block is kept when y + height stays below it, as with 2650 +
    // 99.5. Reaching it, as with 2650 + 100, starts a new page and returns 0. A block taller than
    // a page still breaks only once.
    EXPECT_EQ(canvas.PageCheck(c.y, c.height), c.result) << c.y << "+" << c.height;
    EXPECT_EQ(t.page + 1, c.pages);
    EXPECT_EQ(canvas.Pages(), c.pages);
  }
}

TEST(ReportTable, DrawsBandsRulesFrameAndTitleAboveTheGrid) {
  ReportTable table;
  // The true flag starts a new row, so the table has a title row and three rows of two cells, 3
  // and 5 characters wide.
  table.AddTitle("T", 30);
  table.Add(3, "a", true);
  table.Add(5, "b", false, FontStyle::Bold);
  table.Add(3, "c", true);
  table.Add(5, "d", false);
  table.Add(3, "e", true);
  table.Add(5, "f", false);
  RecordingTarget t;
  ReportCanvas canvas(t);

  // With drawing off, Draw only measures. It must give the same size as the real draw so that
  // callers can plan page breaks first.
  canvas.SetDrawing(false);
  const TableSize measured = table.Draw(canvas, 100, 200);
  EXPECT_TRUE(t.texts.empty());
  EXPECT_TRUE(t.shapes.empty());
  canvas.SetDrawing(true);
  const TableSize drawn = table.Draw(canvas, 100, 200);
  EXPECT_EQ(measured.width, drawn.width);
  EXPECT_EQ(measured.height, drawn.height);
  EXPECT_EQ(drawn.width, 8 * C);  // the second row's columns, not the title's width
  EXPECT_EQ(drawn.height, 4 * L);

  // Text is drawn at the bottom of its row and a quarter character, 6 units, in from the column's
  // rule. The title therefore sits at y0 + L.
  const int x0 = kOffset + 100, y0 = kOffset + 200;
  ASSERT_EQ(t.texts.size(), 7u);
  EXPECT_EQ(t.texts[0].text, "T");
  EXPECT_EQ(t.texts[0].x, x0 + 6);
  EXPECT_EQ(t.texts[0].y, y0 + L);
  EXPECT_EQ(t.texts[2].text, "b");
  EXPECT_EQ(t.texts[2].x, x0 + 75);  // 3 C + C / 4 = 74.75
  EXPECT_EQ(t.texts[2].y, y0 + 2 * L);
  EXPECT_EQ(t.texts[2].style, FontStyle::Bold);
  EXPECT_EQ(t.texts[6].y, y0 + 4 * L);

  std::vector<DrawnShape> bands, frames, rules;
  // Filled rectangles are grey bands, unfilled ones are frames, and lines are rules.
  for (const DrawnShape& s : t.shapes) {
    if (s.kind == DrawnShape::Rect)
      (s.filled ? bands : frames).push_back(s);
    else
      rules.push_back(s);
  }
  // One grey band: the third row (the first after title and the first grid row).
  ASSERT_EQ(bands.size(), 1u);
  // The band is drawn with pen 0, so it has no outline that would cover the rules.
  EXPECT_EQ(bands[0].fill, kSilver);
  EXPECT_EQ(bands[0].pen, 0);
  EXPECT_EQ(bands[0].y1, y0 + 2 * L);
  EXPECT_EQ(bands[0].y2, y0 + 3 * L);
  // The frame starts one line lower, under the title.
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].x1, x0);
  EXPECT_EQ(frames[0].y1, y0 + L);
  EXPECT_EQ(frames[0].x2, x0 + 8 * C);
  EXPECT_EQ(frames[0].y2, y0 + 4 * L);
  EXPECT_EQ(frames[0].pen, 2);
  // Three rules between the four rows, then the column boundaries 0 and 3 C.
  ASSERT_EQ(rules.size(), 5u);
  // The horizontal rules stop 2 units short of the frame's right edge, which is x0 + 8 C.
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(rules[k].y1, y0 + (k + 1) * L);
    EXPECT_EQ(rules[k].y2, y0 + (k + 1) * L);
    EXPECT_EQ(rules[k].x2, x0 + 8 * C - 2);
  }
  // The vertical rules run from the frame's top to its bottom, one at each column's left edge.
  EXPECT_EQ(rules[3].x1, x0);
  EXPECT_EQ(rules[4].x1, x0 + 3 * C);
  EXPECT_EQ(rules[4].y1, y0 + L);
  EXPECT_EQ(rules[4].y2, y0 + 4 * L);
}

TEST(ReportTable, WithoutTitleTheFrameTakesEveryRow) {
  ReportTable table;
  table.Add(3, "h1", true);
  table.Add(4, "h2", false);
  table.Add(3, "1", true);
  table.Add(4, "x", false);
  RecordingTarget t;
  ReportCanvas canvas(t);
  table.Draw(canvas, 0, 0);
  // Without a title the frame starts at the first row. Its width is 3 + 4 = 7 characters, and with
  // only two rows no band is drawn.
  const auto frame =
      std::find_if(t.shapes.begin(), t.shapes.end(), [](const DrawnShape& s) { return s.kind == DrawnShape::Rect; });
  ASSERT_NE(frame, t.shapes.end());
  EXPECT_FALSE(frame->filled);  // two rows: no band
  EXPECT_EQ(frame->y1, kOffset);
  EXPECT_EQ(frame->y2, kOffset + 2 * L);
  EXPECT_EQ(frame->x2, kOffset + 7 * C);
}

// A column whose text would reach its rule (a quarter character in from the
// left) widens until the text has a quarter character free on either side;
// the columns right of it move along, the title does not widen anything.
TEST(ReportTable, ColumnsWidenForTextsThatWouldCrossTheirRules) {
  ReportTable table;
  table.AddTitle("a title much longer than the table", 4);
  table.Add(2, "M", true);
  table.Add(4, "h", false);
  table.Add(2, "30", true);
  table.Add(4, "abcd", false);
  RecordingTarget t;
  ReportCanvas canvas(t);
  // "30" is 46 units, and with a quarter character on either side it needs 58, more than 2 C = 46,
  // so that column becomes 3 C = 69. "abcd" needs 92 + 12 = 104 > 4 C, so its column becomes 5 C.
  EXPECT_EQ(table.ColumnWidths(canvas), (std::vector<int>{3, 5}));
  table.Draw(canvas, 0, 0);
  std::vector<int> rules;
  for (const DrawnShape& s : t.shapes)
    if (s.kind == DrawnShape::Line && s.x1 == s.x2) rules.push_back(s.x1);
  EXPECT_EQ(rules, (std::vector<int>{kOffset, kOffset + 3 * C}));
  const DrawnText* value = t.Find("abcd");
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(value->x, kOffset + 3 * C + 6);
  const auto frame =
      std::find_if(t.shapes.begin(), t.shapes.end(), [](const DrawnShape& s) { return s.kind == DrawnShape::Rect; });
  ASSERT_NE(frame, t.shapes.end());
  EXPECT_EQ(frame->x2, kOffset + 8 * C);
}

// ---- key tables ----

TEST(ReportKeys, TwoHundredFiftyEqualKeysGiveFirstFoldAndLast) {
  // The factory device's 250 keys are all equal, so they fold into key 001, a fold row and key
  // 250.
  const RecordingTarget t = Render(test::FactoryDevice());
  EXPECT_EQ(KeyColumn(t), (std::vector<std::string>{"001", "...", "250"}));
  const DrawnText* fold = nullptr;
  for (const DrawnText& text : t.texts)
    if (text.text == "..." && text.x == kOffset + 6) fold = &text;
  ASSERT_NE(fold, nullptr);
  // The fold row fills each of its five columns with "...".
  EXPECT_EQ(t.Row(*fold), std::vector<std::string>(5, "..."));
}

TEST(ReportKeys, RunsOfEqualKeysFoldBetweenTheirEnds) {
  struct Case {
    const char* name;
    std::function<void(T_Command_DEVICE&)> setup;  // keys not set up get distinct names
    std::vector<std::string> head;
    std::size_t rows;
  };
  // Builds a setup that gives keys 1, 2 and so on the listed names in order.
  const auto names = [](std::vector<std::string> list) {
    return [list](T_Command_DEVICE& d) {
      for (std::size_t i = 0; i < list.size(); ++i) d.SetKeyName(static_cast<int>(i) + 1, list[i]);
    };
  };
  // Each case gives the expected start of the key column and its length. Three or more equal keys
  // fold into first, "..." and last, so five equal keys take three rows and leave 248. Two equal
  // keys stay as two rows.
  const Case cases[] = {
      {"three equal then another", names({"A", "A", "A", "B"}), {"001", "...", "003", "004", "005"}, 250},
      {"two equal do not fold", names({"A", "A", "B"}), {"001", "002", "003", "004"}, 250},
      {"five equal give one fold row", names({"A", "A", "A", "A", "A", "B"}), {"001", "...", "005", "006"}, 250 - 2},
      {"a run after a different key",
       names({"A", "B", "B", "B", "B", "C"}),
       {"001", "002", "...", "005", "006"},
       250 - 1},
      {"equal names but other partitions",
       [&](T_Command_DEVICE& d) {
         names({"A", "A", "A"})(d);
         // Key 2 leaves the run because its partitions differ, so no three equal keys remain and
         // nothing folds.
         d.SetKeyPartitions(2, PartitionSet(1u << 3));
       },
       {"001", "002", "003", "004"},
       250},
      {"equal names but another type",
       [&](T_Command_DEVICE& d) {
         names({"A", "A", "A"})(d);
         d.SetKeyType(2, 2);
       },
       {"001", "002", "003"},
       250},
      {"equal names but another code",
       [&](T_Command_DEVICE& d) {
         names({"A", "A", "A"})(d);
         d.SetKeyCode(2, "0123");
       },
       {"001", "002", "003"},
       250},
  };
  for (const Case& c : cases) {
    T_Command_DEVICE d = test::FactoryDevice();
    // Every key first gets its own name, so only the keys a case sets up can be equal.
    for (int k = 1; k <= kKeys; ++k) d.SetKeyName(k, "K" + PadNumber(k, 3, '0'));
    c.setup(d);
    const std::vector<std::string> column = KeyColumn(Render(d));
    ASSERT_GE(column.size(), c.head.size()) << c.name;
    EXPECT_EQ(std::vector<std::string>(column.begin(), column.begin() + c.head.size()), c.head) << c.name;
    EXPECT_EQ(column.size(), c.rows) << c.name;
  }
}

TEST(ReportKeys, KeyRowShowsNameTypeCodeAndPartitions) {
  T_Command_DEVICE d = test::FactoryDevice();
  // Key 7 gets a name, type 1, a code and partitions 1, 3 and 4, so its row shows all five
  // columns. The partitions are written compactly as "1,3-4".
  d.SetKeyName(7, W("Офис"));
  d.SetKeyType(7, 1);
  d.SetKeyCode(7, "A1B2C3D4E5F6");
  d.SetKeyPartitions(7, PartitionSet((1u << 1) | (1u << 3) | (1u << 4)));
  const RecordingTarget t = Render(d);
  const DrawnText* row = t.Find("007");
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(t.Row(*row), (std::vector<std::string>{"007", "Офис", "Принуждение", "A1B2C3D4E5F6", "1,3-4"}));
  // Its neighbours differ from it, so they keep their rows too.
  EXPECT_EQ(KeyColumn(t), (std::vector<std::string>{"001", "...", "006", "007", "008", "...", "250"}));
}

TEST(ReportKeys, TablesContinueOverPagesWithoutLosingOrRepeatingAKey) {
  const T_Command_DEVICE full = FullConfiguration();
  // Page heights from 700 to 3400 in steps of 97 put breaks at many points in the key tables. Each
  // key of the full sample is distinct, so the column must hold 001 to 250 exactly once, and the
  // title must appear once.
  for (int height = 700; height <= 3400; height += 97) {
    RecordingTarget target;
    target.metrics.printableHeight = height;
    const RecordingTarget t = Render(full, target);
    ASSERT_EQ(KeyColumn(t), Numbers(1, 250)) << "page height " << height;
    int titles = 0;
    for (const DrawnText& text : t.texts) titles += text.text == "Ключи:";
    EXPECT_EQ(titles, 1) << height;

    // Nothing lies outside the usable area of its page.
    const int bottom = kOffset + (height - 2 * kOffset);
    for (const DrawnText& text : t.texts) {
      EXPECT_LE(text.y, bottom) << height << " " << text.text;
      EXPECT_GE(text.y - L, kOffset) << height << " " << text.text;
    }
    for (const DrawnShape& s : t.shapes) EXPECT_LE(std::max(s.y1, s.y2), bottom) << height;
  }
}

TEST(ReportKeys, KeyTableStartsOnANewPageWhenNotOneKeyFits) {
  // Find where the key title lands on a tall page, then shorten the page so
  // that the title and header would fit but not one key row.
  RecordingTarget tall;
  tall.metrics.printableHeight = 20000;
  const RecordingTarget first = Render(FullConfiguration(), tall);
  const DrawnText* title = first.Find("Ключи:");
  ASSERT_NE(title, nullptr);
  // Units are pixels here, so the title's bottom in units is its y less the offset.
  const int titleBottom = title->y - kOffset;  // units
  RecordingTarget shorter;
  // With usable height titleBottom + 2 L, the title and header fill it, and the first key row
  // would reach the limit. The whole table must therefore start on the next page.
  shorter.metrics.printableHeight = titleBottom + 2 * L + 2 * kOffset;  // title and header reach it
  const RecordingTarget t = Render(FullConfiguration(), shorter);
  const DrawnText* moved = t.Find("Ключи:");
  ASSERT_NE(moved, nullptr);
  EXPECT_EQ(moved->y, kOffset + L);
  EXPECT_EQ(moved->page, t.Find("Режим передачи сообщений")->page + 1);
  EXPECT_EQ(KeyColumn(t), Numbers(1, 250));
}

// ---- page breaks of blocks ----

TEST(ReportLayout, ABlockThatDoesNotFitMovesWholeToTheNextPage) {
  RecordingTarget tall;
  tall.metrics.printableHeight = 20000;
  const RecordingTarget reference = Render(FullConfiguration(), tall);
  const DrawnText* snmp = reference.Find("Параметры работы SNMP-системы:");
  ASSERT_NE(snmp, nullptr);
  // The block's top is one line above the title's bottom.
  const int blockTop = snmp->y - kOffset - L;  // units
  const int blockBottom = blockTop + 5 * L;    // title and four rows

  struct Case {
    int usable;
    int page;
  };
  // One unit more than the block needs keeps it on page 0. Exactly its height reaches the limit,
  // and room for only the title is not enough, so in both cases the whole block moves to page 1
  // while the block before it stays.
  for (const Case& c : {Case{blockBottom + 1, 0}, Case{blockBottom, 1}, Case{blockTop + L, 1}}) {
    RecordingTarget target;
    target.metrics.printableHeight = c.usable + 2 * kOffset;
    const RecordingTarget t = Render(FullConfiguration(), target);
    const DrawnText* title = t.Find("Параметры работы SNMP-системы:");
    const DrawnText* lastRow = t.Find("Периодические сообщения");
    ASSERT_TRUE(title && lastRow);
    EXPECT_EQ(title->page, c.page) << c.usable;
    EXPECT_EQ(lastRow->page, c.page) << c.usable;
    EXPECT_EQ(t.Find("Сигнализация и индикация:")->page, 0) << c.usable;
    if (c.page == 1) {
      EXPECT_EQ(title->y, kOffset + L) << "the block starts at the top of the new page";
    }
  }
}

TEST(ReportLayout, HeaderFileKeyAndPairedTables) {
  // SMS control "полное управление": the general table keeps its 18-character
  // values and stands beside the signalling table.
  T_Command_DEVICE full = FullConfiguration();
  // rc 2 keeps the general table's values at 18 characters, narrow enough to sit beside the
  // signalling table.
  full.Set_rc(2);
  const RecordingTarget t = Render(full);
  const DrawnText* header = t.Find("Конфигурация устройства:(\"Склад_3\"/1A2B-3C4D-5E6F)");
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(header->style, FontStyle::BoldUnderline);
  EXPECT_EQ(header->x, kOffset);
  EXPECT_EQ(header->y, kOffset + L);  // the whole first line inside the usable area
  const DrawnText* fileKey = t.Find("Ключ шифрования файла :");
  ASSERT_NE(fileKey, nullptr);
  EXPECT_EQ(fileKey->y, header->y + 2 * L);
  EXPECT_EQ(t.Row(*fileKey), (std::vector<std::string>{"Ключ шифрования файла :", "\"Ключ2026\""}));
  // The file key label is 23 characters, so its value, the third text drawn, starts at 23 C.
  EXPECT_EQ(t.texts[2].x, kOffset + 23 * C);

  // The device table starts half a line below the file key line.
  const DrawnText* device = t.Find("Тип устройства:УОО ОРВЕЛА 4 IP/GPRS   ");
  ASSERT_NE(device, nullptr);
  // The table's top is half a line below the file key line. Its first text sits a further line
  // down, at the first row's bottom.
  EXPECT_EQ(device->y, fileKey->y + L / 2 + L);
  // The SIM table is paired with it: same top, at 39.5 C.
  const auto simRow = t.Row(*device);
  EXPECT_EQ(simRow, (std::vector<std::string>{"Тип устройства:УОО ОРВЕЛА 4 IP/GPRS   ", "№", "Номер", "М",
                                              "Контроль баланса "}));
  // The "Номер" column follows the 2-character "№" column of a table starting at 39.5 C, plus the
  // quarter-character pad: 908.5 + 46 + 5.75 = 960.25, rounded to 960.
  EXPECT_EQ(t.Find("Номер")->x, kOffset + static_cast<int>(std::lround(39.5 * C + 2 * C + C / 4.0)));
  // The general table is one character right of the signalling table (38 characters).
  const DrawnText* general = t.Find("Общие параметры:");
  ASSERT_NE(general, nullptr);
  EXPECT_EQ(general->y, t.Find("Сигнализация и индикация:")->y);
  EXPECT_EQ(general->x, kOffset + 39 * C + 6);
  // The next block starts half a line below the taller of the pair (title and eight rows).
  EXPECT_EQ(t.Find("Параметры работы SNMP-системы:")->y, general->y + 9 * L + L / 2);
}

// "только постановка/снятие" widens the general table's values to 25
// characters, which would take it past the usable width beside the
// signalling table: it stands below it, half a line lower, at the left edge.
TEST(ReportLayout, APairTooWideForThePageStacks) {
  T_Command_DEVICE d = FullConfiguration();
  // rc 1 widens the values to 25 characters, and the pair would pass the usable width, so the
  // general table moves below the signalling table at the left edge.
  d.Set_rc(1);
  const RecordingTarget t = Render(d);
  const DrawnText* signalling = t.Find("Сигнализация и индикация:");
  const DrawnText* general = t.Find("Общие параметры:");
  ASSERT_TRUE(signalling && general);
  EXPECT_EQ(general->x, kOffset + 6);
  EXPECT_EQ(general->y, signalling->y + 9 * L + L / 2);
  const DrawnText* value = t.Find("только постановка/снятие");
  ASSERT_NE(value, nullptr);
  // The value column starts 21 characters into the stacked table.
  EXPECT_EQ(value->x, kOffset + 21 * C + 6);
  // The next block follows the general table.
  EXPECT_EQ(t.Find("Параметры работы SNMP-системы:")->y, general->y + 9 * L + L / 2);
}

// ---- identifier ----

TEST(ReportIdentifier, EmptyIdentifierIsPrintedAndStoredAsZeros) {
  T_Command_DEVICE d = test::FactoryDevice();
  // The identifier is left empty. The header and the identifier row both show it as twelve zeros
  // in dashed groups.
  d.Set_oa(W("Дом"));
  ASSERT_EQ(d.Get_gi(), "");
  const RecordingTarget t = Render(d);
  EXPECT_NE(t.Find("Конфигурация устройства:(\"Дом\"/0000-0000-0000)"), nullptr);
  ASSERT_NE(t.Find("Идентификатор"), nullptr);
  const std::vector<std::string> row = t.Row(*t.Find("Идентификатор"));
  ASSERT_GE(row.size(), 2u);
  EXPECT_EQ(row[1], "0000-0000-0000");

  // Printing writes the display form back into gi, and the print job name is built from the device
  // type, the name and that identifier.
  NormalizeIdentifierForPrint(d);
  EXPECT_EQ(d.Get_gi(), "0000-0000-0000");
  EXPECT_EQ(Cp1251ToUtf8(PrintJobName(d)), "УОО ОРВЕЛА 4 IP/GPRS   (Дом 0000-0000-0000)");
}

TEST(ReportIdentifier, DisplayForms) {
  struct Case {
    const char* stored;
    const char* shown;
  };
  // The display form groups twelve characters in fours with dashes. Short input is filled with '0'
  // on the right, an already dashed form is kept, and characters beyond twelve are dropped.
  for (const Case& c :
       {Case{"", "0000-0000-0000"}, Case{"1A2B3C4D5E6F", "1A2B-3C4D-5E6F"}, Case{"1A2B-3C4D-5E6F", "1A2B-3C4D-5E6F"},
        Case{"ABC", "ABC0-0000-0000"}, Case{"1A2B3C4D5E6F77", "1A2B-3C4D-5E6F"}}) {
    EXPECT_EQ(IdentifierDisplayForm(c.stored), c.shown) << c.stored;
    T_Command_DEVICE d;
    d.Set_gi(c.stored);
    NormalizeIdentifierForPrint(d);
    // Normalising again must leave the dashed form unchanged.
    NormalizeIdentifierForPrint(d);  // a second print keeps it
    EXPECT_EQ(d.Get_gi(), c.shown) << c.stored;
  }
}

// ---- phones ----

TEST(ReportPhones, AnEmptySlotShowsOnlyItsNumber) {
  T_Command_DEVICE d = test::FactoryDevice();
  KeySet keys;
  keys.set(5);
  // Each slot below lacks a phone or has mode 0, except slot 4 of each table and dial slot 7. The
  // incomplete slots must show only their number.
  d.SetSmsKeySet(3, keys);  // keys but no phone
  keys.set(9);
  d.Set_su2(4, "+7900");
  d.SetSmsKeySet(4, keys);
  d.Set_sn1(2, 1);        // a mode but no phone
  d.Set_sn2(3, "+7911");  // a phone but mode 0
  d.Set_sn1(4, 1);
  d.Set_sn2(4, "+7922");
  d.Set_dn1(5, 2);
  d.Set_dn2(6, "+7933");
  d.Set_dn1(7, 1);
  d.Set_dn2(7, "+7944");
  const RecordingTarget t = Render(d);

  const DrawnText* byKeyTitle = t.Find("Передача SMS-сообщений по ключам:");
  const DrawnText* dialTitle = t.Find("Передача сообщений по дозвону:");
  ASSERT_TRUE(byKeyTitle && dialTitle);
  // Both tables share the same rows, so this x splits a row between the by-key table on the left
  // and the SMS table on the right.
  const int smsX = kOffset + 35 * C;  // 33 characters and two more
  const auto byKeyRow = [&](int phone) {
    DrawnText anchor = *byKeyTitle;
    // A row's baseline lies one line for the header plus one line for each phone below the title's
    // baseline.
    anchor.y += (1 + phone) * L;
    return t.Row(anchor, 0, smsX);
  };
  const auto smsRow = [&](int phone) {
    DrawnText anchor = *byKeyTitle;
    anchor.y += (1 + phone) * L;
    return t.Row(anchor, smsX);
  };
  const auto dialRow = [&](int phone) {
    DrawnText anchor = *dialTitle;
    anchor.y += (1 + phone) * L;
    return t.Row(anchor);
  };
  using Row = std::vector<std::string>;
  EXPECT_EQ(byKeyRow(1), Row{"1"});
  EXPECT_EQ(byKeyRow(3), Row{"3"});
  EXPECT_EQ(byKeyRow(4), (Row{"4", "+7900", "5,9"}));
  EXPECT_EQ(smsRow(2), Row{"2"});
  EXPECT_EQ(smsRow(3), Row{"3"});
  EXPECT_EQ(smsRow(4), (Row{"4", "+7922", "ТРЕВОЖНЫЕ"}));
  EXPECT_EQ(dialRow(5), Row{"5"});
  EXPECT_EQ(dialRow(6), Row{"6"});
  EXPECT_EQ(dialRow(7), (Row{"7", "+7944", Cp1251ToUtf8(OptionName(DialTypeText(1, 0)))}));
  EXPECT_EQ(dialRow(9), Row{"9"});
}

TEST(ReportPhones, LongKeyListsWidenTheirColumnInsteadOfRunningIntoTheNextTable) {
  struct Case {
    std::vector<int> keys;
    int keysWidth;
  };
  // A list widens its column to its length and a quarter character on either side.
  for (const Case& c : {Case{{1, 2, 3}, 14}, Case{{101, 150, 200, 249, 250}, 20}, Case{{10, 20, 30, 40, 50}, 15},
                        Case{{100, 120, 130, 140, 150}, 20}}) {
    T_Command_DEVICE d = test::FactoryDevice();
    KeySet keys;
    for (int k : c.keys) keys.set(k);
    d.Set_su2(1, "+7900");
    d.SetSmsKeySet(1, keys);
    const RecordingTarget t = Render(d);
    const std::string list = Cp1251ToUtf8(KeySetText(keys));
    const DrawnText* drawn = t.Find(list);
    const DrawnText* sms = t.Find("Передача SMS-сообщений:");
    ASSERT_TRUE(drawn && sms) << list;
    // The SMS table starts after the columns 2, 17 and the keys width, a 2-character gap, and the
    // quarter-character pad.
    EXPECT_EQ(sms->x, kOffset + (2 + 17 + c.keysWidth + 2) * C + 6) << list;
    // The list must end more than one character left of where the SMS table's frame begins.
    EXPECT_LT(drawn->x + C * static_cast<int>(list.size()), sms->x - 6 - C) << list;
  }
}

TEST(ReportPhones, ADialModeThatWouldPassTheEdgeMovesToTheNextLine) {
  struct Case {
    int ds;
    bool wrapped;
  };
  // Only mode 1 is too long to fit after the label at 34 C within the 1950-unit usable width. Only
  // then does it move to the next line, ending at the usable width, and push the protocol line
  // down one line.
  for (const Case& c : {Case{0, false}, Case{1, true}, Case{2, false}}) {
    T_Command_DEVICE d = test::FactoryDevice();
    d.Set_ds(c.ds);
    // dp 2 makes the protocol line read v.34.
    d.Set_dp(2);
    const RecordingTarget t = Render(d);
    const std::string mode = Cp1251ToUtf8(DialModeText(c.ds));
    const DrawnText* label = t.Find("Способ передачи тревожных сообщ.:");
    const DrawnText* value = t.Find(mode);
    const DrawnText* protocol = t.Find("Протокол для соединения по CSD  :");
    ASSERT_TRUE(label && value && protocol) << c.ds;
    const int lines = c.wrapped ? 1 : 0;
    EXPECT_EQ(value->y, label->y + lines * L) << c.ds;
    EXPECT_EQ(protocol->y, label->y + (lines + 1) * L) << c.ds;
    EXPECT_EQ(t.Row(*protocol), (std::vector<std::string>{"Протокол для соединения по CSD  :", "v.34"}));
    const int end = value->x + C * static_cast<int>(W(mode).size());
    if (c.wrapped) {
      EXPECT_EQ(end, kOffset + 1950) << "ends at the usable width";
    } else {
      EXPECT_EQ(value->x, kOffset + 34 * C) << c.ds;
      EXPECT_LE(end, kOffset + 1950) << c.ds;
    }
    // The next block starts half a line below the last line.
    const DrawnText* next = t.Find("Параметры IP/UDP-связи:");
    ASSERT_NE(next, nullptr);
    if (next->page == protocol->page) {
      EXPECT_EQ(next->y, protocol->y + L / 2 + L) << c.ds;
    }
  }
}

// ---- local network ----

TEST(ReportNetwork, LocalNetworkTagsAndSwitchedOffValues) {
  struct Case {
    int ie;
    const char* tag;
    bool ethernetOff, wifiOff;
  };
  for (const Case& c :
       {Case{0, "[ВЫКЛЮЧЕНО]", true, true}, Case{1, "[Ethernet]", false, true}, Case{2, "[Wi-Fi]", true, false}}) {
    T_Command_DEVICE d = test::FactoryDevice();
    d.Set_ie(c.ie);
    // The values are stored with commas, and the report shows them with dots.
    d.Set_ip(1, "192,168,001,005");
    d.Set_ip(3, "255,255,255,000");
    d.Set_ws("Net,1");
    d.Set_wk("pass");
    d.SetLanServerAddress(1, "pult,example,net");
    d.SetLanServerPort(1, 10007);
    const RecordingTarget t = Render(d);
    const std::string tag = c.tag;
    const DrawnText* title = t.Find("Параметры подключения к локальной сети:" + tag);
    ASSERT_NE(title, nullptr) << c.ie;
    DrawnText server1 = *title;
    server1.y += 2 * L;
    EXPECT_EQ(t.Row(server1), (std::vector<std::string>{"Сервер 1", tag + "pult.example.net:10007"})) << c.ie;

    const std::string eth = c.ethernetOff ? "[ВЫКЛЮЧЕНО]" : "";
    const std::string wifi = c.wifiOff ? "[ВЫКЛЮЧЕНО]" : "";
    const auto value = [&](const char* label) {
      const DrawnText* anchor = t.Find(label);
      const std::vector<std::string> row = anchor ? t.Row(*anchor) : std::vector<std::string>{};
      // Returns the row's second text, or an empty string when only the label is drawn. Any other
      // row size is returned as a text naming that size, so the failure shows what was drawn.
      return row.size() == 2 ? row[1] : row.size() == 1 ? std::string() : "row of " + std::to_string(row.size());
    };
    EXPECT_EQ(value("IP-адрес"), eth + "192.168.001.005") << c.ie;
    EXPECT_EQ(value("Маска сети"), eth + "255.255.255.000") << c.ie;
    EXPECT_EQ(value("Шлюз"), eth) << c.ie;
    EXPECT_EQ(value("Имя сети"), wifi + "Net.1") << c.ie;
    EXPECT_EQ(value("Пароль сети"), wifi + "pass") << c.ie;
  }
}

// ---- value forms ----

TEST(ReportValues, ValueFormsFollowTheConfiguration) {
  using Row = std::vector<std::string>;
  struct Case {
    const char* name;
    std::function<void(T_Command_DEVICE&)> setup;
    const char* anchor;  // a text of the row
    Row row;
  };
  // Each case starts from the factory device, changes a few values, and compares the whole row
  // that holds the anchor text.
  const Case cases[] = {
      {"all alarms repeated",
       [](T_Command_DEVICE& d) { d.Set_lc(0); },
       "Число повторов тревог:",
       {"Число повторов тревог:", "Все тревоги"}},
      {"alarm repeats",
       [](T_Command_DEVICE& d) { d.Set_lc(3); },
       "Число повторов тревог:",
       {"Число повторов тревог:", "3"}},
      {"delayed loop",
       [](T_Command_DEVICE& d) { d.Set_lm2(1, 30); },
       "охранный с задержкой(30сек.)",
       {"1", "охранный с задержкой(30сек.)", "1"}},
      {"patrol loop has no partition",
       [](T_Command_DEVICE& d) {
         d.Set_lm1(2, 14);
         d.Set_la(2, W("Обход"));
       },
       "ПАТРУЛЬ",
       {"2", "ПАТРУЛЬ", "Обход"}},
      {"relay by SMS has no time",
       [](T_Command_DEVICE& d) { d.Set_rm1(1, 0); },
       "управление SMS",
       {"1", "управление SMS", "1"}},
      {"relay time",
       [](T_Command_DEVICE& d) { d.Set_rm2(1, 45); },
       "СИРЕНА-1(охрана)",
       {"1", "СИРЕНА-1(охрана)", "45 сек.", "1"}},
      {"unknown indication",
       [](T_Command_DEVICE& d) {
         d.Set_im(5);
         d.Set_mc(0);
       },
       "Режим работы индикации",
       {"Режим работы индикации", "???", "Ведущий IP-канал", "Ethernet"}},
      {"standby not watched",
       [](T_Command_DEVICE& d) {
         d.Set_om(0);
         d.Set_ci(true);
         d.Set_sm(false);
         d.Set_ie(0);
       },
       "\"Дежурный режим\"",
       {"\"Дежурный режим\"", "Нет контр.", "Запрет взятия без IP", "выключено"}},
      {"arming ban needs a link",
       [](T_Command_DEVICE& d) {
         d.Set_ci(true);
         d.Set_ie(1);
         d.Set_om(12);
       },
       "Запрет взятия без IP",
       {"\"Дежурный режим\"", "12 ч.", "Запрет взятия без IP", "ВКЛЮЧЕНО"}},
      {"SNMP manager address",
       [](T_Command_DEVICE& d) {
         // A dotted address is shown with zero-padded groups and the port after a colon.
         d.Set_sa("192.168.1.2");
         d.Set_sa2(1162);
       },
       "Адрес и порт менеджера",
       {"Адрес и порт менеджера", "192.168.001.002:1162"}},
      {"no periodic SNMP",
       [](T_Command_DEVICE& d) { d.Set_se(false); },
       "Периодические сообщения",
       {"Периодические сообщения", "нет периодических сообщений"}},
      {"device key parts",
       [](T_Command_DEVICE& d) {
         // An empty key part is shown as zeros in dash-separated pairs, and a period of 0 still
         // prints "0 сек.".
         d.Set_gk(1, "");
         d.Set_gk(2, "0123456789ABCDEF");
         d.Set_gd2(0);
       },
       "Ключ шифрации ",
       {"Ключ шифрации ", "00-00-00-00-00-00-00-00", "Период сообщ. \"деж.реж.\"тип 2", "0 сек."}},
      {"GPRS off",
       [](T_Command_DEVICE& d) {
         d.Set_sm(false);
         d.Set_ga(1, "internet,mts,ru");
       },
       "APN-сервер",
       {"APN-сервер", "[ВЫКЛЮЧЕНО]internet.mts.ru", "[ВЫКЛЮЧЕНО]"}},
      {"GPRS on, card 2 leads",
       [](T_Command_DEVICE& d) {
         d.Set_sm(true);
         d.Set_ms(2);
         d.Set_ga(2, "apn,two");
       },
       "APN-сервер",
       {"APN-сервер", "apn.two"}},
      {"card 2 leads",
       [](T_Command_DEVICE& d) { d.Set_ms(2); },
       "Параметр",
       {"Параметр", "SIM-карта №1:", "SIM-карта №2:(ВЕДУЩАЯ)"}},
      {"master card and period",
       [](T_Command_DEVICE& d) {
         // cm1 2 marks card 1 with "M". The balance column joins the request, the period in hours
         // and the threshold.
         d.Set_cm1(2);
         d.Set_cm2(30);
         d.Set_ph(1, "+7916");
         d.Set_cb1(1, 24);
         d.Set_cb2(1, "*100#");
         d.Set_ct(1, 50);
       },
       "+7916",
       {"Псевдоним", "\"\"", "1", "+7916", "M", "*100#(24 ч)/50ед"}},
      {"single card",
       [](T_Command_DEVICE& d) {
         // With cm1 1 no card is marked, so the "M" column shows "-", and a card with no balance
         // request shows "Нет контроля" before its threshold.
         d.Set_cm1(1);
         d.Set_ct(2, 7);
       },
       "Пароль доступа",
       {"Пароль доступа", "\"\"", "2", "-", "Нет контроля/7ед"}},
  };
  for (const Case& c : cases) {
    T_Command_DEVICE d = test::FactoryDevice();
    c.setup(d);
    // The anchor must be unique in the report, since Find returns the first match.
    const RecordingTarget t = Render(d);
    const DrawnText* anchor = t.Find(c.anchor);
    ASSERT_NE(anchor, nullptr) << c.name;
    Row row = t.Row(*anchor);
    EXPECT_EQ(row, c.row) << c.name;
  }
}

// ---- footer ----

TEST(ReportFooter, DateAndSignatureFourLinesBelowTheLastKeyTable) {
  const RecordingTarget t = Render(FullConfiguration());
  const DrawnText* date = t.Find("Дата печати:12.12.2026");
  const DrawnText* last = t.Find("250");
  ASSERT_TRUE(date && last);
  const std::string signature = "Подпись:           /                    /";
  const DrawnText* sign = t.Find(signature);
  ASSERT_NE(sign, nullptr);
  EXPECT_EQ(date->x, kOffset);
  ASSERT_EQ(date->page, last->page);
  // The date sits four lines below the last key row, on the same page, with the signature on the
  // same line.
  EXPECT_EQ(date->y, last->y + 4 * L);
  EXPECT_EQ(sign->y, date->y);
  // It ends 150 units before the usable width (1950 units).
  EXPECT_EQ(sign->x + C * static_cast<int>(W(signature).size()), kOffset + 1950 - 150);
}

TEST(ReportFooter, MovesToANewPageRatherThanFallBelowTheLimit) {
  RecordingTarget tall;
  tall.metrics.printableHeight = 20000;
  const RecordingTarget reference = Render(test::FactoryDevice(), tall);
  const int lastKeyBottom = reference.Find("250")->y - kOffset;  // units
  // 4 L + 1 units after the last key keeps the footer on that page. Exactly 4 L reaches the limit
  // and, like 2 L, moves it to the next page, four lines below the top.
  for (int room : {4 * L + 1, 4 * L, 2 * L}) {
    RecordingTarget target;
    target.metrics.printableHeight = lastKeyBottom + room + 2 * kOffset;
    const RecordingTarget t = Render(test::FactoryDevice(), target);
    const DrawnText* last = t.Find("250");
    const DrawnText* date = t.Find("Дата печати:12.12.2026");
    ASSERT_TRUE(last && date);
    if (room > 4 * L) {
      EXPECT_EQ(date->page, last->page);
      EXPECT_EQ(date->y, last->y + 4 * L);
    } else {
      EXPECT_EQ(date->page, last->page + 1) << room;
      EXPECT_EQ(date->y, kOffset + 4 * L);
    }
  }
}

// ---- layout: no text crosses a frame ----

// A configuration with the values that are longest for their columns.
T_Command_DEVICE LongValues() {
  // Starts from the full sample and sets values that are the longest in their columns. Keys 7 and
  // 8 are also made to differ from their neighbours, so their rows are drawn rather than folded.
  T_Command_DEVICE d = FullConfiguration();
  d.Set_cm1(2);
  d.Set_cm2(30);       // "30" in the SIM table's "М" column
  d.Set_rc(1);         // "только постановка/снятие"
  d.Set_om(0);         // "Нет контр."
  d.SetKeyType(7, 1);  // "Принуждение"
  d.SetKeyName(7, W("ЖЖЖЖЖЖЖЖЖ"));
  d.SetKeyType(8, 2);
  return d;
}

// Every drawn text ends inside the column it starts in (up to the next
// vertical rule or the table's frame), and a text outside the tables ends
// within the usable width. The target has the proportions of A4 in the
// report's font: 81 characters across.
void ExpectNoTextPastItsFrame(const T_Command_DEVICE& device, const char* name) {
  SCOPED_TRACE(name);
  RecordingTarget target;
  // A printable width of 1920 leaves 1870 usable units, about 81 characters of 23 units.
  target.metrics.printableWidth = 1920;  // 1870 units usable: 190 mm
  const RecordingTarget t = Render(device, target);
  const int usableRight = kOffset + target.metrics.printableWidth - 2 * kOffset;
  int framed = 0;
  for (const DrawnText& text : t.texts) {
    // The target measures cp1251 bytes, so the width is taken from the cp1251 length, not the
    // UTF-8 length, in which each Cyrillic letter is two bytes.
    const int right = text.x + C * static_cast<int>(Utf8ToCp1251(text.text).size());
    const DrawnShape* frame = nullptr;
    // A frame is an unfilled rectangle with a pen, which leaves out grey bands, holding the text's
    // start and baseline on the same page. When frames nest, the last one drawn wins.
    for (const DrawnShape& s : t.shapes)
      if (s.kind == DrawnShape::Rect && !s.filled && s.pen > 0 && s.page == text.page && s.x1 <= text.x &&
          text.x < s.x2 && s.y1 < text.y && text.y <= s.y2)
        frame = &s;
    if (!frame) {
      EXPECT_LE(right, usableRight) << text.text;
      continue;
    }
    ++framed;
    int columnRight = frame->x2;
    // The column ends at the nearest vertical rule to the right of the text's start whose span
    // holds the baseline, or at the frame if there is none.
    for (const DrawnShape& s : t.shapes)
      if (s.kind == DrawnShape::Line && s.x1 == s.x2 && s.page == text.page && s.x1 > text.x && s.y1 < text.y &&
          text.y <= s.y2)
        columnRight = std::min(columnRight, s.x1);
    EXPECT_LE(right, columnRight) << text.text << " at " << text.x << "," << text.y << " page " << text.page;
    EXPECT_LE(frame->x2, usableRight) << text.text;
  }
  // Requiring more than 150 framed texts makes sure the frame search actually found the tables.
  EXPECT_GT(framed, 150);
}

TEST(ReportLayout, NoTextRunsPastItsColumnOrThePage) {
  // The factory device exercises the folded key tables, while the other two exercise the widest
  // values.
  ExpectNoTextPastItsFrame(test::FactoryDevice(), "factory configuration");
  ExpectNoTextPastItsFrame(FullConfiguration(), "full sample");
  ExpectNoTextPastItsFrame(LongValues(), "longest values");
}

}  // namespace
}  // namespace orv::report
