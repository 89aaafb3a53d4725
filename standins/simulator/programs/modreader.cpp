// modreader: checks a model file and prints what it holds.
#include <cstdio>
#include <exception>

#include "standins/simulator/mod_reader.h"

// Reads the model file named by the single argument and prints its summary to stdout. It returns 0
// on success, 1 with a message on stderr when reading fails, and 2 for wrong usage.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: modreader <model file>\n");
        return 2;
    }
    try {
        const modreader::Model model = modreader::ReadModelFile(argv[1]);
        std::fputs(modreader::Summary(model).c_str(), stdout);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "modreader: %s: %s\n", argv[1], e.what());
        return 1;
    }
}
