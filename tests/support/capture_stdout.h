// What a piece of code writes to standard output, the stream of libf2c's
// unit 6, captured through a temporary file.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <string>

namespace zelk::test_support {

template <typename Write>
std::string capture_stdout(Write write) {
    std::fflush(stdout);
    const int saved_stdout = dup(1);
    std::FILE* capture = std::tmpfile();
    dup2(fileno(capture), 1);
    write();
    std::fflush(stdout);
    dup2(saved_stdout, 1);
    close(saved_stdout);
    std::string text;
    std::rewind(capture);
    for (int ch; (ch = std::fgetc(capture)) != EOF;) text += static_cast<char>(ch);
    std::fclose(capture);
    return text;
}

}  // namespace zelk::test_support
