/*
 * Tests TFileList, which lists a folder's .ini and .cry files with an icon, a device name and an
 * identifier read from each, together with the helpers that load a configuration text and fill in
 * its keys. OpenFileList reads nine plain files and every enciphered one at once, and marks the
 * rest untested with placeholder texts. Each TestStep call then reads at most two more and returns
 * how many it handled, so a caller repeats it until it gets 0 or AllTested holds. A file that
 * cannot be read keeps an empty name and identifier and is not read again. SortByColumn reorders
 * the items and sets the header images.
 */
#include "files/TFileList.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "files/LoadFormFromFile.h"
#include "files/ReadFile.h"
#include "format/ConfigWriter.h"
#include "model/Cp1251.h"
#include "model/T_Command_DEVICE.h"
#include "support/CryWriter.h"
#include "support/TempFolder.h"

namespace orv {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;
using test::WriteBytes;

// A default configuration's text with only the values given to Set_oa and Set_gi changed, as
// ConfigurationBytes writes it.
std::string PlainConfig(const std::string& name, const std::string& identifier) {
  T_Command_DEVICE d;
  d.ResetToDefaults();
  d.Set_oa(name);
  d.Set_gi(identifier);
  return ConfigurationBytes(d);
}

// The plain text wrapped into a .cry file whose layout also carries the same name and identifier.
std::string CryFile(const std::string& name, const std::string& identifier) {
  test::CryFileLayout layout = test::LayoutFor(PlainConfig(name, identifier), "key", 1, 'x');
  layout.deviceName = name;
  layout.identifier = identifier;
  return test::BuildCryFile(layout);
}

// Picks one string field out of every item through a pointer to member, keeping the list's order.
std::vector<std::string> Column(const TFileList& list, std::string TFileListItem::*field) {
  std::vector<std::string> out;
  for (const auto& item : list.Items()) out.push_back(item.*field);
  return out;
}

class FileListTest : public ::testing::Test {
 protected:
  T_Command_DEVICE scratch;
  TempFolder dir;
  // The trailing slash matters because PathOf joins the folder and the file name directly, as the
  // PathOf checks below show.
  std::string Folder() const { return dir.path().string() + "/"; }
};

TEST_F(FileListTest, TwelvePlainAndThreeEncipheredFiles) {
  for (int i = 1; i <= 12; ++i) {
    char name[16];
    // Zero-padded numbers make the name order match the creation order, p01 to p12.
    std::snprintf(name, sizeof name, "p%02d.ini", i);
    char id[16];
    std::snprintf(id, sizeof id, "0000AAAA%04d", i);
    WriteBytes(dir / name, PlainConfig(W("Объект") + std::to_string(i), id));
  }
  // Each name ends in five spaces, and the list keeps them as read.
  for (int i = 1; i <= 3; ++i)
    WriteBytes(dir / ("c" + std::to_string(i) + ".cry"),
               CryFile(W("Шифр") + std::to_string(i) + "     ", "FFFF0000000" + std::to_string(i)));
  WriteBytes(dir / "notes.txt", "not listed");
  fs::create_directory(dir / "folder.ini");  // folders are passed over

  TFileList list(scratch);
  list.OpenFileList(Folder());
  // Only the twelve .ini and three .cry files count, since notes.txt and the folder are left out.
  // The plain files come first even though c sorts before p.
  ASSERT_EQ(list.Items().size(), 15u);
  for (std::size_t i = 0; i < 15; ++i) {
    const TFileListItem& item = list.Items()[i];
    // Icon 0 marks a plain file and icon 1 an enciphered one.
    EXPECT_EQ(item.icon, i < 12 ? 0 : 1) << i;
    // Nine plain and all three enciphered files are read at once.
    const bool atOnce = i < 9 || i >= 12;
    EXPECT_EQ(item.tested, atOnce ? 0 : -1) << i;
    if (!atOnce) {
      // An untested item shows ten question marks as its name and three groups of question marks
      // as its identifier.
      EXPECT_EQ(item.deviceName, "??????????");
      EXPECT_EQ(item.identifier,
                "????"
                "-????"
                "-????");
    }
  }
  EXPECT_EQ(list.Items()[0].fileName, "p01.ini");
  EXPECT_EQ(list.Items()[0].deviceName, W("Объект1"));
  // The twelve identifier digits are shown in groups of four.
  EXPECT_EQ(list.Items()[0].identifier, "0000-AAAA-0001");
  EXPECT_EQ(list.Items()[12].fileName, "c1.cry");
  EXPECT_EQ(list.Items()[12].deviceName, W("Шифр1     "));
  EXPECT_EQ(list.Items()[12].identifier, "FFFF-0000-0001");
  EXPECT_EQ(list.PathOf(12), Folder() + "c1.cry");

  // The rest within two steps of at most two files each.
  EXPECT_FALSE(list.AllTested());
  // The first step reads items 9 and 10 and returns 2. The second reads item 11 and returns 1, and
  // after that 0 comes back.
  EXPECT_EQ(list.TestStep(), 2);
  EXPECT_EQ(list.Items()[9].deviceName, W("Объект10"));
  EXPECT_EQ(list.Items()[11].tested, -1);
  EXPECT_EQ(list.TestStep(), 1);
  EXPECT_TRUE(list.AllTested());
  EXPECT_EQ(list.Items()[11].identifier, "0000-AAAA-0012");
  EXPECT_EQ(list.TestStep(), 0);
}

TEST_F(FileListTest, AnEmptyFolderGivesAnEmptyList) {
  TFileList list(scratch);
  list.OpenFileList(Folder());
  EXPECT_TRUE(list.Items().empty());
  EXPECT_TRUE(list.AllTested());
  EXPECT_EQ(list.TestStep(), 0);
  // A folder that does not exist gives an empty list rather than an error.
  list.OpenFileList(Folder() + "missing/");
  EXPECT_TRUE(list.Items().empty());
}

TEST_F(FileListTest, ExtensionsMatchInAnyCase) {
  // Only a name that ends exactly in .ini or .cry counts, so .ini.bak and .cryx do not; the bare
  // name .ini is left out as well.
  for (const char* name : {"A.INI", "b.Ini", "c.CRY", "d.ini.bak", "e.cryx", ".ini"}) WriteBytes(dir / name, "");
  TFileList list(scratch);
  list.OpenFileList(Folder());
  EXPECT_EQ(Column(list, &TFileListItem::fileName), (std::vector<std::string>{"A.INI", "b.Ini", "c.CRY"}));
}

TEST_F(FileListTest, UnreadableAndForeignFilesAreShownEmptyAndNeverRetried) {
  // Eleven plain files, p11 to p21, so the nine read at once end at p19, and p20 and p21 wait for
  // TestStep.
  for (int i = 1; i <= 11; ++i) WriteBytes(dir / ("p" + std::to_string(10 + i) + ".ini"), PlainConfig("N", "1"));
  // The two .cry files have different first lines, and short.cry has only ten bytes after its
  // first line; both end up with an empty name and identifier.
  WriteBytes(dir / "other.cry", "ANOTHER DEVICE\r\n0123456789012345678901234567890");
  WriteBytes(dir / "short.cry", W("УОО Орвела 4 IP/GPRS") + "\r\nONLY10BYTE");
  TFileList list(scratch);
  list.OpenFileList(Folder());
  ASSERT_EQ(list.Items().size(), 13u);
  // Removed after listing, so the step that reaches item 10 finds no file there.
  fs::remove(dir / "p21.ini");  // the tenth plain file, removed after the search
  // That step still counts the missing file among the two it handled, and a later step finds
  // nothing to retry.
  EXPECT_EQ(list.TestStep(), 2);
  EXPECT_EQ(list.TestStep(), 0);
  EXPECT_TRUE(list.AllTested());
  EXPECT_EQ(list.Items()[10].fileName, "p21.ini");
  EXPECT_EQ(list.Items()[10].deviceName, "");
  EXPECT_EQ(list.Items()[10].identifier, "");
  for (std::size_t i : {11u, 12u}) {
    EXPECT_EQ(list.Items()[i].deviceName, "") << list.Items()[i].fileName;
    EXPECT_EQ(list.Items()[i].identifier, "") << list.Items()[i].fileName;
  }
}

TEST_F(FileListTest, FilesThatAreNotConfigurationsAreListedUnreadableWithoutWaiting) {
  const std::string config = PlainConfig("Named", "1");
  // a_fits is padded to exactly kPlainFileLimit bytes and is still read. b_large is one byte
  // longer and is shown unreadable, so the limit itself is allowed.
  WriteBytes(dir / "a_fits.ini", config + std::string(kPlainFileLimit - config.size(), ' '));
  WriteBytes(dir / "b_large.ini", config + std::string(kPlainFileLimit - config.size() + 1, ' '));
  // A FIFO with no writer would block an open or a read, and /dev/zero never ends. Both must end
  // up unreadable without the list waiting on them.
  ASSERT_EQ(::mkfifo((dir / "c_pipe.ini").c_str(), 0600), 0);  // nobody ever writes to it
  ASSERT_EQ(::symlink("/dev/zero", (dir / "d_zero.ini").c_str()), 0);
  ASSERT_EQ(::mkfifo((dir / "e_pipe.cry").c_str(), 0600), 0);
  ::alarm(20);  // a read that waited would end the test here instead of hanging the suite
  TFileList list(scratch);
  list.OpenFileList(Folder());
  ::alarm(0);
  ASSERT_EQ(Column(list, &TFileListItem::fileName),
            (std::vector<std::string>{"a_fits.ini", "b_large.ini", "c_pipe.ini", "d_zero.ini", "e_pipe.cry"}));
  // All five are settled by OpenFileList, with none left for TestStep.
  EXPECT_TRUE(list.AllTested());
  EXPECT_EQ(Column(list, &TFileListItem::deviceName), (std::vector<std::string>{"Named", "", "", "", ""}));
  // The identifier 1 is padded on the right with zeros to twelve digits before grouping.
  EXPECT_EQ(Column(list, &TFileListItem::identifier), (std::vector<std::string>{"1000-0000-0000", "", "", "", ""}));
}

// Files a text editor saved as UTF-8 or UTF-16 show their names as the
// opening reads them; one that cannot be converted shows none.
TEST_F(FileListTest, EditorSavesShowTheirNamesConverted) {
  // ORV_FIXTURES_DIR names the folder that holds full.ini and its UTF-8, UTF-8 with BOM and
  // UTF-16LE variants.
  const std::string fixtures = ORV_FIXTURES_DIR;
  for (const char* name : {"full.ini", "full-utf8.ini", "full-utf8-bom.ini", "full-utf16le.ini"})
    fs::copy_file(fixtures + "/" + name, dir / name);
  WriteBytes(dir / "snow.ini", "oa-снег ☃\r\n");
  TFileList list(scratch);
  list.OpenFileList(Folder());
  // Byte order puts full-utf8-bom before full-utf8 because '-' is below '.'.
  ASSERT_EQ(Column(list, &TFileListItem::fileName),
            (std::vector<std::string>{"full-utf16le.ini", "full-utf8-bom.ini", "full-utf8.ini", "full.ini", "snow.ini"}));
  // full.ini is item 3, and its name is the reference that the converted files must match.
  const std::string original = list.Items()[3].deviceName;
  ASSERT_FALSE(original.empty());
  EXPECT_EQ(Column(list, &TFileListItem::deviceName),
            (std::vector<std::string>{original, original, original, original, ""}));
  EXPECT_EQ(list.Items()[0].identifier, list.Items()[3].identifier);
}

TEST_F(FileListTest, ANameThatIsNotValidInTheLocalesEncodingIsKeptAsItsBytesAndRead) {
  // The name starts with the bytes 0xFF 0xFE. The item and PathOf keep them unchanged, and the
  // file is still opened through them.
  const std::string name = "\xff\xfe.ini";
  WriteBytes(dir / name, PlainConfig("Bytes", "2"));
  TFileList list(scratch);
  list.OpenFileList(Folder());
  ASSERT_EQ(list.Items().size(), 1u);
  EXPECT_EQ(list.Items()[0].fileName, name);
  EXPECT_EQ(list.PathOf(0), Folder() + name);
  EXPECT_EQ(list.Items()[0].deviceName, "Bytes");
}

TEST_F(FileListTest, SortingAlternatesAcrossColumns) {
  WriteBytes(dir / "b.ini", PlainConfig(W("яблоко"), "3"));
  WriteBytes(dir / "a.ini", PlainConfig(W("Арбуз"), "1"));
  WriteBytes(dir / "C.ini", PlainConfig(W("ЯБЛОКО2"), "2"));
  TFileList list(scratch);
  list.OpenFileList(Folder());
  // Before any click the order is by raw bytes, so upper-case C comes before a.
  EXPECT_EQ(Column(list, &TFileListItem::fileName), (std::vector<std::string>{"C.ini", "a.ini", "b.ini"}));

  list.SortByColumn(3);  // first click after start: descending
  EXPECT_EQ(list.SortDirection(), -1);
  // Descending while ignoring case gives C, b, a.
  EXPECT_EQ(Column(list, &TFileListItem::fileName), (std::vector<std::string>{"C.ini", "b.ini", "a.ini"}));
  EXPECT_EQ(list.HeaderImage(3), TFileList::kHeaderDescending);
  EXPECT_EQ(list.HeaderImage(1), TFileList::kHeaderNoSort);

  list.SortByColumn(3);  // same header again: ascending
  EXPECT_EQ(Column(list, &TFileListItem::fileName), (std::vector<std::string>{"a.ini", "b.ini", "C.ini"}));
  EXPECT_EQ(list.HeaderImage(3), TFileList::kHeaderAscending);

  list.SortByColumn(1);  // another header continues the alternation: descending, cp1251 case rules
  // ЯБЛОКО2 sorts above яблоко because case is ignored and a longer text follows its own prefix.
  EXPECT_EQ(Column(list, &TFileListItem::deviceName),
            (std::vector<std::string>{W("ЯБЛОКО2"), W("яблоко"), W("Арбуз")}));
  EXPECT_EQ(list.HeaderImage(1), TFileList::kHeaderDescending);
  EXPECT_EQ(list.HeaderImage(3), TFileList::kHeaderNoSort);

  // This click flips the direction again to ascending, even though the column is new.
  list.SortByColumn(2);
  EXPECT_EQ(Column(list, &TFileListItem::identifier),
            (std::vector<std::string>{"1000-0000-0000", "2000-0000-0000", "3000-0000-0000"}));

  list.OpenFileList(Folder());  // refilling clears the marks but keeps the direction
  EXPECT_EQ(list.HeaderImage(2), TFileList::kHeaderNoSort);
  // Direction 1 is the ascending state left by the last click.
  EXPECT_EQ(list.SortDirection(), 1);
}

// Twelve characters are split into three groups of four. An identifier that is already grouped is
// kept as it is, case included, and an empty one shows as zeros.
TEST(IdentifierDisplayForm, GroupsTwelveHexDigits) {
  EXPECT_EQ(TFileList::IdentifierDisplayForm("00112233AABB"), "0011-2233-AABB");
  EXPECT_EQ(TFileList::IdentifierDisplayForm("0011-2233-aabb"), "0011-2233-aabb");
  EXPECT_EQ(TFileList::IdentifierDisplayForm(""), "0000-0000-0000");
}

// The values read with Get_ks for keys 1 and 2, before and after, and the key passed in.
struct FixUpCase {
  const char* ks1;
  const char* ks2;
  const char* key;
  const char* ks1After;
  const char* ks2After;
};

// The table fits this rule: an empty second key takes the key passed in, then an empty first key
// takes the second, and a filled key stays as it was. For example, '', '', 'k' gives k, k, while
// '', 'old', 'k' gives old, old.
TEST(KeyFixUp, FillsEmptyKeysFromTheOldKeyOrTheKeyUsed) {
  for (const FixUpCase& c :
       {FixUpCase{"", "", "", "", ""}, FixUpCase{"", "", "k", "k", "k"}, FixUpCase{"", "old", "", "old", "old"},
        FixUpCase{"", "old", "k", "old", "old"}, FixUpCase{"a", "", "k", "a", "k"}, FixUpCase{"a", "b", "k", "a", "b"},
        FixUpCase{"a", "", "", "a", ""}}) {
    T_Command_DEVICE d;
    d.ResetToDefaults();
    d.Set_ks(1, c.ks1);
    d.Set_ks(2, c.ks2);
    KeyFixUp(d, c.key);
    EXPECT_EQ(d.Get_ks(1), c.ks1After) << c.ks1 << "|" << c.ks2 << "|" << c.key;
    EXPECT_EQ(d.Get_ks(2), c.ks2After) << c.ks1 << "|" << c.ks2 << "|" << c.key;
  }
}

// The text is read into the first configuration, and the key handling is applied to the second.
// Passing the same object twice does both to it.
TEST(LoadTextIntoConfiguration, ReadsTheTargetAndFixesTheEditedKeys) {
  T_Command_DEVICE edited, scratch;
  edited.ResetToDefaults();
  scratch.ResetToDefaults();
  // Set first, so the check below shows that the read replaced it.
  scratch.Set_oa("stale");
  const std::string text = PlainConfig("Fresh", "12");
  LoadTextIntoConfiguration(scratch, edited, text, "k");
  EXPECT_EQ(scratch.Get_oa(), "Fresh");
  // The key passed in reached the edited configuration's first key.
  EXPECT_EQ(edited.Get_ks(1), "k");
  EXPECT_EQ(edited.Get_oa(), T_Command_DEVICE().Get_oa());  // the edited configuration is not read
  LoadTextIntoConfiguration(edited, edited, text, "");
  EXPECT_EQ(edited.Get_oa(), "Fresh");
  EXPECT_EQ(edited.Get_ks(1), "");  // the text has no key and none was given
}

}  // namespace
}  // namespace orv
