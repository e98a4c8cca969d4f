/*
 * Turns melody text into timed notes: parseMelody walks the tokens with a running step and hands
 * each name that isn't a rest to noteNumber. Bad text throws, so a caller gets the whole melody or
 * nothing.
 */
#include "Score.h"

#include <stdexcept>
#include <string>

namespace assetbake::sound {

int noteNumber(std::string_view name) {
    static constexpr int LETTER_OFFSETS[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G')
        throw std::logic_error("Bad note name: " + std::string(name));
    int semitone = LETTER_OFFSETS[name[0] - 'A'];
    std::size_t at = 1;
    if (name[at] == '#') {
        ++semitone;
        ++at;
    } else if (name[at] == 'b') {
        --semitone;
        ++at;
    }
    // Exactly one character must remain. For "C#" at is already 2, so the size test fails first
    // and name[at] isn't read.
    if (at + 1 != name.size() || name[at] < '0' || name[at] > '9')
        throw std::logic_error("Bad note name: " + std::string(name));
    int octave = name[at] - '0';
    // G#5 gives (5 + 1) * 12 + 8 = 80. The semitone may leave 0 to 11, so Cb4 is 59 and B#4 is 72.
    return (octave + 1) * 12 + semitone;
}

std::vector<ScoreNote> parseMelody(std::string_view text, int firstStep) {
    std::vector<ScoreNote> notes;
    int step = firstStep;
    std::size_t at = 0;
    while (at < text.size()) {
        if (text[at] == ' ') {
            ++at;
            continue;
        }
        std::size_t end = text.find(' ', at);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view token = text.substr(at, end - at);
        at = end;
        std::size_t colon = token.find(':');
        if (colon == std::string_view::npos || colon + 1 == token.size())
            throw std::logic_error("Bad melody token: " + std::string(token));
        int length = 0;
        for (char c : token.substr(colon + 1)) {
            if (c < '0' || c > '9')
                throw std::logic_error("Bad melody token: " + std::string(token));
            length = length * 10 + (c - '0');
        }
        if (length <= 0)
            throw std::logic_error("Bad melody token: " + std::string(token));
        std::string_view name = token.substr(0, colon);
        if (name != "r")
            notes.push_back({step, length, noteNumber(name)});
        // Rests advance too: "A4:2 r:2 C5:4" from step 16 puts notes at 16 and 20.
        step += length;
    }
    return notes;
}

}  // namespace assetbake::sound
