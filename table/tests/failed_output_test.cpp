// An output that cannot be written whole (the disk full, a quota reached:
// here a limit on the size of the files the run writes) fails the run with
// status 2 and a message naming the file, and leaves the file that was
// there as it was, with no temporary file beside it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "crossing_catalog.h"
#include "tests/support/program_run.h"

namespace zelk::table::testing {

using namespace zelk::test_support;

namespace {

TEST(FailedOutput, LeavesTheFileThatWasThere) {
    ScratchDirectory work;
    write_file(work.file("catalog.csv"), crossing_catalog(2000));
    write_file(work.file("rows.csv"), "an earlier run's rows\n");
    RunLimits full_disk;
    full_disk.file_size_bytes = 100 * 1024;  // the rows take about 480 KiB
    for (const char* format : {"csv", "jsonl"}) {
        const ProgramResult run =
            run_program(ZELK_TABLE_BINARY, {"-p", "3", "-f", format, "-o", "rows.csv", "catalog.csv"}, work.path(), "",
                        full_disk);
        EXPECT_EQ(run.status, 2) << format;
        EXPECT_EQ(run.err, "zelk-table: rows.csv: File too large\n") << format;
        EXPECT_EQ(read_file(work.file("rows.csv")), "an earlier run's rows\n") << format;
        for (const auto& entry : std::filesystem::directory_iterator(work.path())) {
            EXPECT_FALSE(entry.path().filename().string().starts_with(".rows.csv.")) << "left behind: " << entry.path();
        }
    }
}

}  // namespace

}  // namespace zelk::table::testing
