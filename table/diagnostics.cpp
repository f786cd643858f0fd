#include "table/diagnostics.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "catalog/catalog_end.h"

namespace zelk::table {

namespace {

// Every message begins with the program's name.
constexpr std::string_view PROGRAM = "zelk-table: ";

}  // namespace

void Diagnostics::row_problem(std::string_view file, std::uint64_t line, std::string_view problem) {
    say(catalog::row_message(file, line, problem));
}

void Diagnostics::file_problem(std::string_view file, std::string_view problem) {
    say(std::string(file) + ": " + std::string(problem));
}

void Diagnostics::system_error(std::string_view name, int error_number) {
    say(std::string(name) + ": " + std::strerror(error_number));
}

void Diagnostics::say(std::string_view message) {
    progress_.erase();
    const std::string line = std::string(PROGRAM) + std::string(message);
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
}

}  // namespace zelk::table
