#include "catalog/delimited_reader.h"

#include <csv.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "catalog/field_problem.h"
#include "common/planet_text.h"
#include "common/text_case.h"

namespace zelk::catalog {

namespace {

constexpr char COMMENT_MARK = '#';

// Spreadsheets often start a UTF-8 file with a byte order mark; it belongs
// to no field, nor to a comment mark after it.
constexpr std::string_view UTF8_BYTE_ORDER_MARK = "\xEF\xBB\xBF";

// What a field holds.
enum class Role : unsigned char {
    ignored,
    name,
    planet,
    a,
    q,
    e,
    inc,
    node,
    argument_of_perihelion,
};

constexpr std::size_t ROLE_COUNT = static_cast<std::size_t>(Role::argument_of_perihelion) + 1;

struct KnownColumn {
    std::string_view name;
    Role role;
};

// A column's name and its role; where several names serve one role, the
// first listed that the header has is read.
constexpr std::array<KnownColumn, 14> KNOWN_COLUMNS{{
    {"full_name", Role::name},
    {"pdes", Role::name},
    {"name", Role::name},
    {"planet", Role::planet},
    {"a", Role::a},
    {"q", Role::q},
    {"e", Role::e},
    {"i", Role::inc},
    {"om", Role::node},
    {"node", Role::node},
    {"omega", Role::node},
    {"w", Role::argument_of_perihelion},
    {"peri", Role::argument_of_perihelion},
    {"argperi", Role::argument_of_perihelion},
}};

// The known column called `name` in any case, or nullptr.
const KnownColumn* known_column(std::string_view name) {
    for (const KnownColumn& column : KNOWN_COLUMNS) {
        if (equal_ignoring_case(name, column.name)) return &column;
    }
    return nullptr;
}

// Which field of a row holds what, from the header's names.
struct Layout {
    std::vector<Role> roles;           // one per header field, in order
    std::vector<std::string> columns;  // the header's own names, for messages
    CatalogColumns catalog;
    bool has_a = false;
    bool has_q = false;
};

// Builds the layout from the header's names; false with `problem` when a
// needed column is missing or one is named twice.
bool read_header(std::vector<std::string> names, const ReadOptions& options, Layout& layout, std::string& problem) {
    layout.roles.assign(names.size(), Role::ignored);
    // For each role, the known column chosen and the field that holds it.
    std::array<const KnownColumn*, ROLE_COUNT> chosen{};
    std::array<std::size_t, ROLE_COUNT> field{};
    for (std::size_t k = 0; k < names.size(); ++k) {
        const KnownColumn* column = known_column(trim_blanks(names[k]));
        if (column == nullptr) continue;
        const auto role = static_cast<std::size_t>(column->role);
        const KnownColumn*& taken = chosen[role];
        if (taken == column || (taken != nullptr && column->role != Role::name)) {
            problem = taken == column ? "the header names column \"" + std::string(column->name) + "\" twice"
                                      : "the header names both \"" + std::string(taken->name) + "\" and \"" +
                                            std::string(column->name) + "\"; keep one";
            return false;
        }
        // Names: the column listed first wins.
        if (taken == nullptr || column < taken) {
            taken = column;
            field[role] = k;
        }
    }
    for (std::size_t role = 0; role < chosen.size(); ++role) {
        if (chosen[role] != nullptr) layout.roles[field[role]] = static_cast<Role>(role);
    }
    const auto has = [&](Role role) { return chosen[static_cast<std::size_t>(role)] != nullptr; };
    layout.has_a = has(Role::a);
    layout.has_q = has(Role::q);
    if (!layout.has_a && !layout.has_q) {
        problem = "the header has no column \"a\" (nor \"q\")";
        return false;
    }
    for (const auto& [role, name] : {std::pair{Role::e, "e"}, std::pair{Role::inc, "i"}}) {
        if (!has(role)) {
            problem = std::string("the header has no column \"") + name + "\"";
            return false;
        }
    }
    if (options.planet_column_needed && !has(Role::planet)) {
        problem = "the header has no column \"planet\"; name the planets with --planet";
        return false;
    }
    if (!options.planet_column_read && has(Role::planet)) {
        layout.roles[field[static_cast<std::size_t>(Role::planet)]] = Role::ignored;
    }
    layout.catalog.name = has(Role::name);
    layout.catalog.planet = options.planet_column_read && has(Role::planet);
    layout.catalog.node = has(Role::node);
    layout.catalog.argument_of_perihelion = has(Role::argument_of_perihelion);
    layout.columns = std::move(names);
    return true;
}

// Reads the fields of one row after another into a record.
class RowDecoder {
public:
    explicit RowDecoder(const Layout& layout) : layout_(layout) {}

