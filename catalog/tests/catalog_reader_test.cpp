// The catalog readers as the programs use them: format detection, every
// format's rows (names, the semimajor axis from q or the mean motion, the
// node), header and row problems, line numbers, and gzip whole, in several
// members, cut short and damaged. Catalogs are written here, the MPC's
// fixed-width lines column by column from the MPC's documented layouts.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cmath>
#include <string>
#include <vector>

#include "catalog/catalog_reader.h"
#include "model/constants.h"

namespace zelk::catalog {
namespace {

// A row as the visitor saw it, owned.
struct Row {
    std::uint64_t line;
    std::string name;
    std::int32_t planet;
    double a_au, e, inc_deg, node_deg, peri_deg;
    bool a_from_perihelion;
    std::string problem;
};

class Collector : public CatalogVisitor {
public:
    bool columns(const CatalogColumns& columns, std::string&) override {
        seen = columns;
        return true;
    }
    bool row(const CatalogRecord& r) override {
        rows.push_back({r.line, std::string(r.name), r.planet, r.a_au, r.e, r.inc_deg, r.node_deg,
                        r.argument_of_perihelion_deg, r.a_from_perihelion, std::string(r.problem)});
        return true;
    }
    CatalogColumns seen;
    std::vector<Row> rows;
};

struct Read {
    CatalogResult result;
    CatalogColumns columns;
    std::vector<Row> rows;
};

Read read_text(const std::string& text, ReadOptions options = {},
               std::size_t piece_bytes = CatalogInput::RAW_PIECE_BYTES) {
    CatalogInput input(text, piece_bytes);
    Collector collector;
    Read read;
    read.result = read_catalog(input, options, collector);
    read.columns = collector.seen;
    read.rows = collector.rows;
    return read;
}

// A fixed-width line: each text placed at its 1-based columns, right-aligned.
struct Placed {
    int first, last;
    std::string text;
    bool left = false;
};

std::string fixed_line(const std::vector<Placed>& fields) {
    std::string line;
    for (const Placed& f : fields) {
        const auto width = static_cast<std::size_t>(f.last - f.first + 1);
        std::string text = f.text;
        if (text.size() < width) text = f.left ? text + std::string(width - text.size(), ' ')
                                               : std::string(width - text.size(), ' ') + text;
        if (line.size() < static_cast<std::size_t>(f.last)) line.resize(static_cast<std::size_t>(f.last), ' ');
        line.replace(static_cast<std::size_t>(f.first - 1), width, text);
    }
    return line;
}

// A line of MPCORB.DAT (angles f9.5, e f9.7, n f11.8, a f11.7).
std::string minor_planet(const std::string& packed, const std::string& peri, const std::string& node,
                         const std::string& inc, const std::string& e, const std::string& n, const std::string& a,
                         const std::string& readable, const std::string& last_seen = "20241020") {
    return fixed_line({{1, 7, packed, true}, {9, 13, "15.20"}, {15, 19, " 0.15"}, {21, 25, "K2555"},
                       {27, 35, "251.30000"}, {38, 46, peri}, {49, 57, node}, {60, 68, inc}, {71, 79, e},
                       {81, 91, n}, {93, 103, a}, {106, 106, "0"}, {108, 116, "E2024-V47", true},
                       {167, 194, readable, true}, {195, 202, last_seen}});
}

// A line of CometEls.txt (q f9.6, e f8.6, angles f8.4).
std::string comet(const std::string& number_and_designation, const std::string& q, const std::string& e,
                  const std::string& peri, const std::string& node, const std::string& inc, const std::string& name) {
    return fixed_line({{1, 12, number_and_designation, true}, {15, 18, "1986"}, {20, 21, "02"}, {23, 29, "05.4707"},
                       {31, 39, q}, {42, 49, e}, {52, 59, peri}, {62, 69, node}, {72, 79, inc},
                       {82, 89, "20250421"}, {92, 95, " 4.0"}, {97, 100, " 6.0"}, {103, 158, name, true}});
}

const std::string EROS = minor_planet("00433", "178.92000", "304.28000", "10.82800", "0.2228000", "0.55975000",
                                      "1.4580000", "(433) Eros");
const std::string TOUTATIS = minor_planet("04179", "277.86000", "124.37000", "0.44800", "0.6247700",
                                          "0.24130000", "2.5310000", "(4179) Toutatis");
// An orbit too large for its a field, and one without a readable designation.
const std::string WIDE = minor_planet("K23X01P", "150.50000", "33.30000", "12.50000", "0.9942000", "0.00006151",
                                      "", "2023 XP");
const std::string UNNAMED = minor_planet("K24A00B", "100.00000", "200.00000", "5.00000", "0.3000000",
                                         "0.30000000", "2.2000000", "");

const std::string MPCORB_HEADER =
    "MINOR PLANET CENTER ORBIT DATABASE (MPCORB)\n"
    "\n"
    "Orbital elements, for the tests: text, even with commas, before the dashes.\n"
    "Des'n     H     G   Epoch     M        Peri.      Node       Incl.       e            n           a\n"
    "-----------------------------------------------------------------------------------------------------\n";

const std::string HALLEY = comet("0001P", "0.574717", "0.967101", "111.8657", "59.3671", "162.1877", "1P/Halley");
const std::string BORISOV = comet("    CK19Q040", "2.006600", "3.356500", "209.1200", "308.1500", "44.0500",
                                  "2I/Borisov");
const std::string NO_NAME = comet("    CJ95O010", "0.914100", "0.995086", "130.5900", "282.4700", "89.4300", "");

struct DetectionCase {
    const char* label;
    std::string start;
    CatalogFormat format;
};

TEST(CatalogFormat, IsToldByTheContent) {
    const DetectionCase cases[] = {
        {"CSV header", "name,a,e,i\nx,1,0.5,3\n", CatalogFormat::csv},
        {"TSV header", "name\ta\te\ti\nx\t1\t0.5\t3\n", CatalogFormat::tsv},
        {"TSV with a comma in a name", "name\ta\te\ti\n\"a, b\"\t1\t0.5\t3\n", CatalogFormat::tsv},
        {"comments before a CSV header", "# made by hand\n# a\tb\n\na,e,i\n", CatalogFormat::csv},
        {"MPCORB.DAT with its header", MPCORB_HEADER + EROS + "\n", CatalogFormat::mpcorb},
        {"NEA.txt without a header", EROS + "\n" + TOUTATIS + "\n", CatalogFormat::mpcorb},
        {"CR LF line ends", EROS + "\r\n", CatalogFormat::mpcorb},
        {"CometEls.txt", HALLEY + "\n" + BORISOV + "\n", CatalogFormat::cometels},
        {"text then dashes then CSV", "title\n----------\na,e,i\n", CatalogFormat::csv},
        {"empty", "", CatalogFormat::csv},
    };
    for (const DetectionCase& c : cases) EXPECT_EQ(detect_format(c.start), c.format) << c.label;
}

TEST(CatalogFormat, NamesReadBackAnyCase) {
    for (const CatalogFormat format :
         {CatalogFormat::csv, CatalogFormat::tsv, CatalogFormat::mpcorb, CatalogFormat::cometels}) {
        EXPECT_EQ(format_named(format_name(format)), format);
    }
    EXPECT_EQ(format_named("MPCORB"), CatalogFormat::mpcorb);
    EXPECT_EQ(format_named("json"), std::nullopt);
}

TEST(MinorPlanets, HeaderSectionsNamesAndTheMeanMotion) {
    const Read read = read_text(MPCORB_HEADER + EROS + "\n\n" + WIDE + "\r\n" + UNNAMED + "\n");
    ASSERT_EQ(read.result.end, CatalogEnd::end_of_input);
    EXPECT_EQ(read.result.format, CatalogFormat::mpcorb);
    EXPECT_TRUE(read.columns.name && read.columns.node && read.columns.argument_of_perihelion);
    ASSERT_EQ(read.rows.size(), 3u);

    const Row& eros = read.rows[0];
    EXPECT_EQ(eros.line, 6u);
    EXPECT_EQ(eros.name, "(433) Eros");
    EXPECT_EQ(eros.a_au, 1.458);
    EXPECT_EQ(eros.e, 0.2228);
    EXPECT_EQ(eros.inc_deg, 10.828);
    EXPECT_EQ(eros.node_deg, 304.28);
    EXPECT_EQ(eros.peri_deg, 178.92);
    EXPECT_EQ(eros.problem, "");

    // a from n by Kepler's third law with Gauss's constant in degrees per day.
    const Row& wide = read.rows[1];
    EXPECT_EQ(wide.line, 8u);
    const double k_deg = 0.01720209895 * 180.0 / PI;
    EXPECT_EQ(wide.a_au, std::pow(k_deg / 0.00006151, 2.0 / 3.0));
    EXPECT_NEAR(wide.a_au, 635.58, 0.01);
    EXPECT_EQ(read.rows[2].name, "K24A00B") << "no readable designation: the packed one";
}

// A pipe hands the text over in small pieces: the header of text must not
// be taken for a one-column CSV row before the dashes arrive.
TEST(MinorPlanets, ReadInSmallPiecesAsFromAPipe) {
    const std::string text = MPCORB_HEADER + EROS + "\n" + TOUTATIS + "\n";
    for (const std::size_t piece_bytes : {std::size_t{1}, std::size_t{7}, std::size_t{60}, std::size_t{300}}) {
        const Read read = read_text(text, {}, piece_bytes);
        EXPECT_EQ(read.result.format, CatalogFormat::mpcorb) << piece_bytes;
        ASSERT_EQ(read.rows.size(), 2u) << piece_bytes;
        EXPECT_EQ(read.rows[1].name, "(4179) Toutatis") << piece_bytes;
        EXPECT_EQ(read.rows[1].line, 7u) << piece_bytes;
    }
    const Read csv = read_text("name,a,e,i\n\"two\n# lines\",1,0.5,3\n", {}, 3);
    ASSERT_EQ(csv.rows.size(), 1u);
    EXPECT_EQ(csv.rows[0].name, "two\n# lines");
}

TEST(MinorPlanets, ALongReadableDesignationRunsOnBeforeTheDate) {
    std::string line = EROS.substr(0, 166) + "(123456) Averyveryverylongname 20241020";
    const Read read = read_text(line + "\n");
    ASSERT_EQ(read.rows.size(), 1u);
    EXPECT_EQ(read.rows[0].name, "(123456) Averyveryverylongname");
}

TEST(MinorPlanets, AFieldThatIsNoNumberIsNamedByItsColumns) {
    std::string bad = TOUTATIS;
    bad.replace(70, 9, "0.12x4567");
    const Read read = read_text(EROS + "\n" + bad + "\n" + TOUTATIS.substr(0, 80) + "\n");
    ASSERT_EQ(read.rows.size(), 3u);
    EXPECT_EQ(read.rows[1].problem, "e (columns 71-79) is not a number: \"0.12x4567\"");
    EXPECT_EQ(read.rows[1].name, "(4179) Toutatis") << "the name is kept for the message's row";
    EXPECT_EQ(read.rows[2].problem, "n (columns 81-91) is empty") << "no a, and the line ends before n";
}

TEST(Comets, SemimajorAxisFromPerihelionAndNames) {
    const Read read = read_text(HALLEY + "\n" + BORISOV + "\n" + NO_NAME + "\n");
    ASSERT_EQ(read.result.format, CatalogFormat::cometels);
    ASSERT_EQ(read.rows.size(), 3u);
    EXPECT_EQ(read.rows[0].name, "1P/Halley");
    EXPECT_EQ(read.rows[0].a_au, 0.574717 / (1.0 - 0.967101));
    EXPECT_TRUE(read.rows[0].a_from_perihelion);
    EXPECT_EQ(read.rows[0].inc_deg, 162.1877);
    EXPECT_EQ(read.rows[0].node_deg, 59.3671);
    EXPECT_EQ(read.rows[0].peri_deg, 111.8657);
    EXPECT_TRUE(std::isnan(read.rows[1].a_au)) << "a hyperbola has no a";
    EXPECT_EQ(read.rows[1].e, 3.3565);
    EXPECT_EQ(read.rows[1].problem, "");
    EXPECT_EQ(read.rows[2].name, "CJ95O010") << "no name: the number and provisional designation";
}

TEST(Delimited, TheJplExportsColumns) {
    const std::string jpl =
        "full_name,pdes,name,a,q,e,i,om,w\n"
        "\"     1 Ceres (A801 AA)\",1,Ceres,2.77,2.55,0.0785,10.59,80.25,73.3\n"
        "\"  1P/Halley\",1P,,,0.5747,0.9671,162.19,59.37,111.87\n"
        "\"  C/2019 Q4 (Borisov)\",2I,,,2.0066,3.3565,44.05,308.15,209.12\n";
    const Read read = read_text(jpl);
    ASSERT_EQ(read.result.end, CatalogEnd::end_of_input);
    EXPECT_TRUE(read.columns.name && read.columns.node && read.columns.argument_of_perihelion);
    EXPECT_FALSE(read.columns.planet);
    ASSERT_EQ(read.rows.size(), 3u);
    EXPECT_EQ(read.rows[0].name, "1 Ceres (A801 AA)") << "full_name first, trimmed";
    EXPECT_EQ(read.rows[0].a_au, 2.77) << "a where given, not from q";
    EXPECT_FALSE(read.rows[0].a_from_perihelion);
    EXPECT_EQ(read.rows[0].node_deg, 80.25);
    EXPECT_EQ(read.rows[1].a_au, 0.5747 / (1.0 - 0.9671));
    EXPECT_TRUE(read.rows[1].a_from_perihelion);
    EXPECT_TRUE(std::isnan(read.rows[2].a_au));
    EXPECT_EQ(read.rows[2].problem, "");
}

struct HeaderCase {
    const char* label;
    std::string text;
    std::string problem;
};

TEST(Delimited, HeaderProblems) {
    const HeaderCase cases[] = {
        {"neither a nor q", "name,e,i\n", "the header has no column \"a\" (nor \"q\")"},
        {"no i", "a,e\n", "the header has no column \"i\""},
        {"a twice", "a,A,e,i\n", "the header names column \"a\" twice"},
        {"two names for the node", "a,e,i,om,Node\n", "the header names both \"om\" and \"node\"; keep one"},
    };
    for (const HeaderCase& c : cases) {
        const Read read = read_text(c.text);
        EXPECT_EQ(read.result.end, CatalogEnd::refused) << c.label;
        EXPECT_EQ(read.result.problem, c.problem) << c.label;
        EXPECT_EQ(read.result.line, 1u) << c.label;
    }
    ReadOptions needs_planet;
    needs_planet.planet_column_needed = true;
    EXPECT_EQ(read_text("a,e,i\n", needs_planet).result.problem,
              "the header has no column \"planet\"; name the planets with --planet");
    EXPECT_EQ(read_text("# only a comment\n").result.end, CatalogEnd::no_header);
}

TEST(Delimited, NamePriorityNodeAliasesAndEmptyOptionalColumns) {
    const Read read = read_text("NAME,Omega,PDES,A,E,I,peri\n x ,,  y  ,1.5,0.5,3,\n");
    ASSERT_EQ(read.rows.size(), 1u);
    EXPECT_EQ(read.rows[0].name, "y") << "pdes comes before name";
    EXPECT_TRUE(std::isnan(read.rows[0].node_deg)) << "an empty node is missing, not a problem";
    EXPECT_TRUE(std::isnan(read.rows[0].peri_deg));
    EXPECT_EQ(read.rows[0].problem, "");
}

TEST(Delimited, LineNumbersCommentsQuotedLineBreaksAndByteOrderMark) {
    const std::string text =
        "\xEF\xBB\xBF# comment\n"
        "name,a,e,i\n"
        "\n"
        "\"two\n"
        "# lines\",1,0.5,3\n"
        "# another comment\n"
        "bad,1,x,3\n"
        "last,1,0.5,3";
    const Read read = read_text(text);
    ASSERT_EQ(read.rows.size(), 3u);
    EXPECT_EQ(read.rows[0].line, 4u);
    EXPECT_EQ(read.rows[0].name, "two\n# lines");
    EXPECT_EQ(read.rows[1].line, 7u);
    EXPECT_EQ(read.rows[1].problem, "e is not a number: \"x\"");
    EXPECT_EQ(read.rows[2].line, 8u);
    EXPECT_EQ(read.rows[2].name, "last");
}

TEST(Delimited, TabSeparatedWithQuotedTabs) {
    const Read read = read_text("name\ta\te\ti\n\"tab\tinside\"\t1.2\t0.3\t5\n");
    ASSERT_EQ(read.result.format, CatalogFormat::tsv);
    ASSERT_EQ(read.rows.size(), 1u);
    EXPECT_EQ(read.rows[0].name, "tab\tinside");
    EXPECT_EQ(read.rows[0].a_au, 1.2);
}

// `text` as gzip, in one member.
std::string gzip(const std::string& text) {
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&stream, text.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(out.size() - stream.avail_out);
    deflateEnd(&stream);
    return out;
}

// A catalog large enough to span several of the reader's pieces.
std::string many_minor_planets(int count) {
    std::string text = MPCORB_HEADER;
    for (int k = 0; k < count; ++k) text += (k % 2 == 0 ? EROS : TOUTATIS) + "\n";
    return text;
}

TEST(Gzip, ReadsAsTheSameTextInOneMemberOrSeveral) {
    const std::string text = many_minor_planets(3000);
    const Read plain = read_text(text);
    const Read packed = read_text(gzip(text));
    const Read members = read_text(gzip(text.substr(0, 100000)) + gzip(text.substr(100000)));
    ASSERT_EQ(plain.rows.size(), 3000u);
    for (const Read* read : {&packed, &members}) {
        EXPECT_EQ(read->result.end, CatalogEnd::end_of_input);
        EXPECT_EQ(read->result.format, CatalogFormat::mpcorb) << "detected in the decompressed text";
        ASSERT_EQ(read->rows.size(), plain.rows.size());
        EXPECT_EQ(read->rows.back().line, plain.rows.back().line);
        EXPECT_EQ(read->rows.back().name, plain.rows.back().name);
    }
}

TEST(Gzip, ACutShortFileKeepsTheWholeRowsBefore) {
    const std::string text = many_minor_planets(3000);
    const std::string packed = gzip(text);
    std::size_t rows_before = 0;
    for (const std::size_t kept : {std::size_t{10}, packed.size() / 3, packed.size() / 2, packed.size() - 1}) {
        const Read read = read_text(packed.substr(0, kept));
        EXPECT_EQ(read.result.end, CatalogEnd::truncated) << kept;
        EXPECT_GE(read.rows.size(), rows_before) << "a longer piece gives at least the same rows";
        rows_before = read.rows.size();
        for (const Row& row : read.rows) ASSERT_EQ(row.problem, "") << "a half line became a row, at " << kept;
    }
    EXPECT_EQ(read_text(packed.substr(0, packed.size() / 2)).rows.size() < 3000u, true);
    EXPECT_EQ(rows_before, 3000u) << "cut in the trailer: every row was whole";
}

TEST(Gzip, DamagedDataAreReported) {
    std::string packed = gzip(many_minor_planets(100));
    packed[packed.size() / 2] = static_cast<char>(packed[packed.size() / 2] ^ 0x55);
    const Read read = read_text(packed);
    EXPECT_EQ(read.result.end, CatalogEnd::corrupt);
    EXPECT_FALSE(read.result.problem.empty());
}

}  // namespace
}  // namespace zelk::catalog
