// SPDX-License-Identifier: MIT
// The line editor, the yes/no question and the file-name prompt.
#include "ui/prompts.h"

#include <array>
#include <cstring>
#include <string>

#include "platform/atomic_file.h"
#include "platform/console.h"
#include "platform/file_names.h"
#include "platform/files.h"
#include "platform/screen_record.h"
#include "text/cp437.h"
#include "text/message.h"
#include "text/prompt_texts.h"
#include "text/reading_texts.h"
#include "ui/key_choice.h"
#include "ui/screen.h"

namespace {

constexpr int fileNameCapacity = 65;

}  // namespace

void tellTextPrompt(std::string_view question) {
    while (!question.empty() && (question.back() == ' ' || question.back() == ':')) question.remove_suffix(1);
    if (!tellWrittenLines(ScreenTextPrompt, true)) beginScreen(ScreenTextPrompt);
    screenRecord().question = std::string(question);
}

char* editLine(LineBuffer& buffer, std::string_view refused) {
    char* text = buffer.bytes.data() + 2;
    int capacity = static_cast<unsigned char>(buffer.bytes[0]);
    if (capacity > 127) capacity = 127;
    int length = 0;
    InputModeScope typing(&InputMode::textEntry, true);  // a paste is typed here
    ScreenRecord& record = screenTold() ? beginScreen(ScreenTextPrompt) : screenRecord();
    if (record.kind == ScreenNone) record.kind = ScreenTextPrompt;
    for (;;) {
        screenRecord().typed.assign(text, static_cast<std::size_t>(length));
        int code = readKey() & 0xFF;
        if (code == KeyExtended) {
            readKey();  // extended keys mean nothing while typing
        } else if (code == KeyBackspace) {
            if (length > 0) {
                text[--length] = ' ';
                putText("\b \b");
            } else {
                beep();
            }
        } else if (code == '\r' || code == '\n') {
            break;
        } else if (code == KeyEsc) {
            text[0] = static_cast<char>(KeyEsc);
            length = 1;
            echoEscape();
            break;
        } else if (code == '<') {
            holdScreen();
        } else if (length < capacity && refused.find(static_cast<char>(code)) == std::string_view::npos) {
            text[length++] = static_cast<char>(code);
            putChar(static_cast<char>(code));
        } else {
            beep();
        }
    }
    buffer.bytes[1] = static_cast<char>(length);
    text[length] = '\0';
    return text;
}

namespace {

void tellYesNo(Language language) {
    if (!tellWrittenLines(ScreenYesNo) && screenTold()) beginScreen(ScreenYesNo);
    ScreenRecord& record = screenRecord();
    if (record.kind == ScreenNone) record.kind = ScreenYesNo;
    if (record.choiceCount == 0) {
        const char* keys = msg(yesNoKeys, language);
        addScreenChoice(record, static_cast<unsigned char>(keys[0]), msg(yesWord, language));
        addScreenChoice(record, static_cast<unsigned char>(keys[1]), msg(noWord, language));
        addScreenChoice(record, KeyEsc, msg(cancelWord, language));
    }
}

}  // namespace

YesNo askYesNo(Language language, const char* question) {
    tellYesNo(language);
    return static_cast<YesNo>(chooseKey(question, msg(yesNoKeys, language)));
}

YesNo askYesNoByLetter(Language language, const char* question) {
    tellYesNo(language);
    return static_cast<YesNo>(chooseLetterKey(question, msg(yesNoKeys, language)));
}

namespace {

struct NameJudgement {
    bool valid = true;
    Destination target = Destination::File;
};

// Judges the upper-cased name behind the directory part. A device is named without a directory.
NameJudgement judgeName(const std::string& directory, const std::string& name) {
    NameJudgement judgement;
    std::size_t dot = name.find('.');
    if (dot == std::string::npos) {
        static constexpr std::array<const char*, 4> ports = {"LPT1", "LPT2", "COM1", "COM2"};
        if (directory.empty()) {
            for (const char* port : ports)
                if (name == port) judgement.target = Destination::Port;
            if (name == "PRN") judgement.target = Destination::Printer;
            if (name == "CON") judgement.target = Destination::Console;
        }
    } else {
        std::string extension = name.substr(dot + 1);
        if (extension.find('.') != std::string::npos || extension.size() > 3 ||
            extension == "EXE" || extension == "COM" || extension == "BAT")
            judgement.valid = false;
    }
    if ((directory + name).find_first_of("?*") != std::string::npos) judgement.valid = false;
    return judgement;
}

bool onlyBlanks(const char* text) {
    for (; *text; ++text)
        if (*text != ' ') return false;
    return true;
}

// A file name from the disk (UTF-8) as the screen can show it.
std::string shownOnScreen(const std::string& utf8) {
    std::string shown;
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t c = decodeUtf8(utf8.data(), utf8.size(), i);
        int byte = c == 0xFFFFFFFFu ? -1 : unicodeToCp437(c);
        shown += byte < 0 ? '?' : static_cast<char>(byte);
    }
    return shown;
}