    void field(std::string_view text) {
        const std::size_t index = field_count_++;
        if (index >= layout_.roles.size()) return;
        switch (layout_.roles[index]) {
            case Role::ignored: break;
            case Role::name:
                name_.assign(trim_blanks(text));
                break;
            case Role::planet:
                if (!problem_.empty()) break;
                if (text.empty()) {
                    problem_ = "planet is empty";
                } else if (const auto planet = planet_from_text(text)) {
                    record_.planet = *planet;
                } else {
                    problem_ = "planet " + quote_field(text) + " is not 1 to 8 or a planet's name";
                }
                break;
            case Role::a: read_value(text, "a", record_.a_au, false); break;
            case Role::q: read_value(text, "q", q_au_, false); break;
            case Role::e: read_value(text, "e", record_.e, true); break;
            case Role::inc: read_value(text, "i", record_.inc_deg, true); break;
            case Role::node: read_value(text, layout_.columns[index], record_.node_deg, false); break;
            case Role::argument_of_perihelion:
                read_value(text, layout_.columns[index], record_.argument_of_perihelion_deg, false);
                break;
        }
    }

    // Ends the row begun on `line`: its record, valid until reset().
    const CatalogRecord& finish_row(std::uint64_t line) {
        const std::size_t expected = layout_.roles.size();
        // A wrong number of fields shifts the columns: say that first.
        if (field_count_ < expected) {
            problem_ = "missing column \"" + layout_.columns[field_count_] + "\"";
        } else if (field_count_ > expected) {
            problem_ = std::to_string(field_count_) + " fields where the header has " + std::to_string(expected);
        } else if (problem_.empty()) {
            complete_semimajor_axis();
        }
        record_.line = line;
        record_.name = name_;
        record_.problem = problem_;
        return record_;
    }

    // Makes ready for the next row.
    void reset() {
        record_ = CatalogRecord{};
        q_au_ = NAN;
        name_.clear();
        problem_.clear();
        field_count_ = 0;
    }

private:
    // A value of the column `column`; an empty field is a problem when
    // `required`, and NaN otherwise.
    void read_value(std::string_view text, std::string_view column, double& value, bool required) {
        if (!problem_.empty()) return;
        if (text.empty() && !required) return;
        read_number_field(column, text, value, problem_);
    }

    void complete_semimajor_axis() {
        if (!std::isnan(record_.a_au)) return;
        if (!std::isnan(q_au_)) {
            record_.a_au = semimajor_axis_from_perihelion(q_au_, record_.e);
            record_.a_from_perihelion = true;
        } else {
            problem_ = layout_.has_a ? "a is empty" : "q is empty";
        }
    }

    const Layout& layout_;
    CatalogRecord record_;
    double q_au_ = NAN;
    std::string name_;
    std::string problem_;  // the row's first problem; empty while there is none
    std::size_t field_count_ = 0;
};

// libcsv grows a field's buffer through this; refusing past MAX_FIELD_BYTES
// keeps memory bounded when a quote is left open.
void* capped_realloc(void* buffer, std::size_t bytes) {
    if (bytes > MAX_FIELD_BYTES) return nullptr;
    return std::realloc(buffer, bytes);
}

// Only the blank surrounds a field of a TSV catalog (in CSV a tab does too,
// libcsv's own rule).
int is_blank_only(unsigned char c) { return c == ' '; }

// The whole reading of one delimited catalog: libcsv's callbacks land here.
class DelimitedReading {
public:
    DelimitedReading(const ReadOptions& options, CatalogVisitor& visitor) : options_(options), visitor_(visitor) {}

    void field(std::string_view text) {
        if (stopped_) return;
        if (header_read_) {
            decoder_.field(text);
        } else {
            header_names_.emplace_back(text);
        }
    }

    void record_end() {
        record_open_ = false;
        if (stopped_) return;
        if (!header_read_) {
            read_header_row();
            return;
        }
        const bool go_on = visitor_.row(decoder_.finish_row(record_line_));
        decoder_.reset();
        if (!go_on) stop(CatalogEnd::stopped);
    }

    // A line that is not a comment begins at `line`: when no record is
    // open, a record may begin on it.
    void line_begins(std::uint64_t line, bool has_content) {
        if (!record_open_) record_line_ = line;
        if (has_content) record_open_ = true;
    }

