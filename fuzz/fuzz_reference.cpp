// SPDX-License-Identifier: MIT
// libFuzzer target over the statement reference file: its reader on arbitrary bytes, and the round
// trip of a list written by the program's own writer and read back.
//
// The first byte chooses the mode and the settings:
// - bit 0 clear: the rest of the input is a reference file, sealed or not (bit 2), read as an
//   official exam or not (bit 3) over a small bank of both languages (bit 1 the language). A file
//   of the other language switches the bank. Whatever the reader accepts must be a list of that
//   bank's statements, counted in their groups.
// - bit 0 set: the input describes a bank of three data files (identification lines, groups,
//   reference numbers), the exam identification as typed at the paper series' prompt and a list
//   of the bank's statements; the list is written with writeReferenceFile (sealed afterwards when
//   bit 2 is set, read as official then) and read back with readReferenceFile, which must give
//   the same list whenever the file can hold it.
#include <cstring>

#include "bank/bank.h"
#include "fuzz_support.h"
#include "paper/paper_series.h"
#include "quiz/quiz_list.h"
#include "quiz/reference_reader.h"

namespace {

using fuzzing::require;

const std::string& fixedBankDirectory() {
    static std::string directory;
    if (directory.empty()) {
        directory = fuzzing::privateSubdirectory("bank");
        for (Language language : allLanguages)
            for (int part = 0; part < partCount; ++part)
                fuzzing::writeFile(directory + partFileName(part, language),
                                   fuzzing::sealed(fuzzing::smallBankPart(part, language)));
    }
    return directory;
}

// Loads the bank of the data locations, answering the load screen.
void loadFor(Language language) {
    for (int i = 0; i < 8; ++i) scriptKey('\r');
    fuzzing::guarded([&] { loadLanguageBank(fuzzing::programBanks(), language); });
    g_script = ScriptState{};
}

// The yes/no keys of a language.
char yesKey(Language language) { return language == LanguageFinnish ? 'K' : 'J'; }
char noKey(Language language) { return language == LanguageFinnish ? 'E' : 'N'; }

void checkAcceptedList(const QuizState& quiz) {
    const QuizList& list = quiz.list;
    const SelectedParts& selected = quiz.selected;
    require(list.count >= 0 && list.count <= maxStatements, "list count within its table");
    require(selected.count >= 1 && selected.count <= 3, "one to three selected parts");
    int counted = 0;
    for (const auto& part : selected.listedCounts)
        for (int n : part) counted += n;
    require(counted == list.count, "listed counts add up to the list");
    for (int i = 0; i < list.count; ++i) {
        const int entry = list.entries[i];
        require(entry >= 0 && entry < fuzzing::screenBank().statementCount, "list entry inside the bank");
        const Statement& s = fuzzing::screenBank().statements[entry];
        bool selectedPart = false;
        for (int k = 0; k < selected.count; ++k) selectedPart |= selected.parts[k] == s.part;
        require(selectedPart, "list entry of a selected part");
        require(s.groupIndex < fuzzing::screenBank().parts[s.part].groupCount, "list entry in a completed group");
    }
}

void readArbitraryFile(QuizState& quiz, const std::uint8_t* data, std::size_t size) {
    const unsigned flags = data[0];
    const Language language = languageOfNumber((flags >> 1) & 1);
    const bool official = flags & 8;
    const std::string& directory = fixedBankDirectory();
    const std::string content(reinterpret_cast<const char*>(data + 1), size - 1);
    fuzzing::writeFile(directory + "V", (flags & 4) ? fuzzing::sealed(content) : content);

    fuzzing::resetProgram(directory, language);
    loadFor(language);
    // The name and the official question; after a switch the load screen's Enter, the name and
    // the question in the other language; then the waits (without a switch the first Enter
    // already accepts the list).
    scriptKeys("V\r");
    scriptKey(official ? yesKey(language) : noKey(language));
    scriptKeys("\rV\r");
    scriptKey(official ? yesKey(otherLanguage(language)) : noKey(otherLanguage(language)));
    scriptKeys("\r\r\r");
    int result = -3;
    ReferenceReading reading;
    LanguageSettings languages;
    settleLanguage(languages, language);
    const int descriptors = fuzzing::openDescriptors();
    const int status = fuzzing::guarded([&] { result = readReferenceFile(quiz, languages, fuzzing::programBanks(), reading); });
    require(fuzzing::openDescriptors() == descriptors, "the reference file is closed whatever ends the reader");
    if (status == -1 && result == 0) checkAcceptedList(quiz);
    if (status == -1 && result != 0) require(result == 27 || result == -1, "a known result");
    fuzzing::releaseProgram();
}

std::string tripPart(fuzzing::InputBytes& in, int part) {
    std::string text = in.take(in.byte() % 32);  // line 1, whatever the loader makes of it
    text += "\r\n";
    const int groups = static_cast<int>(in.byte() % 4) + 1;
    for (int g = 0; g < groups; ++g) {
        const int group = static_cast<int>(in.byte() % 100);
        const int count = static_cast<int>(in.byte() % 6) + 1;
        char line[48];
        if (in.byte() & 1) {
            std::snprintf(line, sizeof line, "%02d000 * Ryhm\x84 %d %d\r\n", group, part, g);
            text += line;
        }
        for (int k = 0; k < count; ++k) {
            const int number = static_cast<int>((in.byte() + 256 * (in.byte() & 3)) % 1000);
            std::snprintf(line, sizeof line, "%02d%03d %c V\x84ite %d\r\n", group, number,
                          k % 2 ? '-' : '+', k);
            text += line;
        }
    }
    return text;
}

// The exam identification as the examiner types it at the paper series' prompt.
std::string typedIdentification(QuizState& quiz, Language language, fuzzing::InputBytes& in) {
    fuzzing::scriptBytes(in.take(in.byte() % 48));
    scriptKey('\r');
    PaperSeriesState series;
    fuzzing::guarded([&] { askExamIdentification(quiz, series, language); });
    g_script = ScriptState{};
    return quiz.particulars.identification;
}

// Whether the reader can find the entry by its reference number: no earlier statement of its
// part has the same one (the search takes the first).
bool firstWithItsReference(int entry) {
    const Statement& s = fuzzing::screenBank().statements[entry];
    const int group = fuzzing::screenBank().parts[s.part].groups[s.groupIndex].number;
    for (int i = 0; i < entry; ++i) {
        const Statement& t = fuzzing::screenBank().statements[i];
        if (t.part == s.part && t.number == s.number &&
            fuzzing::screenBank().parts[t.part].groups[t.groupIndex].number == group)
            return false;
    }
    return true;
}

void roundTrip(QuizState& quiz, const std::uint8_t* data, std::size_t size) {
    const unsigned flags = data[0];
    const Language language = languageOfNumber((flags >> 1) & 1);
    const bool official = flags & 4;
    fuzzing::InputBytes in{data + 1, size - 1};
    const std::string directory = fuzzing::privateSubdirectory("trip");
    fuzzing::emptyDirectory(directory);
    const unsigned present = in.byte();
    for (int part = 0; part < partCount; ++part) {
        std::string text = tripPart(in, part);
        if (present & (1u << part)) fuzzing::writeFile(directory + partFileName(part, language),
                                                       fuzzing::sealed(text));
    }

    fuzzing::resetProgram(directory, language);
    loadFor(language);
    const std::string examIdentification = typedIdentification(quiz, language, in);

    // The list: the chosen parts in ascending order, each a run of its statements in any order.
    QuizList& list = quiz.list;
    list.count = 0;
    const unsigned chosen = in.byte();
    const int repeat = (flags & 0x10) ? 250 : 1;
    for (int part = 0; part < partCount; ++part) {
        if (!(chosen & (1u << part))) continue;
        std::vector<int> members;
        for (int i = 0; i < fuzzing::screenBank().statementCount; ++i)
            if (fuzzing::screenBank().statements[i].part == part) members.push_back(i);
        if (members.empty()) continue;
        const int count = static_cast<int>(in.byte() % 12) * repeat;
        for (int k = 0; k < count && list.count < maxStatements; ++k)
            list.entries[list.count++] =
                static_cast<std::int16_t>(members[in.byte() % members.size()]);
    }
    const std::vector<std::int16_t> written(list.entries.begin(), list.entries.begin() + list.count);

    Output out;
    require(openOutput(out, directory + "V"), "the reference file can be created");
    require(writeReferenceFile(quiz, language, fuzzing::screenBank(), out), "the reference file is written whole");
    if (official) {
        const std::string bytes = fuzzing::readFile(directory + "V");
        fuzzing::writeFile(directory + "V", fuzzing::sealed(bytes));
    }

    // Can the file hold this list? Every part line fits in 30 characters with a non-empty
    // identification, and every reference names its own statement.
    bool readable = list.count > 0;
    for (int i = 0; i < list.count; ++i) {
        const Statement& s = fuzzing::screenBank().statements[list.entries[i]];
        const std::size_t length = std::strlen(fuzzing::screenBank().parts[s.part].identification);
        readable &= length >= 1 && length <= 24 && firstWithItsReference(list.entries[i]);
    }

    quiz = QuizState{};
    scriptKeys("V\r");
    scriptKey(official ? yesKey(language) : noKey(language));
    scriptKeys("\r\r\r");
    int result = -3;
    ReferenceReading reading;
    LanguageSettings languages;
    settleLanguage(languages, language);
    const int descriptors = fuzzing::openDescriptors();
    const int status = fuzzing::guarded([&] { result = readReferenceFile(quiz, languages, fuzzing::programBanks(), reading); });
    require(fuzzing::openDescriptors() == descriptors, "the reference file is closed whatever ends the reader");
    if (readable) {
        require(status == -1, "the written file is read without ending the program");
        require(result == 0, "the written file is accepted");
        const std::vector<std::int16_t> read(list.entries.begin(), list.entries.begin() + list.count);
        require(read == written, "the list reads back the same");
        require(std::strcmp(quiz.particulars.identification, examIdentification.c_str()) == 0,
                "the exam identification reads back the same");
        require(quiz.officialExam == official, "official as answered");
        checkAcceptedList(quiz);
    } else if (status == -1 && result == 0) {
        checkAcceptedList(quiz);
    }
    fuzzing::releaseProgram();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    QuizState quiz;  // each input starts from a quiz of its own
    if (data[0] & 1)
        roundTrip(quiz, data, size);
    else
        readArbitraryFile(quiz, data, size);
    return 0;
}
