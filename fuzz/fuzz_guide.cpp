// SPDX-License-Identifier: MIT
// libFuzzer target over the guide: the loader on an arbitrary guide file in memory and the viewer driven by
// keys from the input. The first byte chooses the language (bit 0), whether the file is sealed
// (bit 1; a guide that is not official ends the program) and whether it is missing (bit 2); the
// rest is the guide's content and, after the byte 0x1D, the keys (0 then a code for an extended
// key). The viewer is visited twice, the second time from the guide held in memory.
#include <cstring>

#include "fuzz_support.h"
#include "guide/guide.h"
#include "text/guide_texts.h"

namespace {

using fuzzing::require;

// The page table must describe lines inside the store, each ended by its NUL.
void checkGuideStore(const GuideStore& g) {
    require(g.pageCount >= 0 && g.pageCount <= guidePageLimit, "page count within the table");
    for (int page = 0; page < g.pageCount; ++page) {
        const GuidePage& p = g.pages[page];
        require(p.lineCount >= 0 && p.lineCount <= guidePageLines, "page of at most 24 lines");
        int at = p.start;
        require(at >= 0 && at <= guideStoreSize, "page starts inside the store");
        for (int line = 0; line < p.lineCount; ++line) {
            const void* end = at < guideStoreSize
                                  ? std::memchr(g.text.data() + at, 0, guideStoreSize - at)
                                  : nullptr;
            require(end != nullptr, "every line of a page ends inside the store");
            const int length = static_cast<int>(static_cast<const char*>(end) - (g.text.data() + at));
            require(length <= guideLineLimit, "a stored line of at most 80 characters");
            at += length + 1;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const unsigned flags = data[0];
    const Language language = languageOfNumber(flags & 1);
    const std::vector<std::string> pieces = fuzzing::splitPieces(
        std::string_view(reinterpret_cast<const char*>(data + 1), size - 1), 2);
    fuzzing::MemoryFiles files;
    if (!(flags & 4))
        files.add(msgIn(language, guideFileName), (flags & 2) ? fuzzing::sealed(pieces[0]) : pieces[0]);

    fuzzing::resetProgram("", language);
    files.install();
    // Every key draws a page: a few hundred of them say all there is to say.
    const std::string keys = pieces.size() > 1 ? pieces[1].substr(0, 256) : std::string();
    GuideStore guide;  // the run's guide: the second visit finds it held
    for (int visit = 0; visit < 2; ++visit) {
        g_script = ScriptState{};
        fuzzing::scriptBytes(keys);
        scriptKey(27);  // leave the viewer (after any screen hold, the key after it)
        scriptKey('>');
        scriptKey(27);
        const int descriptors = fuzzing::openDescriptors();
        const int status = fuzzing::guarded([&] { showGuide(fuzzing::programBanks().settings, guide, language); });
        require(fuzzing::openDescriptors() == descriptors, "the guide file is closed");
        if (status == 3) break;  // not official: the program ends
        require(status == -1 || status == -2, "the viewer returns or waits for a key");
        if (isSettled(guide.language)) {
            require(guide.language == language, "the guide held is the screen's language");
            checkGuideStore(guide);
        }
        require(g_console.window.bottom <= screenRows && g_console.window.top >= 1, "window on the screen");
    }
    fuzzing::releaseProgram();
    return 0;
}
