#include "app/application_title.h"

#include <gtest/gtest.h>

#include <string>

namespace app {
namespace {

struct TitleCase {
  const char* name;
  const char* path;
  const char* title;
};

class ApplicationTitleTest : public ::testing::TestWithParam<TitleCase> {};

TEST_P(ApplicationTitleTest, FromExecutablePath) {
  EXPECT_EQ(ApplicationTitleFromPath(QByteArray(GetParam().path)),
            QString::fromUtf8(GetParam().title));
}

INSTANTIATE_TEST_SUITE_P(
    Examples, ApplicationTitleTest,
    ::testing::Values(
        // The designed examples, with Linux paths.
        TitleCase{"UpperCaseName", "/opt/Tools/POWER.EXE", "Power"},
        TitleCase{"DotsInDirectoryAndName", "/mnt/d/a.b/Angle.Calc.exe", "Angle"},
        TitleCase{"MixedCaseName", "/home/u/myTool.exe", "mytool"},
        TitleCase{"HiddenFile", "/srv/.hidden.exe", ""},
        // The installed program.
        TitleCase{"InstalledProgram", "/usr/local/bin/power-angle", "power-angle"},
        // A "." in a directory name does not cut the file name.
        TitleCase{"DotInDirectoryOnly", "/home/u/v1.2/POWER", "Power"},
        // "\" is an ordinary character in Linux file names.
        TitleCase{"BackslashesInName", "/tmp/C:\\Tools\\POWER.EXE", "C:\\tools\\power"},
        // No directory at all.
        TitleCase{"NoDirectory", "Power.exe", "Power"},
        // Only the first character keeps its case, also outside ASCII.
        TitleCase{"CyrillicName", "/opt/\xD0\xA0\xD0\x90\xD0\xA1\xD0\xA7\xD0\x81\xD0\xA2.bin",
                  "\xD0\xA0\xD0\xB0\xD1\x81\xD1\x87\xD1\x91\xD1\x82"},
        TitleCase{"AccentedName", "/opt/\xC3\xA9TUDE", "\xC3\xA9tude"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ApplicationTitleLimit, OnlyTheFirst255BytesOfThePathCount) {
  // The file name starts at byte 250: five of its bytes are in the limit.
  const QByteArray directory = "/" + QByteArray(248, 'd') + "/";
  ASSERT_EQ(directory.size(), 250);
  EXPECT_EQ(ApplicationTitleFromPath(directory + "ABCDEFGH"), QStringLiteral("Abcde"));
  // A limit inside a long directory name leaves the cut directory name as
  // the path's last component.
  const QByteArray long_directory = "/" + QByteArray(260, 'x') + "/POWER";
  EXPECT_EQ(ApplicationTitleFromPath(long_directory), QString(254, u'x'));
}

TEST(ApplicationTitleLimit, NeverCutsInsideACharacter) {
  // 253 ASCII bytes, then a two-byte "Ж" ending at byte 255 and another
  // beginning at byte 256: the first stays whole, the second is dropped.
  const QByteArray path = "/" + QByteArray(251, 'd') + "/" + "\xD0\x96\xD0\x96";
  EXPECT_EQ(ApplicationTitleFromPath(path), QStringLiteral("Ж"));
  // One byte less room: the "Ж" that would be cut is dropped completely.
  const QByteArray path2 = "/" + QByteArray(252, 'd') + "/" + "\xD0\x96";
  EXPECT_EQ(ApplicationTitleFromPath(path2), QString());
}

TEST(ApplicationTitleOfThisProcess, IsTheTestExecutablesName) {
  EXPECT_EQ(ApplicationTitle(), QStringLiteral("app_tests"));
}

}  // namespace
}  // namespace app
