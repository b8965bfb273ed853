// SPDX-License-Identifier: GPL-3.0-or-later
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sstream>

#include "ManifestTool.h"
#include "UpdateManifest.h"

namespace {

// One run of the tool: its exit code and everything it wrote to each stream. The code is -1 until
// Run stores the tool's result, so it can never be mistaken for success (0) or for the refusal
// codes 1 and 2 that the tests expect.
struct ToolRun {
    int code = -1;
    std::string out;
    std::string err;
};

class ManifestToolTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        // The setup is 300000 'x' bytes followed by "end", so 300003 bytes in all. The size and
        // SHA-256 in the manifest are therefore checked against a file far from empty. Its name
        // contains spaces, which the written manifest must escape.
        setup_ = QByteArray(300000, 'x') + "end";
        Write(u"zemra setup 1.2.deb"_qs, setup_);
    }
    std::string Path(const QString& name) const { return dir_.filePath(name).toStdString(); }
    void Write(const QString& name, const QByteArray& bytes) {
        QFile file(dir_.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // Runs the tool in-process, with string streams standing in for output and error output, so a
    // test can read both without a child process. The arguments are options and the setup path
    // only; no program name comes first.
    ToolRun Run(std::vector<std::string> arguments) {
        std::ostringstream out;
        std::ostringstream err;
        ToolRun run;
        run.code = RunManifestTool(arguments, out, err);
        run.out = out.str();
        run.err = err.str();
        return run;
    }

    QTemporaryDir dir_;
    QByteArray setup_;
};

TEST_F(ManifestToolTest, WritesTheManifestOfASetupFileInOneCommand) {
    // The notes begin with a UTF-8 byte order mark and use CRLF line ends with a blank line
    // between them. The expected three improvements show that the mark and the blank line are
    // dropped. They also show that lines read from --improvements come before the value given with
    // --improvement.
    Write(u"notes.txt"_qs, "\xEF\xBB\xBF新的场景\r\n\r\n更快的启动\r\n");
    const ToolRun run =
        Run({"--version", "1.2.0.0", "--details", "https://example.org/1.2.html", "--improvements",
             Path(u"notes.txt"_qs), "--improvement", "修正", "--output", Path(u"manifest.txt"_qs),
             Path(u"zemra setup 1.2.deb"_qs)});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_TRUE(run.out.empty());
    // On success no temporary "manifest.txt.tmp" is left beside the written manifest.
    EXPECT_FALSE(QFile::exists(dir_.filePath(u"manifest.txt.tmp"_qs)));

    QFile written(dir_.filePath(u"manifest.txt"_qs));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const std::optional<zmrppup::UpdateManifest> manifest =
        zmrppup::ParseUpdateManifest(written.readAll().toStdString());
    ASSERT_TRUE(manifest);
    EXPECT_EQ(manifest->version, "1.2.0.0");
    // The file's name, as an address relative to the manifest.
    EXPECT_EQ(manifest->setup, "zemra%20setup%201.2.deb");
    // 300003 bytes, the whole file as written in SetUp.
    EXPECT_EQ(manifest->size, std::uint32_t(setup_.size()));
    EXPECT_EQ(zmrppup::ToHex(manifest->sha256),
              QCryptographicHash::hash(setup_, QCryptographicHash::Sha256).toHex().toStdString());
    EXPECT_EQ(manifest->details, "https://example.org/1.2.html");
    EXPECT_EQ(manifest->improvements, (std::vector<std::string>{"新的场景", "更快的启动", "修正"}));
}

TEST_F(ManifestToolTest, RefusesWrongUseAndValuesTheModuleWouldNotRead) {
    Write(u"empty.deb"_qs, QByteArray());
    const std::string setup = Path(u"zemra setup 1.2.deb"_qs);
    // Code 1 marks wrong use of the command line; code 2 marks input that was read but refused.
    // Every case must still print nothing on standard output and explain itself on standard error.
    const struct {
        const char* name;
        std::vector<std::string> arguments;
        int code;
    } cases[] = {
        {"no version", {setup}, 1},
        {"no setup file", {"--version", "1.2"}, 1},
        {"two setup files", {"--version", "1.2", setup, setup}, 1},
        {"unknown option", {"--version", "1.2", "--colour", "red", setup}, 1},
        {"value missing", {setup, "--version"}, 1},
        {"bad version", {"--version", "1.2.x", setup}, 2},
        {"missing setup file", {"--version", "1.2", Path(u"none.deb"_qs)}, 2},
        {"empty setup file", {"--version", "1.2", Path(u"empty.deb"_qs)}, 2},
        {"line break in a value", {"--version", "1.2", "--improvement", "a\nb", setup}, 2},
        {"missing list of improvements", {"--version", "1.2", "--improvements", "no", setup}, 2},
        {"output folder missing",
         {"--version", "1.2", "--output", Path(u"no/such/manifest.txt"_qs), setup},
         2},
    };
    for (const auto& each : cases) {
        const ToolRun run = Run(each.arguments);
        EXPECT_EQ(run.code, each.code) << each.name;
        EXPECT_TRUE(run.out.empty()) << each.name;
        EXPECT_FALSE(run.err.empty()) << each.name;
    }
    // Two files means only the setup from SetUp and empty.deb. No refused run may leave a manifest
    // or a temporary file behind.
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files).size(), 2) << "nothing written";
}

}  // namespace
