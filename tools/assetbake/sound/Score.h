#pragma once
// Melodies written as text: space-separated "Name:steps" tokens, e.g. "A4:2 C#5:4 r:2", where the
// name is a note (letter, optional # or b, octave; C4 = MIDI 60) or "r" for a rest, and steps
// counts sixteenth notes.
#include <string_view>
#include <vector>

namespace assetbake::sound {

struct ScoreNote {
    int step;    // start, in sixteenths from the loop's start
    int length;  // in sixteenths
    int midi;
};

// Reads the note name ("C4", "G#5", "Bb3") as a MIDI number; throws std::logic_error on bad text.
int noteNumber(std::string_view name);

// Reads a melody that starts at firstStep; rests only move the start of the next note.
std::vector<ScoreNote> parseMelody(std::string_view text, int firstStep);

}  // namespace assetbake::sound
