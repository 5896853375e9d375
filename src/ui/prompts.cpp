// The line editor, the yes/no question and the file-name prompt.
#include "ui/prompts.h"

#include <array>
#include <cstring>
#include <string>

#include "platform/console.h"
#include "platform/files.h"
#include "text/message.h"
#include "text/prompt_texts.h"
#include "ui/screen.h"

namespace {

constexpr int codeBackspace = 8;
constexpr int codeEscape = 27;
constexpr int fileNameCapacity = 65;

}  // namespace

char* editLine(LineBuffer& buffer) {
    char* text = buffer.bytes.data() + 2;
    int capacity = static_cast<unsigned char>(buffer.bytes[0]);
    if (capacity > 127) capacity = 127;
    int length = 0;
    for (;;) {
        int code = readKey() & 0xFF;
        if (code == 0) {
            readKey();  // extended keys mean nothing while typing
        } else if (code == codeBackspace) {
            if (length > 0) {
                text[--length] = ' ';
                putText("\b \b");
            } else {
                beep();
            }
        } else if (code == '\r' || code == '\n') {
            break;
        } else if (code == codeEscape) {
            text[0] = static_cast<char>(codeEscape);
            length = 1;
            echoEscape();
            break;
        } else if (code == '<') {
            holdScreen();
        } else if (length < capacity) {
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

int askYesNo(const char* question) { return chooseKey(question, msg(yesNoKeys)); }

namespace {

struct NameJudgement {
    bool valid = true;
    int target = TargetFile;
};

std::string upperCased(const char* text) {
    std::string name = text;
    for (char& c : name)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return name;
}

NameJudgement judgeName(const std::string& name) {
    NameJudgement judgement;
    std::size_t dot = name.find('.');
    if (dot == std::string::npos) {
        static constexpr std::array<const char*, 4> ports = {"LPT1", "LPT2", "COM1", "COM2"};
        for (const char* port : ports)
            if (name == port) judgement.target = TargetPort;
        if (name == "PRN") judgement.target = TargetPrinter;
        if (name == "CON") judgement.target = TargetConsole;
    } else {
        std::string extension = name.substr(dot + 1);
        if (extension.find('.') != std::string::npos || extension.size() > 3 ||
            extension == "EXE" || extension == "COM" || extension == "BAT")
            judgement.valid = false;
    }
    if (name.find_first_of("?*") != std::string::npos) judgement.valid = false;
    return judgement;
}

// An existing file may be replaced only when it is writable and the user says yes.
bool mayReplaceExisting(const std::string& name) {
    if (!ordinaryFileExists(name)) return true;
    putText(msg(fileExists));
    putChar(' ');
    int attributes = fileAttributes(name);
    if (attributes >= 0 && (attributes & attrReadOnly)) {
        setTextColour(LightMagenta);
        putText(msg(fileWriteProtected));
        putText("\r\n");
        setTextColour(LightGrey);
        return false;
    }
    return askYesNo(msg(overwriteQuestion)) == 0;
}

}  // namespace

int askFileName(const char* description1, const char* description2, char* name, bool forWriting) {
    for (;;) {
        printFormatted("%s %s%s: ", msg(fileNameLead), description1, description2);
        LineBuffer buffer;
        buffer.bytes[0] = fileNameCapacity;
        const char* typed = editLine(buffer);
        putText("\r\n");
        if (typed[0] == '\0' || isEscapeLine(typed)) return TargetCancelled;

        const std::string upper = upperCased(typed);
        const NameJudgement judgement = judgeName(upper);
        bool accepted = false;
        if (judgement.valid) {
            if (!forWriting)
                accepted = judgement.target == TargetFile;
            else
                // A device is opened as the device, never as a file of its name.
                accepted = judgement.target != TargetFile || mayReplaceExisting(upper);
        }
        if (accepted) {
            std::memcpy(name, upper.c_str(), upper.size() + 1);
            return judgement.target;
        }
        beep();
        if (!judgement.valid) {
            putText(msg(invalidFileName));
            putText("\r\n");
        }
    }
}
