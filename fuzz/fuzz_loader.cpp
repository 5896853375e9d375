// SPDX-License-Identifier: MIT
// libFuzzer target over the data file reader, the statement assembly and the bank loader: the
// input becomes up to three data files and the exam layout in memory (split on the byte 0x1D),
// loaded with loadBank
// under a scripted console that answers every wait. The first byte chooses sealing, language, wrap width
// and a memory limit.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "bank/assembly.h"
#include "bank/bank.h"
#include "bank/data_file.h"
#include "bank/exam_layout.h"
#include "platform/console.h"
#include "platform/global_records.h"
#include "platform/scripted_edge.h"
#include "platform/system.h"

namespace {

// A sealed file of the content up to its first end marker (what the reader will sum).
std::string sealed(const std::string& content) {
    return sealDataContent(content.substr(0, content.find(static_cast<char>(endMarker))));
}

void resetState(Language language, fuzzing::MemoryFiles& files) {
    fuzzing::resetProgram("", language);
    files.install();
    for (int i = 0; i < 300; ++i) scriptKey(i % 37 == 36 ? 'x' : '\r');
}

template <typename F>
void guarded(F&& body) {
    try {
        body();
    } catch (const ProgramEnded&) {
    } catch (const ScriptExhausted&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const unsigned flags = data[0];
    const std::string input(reinterpret_cast<const char*>(data + 1), size - 1);
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (pieces.size() < static_cast<std::size_t>(partCount)) {
        std::size_t at = input.find('\x1D', start);
        if (at == std::string::npos) break;
        pieces.push_back(input.substr(start, at - start));
        start = at + 1;
    }
    pieces.push_back(input.substr(start));

    const Language language = languageOfNumber((flags >> 1) & 1);
    fuzzing::MemoryFiles files;
    for (int part = 0; part < partCount && part < static_cast<int>(pieces.size()); ++part)
        files.add(partFileName(part, language), (flags & 1) ? sealed(pieces[part]) : pieces[part]);
    if (pieces.size() > static_cast<std::size_t>(partCount))
        files.add(examLayoutFileName, (flags & 1) ? sealed(pieces[partCount]) : pieces[partCount]);

    resetState(language, files);
    const int wrapWidth = (flags & 4) ? 1 + static_cast<int>(flags >> 3) * 4 : fuzzing::programBanks().settings.lineWidth;
    if (flags & 0x80) g_memoryState.limit = static_cast<long>(input.size()) * 2 + 4096;
    guarded([&] { loadBank(fuzzing::screenBank(), fuzzing::programBanks().settings, language, wrapWidth, language); });

    // The plain line reader, as the guide viewer and the reference reader use it.
    resetState(language, files);
    guarded([&] {
        DataFileState file;
        if (openDataFile(language, file, fuzzing::programBanks().settings, partFileName(0, language), false) != 0) return;
        char line[81];
        while (readLine(file, line, 80) >= 0) {
        }
    });

    fuzzing::releaseProgram();
    return 0;
}
