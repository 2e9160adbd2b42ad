#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/content/damaged_program_folder.h"
#include "tests/support/files/test_zip_writer.h"

namespace fs = std::filesystem;

namespace {

using ContentDamagedArchive = DamagedProgramFolder;

} // namespace

// The game's whole data in one store-only "Data.ZIP", as a packager may
// ship it, with 64 KiB of its middle overwritten (a bad sector, a download
// cut and patched): the damage is met while the start reads its data, with
// the intro music playing out of the same archive, and the start ends with
// its report. It once hung for ever after the report: the report ran under
// the archive's lock, and the exit, closing the music's member stream, took
// that lock again.
TEST_F(ContentDamagedArchive, DamageInsideTheDataArchiveEndsTheStartWithItsReport)
{
    const std::vector<TestZipMember> members = MembersOfProgramFolder("Data");
    std::string archive = BuildTestZip(members);
    fs::remove_all(ProgramFile("Data"));
    // From the header of the middle member on: small pictures of the power
    // ups, which every start reads.
    std::mt19937 random(89);
    const size_t start = TestZipLocalOffsets(members)[members.size() / 2];
    for (size_t i = start; i < start + 64 * 1024; i++)
        archive[i] = static_cast<char>(random() & 0xFF);
    WriteProgramFile("Data.ZIP", archive);

    const HeadlessProgramRun run =
        RunHeadlessProgram(ProgramFolder(), "timeout -s KILL 300 ./vantrell /exit", m_Temp.Path());
    EXPECT_EQ(run.exitCode, 255) << "137: still running five minutes on\n" << run.stderrText;
    EXPECT_NE(run.stderrText.find("FATAL ERROR IN ZIP\nThere is something wrong with Data.ZIP.  It may be an empty or damaged archive.\n"),
              std::string::npos)
        << run.stderrText;
}
