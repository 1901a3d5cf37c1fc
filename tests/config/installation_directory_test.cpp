// The installation directory, read from the machine-wide setting at every use.

#include "config/InstallationDirectory.h"
#include "tests/fixtures/InstallationFolder.h"
#include "tests/fixtures/QStringPrinter.h"
#include "tests/fixtures/RecordingMessageService.h"

#include <gtest/gtest.h>

namespace {

// Tests how diraplicacion reads the installation directory from the setting provided by an
// InstallationFolder fixture, and how installationFile joins a directory and a file name. The
// lookup is repeated at every call, so each test changes folders, files or the environment between
// calls and checks the result again. RecordingMessageService collects every message shown, which
// lets the tests count the reports of a missing setting and check their caption and text.
const QString kMissingKey = QStringLiteral(
    "No se encontró la Clave HKEY_LOCAL_MACHINE\\Software\\Tandeo\\QuelmarERP2026\\Directorio");

class InstallationDirectory : public ::testing::Test {
protected:
    // Every report of a missing setting must carry this title as its caption.
    void SetUp() override { setApplicationTitle(QStringLiteral("Contabiliza ventas contado")); }
    RecordingMessageService messages;
};

} // namespace

TEST_F(InstallationDirectory, IsTheValueOfTheSetting) {
    InstallationFolder folder;
    EXPECT_EQ(diraplicacion(), folder.directory());
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(InstallationDirectory, AMissingSettingIsReportedAtEveryLookUp) {
    InstallationFolder folder(InstallationFolder::Setting::Without);
    // Two lookups give two reports, so a failed lookup is not remembered between calls.
    EXPECT_EQ(diraplicacion(), QString());
    EXPECT_EQ(diraplicacion(), QString());
    ASSERT_EQ(messages.shown.size(), 2u);
    for (const ShownMessage& m : messages.shown) {
        EXPECT_EQ(m.kind, MessageKind::Message);
        EXPECT_EQ(m.caption, QStringLiteral("Contabiliza ventas contado"));
        EXPECT_EQ(m.text, kMissingKey);
    }
}

TEST_F(InstallationDirectory, OnlyTheFirstConfigurationFolderCounts) {
    InstallationFolder second;
    // Neither fixture's own location is used here. XDG_CONFIG_DIRS lists this folder first, and
    // only the first folder is searched.
    InstallationFolder first(InstallationFolder::Setting::Without);
    // The setting lies in the second folder only.
    qputenv("XDG_CONFIG_DIRS",
            (first.configFolder() + QLatin1Char(':') + second.configFolder()).toUtf8());
    EXPECT_EQ(diraplicacion(), QString());
    EXPECT_EQ(messages.shown.size(), 1u);

    // A file of the first folder without the value: the later folder's value is not used.
    first.writeSetting("Otro=1\n");
    // The count stays at 1: a file that exists but lacks the value is not reported.
    EXPECT_EQ(diraplicacion(), QString());
    EXPECT_EQ(messages.shown.size(), 1u);
}

TEST_F(InstallationDirectory, FollowsTheEnvironmentWithinOneProcess) {
    {
        InstallationFolder none(InstallationFolder::Setting::Without);
        EXPECT_EQ(diraplicacion(), QString());
    }
    InstallationFolder folder;
    EXPECT_EQ(diraplicacion(), folder.directory());
    // The one message comes from the lookup inside the block. The folder created afterwards is
    // found by the next lookup in the same process.
    EXPECT_EQ(messages.shown.size(), 1u);
}

TEST_F(InstallationDirectory, AFileWithoutTheValueGivesTheEmptyTextQuietly) {
    InstallationFolder folder;
    folder.writeSetting("Otro=/opt\n");
    EXPECT_EQ(diraplicacion(), QString());
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(InstallationDirectory, AValueThatIsNoTextIsAnError) {
    InstallationFolder folder;
    folder.writeSetting("Directorio=/opt/a, /opt/b\n");
    // The unquoted comma makes the value a list rather than one text. Quoted, as on the next
    // write, the same characters read back as a single text.
    EXPECT_THROW(diraplicacion(), ESettingsError);
    folder.writeSetting("Directorio=\"/opt/a, b\"\n");
    EXPECT_EQ(diraplicacion(), QStringLiteral("/opt/a, b"));
}

TEST(InstallationFile, JoinsDirectoryAndNameWithASlash) {
    EXPECT_EQ(installationFile(QStringLiteral("/opt/quelmar"), QStringLiteral("SERVIDORES.cfg")),
              QStringLiteral("/opt/quelmar/SERVIDORES.cfg"));
    // An empty directory still gives a leading slash.
    EXPECT_EQ(installationFile(QString(), QStringLiteral("SERVIDORES.cfg")),
              QStringLiteral("/SERVIDORES.cfg"));
}
