// SPDX-License-Identifier: MIT
// libFuzzer target over the data-file tool kmoduli-data on arbitrary bytes. The first byte
// chooses the command (bits 0-1: seal, check, lint, show), for seal the code page 437 source
// (bit 2), for lint a sealed data file instead of a source (bit 3); the rest is the input file.
// Properties:
// - seal: a sealed file is official to check, to show and to the program's own reader, and holds
//   the source's code page 437 content; seal refuses only a source with a character that code
//   page 437 lacks, the end marker or a control character a source cannot hold.
// - check and show: official exactly when the program's reader reads the file to its end marker
//   without ending the program; show prints the content that the reader delivers (a file without
//   the end marker as a printed document), with no control byte a terminal would act on.
// - lint: never disagrees with the program's loader, and leaves the program's state as it was.
#include <sstream>

#include "commands.h"
#include "framing.h"
#include "fuzz_support.h"
#include "source_text.h"
#include "text/cp437.h"
#include "visible_text.h"

namespace {

using fuzzing::require;


// What the program's reader delivers of a file's bytes (handed to it in memory), and whether it
// found them official (a file that is not ends the program when it must be official).
struct ReaderView {
    bool official = false;
    std::string content;
};

ReaderView readThroughProgram(const std::string& bytes, const char* name) {
    fuzzing::resetProgram("", LanguageFinnish);
    fuzzing::MemoryFiles files;
    files.add(name, bytes);
    files.install();
    ReaderView view;
    const int status = fuzzing::guarded([&] {
        DataFileState file;
        require(openDataFile(LanguageFinnish, file, fuzzing::programBanks().settings, name, true) == 0, "the reader opens the file");
        for (int c = readByte(file); c >= 0; c = readByte(file)) view.content += static_cast<char>(c);
    });
    require(status == -1 || status == 3, "the reader ends only for a file that is not official");
    view.official = status == -1;
    fuzzing::releaseProgram();
    return view;
}

void fuzzSeal(const std::string& directory, const std::string& bytes, bool cp437) {
    const std::string in = directory + "IN", out = directory + "OUT";
    ::unlink(out.c_str());
    std::vector<std::string> words{"seal", in, out};
    if (cp437) words.insert(words.begin() + 1, "--cp437");
    const ToolRun sealed = runToolWords(words);

    std::string content;
    std::vector<SourceProblem> problems;
    const bool clean = cp437 ? checkCp437Source(bytes, problems) : sourceToCp437(bytes, content, problems);
    if (cp437) content = bytes;
    require((sealed.status == toolSuccess) == clean, "seal refuses exactly the sources with problems");
    if (sealed.status != toolSuccess) {
        require(::access(out.c_str(), F_OK) != 0, "a refused source leaves no output");
        return;
    }
    const std::string file = fuzzing::readFile(out);
    require(isOfficial(inspectFraming(file)), "a sealed file has an official framing");
    require(file.substr(0, file.size() - 3) == content, "the sealed file holds the content");
    require(runToolWords({"check", out}).status == toolSuccess, "check finds a sealed file official");
    const ToolRun shown = runToolWords({"show", out});
    require(shown.status == toolSuccess, "show finds a sealed file official");
    require(shown.out == dataFileText(content), "show prints the sealed content");
    const ReaderView view = readThroughProgram(file, "OUT");
    require(view.official, "the program reads a sealed file as official");
    require(view.content == content, "the program reads the sealed content");
}

void fuzzCheckAndShow(const std::string& directory, const std::string& bytes, bool show) {
    const std::string in = directory + "IN";
    const ReaderView view = readThroughProgram(bytes, "IN");
    const FramingReport framing = inspectFraming(bytes);
    require(view.content == bytes.substr(0, framing.contentLength),
            "the reader delivers the bytes before the end marker");
    if (!show) {
        const ToolRun checked = runToolWords({"check", in});
        require((checked.status == toolSuccess) == view.official, "check agrees with the reader");
        return;
    }
    const ToolRun shown = runToolWords({"show", in});
    if (!framing.hasEndMarker) {
        require(shown.status == toolSuccess, "show prints a file without the end marker as a document");
        require(shown.out == printedText(bytes), "show prints the document as printed");
    } else {
        require((shown.status == toolSuccess) == view.official, "show agrees with the reader");
        require(shown.out == dataFileText(view.content), "show prints what the reader delivers");
    }
    for (unsigned char b : shown.out)
        require((b >= 0x20 && b != 0x7F) || b == '\n' || b == '\r' || b == '\f',
                "show sends no control byte to the terminal");
}

void fuzzLint(const std::string& directory) {
    fuzzing::resetProgram(directory, LanguageFinnish);
    tellScreenLanguage(LanguageSwedish);  // lint must give back what it found
    const int descriptors = fuzzing::openDescriptors();
    const ToolRun linted = runToolWords({"lint", directory + "IN"});
    require(g_dataFileOpenEdge.open == nullptr, "lint gives the reader back to the files");
    require(linted.status == toolSuccess || linted.status == toolFailure, "lint's status");
    require(screenLanguage() == LanguageSwedish && fuzzing::screenBank().statementCount == 0,
            "lint leaves the program's state as it was");
    require(fuzzing::openDescriptors() == descriptors, "lint closes the data file");
    fuzzing::releaseProgram();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const unsigned flags = data[0];
    const std::string directory = fuzzing::privateSubdirectory("tool");
    std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    const int command = flags & 3;
    if (command == 2 && (flags & 8)) bytes = fuzzing::sealed(bytes);
    fuzzing::writeFile(directory + "IN", bytes);
    switch (command) {
        case 0: fuzzSeal(directory, bytes, flags & 4); break;
        case 1: fuzzCheckAndShow(directory, bytes, false); break;
        case 2: fuzzLint(directory); break;
        case 3: fuzzCheckAndShow(directory, bytes, true); break;
    }
    return 0;
}
