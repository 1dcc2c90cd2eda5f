// SPDX-License-Identifier: GPL-3.0-or-later
// Lays out the shipped interface languages: velmora-language-gen
// <folder of the written languages> <Language folder> <code>...
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "shipped_languages.h"

int main(int argc, char** argv) {
    if (argc < 4) {
        std::cerr << "usage: " << argv[0] << " <source folder> <Language folder> <language code>...\n";
        return 2;
    }
    try {
        const std::vector<std::string> codes(argv + 3, argv + argc);
        velmora::language_gen::WriteShippedLanguages(argv[1], argv[2], codes);
    } catch (const std::exception& error) {
        std::cerr << argv[0] << ": " << error.what() << '\n';
        return 1;
    }
    return 0;
}
