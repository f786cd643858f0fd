// GoogleTest names for table rows: the row's label with every character
// that is not a letter or digit made an underscore.
#pragma once

#include <cctype>
#include <string>

namespace zelk::map::test {

inline std::string test_name(const char* label) {
    std::string name = label;
    for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    }
    return name;
}

// For INSTANTIATE_TEST_SUITE_P: names each case by its row's `label`.
struct NameByLabel {
    template <typename Info>
    std::string operator()(const Info& info) const {
        return test_name(info.param.label);
    }
};

}  // namespace zelk::map::test