    // True when a line beginning now would begin a record (so a "#" makes
    // it a comment).
    bool between_records() const { return !record_open_; }

    bool stopped() const { return stopped_; }
    bool header_read() const { return header_read_; }
    std::uint64_t record_line() const { return record_line_; }
    CatalogResult& result() { return result_; }

private:
    void read_header_row() {
        std::string problem;
        if (!read_header(std::move(header_names_), options_, layout_, problem) ||
            !visitor_.columns(layout_.catalog, problem)) {
            result_.line = record_line_;
            result_.problem = std::move(problem);
            stop(CatalogEnd::refused);
            return;
        }
        header_read_ = true;
    }

    void stop(CatalogEnd end) {
        stopped_ = true;
        result_.end = end;
    }

    const ReadOptions& options_;
    CatalogVisitor& visitor_;
    std::vector<std::string> header_names_;
    Layout layout_;
    RowDecoder decoder_{layout_};
    CatalogResult result_;
    std::uint64_t record_line_ = 1;
    bool record_open_ = false;
    bool header_read_ = false;
    bool stopped_ = false;
};

void on_field(void* text, std::size_t length, void* data) {
    static_cast<DelimitedReading*>(data)->field(std::string_view(static_cast<const char*>(text), length));
}

void on_record_end(int /*terminator*/, void* data) { static_cast<DelimitedReading*>(data)->record_end(); }

// One libcsv parser, freed at the end.
class Parser {
public:
    explicit Parser(char delimiter) {
        csv_init(&parser_, 0);
        csv_set_realloc_func(&parser_, capped_realloc);
        csv_set_delim(&parser_, static_cast<unsigned char>(delimiter));
        if (delimiter == '\t') csv_set_space_func(&parser_, is_blank_only);
    }
    ~Parser() { csv_free(&parser_); }
    Parser(const Parser&) = delete;
    Parser& operator=(const Parser&) = delete;

    // False when libcsv could not take the whole text (its field buffer).
    bool parse(std::string_view text, DelimitedReading& reading) {
        return csv_parse(&parser_, text.data(), text.size(), on_field, on_record_end, &reading) == text.size();
    }

    // Ends the last record when the text does not end with a line break.
    void finish(DelimitedReading& reading) { csv_fini(&parser_, on_field, on_record_end, &reading); }

private:
    csv_parser parser_{};
};

// A line holds something libcsv makes a field of: more than blanks, tabs
// and line ends.
bool has_content(std::string_view line) { return line.find_first_not_of(" \t\r\n") != std::string_view::npos; }

}  // namespace

CatalogResult read_delimited(TextPieces& text, char delimiter, const ReadOptions& options, CatalogVisitor& visitor) {
    Parser parser(delimiter);
    DelimitedReading reading(options, visitor);
    std::uint64_t line = 1;
    bool at_line_start = true;
    bool in_comment = false;
    bool at_text_start = true;

    std::string_view piece;
    CatalogResult end;
    while (text.next(piece, end)) {
        if (at_text_start) {
            at_text_start = false;
            if (piece.starts_with(UTF8_BYTE_ORDER_MARK)) piece.remove_prefix(UTF8_BYTE_ORDER_MARK.size());
        }
        // Line by line, so that each line's start is seen between records.
        while (!piece.empty()) {
            const std::size_t line_feed = piece.find('\n');
            const std::size_t segment_length = line_feed == std::string_view::npos ? piece.size() : line_feed + 1;
            const std::string_view segment = piece.substr(0, segment_length);
            if (at_line_start) {
                at_line_start = false;
                in_comment = reading.between_records() && segment.front() == COMMENT_MARK;
                if (!in_comment) reading.line_begins(line, has_content(segment));
            } else if (!in_comment && has_content(segment)) {
                reading.line_begins(line, true);
            }
            if (!in_comment) {
                if (!parser.parse(segment, reading)) {
                    return catalog_end(CatalogEnd::field_too_long, reading.record_line());
                }
                if (reading.stopped()) return reading.result();
            }
            if (line_feed != std::string_view::npos) {
                ++line;
                at_line_start = true;
                in_comment = false;
            }
            piece.remove_prefix(segment_length);
        }
    }
    if (end.end != CatalogEnd::end_of_input) return end;
    parser.finish(reading);
    if (reading.stopped()) return reading.result();
    if (!reading.header_read()) return catalog_end(CatalogEnd::no_header);
    return CatalogResult{};
}

}  // namespace zelk::catalog