// An existing file may be replaced only when it is writable and the user says yes.
bool mayReplaceExisting(Language language, const std::string& path) {
    putText(msg(fileExists, language));
    putChar(' ');
    int attributes = fileAttributes(path);
    if (attributes >= 0 && (attributes & attrReadOnly)) {
        setTextColour(LightMagenta);
        putText(msg(fileWriteProtected, language));
        putText("\r\n");
        setTextColour(LightGrey);
        return false;
    }
    return askYesNo(language, msg(overwriteQuestion, language)) == YesNo::Yes;
}

// The device folder holds devices only: a name not found there is no new file.
void reportNoDevice(Language language, const std::string& typed) {
    setTextColour(LightMagenta);
    printFormatted(msg(noDeviceAtName, language), typed.c_str());
    putText("\r\n");
    setTextColour(LightGrey);
}

// A document goes into the existing file that the name finds whatever the case of its letters,
// or else into a new file of the upper-cased name, in the directory as typed (all in UTF-8).
bool chooseFileToWrite(Language language, const std::string& directory, const std::string& typedName,
                       std::string& path) {
    const std::string diskDirectory = cp437ToUtf8(directory);
    const FoundFile found = findWritableAnyCase(diskDirectory, cp437ToUtf8(typedName));
    if (found.result == FileNameClash) {
        reportNameClash(language, found);
        return false;
    }
    // A FIFO or a device is written as it stands, as one typed in its exact case would be.
    if (found.result == FileFound && found.special) {
        path = found.path;
        return true;
    }
    if (found.result == FileMissing && inDeviceFolder(diskDirectory)) {
        reportNoDevice(language, directory + typedName);
        return false;
    }
    if (found.result == FileMissing) {
        path = diskDirectory + cp437ToUtf8(asciiUpperCased(typedName));
        // A symbolic link at the name, even one leading nowhere, counts as a file: writing
        // replaces the link.
        return !symbolicLinkAt(hostPath(path)) || mayReplaceExisting(language, path);
    }
    path = found.path;
    return mayReplaceExisting(language, found.path);
}

}  // namespace

bool acceptableDocumentName(const std::string& directory, const std::string& upperName) {
    const NameJudgement judgement = judgeName(directory, upperName);
    return judgement.valid && judgement.target == Destination::File && !upperName.empty();
}

void reportNameClash(Language language, const FoundFile& found) {
    setTextColour(LightMagenta);
    printFormatted("%s '%s' %s '%s'\r\n", msg(nameClashText, language),
                   shownOnScreen(found.clashing[0]).c_str(), msg(nameClashAnd, language),
                   shownOnScreen(found.clashing[1]).c_str());
    setTextColour(LightGrey);
}

Destination askFileName(Language language, const char* description1, const char* description2, char* name,
                        bool forWriting, std::string& path) {
    for (;;) {
        printFormatted("%s %s%s: ", msg(fileNameLead, language), description1, description2);
        tellTextPrompt(std::string(msg(fileNameLead, language)) + " " + description1 + description2);
        LineBuffer buffer;
        buffer.bytes[0] = fileNameCapacity;
        const char* typed = editLine(buffer);
        putText("\r\n");
        if (onlyBlanks(typed) || isEscapeLine(typed)) return Destination::Cancelled;

        std::string directory, typedName;
        splitDirectoryPart(typed, directory, typedName);
        const std::string upperName = asciiUpperCased(typedName);
        const std::string shown = directory + upperName;
        const NameJudgement judgement = judgeName(directory, upperName);
        // A device is opened as the device, never as a file of its name; a file to be read is
        // sought by its name as typed.
        std::string chosenPath = judgement.target != Destination::File ? shown : cp437ToUtf8(typed);
        bool accepted = false;
        if (judgement.valid) {
            if (!forWriting)
                accepted = judgement.target == Destination::File;
            else
                accepted = judgement.target != Destination::File ||
                           chooseFileToWrite(language, directory, typedName, chosenPath);
        }
        if (accepted) {
            std::memcpy(name, shown.c_str(), shown.size() + 1);
            path = chosenPath;
            return judgement.target;
        }
        beep();
        if (!judgement.valid) {
            putText(msg(invalidFileName, language));
            putText("\r\n");
        }
    }
}
