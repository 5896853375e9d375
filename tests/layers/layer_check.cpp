// SPDX-License-Identifier: MIT
// The layer check: every #include "folder/..." in src/ names a folder at or below the including
// file's own in the layer line, so that no layer reaches up. The edges' folders
// (platform/terminal, platform/web) are included only from themselves and from the programs'
// main (shell/main). Prints each include against the line as FILE:LINE and fails with status 1.
//   layer_check SRC-DIR LAYER...   (the layers from the lowest up, as CMakeLists.txt lists them)
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr std::string_view edgeFolders[] = {"platform/terminal/", "platform/web/"};
constexpr std::string_view programsFolder = "shell/main/";

// The folder named by an include line's quoted path ("bank/bank.h" -> "bank"), or empty.
std::string includedPath(const std::string& line) {
    std::size_t at = line.find_first_not_of(" \t");
    if (at == std::string::npos || line[at] != '#') return {};
    at = line.find_first_not_of(" \t", at + 1);
    if (at == std::string::npos || line.compare(at, 7, "include") != 0) return {};
    const std::size_t open = line.find('"', at + 7);
    if (open == std::string::npos) return {};
    const std::size_t close = line.find('"', open + 1);
    if (close == std::string::npos) return {};
    return line.substr(open + 1, close - open - 1);
}

int rankOf(const std::vector<std::string>& layers, std::string_view folder) {
    const auto found = std::find(layers.begin(), layers.end(), folder);
    return found == layers.end() ? -1 : static_cast<int>(found - layers.begin());
}

std::string topFolder(std::string_view path) { return std::string(path.substr(0, path.find('/'))); }

bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// The problem with one include, or empty when it keeps to the line.
std::string problem(const std::vector<std::string>& layers, const std::string& file, const std::string& included) {
    if (included.find('/') == std::string::npos) return {};  // a header beside the file
    const std::string from = topFolder(file);
    const std::string to = topFolder(included);
    const int fromRank = rankOf(layers, from);
    const int toRank = rankOf(layers, to);
    if (fromRank < 0) return "the folder " + from + " is not in the layer line";
    if (toRank < 0) return "includes " + included + ": " + to + " is not in the layer line";
    if (toRank > fromRank) return "includes " + included + ": " + to + " is above " + from + " in the layer line";
    for (std::string_view edge : edgeFolders)
        if (startsWith(included, edge) && !startsWith(file, edge) && !startsWith(file, programsFolder))
            return "includes " + included + ": an edge is used only by the programs' main";
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: layer_check SRC-DIR LAYER...\n");
        return 2;
    }
    const fs::path source = argv[1];
    const std::vector<std::string> layers(argv + 2, argv + argc);
    std::vector<fs::path> files;
    std::error_code error;
    for (fs::recursive_directory_iterator it(source, error), end; !error && it != end; it.increment(error)) {
        const std::string extension = it->path().extension().string();
        if (it->is_regular_file() && (extension == ".cpp" || extension == ".h")) files.push_back(it->path());
    }
    if (error || files.empty()) {
        std::fprintf(stderr, "layer_check: cannot read the sources in %s\n", argv[1]);
        return 2;
    }
    std::sort(files.begin(), files.end());
    int problems = 0;
    for (const fs::path& path : files) {
        const std::string file = fs::relative(path, source).generic_string();
        std::ifstream in(path);
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            const std::string included = includedPath(line);
            if (included.empty()) continue;
            const std::string found = problem(layers, file, included);
            if (found.empty()) continue;
            std::printf("src/%s:%d: %s\n", file.c_str(), number, found.c_str());
            ++problems;
        }
    }
    if (problems > 0) {
        std::printf("layer_check: %d include(s) against the layer line\n", problems);
        return 1;
    }
    std::printf("layer_check: %zu files keep to the layer line\n", files.size());
    return 0;
}
