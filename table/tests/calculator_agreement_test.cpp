// zelk-table against the calculator: a set of orbits is evaluated by
// zelk-table against all eight planets and typed into the calculator's
// dialogue planet by planet. Every value of the table, written in the
// calculator's number form (nine significant digits), must be the number in
// the calculator's report for the same planet and orbit, and every outcome,
// message, warning and ejection case must be the one the report shows.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "console/number_form.h"
#include "tests/support/program_run.h"

namespace zelk::table::testing {

using namespace zelk::test_support;

namespace {

constexpr int PLANETS = 8;

// The calculator's element prompt, which ends every answer.
constexpr std::string_view PROMPT = "  \n a(au), e, mutual inc(degrees)\n example: 1.33,0.26,1.09\n";

// The orbits as typed: a grid over every kind of outcome for the eight
// planets, the checks' rejections, and orbits with all seventeen digits.
std::vector<std::string> orbit_lines() {
    std::vector<std::string> lines;
    for (const char* a : {"0.25", "0.5", "0.8", "1.2", "2", "4", "7", "12", "25", "45"}) {
        for (const char* e : {"0.05", "0.3", "0.6", "0.9", "0.995"}) {
            for (const char* inc : {"0.5", "10", "60", "120", "179.5"}) {
                lines.push_back(std::string(a) + "," + e + "," + inc);
            }
        }
    }
    for (const char* line : {"1.33,0.26,1.09", "2,0.5001,10", "2,0.5,10", "1000,0.995,0.01", "0,0.5,10", "-1,2,10",
                             "1.5,0,10", "1.5,1,10", "1.5,0.5,0", "1.5,0.5,180", "1.5,0.999,179.9"}) {
        lines.emplace_back(line);
    }
    std::uint64_t state = 0x2545F4914F6CDD1DULL;  // a fixed linear congruential sequence
    auto uniform = [&state] {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(state >> 11) / 9007199254740992.0;
    };
    for (int k = 0; k < 60; ++k) {
        char line[96];
        std::snprintf(line, sizeof line, "%.17g,%.17g,%.17g", 0.3 + 40 * uniform(), uniform(), 180 * uniform());
        lines.emplace_back(line);
    }
    return lines;
}

std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream stream(text);
    while (std::getline(stream, part, separator)) parts.push_back(part);
    if (!text.empty() && text.back() == separator) parts.emplace_back();
    return parts;
}

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// A table cell (shortest form) in the calculator's number form.
std::string console_form(const std::string& cell) {
    char form[NUMBER_FORM_CAPACITY];
    return trimmed(std::string(form, format_number(std::stod(cell), form)));
}

// One answer of the calculator: its records, and the value of each
// labelled record ("Tisserand =" -> "2.97866505").
struct Answer {
    std::vector<std::string> records;
    std::map<std::string, std::string> values;
    bool has(const std::string& record) const {
        for (const std::string& r : records) {
            if (r.find(record) != std::string::npos) return true;
        }
        return false;
    }
};

std::vector<Answer> calculator_answers(int planet, const std::vector<std::string>& orbits, ScratchDirectory& work) {
    std::string typed = std::to_string(planet) + "\n";
    for (const std::string& orbit : orbits) typed += orbit + "\n";
    const std::string input = work.file("typed" + std::to_string(planet));
    write_file(input, typed);
    const std::string transcript = run_program(ZELK_CALCULATOR_BINARY, {}, work.path(), input).out;

    std::vector<Answer> answers;
    std::size_t start = transcript.find(PROMPT);
    while (start != std::string::npos) {
        start += PROMPT.size();
        const std::size_t next = transcript.find(PROMPT, start);
        if (next == std::string::npos) break;  // the last prompt meets the end of the input
        Answer answer;
        for (const std::string& record : split(transcript.substr(start, next - start), '\n')) {
            if (trimmed(record).empty()) continue;
            answer.records.push_back(record);
            const auto equals = record.find('=');
            if (equals != std::string::npos)
                answer.values[trimmed(record.substr(0, equals + 1))] = trimmed(record.substr(equals + 1));
        }
        answers.push_back(answer);
        start = next;
    }
    return answers;
}

// Report labels and the table columns they print.
const std::map<std::string, std::string> REPORT_COLUMNS{
    {"a(au)=", "a"},
    {"e =", "e"},
    {"i =", "i"},
    {"Tisserand =", "tisserand"},
    {"relative velocity U =", "u"},
    {"sigma col. in planetary radii =", "collision_radius_rp"},
    {"RHill in planetary radii =", "hill_radius_rp"},
    {"gama max (degrees) =", "gamma_max_deg"},
    {"minimum a (au) =", "a_min_au"},
    {"Opik, t(col) Myrs =", "t_col_myr"},
};

// The table's rows, each a map from column to cell.
std::vector<std::map<std::string, std::string>> table_rows(const std::string& output) {
    std::vector<std::string> lines = split(output, '\n');
    lines.pop_back();  // after the last line feed
    const std::vector<std::string> columns = split(lines.front(), ',');
    std::vector<std::map<std::string, std::string>> rows;
    for (std::size_t k = 1; k < lines.size(); ++k) {
        const std::vector<std::string> cells = split(lines[k], ',');
        EXPECT_EQ(columns.size(), cells.size()) << lines[k];
        std::map<std::string, std::string> row;
        for (std::size_t c = 0; c < columns.size() && c < cells.size(); ++c) row[columns[c]] = cells[c];
        rows.push_back(row);
    }
    return rows;
}

// Compares one table row with the calculator's answer for the same planet
// and orbit, and notes which kind of report it was in `cases_seen`.
void expect_agreement(std::map<std::string, std::string>& row, const Answer& answer, const std::string& label,
                      std::set<std::string>& cases_seen) {
    if (row["outcome"] != "ok") {
        cases_seen.insert(row["outcome"]);
        ASSERT_EQ(1u, answer.records.size()) << label;
        EXPECT_EQ(" " + row["message"], answer.records.front()) << label;
        return;
    }
    EXPECT_EQ("", row["message"]) << label;
    for (const auto& [report_label, column] : REPORT_COLUMNS) {
        ASSERT_EQ(1u, answer.values.count(report_label)) << label << ": " << report_label;
        EXPECT_EQ(answer.values.at(report_label), console_form(row[column])) << label << ": " << column;
    }
    const std::string a_max = answer.values.at("maximum a (au) =");
    EXPECT_EQ(a_max, row["a_max_au"] == "inf" ? "INFINITE" : console_form(row["a_max_au"])) << label;

    const bool warned = answer.has("Method is not very precise because Ux is near 0 ***");
    EXPECT_EQ(warned ? "true" : "false", row["ux_warning"]) << label;
    const bool cannot = answer.has("cannot eject this object");
    const bool ejection_time = answer.values.count("Valsecchi, t(ejec) Myrs =") == 1;
    const std::string ejection = cannot ? "cannot" : ejection_time ? "possible" : "";
    EXPECT_EQ(ejection, row["ejection"]) << label;
    if (ejection_time) {
        EXPECT_EQ(answer.values.at("Valsecchi, t(ejec) Myrs ="), console_form(row["t_ejec_myr"])) << label;
    } else {
        EXPECT_EQ("", row["t_ejec_myr"]) << label;
    }
    cases_seen.insert("ok, ejection " + ejection + (warned ? ", warned" : ""));
    if (a_max == "INFINITE") cases_seen.insert("ok, a_max unbound");
}

TEST(CalculatorAgreement, EveryValueIsTheNumberInTheCalculatorsReport) {
    ScratchDirectory work;
    const std::vector<std::string> orbits = orbit_lines();
    std::string catalog = "a,e,i\n";
    for (const std::string& orbit : orbits) catalog += orbit + "\n";
    write_file(work.file("orbits.csv"), catalog);
    const ProgramResult table = run_program(ZELK_TABLE_BINARY, {"--planet", "all", "orbits.csv"}, work.path());
    ASSERT_EQ(0, table.status) << table.err;
    std::vector<std::map<std::string, std::string>> rows = table_rows(table.out);
    ASSERT_EQ(orbits.size() * PLANETS, rows.size());

    std::set<std::string> cases_seen;
    for (int planet = 1; planet <= PLANETS; ++planet) {
        const std::vector<Answer> answers = calculator_answers(planet, orbits, work);
        ASSERT_EQ(orbits.size(), answers.size()) << "planet " << planet;
        for (std::size_t k = 0; k < orbits.size(); ++k) {
            std::map<std::string, std::string>& row = rows[k * PLANETS + (planet - 1)];
            const std::string label = "planet " + std::to_string(planet) + ", orbit " + orbits[k];
            ASSERT_EQ(std::to_string(planet), row["planet"]) << label;
            EXPECT_EQ("", row["i_ecliptic"]) << label << ": without a node nothing is converted";
            expect_agreement(row, answers[k], label, cases_seen);
        }
    }
    // The orbits must keep covering every case the comparison is about.
    for (const char* kind : {"rejected", "impossible", "method_fails", "ok, ejection cannot", "ok, ejection possible",
                             "ok, ejection cannot, warned", "ok, a_max unbound"}) {
        EXPECT_EQ(1u, cases_seen.count(kind)) << "no orbit gives: " << kind;
    }
}

// A catalog with nodes: its inclinations are to the ecliptic and turned to
// each planet's plane. Typed into the calculator exactly as the table
// writes them, the row's own a, e and i give the row's every value.
TEST(CalculatorAgreement, ConvertedInclinationsGiveTheCalculatorsNumbersToo) {
    ScratchDirectory work;
    const std::vector<std::string> orbits = orbit_lines();
    std::string catalog = "a,e,i,om\n";
    for (std::size_t k = 0; k < orbits.size(); ++k) catalog += orbits[k] + "," + std::to_string(k * 37 % 360) + "\n";
    write_file(work.file("orbits.csv"), catalog);
    const ProgramResult table = run_program(ZELK_TABLE_BINARY, {"--planet", "all", "orbits.csv"}, work.path());
    ASSERT_EQ(0, table.status) << table.err;
    std::vector<std::map<std::string, std::string>> rows = table_rows(table.out);
    ASSERT_EQ(orbits.size() * PLANETS, rows.size());

    std::set<std::string> cases_seen;
    int converted = 0;
    for (int planet = 1; planet <= PLANETS; ++planet) {
        std::vector<std::string> typed;
        for (std::size_t k = 0; k < orbits.size(); ++k) {
            std::map<std::string, std::string>& row = rows[k * PLANETS + (planet - 1)];
            typed.push_back(row["a"] + "," + row["e"] + "," + row["i"]);
            if (row["i"] != row["i_ecliptic"]) ++converted;
        }
        const std::vector<Answer> answers = calculator_answers(planet, typed, work);
        ASSERT_EQ(orbits.size(), answers.size()) << "planet " << planet;
        for (std::size_t k = 0; k < orbits.size(); ++k) {
            const std::string label = "planet " + std::to_string(planet) + ", typed " + typed[k];
            expect_agreement(rows[k * PLANETS + (planet - 1)], answers[k], label, cases_seen);
        }
    }
    EXPECT_GT(converted, static_cast<int>(orbits.size()) * 6) << "the inclinations were not turned";
}

}  // namespace

}  // namespace zelk::table::testing
