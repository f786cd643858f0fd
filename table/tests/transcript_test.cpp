// Transcript tests: each file in transcripts/ is one run of zelk-table as a
// user makes it: the command line, the input files, standard input, and
// the full standard output, standard error and exit status expected (and
// files the run should write). The format:
//
//   # what the case shows (comment lines before the first section)
//   @@ command zelk-table ARGUMENTS...     (split at blanks)
//   @@ file NAME [crlf] [noeol]            (an input file; lines follow)
//   @@ stdin [crlf] [noeol]                (standard input; else /dev/null)
//   @@ stdout                              (expected, in full)
//   @@ stderr                              (expected, in full)
//   @@ status N
//   @@ output NAME                         (a file the run writes, in full)
//
// "crlf" ends every line with a carriage return and a line feed; "noeol"
// drops the line feed after the last line.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/program_run.h"

namespace zelk::table::testing {

using namespace zelk::test_support;

namespace {

constexpr std::string_view SECTION_MARK = "@@ ";

struct Transcript {
    std::string label;
    std::vector<std::string> arguments;
    std::vector<std::pair<std::string, std::string>> inputs;
    bool has_stdin = false;
    std::string standard_input;
    std::string expected_out;
    std::string expected_err;
    int expected_status = 0;
    std::vector<std::pair<std::string, std::string>> expected_files;
};

std::vector<std::string> words(const std::string& line) {
    std::istringstream stream(line);
    std::vector<std::string> found;
    for (std::string word; stream >> word;) found.push_back(word);
    return found;
}

// Applies "crlf" and "noeol" to a section's text.
std::string shaped(std::string text, const std::vector<std::string>& flags) {
    const bool crlf = std::find(flags.begin(), flags.end(), "crlf") != flags.end();
    const bool noeol = std::find(flags.begin(), flags.end(), "noeol") != flags.end();
    if (noeol && !text.empty() && text.back() == '\n') text.pop_back();
    if (!crlf) return text;
    std::string converted;
    for (const char c : text) {
        if (c == '\n') converted += '\r';
        converted += c;
    }
    return converted;
}

Transcript parse_transcript(const std::filesystem::path& path) {
    Transcript transcript;
    transcript.label = path.filename().string();
    std::istringstream stream(read_file(path.string()));
    std::vector<std::string> header;  // the current section's words
    std::string text;
    auto finish_section = [&] {
        if (header.empty()) return;
        const std::string& kind = header[1];
        const std::vector<std::string> flags(header.begin() + 2, header.end());
        if (kind == "file") {
            transcript.inputs.emplace_back(header.at(2), shaped(text, {header.begin() + 3, header.end()}));
        } else if (kind == "stdin") {
            transcript.has_stdin = true;
            transcript.standard_input = shaped(text, flags);
        } else if (kind == "stdout") {
            transcript.expected_out = text;
        } else if (kind == "stderr") {
            transcript.expected_err = text;
        } else if (kind == "output") {
            transcript.expected_files.emplace_back(header.at(2), text);
        }
    };
    for (std::string line; std::getline(stream, line);) {
        if (line.rfind(SECTION_MARK, 0) == 0) {
            finish_section();
            header = words(line);
            text.clear();
            if (header.at(1) == "command") {
                transcript.arguments.assign(header.begin() + 3, header.end());  // after "zelk-table"
                header.clear();
            } else if (header.at(1) == "status") {
                transcript.expected_status = std::stoi(header.at(2));
                header.clear();
            }
        } else if (!header.empty()) {
            text += line + "\n";
        }
    }
    finish_section();
    return transcript;
}

class TranscriptTest : public ::testing::Test {
public:
    explicit TranscriptTest(Transcript transcript) : transcript_(std::move(transcript)) {}

    void TestBody() override {
        ScratchDirectory work;
        ScratchDirectory input;
        for (const auto& [name, contents] : transcript_.inputs) write_file(work.file(name), contents);
        std::string input_path;
        if (transcript_.has_stdin) {
            input_path = input.file("stdin");
            write_file(input_path, transcript_.standard_input);
        }
        const ProgramResult result = run_program(ZELK_TABLE_BINARY, transcript_.arguments, work.path(), input_path);
        EXPECT_EQ(transcript_.expected_out, result.out) << transcript_.label << ": standard output";
        EXPECT_EQ(transcript_.expected_err, result.err) << transcript_.label << ": standard error";
        EXPECT_EQ(transcript_.expected_status, result.status) << transcript_.label << ": exit status";
        for (const auto& [name, contents] : transcript_.expected_files) {
            EXPECT_EQ(contents, read_file(work.file(name))) << transcript_.label << ": file " << name;
        }
    }

private:
    Transcript transcript_;
};

void register_transcripts() {
    std::vector<std::filesystem::path> paths;
    for (const auto& entry : std::filesystem::directory_iterator(TRANSCRIPT_DIR)) paths.push_back(entry.path());
    std::sort(paths.begin(), paths.end());
    for (const std::filesystem::path& path : paths) {
        const std::string name = path.stem().string();
        ::testing::RegisterTest("Transcript", name.c_str(), nullptr, nullptr, path.string().c_str(), 0,
                                [path]() -> ::testing::Test* { return new TranscriptTest(parse_transcript(path)); });
    }
}

}  // namespace

}  // namespace zelk::table::testing

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    zelk::table::testing::register_transcripts();
    return RUN_ALL_TESTS();
}
